#include "platform/window_font.h"

#include <QWidget>

namespace tess {

void ApplyWindowFont(QWidget& window) {
    // Families in order of preference: Qt takes the first one installed when text is first
    // drawn, so a window that shows no text never loads the font database.
    QFont font;
    font.setFamilies({"Tahoma", "Arial"});
    font.setPointSizeF(8.25);
    // A font set on the window is inherited by every child that does not set its own.
    window.setFont(font);
}

}  // namespace tess
