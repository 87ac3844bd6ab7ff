// The font of the player's windows: "Tahoma" 8.25 where it is installed, else "Arial" for the
// window and every control in it (fontconfig maps it to a metric twin when Arial is missing).
#pragma once

class QWidget;

namespace tess {

void ApplyWindowFont(QWidget& window);

}  // namespace tess
