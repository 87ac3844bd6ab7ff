// Twips (1/1440 inch) and pixels on this screen.
#pragma once

namespace tess {

// 1440 / the primary screen's logical DPI: 15 at 96 DPI.
double TwipsPerPixel();

inline int TwipsToPixels(double twips) {
    return static_cast<int>(twips / TwipsPerPixel() + 0.5);
}

}  // namespace tess
