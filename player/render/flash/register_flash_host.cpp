/*
 * Registers a maker that finds the runtime, builds one FlashHost and checks that it works, then
 * wraps it in a FlashHostPair that can make spare hosts on the same slide area and runtime folder.
 * On either failure the maker writes a reason into `problem` and returns null.
 */
#include "player/render/flash/register_flash_host.h"

#include <QCoreApplication>

#include "player/render/flash/flash_host.h"
#include "player/render/flash/flash_host_pair.h"
#include "player/render/flash/flash_runtime.h"
#include "player/render/hosts/flash_host_maker.h"

namespace tess::render {

void RegisterFlashHost() {
    RegisterFlashHostMaker(
        [](QWidget* slideArea, std::function<void()> failed, std::string* problem) -> MediaHost* {
            const std::string folder =
                FindFlashRuntime(QCoreApplication::applicationDirPath().toStdString());
            if (folder.empty()) {
                *problem = "the Flash runtime (ruffle.js) is not in any tessavue/flash folder";
                return nullptr;
            }
            const QString runtime = QString::fromStdString(folder);
            auto* host = new FlashHost(slideArea, runtime);
            if (!host->Working()) {
                *problem = host->Problem().toStdString();
                // A host that does not work is deleted here, so the caller gets only null and the
                // reason.
                delete host;
                return nullptr;
            }
            auto makeSpare = [slideArea, runtime] { return new FlashHost(slideArea, runtime); };
            return new FlashHostPair(host, makeSpare, std::move(failed));
        });
}

}  // namespace tess::render
