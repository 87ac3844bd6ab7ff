// The dialog lives in a module of its own next to tesspack, loaded only when tesspack starts
// without arguments, so that the command-line mode never loads Qt: loading it would cost more
// time and memory than packing small files takes.
#pragma once

#include <cstddef>
#include <string>

namespace tess::pack {

inline constexpr const char* kDialogModuleName = "tesspack_dialog.so";
inline constexpr const char* kDialogEntryName = "TesspackRunDialog";

// The module's entry: shows the dialog until it closes and returns kDialogShown, or returns
// kDialogNoDisplay at once when there is no display to show it on.
using DialogEntry = int (*)(int argc, char** argv, const unsigned char* stubBlock,
                            std::size_t stubBlockSize);
inline constexpr int kDialogShown = 0;
inline constexpr int kDialogNoDisplay = 3;

// Runs the dialog from the module beside the running program. False, with the reason in
// `problem`, when the module cannot be loaded or finds no display.
bool RunDialogModule(int argc, char** argv, const unsigned char* stubBlock,
                     std::size_t stubBlockSize, std::string& problem);

}  // namespace tess::pack
