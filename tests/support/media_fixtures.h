// Media made by the tests themselves: pictures through Qt's writers, GIFs byte by byte, clips
// with GStreamer's own encoders, metafiles by hand.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "tests/support/offscreen_app.h"

namespace tess::testing {

QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

// A GIF of `frames` frames of width x height, red and blue in turn, `delayMs` apart (whole
// hundredths). `loopForever` adds the loop extension; without it the animation plays once.
QByteArray MakeGif(int width, int height, int frames, bool loopForever, int delayMs = 20);

// A placeable WMF of width x height pixels holding a filled rectangle.
QByteArray MakeWmf(int width, int height);

// An EMF whose frame is width x height pixels at 96 an inch, holding a solid blue rectangle
// 2 pixels in from each edge and no outline. As drawing programs write them, the bounds cover
// only what is drawn (the rectangle), not the frame.
QByteArray MakeEmf(int width, int height);
inline constexpr QRgb kEmfRectangleColour = 0xFF0000FF;

// Runs a gst-launch style description that ends in a filesink; false when an element is
// missing or the pipeline fails.
bool RunPipeline(const QString& description, QString* error = nullptr);

// Keeps a screenshot as NAME.png in $TESS_SCREENSHOT_DIR when that is set.
void KeepScreenshot(const QImage& image, const QString& name);

// The pixels of `colour` in `box`, looking at every `step`-th pixel of every `step`-th row.
int CountPixels(const QImage& image, const QRect& box, const QColor& colour, int step = 1);

// Lets events run until `done` or `seconds` pass; returns done().
bool WaitFor(const std::function<bool()>& done, double seconds);

}  // namespace tess::testing
