/*
 * Derives twips per pixel from the primary screen's logical DPI; no screen or a non-positive DPI
 * gives 15, as at 96 DPI.
 */
#include "platform/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace tess {

double TwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

}  // namespace tess
