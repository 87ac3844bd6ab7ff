// The web page the Flash runtime runs in, and the calls the host makes into it. The page loads
// Ruffle from the runtime folder, makes one player that fills the page, and reports to the host
// through console lines that begin with kFlashReportPrefix followed by a JSON object:
// {"report":"ready"}, {"report":"metadata","serial":n,"width":..,"height":..,"frameRate":..,
// "numFrames":..}, {"report":"drawn","serial":n} and {"report":"error","serial":n,"message":".."}.
// Movies come as bytes from the host, so the page itself needs no file access beyond the runtime's
// own files; the runtime is denied network, URL opening and script access. Standard C++ only.
#pragma once

#include <cstdint>
#include <string>

namespace tess::render {

inline constexpr const char* kFlashReportPrefix = "tessflash:";

// The page's HTML, for a runtime whose ruffle.js is at `runtimeScriptUrl` (a file URL).
std::string FlashPageHtml(const std::string& runtimeScriptUrl);

// Script that loads a movie from base64 `movieBase64`, reporting under `serial`. `background`
// is 0xRRGGBB; `renderer` names the runtime's renderer (empty: its own choice).
std::string FlashLoadScript(int serial, const std::string& movieBase64, std::uint32_t background,
                            const std::string& renderer = "");
// Script that runs the movie of `serial` to its first frame and suspends it there; it reports
// "primed" then. A later resume goes on from that frame and reports no "drawn".
std::string FlashPrimeScript(int serial);
// Script that suspends (held) or resumes the movie. The first resume of a movie reports "drawn"
// once its first frame is on screen.
std::string FlashHoldScript(bool held);

}  // namespace tess::render
