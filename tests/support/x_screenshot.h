// The whole screen of an X display as a QImage, read back from the server with xcb.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

#include <QImage>

namespace tess::testing {

// The whole screen of `display`, empty when it could not be read.
inline QImage ScreenShot(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    QImage shot;
    if (xcb_connection_has_error(connection) == 0) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                          screen->width_in_pixels, screen->height_in_pixels, ~0u),
            nullptr);
        // A 24-bit screen comes as 32-bit pixels, blue first: Qt's RGB32 on this machine.
        if (image && image->depth == 24 &&
            xcb_get_image_data_length(image) ==
                screen->width_in_pixels * screen->height_in_pixels * 4)
            shot = QImage(xcb_get_image_data(image), screen->width_in_pixels,
                          screen->height_in_pixels, QImage::Format_RGB32)
                       .copy();
        std::free(image);
    }
    xcb_disconnect(connection);
    return shot;
}

}  // namespace tess::testing
