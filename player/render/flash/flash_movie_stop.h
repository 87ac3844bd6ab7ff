// The runtime loops every movie, whatever it is told. A movie that is to play once gets a stop
// action on its last frame instead, so that it stays there exactly as Flash would keep it.
// Works on uncompressed ("FWS") and zlib ("CWS") movies of ActionScript 1 and 2; others
// (LZMA, ActionScript 3) come back empty and are held by the frame count instead.
// Standard C++ (and zlib).
#pragma once

#include <string>

namespace tess::render {

// The movie `swf` with a stop action before its last frame's ShowFrame, uncompressed; empty
// text when it cannot be done.
std::string StopOnLastFrame(const std::string& swf);

}  // namespace tess::render
