/*
 * Asks the X server directly over Qt's own xcb connection for a foreign window's geometry, its
 * parent in the window tree and the desktop's active window, freeing each reply before returning.
 * EmbedIntoForeignWindow first checks through ForeignWindowSize that the window still exists, then
 * wraps it in a QWindow and reparents the widget into it. Each function answers with nullopt,
 * false, the id itself or 0 when Qt is not running on X11.
 */
#include "platform/x11_window.h"

#include <xcb/xcb.h>

#include <cstdlib>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tess {

namespace {

// Null both before the application object exists and when Qt runs on another platform, such as
// Wayland.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

std::optional<QSize> ForeignWindowSize(std::uint32_t windowId) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || windowId == 0)
        return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, windowId), &error);
    std::free(error);
    if (!reply)
        return std::nullopt;
    QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

bool EmbedIntoForeignWindow(QWidget& widget, std::uint32_t windowId) {
    std::optional<QSize> size = ForeignWindowSize(windowId);
    if (!size)
        return false;
    QWindow* host = QWindow::fromWinId(windowId);
    if (!host)
        return false;
    // Qt::Window keeps the widget a top-level with its own native window, which is then
    // reparented; the frameless hint keeps it undecorated.
    widget.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    widget.winId();  // the native window must exist before it can be re-parented
    widget.windowHandle()->setParent(host);
    widget.setGeometry(0, 0, size->width(), size->height());
    widget.show();
    return true;
}

}  // namespace tess

namespace tess {

std::uint32_t ParentOrSelf(std::uint32_t windowId) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || windowId == 0)
        return windowId;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, windowId), nullptr);
    if (!tree)
        return windowId;
    // A window whose parent is the root answers with its own id.
    const std::uint32_t parent = tree->parent != tree->root ? tree->parent : windowId;
    std::free(tree);
    return parent;
}

std::uint32_t ActiveX11Window() {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return 0;
    // Asked every 100 ms while the configure dialog watches its owner: the atom is looked up
    // once.
    static const xcb_atom_t active = [connection] {
        static const char kName[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
        const xcb_atom_t found = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(atom);
        return found;
    }();
    if (active == XCB_ATOM_NONE)
        return 0;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, active, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!property)
        return 0;
    std::uint32_t window = 0;
    // An unset or empty property is shorter than one 32-bit id and leaves 0.
    if (xcb_get_property_value_length(property) >= 4)
        window = *static_cast<std::uint32_t*>(xcb_get_property_value(property));
    std::free(property);
    return window;
}

}  // namespace tess
