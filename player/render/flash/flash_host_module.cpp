// The entry of the Flash host module. The module compiles the host and what it uses itself, as
// position-independent code, and shows only its entry; its trace goes to the program's.
#include <type_traits>

#include "player/render/flash/flash_host.h"
#include "player/render/flash/flash_host_module.h"

namespace tess {

namespace {

render::FlashModuleTrace& ProgramTrace() {
    static render::FlashModuleTrace trace{};
    return trace;
}

}  // namespace

void Trace(TraceEvent event, std::initializer_list<TraceField> fields) {
    if (ProgramTrace().trace)
        ProgramTrace().trace(event, fields);
}

void TraceCaughtError(std::string_view where, std::string_view what) {
    if (ProgramTrace().caughtError)
        ProgramTrace().caughtError(where, what);
}

void TraceCaughtError(std::string_view where) {
    if (ProgramTrace().caughtCurrent)
        ProgramTrace().caughtCurrent(where);
}

}  // namespace tess

namespace tess::render {

namespace {

class ModuleFlashHost : public FlashHost, public FlashHostFacts {
  public:
    using FlashHost::FlashHost;
    int TotalFrames() const override { return FlashHost::TotalFrames(); }
    bool Working() const override { return FlashHost::Working(); }
};

}  // namespace

}  // namespace tess::render

extern "C" __attribute__((visibility("default"))) tess::render::FlashHostMade TessMakeFlashHost(
    QWidget* slideArea, const std::string& runtimeFolder, std::function<void()> failed,
    const tess::render::FlashModuleTrace& trace, std::string* problem) {
    static_assert(std::is_same_v<decltype(&TessMakeFlashHost), tess::render::FlashHostEntry>);
    tess::ProgramTrace() = trace;
    auto* host =
        new tess::render::ModuleFlashHost(slideArea, QString::fromStdString(runtimeFolder));
    if (!host->Working()) {
        *problem = host->Problem().toStdString();
        delete host;
        return {};
    }
    host->Failed = std::move(failed);
    return {host, host};
}
