// The entry of the dialog module that tesspack loads when it starts without arguments.
#include <QApplication>
#include <QDir>
#include <span>

#include <xcb/xcb.h>

#include "pack/dialog_module.h"
#include "pack/pack_dialog.h"

namespace {

// Qt ends the process when its platform finds no display, so the X display is tried first.
// A platform the user chose (offscreen, wayland, ...) or a Wayland session is Qt's to judge.
bool DisplayReachable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    if (platform.isEmpty() && !qgetenv("WAYLAND_DISPLAY").isEmpty())
        return true;
    if (qgetenv("DISPLAY").isEmpty())
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int TesspackRunDialog(
    int argc, char** argv, const unsigned char* stubBlock, std::size_t stubBlockSize) {
    static_assert(std::is_same_v<decltype(&TesspackRunDialog), tess::pack::DialogEntry>);
    if (!DisplayReachable())
        return tess::pack::kDialogNoDisplay;
    QApplication application(argc, argv);
    tess::pack::PackDialog dialog(std::span(stubBlock, stubBlockSize), QDir::currentPath());
    dialog.exec();
    return tess::pack::kDialogShown;
}
