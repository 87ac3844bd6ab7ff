// The Flash host as a loadable module (tessflash_host.so, beside the programs): the maker opens
// it when its first Flash movie is loaded, so that the web engine is neither loaded nor started
// in a maker whose project has no Flash (linked, it alone adds some 80 MB and half a second to
// the start). This is the contract between the module and the program that opens it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/trace_log.h"

class QWidget;

namespace tess::render {

class MediaHost;

// What the editor reads of a Flash host beyond MediaHost.
class FlashHostFacts {
  public:
    virtual ~FlashHostFacts() = default;
    // The loaded movie's frame count ("TotalFrames"); 0 without a movie.
    virtual int TotalFrames() const = 0;
    // False once the runtime was not found or its web view failed: Flash is not installed.
    virtual bool Working() const = 0;
};

// The program's trace, which the module's host writes to (one trace, one clock).
struct FlashModuleTrace {
    void (*trace)(TraceEvent event, std::initializer_list<TraceField> fields);
    void (*caughtError)(std::string_view where, std::string_view what);
    void (*caughtCurrent)(std::string_view where);  // the exception being handled
};

struct FlashHostMade {
    MediaHost* host = nullptr;  // a child widget of the slide area; null when it failed
    FlashHostFacts* facts = nullptr;
};

// Makes a FlashHost on `slideArea` for the runtime in `runtimeFolder`; `failed` is called if it
// stops working later. Null host and `problem` set when the web view could not start.
using FlashHostEntry = FlashHostMade (*)(QWidget* slideArea, const std::string& runtimeFolder,
                                         std::function<void()> failed,
                                         const FlashModuleTrace& trace, std::string* problem);

inline constexpr const char* kFlashHostModuleName = "tessflash_host.so";
inline constexpr const char* kFlashHostEntryName = "TessMakeFlashHost";

}  // namespace tess::render
