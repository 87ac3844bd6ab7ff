#include "player/window/window_font.h"

#include <QFontDatabase>
#include <QWidget>

namespace tess {

void ApplyWindowFont(QWidget& window) {
    const QString family = QFontDatabase::hasFamily("Tahoma") ? "Tahoma" : "Arial";
    QFont font(family);
    font.setPointSizeF(8.25);
    // A font set on the window is inherited by every child that does not set its own.
    window.setFont(font);
}

}  // namespace tess
