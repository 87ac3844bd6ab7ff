// Drawing inside a window of another program: XScreenSaver's window ($XSCREENSAVER_WINDOW,
// -window-id) or a preview area, given as an X11 window id.
#pragma once

#include <cstdint>
#include <optional>

#include <QSize>

class QWidget;

namespace tess {

// The inner size of X11 window `windowId`; nullopt when the window does not exist (any more)
// or the display is not X11.
std::optional<QSize> ForeignWindowSize(std::uint32_t windowId);

// Makes the top-level `widget` a borderless child of X11 window `windowId` at (0, 0) with the
// window's size and shows it. False (and the widget untouched) when the window does not exist.
bool EmbedIntoForeignWindow(QWidget& widget, std::uint32_t windowId);

}  // namespace tess

namespace tess {

// The parent of X11 window `windowId`, or `windowId` itself when it has none but the root or
// cannot be asked.
std::uint32_t ParentOrSelf(std::uint32_t windowId);

// The desktop's active window (_NET_ACTIVE_WINDOW); 0 when unknown.
std::uint32_t ActiveX11Window();

}  // namespace tess
