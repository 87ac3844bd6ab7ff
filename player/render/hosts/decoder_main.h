// The clip decoder's entry, shared by the `tessdecode` program and the players, which run it
// when started with kDecoderSwitch so that a built show needs no other program.
#pragma once

namespace tess::render {

inline constexpr const char* kDecoderSwitch = "--tess-decode";

// argv[0] is the program (or the switch); then [--mute] [--loop] [--] FILE.
int RunDecoder(int argc, char** argv);

}  // namespace tess::render
