// Rendering a caption's text with its font and colours, and the window shape of a shaped front
// caption: the pixels of its letters only.
#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>

#include "player/render/geometry/caption_style.h"

namespace tess::render {

// The caption's font: the style's name (or `windowFont`'s when empty), size and effects.
QFont CaptionFont(const CaptionStyle& style, const QFont& windowFont);

// The caption text for Qt: CR LF line breaks as "\n".
QString CaptionText(const CaptionStyle& style);

// The size of the label that holds the text: centred lines, tabs expanded.
QSize CaptionTextSize(const CaptionStyle& style, const QFont& font);

// The caption box as a picture: filled with the background (opaque), the key colour (shaped
// form) or transparency (behind, without a background), with the text centred. The shaped form
// is drawn without smoothing so that its mask holds exactly the letters' pixels.
QImage RenderCaption(const CaptionStyle& style, const QFont& font);

// The union of the horizontal runs of pixels that differ from `key`.
QRegion CaptionMask(const QImage& caption, QRgb key);

}  // namespace tess::render
