#include "player/render/geometry/gradient.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/records.h"

namespace tess::render {

namespace {

// One row of the area: `out` points at the first pixel to paint, which lies at (x0, y) of the
// area; `count` pixels follow.
template <typename RowPainter>
GradientOutcome PaintRows(const PixelBuffer& buffer, const Rect& clip, const Rect& area,
                          const StopCheck& stop, RowPainter&& paintRow) {
    for (int py = clip.top; py < clip.top + clip.height; ++py) {
        if (stop && stop())
            return {false, true};
        std::uint32_t* out =
            buffer.pixels + static_cast<std::ptrdiff_t>(py) * buffer.stride + clip.left;
        paintRow(out, py - area.top, clip.left - area.left, clip.width);
    }
    return {};
}

// The colours of the bands: band j is the first colour moved towards the second by j steps of
// m x difference / L each, kept between the two colours and rounded halves to even. In a
// mirrored gradient the bands after the peak run back, mirrored around it. Colours are worked
// out when asked for, so that an area far larger than the buffer costs nothing extra.
class Bands {
  public:
    Bands(Rgb first, Rgb second, int bandStep, double runLength, int count, int peak = -1)
        : first_(first), second_(second), count_(std::max(count, 1)), peak_(peak) {
        double scale = runLength > 0 ? bandStep / runLength : 0;
        step_[0] = (second.red - first.red) * scale;
        step_[1] = (second.green - first.green) * scale;
        step_[2] = (second.blue - first.blue) * scale;
        // Any real screen has a few hundred bands: look them up. Absurdly large areas work
        // them out one by one instead of holding a table the size of the area.
        if (count_ <= kMaxTable) {
            table_.resize(count_);
            for (int band = 0; band < count_; ++band)
                table_[band] = Compute(band);
        }
    }

    std::uint32_t Colour(int band) const {
        band = std::clamp(band, 0, count_ - 1);
        return table_.empty() ? Compute(band) : table_[band];
    }

  private:
    static constexpr int kMaxTable = 1 << 16;

    std::uint32_t Compute(int band) const {
        int steps = (peak_ >= 0 && band > peak_) ? std::max(0, 2 * peak_ - band) : band;
        return OpaquePixel(Rgb{Channel(first_.red, second_.red, step_[0], steps),
                               Channel(first_.green, second_.green, step_[1], steps),
                               Channel(first_.blue, second_.blue, step_[2], steps)});
    }

    static int Channel(int from, int to, double step, int steps) {
        double value = from + step * steps;
        value = std::clamp(value, double(std::min(from, to)), double(std::max(from, to)));
        return static_cast<int>(std::nearbyint(value));
    }

    Rgb first_;
    Rgb second_;
    int count_;
    int peak_;
    double step_[3] = {0, 0, 0};
    std::vector<std::uint32_t> table_;
};

// How many steps of m fit from `start` up to `limit` inclusive.
int StepsUpTo(double start, double limit, int m) {
    if (limit < start)
        return 0;
    return static_cast<int>(std::floor((limit - start) / m)) + 1;
}

// Bands along one axis: band k starts at k x m - 1 and reaches past the next band's start, so
// a position p shows the last band started at or before it.
int BandAt(int position, int m, int count) {
    return std::min(count - 1, (position + 1) / m);
}

GradientOutcome PaintLines(const PixelBuffer& buffer, const Rect& clip, const Rect& area,
                           const StopCheck& stop, Rgb first, Rgb second, int m, bool vertical,
                           bool mirrored) {
    int length = vertical ? area.width : area.height;
    double run = mirrored ? length / 2.0 : double(length);
    int forward = StepsUpTo(0, run, m);
    int count = mirrored ? StepsUpTo(0, 2 * run, m) : forward;
    Bands bands(first, second, m, run, count, mirrored ? forward - 1 : -1);
    if (vertical) {
        std::vector<std::uint32_t> row(clip.width);
        for (int i = 0; i < clip.width; ++i)
            row[i] = bands.Colour(BandAt(clip.left - area.left + i, m, count));
        return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int, int, int n) {
            std::memcpy(out, row.data(), sizeof(std::uint32_t) * n);
        });
    }
    return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int y, int, int n) {
        std::fill(out, out + n, bands.Colour(BandAt(y, m, count)));
    });
}

// Nested rectangles from the border inwards, or boxes from a corner: i = -1, -1 + m, ... up to
// `limit`; a pixel shows the last box that still contains it, found from its depth: the smaller
// of its distances in from the edges the boxes shrink from, one across and one down.
template <typename AcrossDepth, typename DownDepth>
GradientOutcome PaintNested(const PixelBuffer& buffer, const Rect& clip, const Rect& area,
                            const StopCheck& stop, Rgb first, Rgb second, int m, double limit,
                            bool mirrored, AcrossDepth across, DownDepth down) {
    // The colour runs over `limit` (half the box's height for rectangles, all of it for
    // corners), or half of that and back when mirrored.
    double run = mirrored ? limit / 2 : limit;
    int forward = StepsUpTo(-1, run, m);
    int count = StepsUpTo(-1, limit, m);
    Bands bands(first, second, m, run, count, mirrored ? forward - 1 : -1);
    // Per column: its depth across, and the colour a pixel there gets when that depth is the
    // smaller one. A row then only picks between that and its own colour.
    const int x0 = clip.left - area.left;
    std::vector<int> columnDepth(clip.width);
    std::vector<std::uint32_t> columnColour(clip.width);
    for (int i = 0; i < clip.width; ++i) {
        columnDepth[i] = across(x0 + i);
        columnColour[i] = bands.Colour(BandAt(columnDepth[i], m, count));
    }
    return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int y, int, int n) {
        const int rowDepth = down(y);
        const std::uint32_t rowColour = bands.Colour(BandAt(rowDepth, m, count));
        const int* depth = columnDepth.data();
        const std::uint32_t* colour = columnColour.data();
        for (int i = 0; i < n; ++i)
            out[i] = depth[i] < rowDepth ? colour[i] : rowColour;
    });
}

GradientOutcome PaintCircle(const PixelBuffer& buffer, const Rect& clip, const Rect& area,
                            const StopCheck& stop, Rgb first, Rgb second, int m, bool mirrored) {
    const double centreX = area.width / 2.0;
    const double centreY = area.height / 2.0;
    const double inner = std::min(centreX, centreY);
    const int outer = static_cast<int>(std::nearbyint(1.2 * inner + 50));
    // Circles of radius R, R - m, ... down to 0, each smaller one over the larger.
    const int count = StepsUpTo(0, outer, m);
    const int forward = mirrored ? StepsUpTo(0, outer / 2.0, m) : count;
    Bands bands(first, second, m, mirrored ? outer / 2.0 : double(outer), count,
                mirrored ? forward - 1 : -1);
    auto radius = [&](int band) { return outer - double(band) * m; };
    // Along a row the circles nest as spans around the centre; each band paints the ring
    // between its own span and the next smaller one, so every pixel is written once. Bands
    // whose rings lie wholly beyond the painted part of the row are skipped.
    return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int y, int x0, int n) {
        const double dy = y - centreY;
        const double dy2 = dy * dy;
        const double farthest = std::max(std::abs(x0 - centreX), std::abs(x0 + n - 1 - centreX));
        const double reach = std::sqrt(farthest * farthest + dy2);
        int band = std::max(0, static_cast<int>(std::floor((outer - reach) / m)) - 1);
        int outerLeft = 0;  // the span of the previous (larger) circle, in row pixels
        int outerRight = -1;
        bool outerSet = false;
        for (; band <= count; ++band) {
            int left = 0;
            int right = -1;  // empty: this circle does not reach the row
            const double r = band < count ? radius(band) : -1;
            const double r2 = r * r;
            if (r >= 0 && r2 >= dy2) {
                double half = std::sqrt(r2 - dy2);
                left = static_cast<int>(std::clamp(std::ceil(centreX - half) - x0, -1.0, n + 1.0));
                right =
                    static_cast<int>(std::clamp(std::floor(centreX + half) - x0, -2.0, double(n)));
                // The square root may round across a pixel; the exact test decides.
                auto inside = [&](int i) {
                    double dx = x0 + i - centreX;
                    return dx * dx + dy2 <= r2;
                };
                if (!inside(left))
                    ++left;
                else if (inside(left - 1))
                    --left;
                if (!inside(right))
                    --right;
                else if (inside(right + 1))
                    ++right;
            }
            if (outerSet) {
                const std::uint32_t ring = bands.Colour(band - 1);
                // The ring's left part, then its right part (or the whole span at the core).
                int leftEnd = right >= left ? left : outerRight + 1;
                int from = std::max(outerLeft, 0);
                int to = std::min(leftEnd, n);
                if (to > from)
                    std::fill(out + from, out + to, ring);
                if (right >= left) {
                    from = std::max(right + 1, 0);
                    to = std::min(outerRight + 1, n);
                    if (to > from)
                        std::fill(out + from, out + to, ring);
                }
            }
            if (right < left)
                break;
            outerLeft = left;
            outerRight = right;
            outerSet = true;
        }
    });
}

// Lines parallel to a diagonal, each 1.2 m + 3 pixels wide. Along s = x + y a (lines up) or
// s = x + (Hp - y) a (lines down), with a = Wp / Hp, the first half's lines lie at s = k and the
// second half's at s = Wp + k, for k = 0, m, ... up to Wp.
GradientOutcome PaintDiagonal(const PixelBuffer& buffer, const Rect& clip, const Rect& area,
                              const StopCheck& stop, Rgb first, Rgb second, int m, bool up,
                              bool mirrored) {
    const double wp = area.width;
    const double hp = area.height;
    const double aspect = wp / hp;
    const int half = StepsUpTo(0, wp, m);
    const int count = 2 * half;
    auto lineAt = [&](int j) { return j < half ? double(j) * m : wp + double(j - half) * m; };
    // The last line at or before s: the lines are evenly spaced within each half.
    auto lastLineUpTo = [&](double s) {
        if (s < 0)
            return -1;
        if (s < wp)
            return std::min(half - 1, static_cast<int>(std::floor(s / m)));
        return half + std::min(half - 1, static_cast<int>(std::floor((s - wp) / m)));
    };
    // The colour runs over both halves (L = 2 Wp), or there and back when mirrored (L = Wp).
    // Mirrored, the second half runs back line for line: its first line (on the middle
    // diagonal) has the second colour, its last the first.
    Bands bands(first, second, m, mirrored ? wp : 2 * wp, count);
    auto colourOf = [&](int j) {
        return bands.Colour(mirrored && j >= half ? 2 * half - 1 - j : j);
    };
    // Half the line width, measured along s.
    const double reach = (1.2 * m + 3) / 2 * std::hypot(wp, hp) / hp;
    // Along a row s grows by one a pixel, so the last line covering a pixel changes at known
    // places: line j is the last from s = line j - reach until the next line takes over, and
    // covers until s = line j + reach.
    return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int y, int x0, int n) {
        const double rowStart = (up ? y : hp - y) * aspect + x0;
        auto firstAtOrAfter = [&](double s) {  // the first pixel whose s is at least `s`
            double i = std::ceil(s - rowStart);
            return static_cast<int>(std::clamp(i, 0.0, double(n)));
        };
        auto firstBeyond = [&](double s) {  // the first pixel whose s is greater than `s`
            double i = std::floor(s - rowStart) + 1;
            return static_cast<int>(std::clamp(i, 0.0, double(n)));
        };
        int line = lastLineUpTo(rowStart + reach);
        int x = 0;
        if (line < 0) {
            line = 0;
            x = firstAtOrAfter(lineAt(0) - reach);
        }
        for (; line < count && x < n; ++line) {
            int takenOver = line + 1 < count ? firstAtOrAfter(lineAt(line + 1) - reach) : n;
            int end = std::min(takenOver, firstBeyond(lineAt(line) + reach));
            if (end > x)
                std::fill(out + x, out + end, colourOf(line));
            x = std::max(x, takenOver);
        }
    });
}

}  // namespace

ShapeChoice ShapeOfCode(long long code) {
    static constexpr std::pair<int, GradientShape> kPriority[] = {
        {shapeVerticalLine, GradientShape::VerticalLine},
        {shapeHorizontalLine, GradientShape::HorizontalLine},
        {shapeDiagonalDown, GradientShape::DiagonalDown},
        {shapeDiagonalUp, GradientShape::DiagonalUp},
        {shapeCircle, GradientShape::Circle},
        {shapeRectangle, GradientShape::Rectangle},
        {shapeCornerTopLeft, GradientShape::CornerTopLeft},
        {shapeCornerBottomLeft, GradientShape::CornerBottomLeft},
        {shapeCornerBottomRight, GradientShape::CornerBottomRight},
        {shapeCornerTopRight, GradientShape::CornerTopRight},
    };
    if (code <= 0)
        return {};
    bool mirrored = (code & shapeMirror) != 0;
    for (const auto& [bit, shape] : kPriority) {
        if ((code & bit) != 0)
            return {shape, mirrored};
    }
    return {GradientShape::None, mirrored};
}

int BandStep(long long pixelCount) {
    static constexpr std::pair<long long, int> kSteps[] = {
        {3'000'000, 10}, {2'500'000, 8}, {2'300'000, 7}, {2'100'000, 6},
        {1'800'000, 5},  {1'400'000, 4}, {1'000'000, 3}, {800'000, 2},
    };
    for (const auto& [above, step] : kSteps) {
        if (pixelCount > above)
            return step;
    }
    return 1;
}

Rgb SplitColour(long long colour) {
    // Negative values are the other system's symbolic colours; they have no meaning here.
    if (colour < 0)
        return {};
    return {static_cast<int>(colour % 256), static_cast<int>((colour % 65536) / 256),
            static_cast<int>(std::min<long long>(255, colour / 65536))};
}

std::uint32_t OpaquePixel(Rgb rgb) {
    return 0xFF000000u | (std::uint32_t(rgb.red) << 16) | (std::uint32_t(rgb.green) << 8) |
           std::uint32_t(rgb.blue);
}

std::uint32_t OpaquePixel(long long colour) {
    return OpaquePixel(SplitColour(colour));
}

GradientOutcome PaintGradient(PixelBuffer buffer, long long colour1, long long colour2,
                              long long shapeCode, Rect area, const StopCheck& stop) {
    if (buffer.pixels == nullptr || buffer.width <= 0 || buffer.height <= 0 ||
        buffer.stride < buffer.width)
        return {};
    if (area.IsEmpty())
        area = {0, 0, buffer.width, buffer.height};
    Rect clip = Intersect(area, {0, 0, buffer.width, buffer.height});
    Rgb first = SplitColour(colour1);
    Rgb second = SplitColour(colour2);
    if (first == second) {
        std::uint32_t plain = OpaquePixel(first);
        GradientOutcome outcome =
            PaintRows(buffer, clip, area, stop,
                      [&](std::uint32_t* out, int, int, int n) { std::fill(out, out + n, plain); });
        outcome.plainColour = true;
        return outcome;
    }
    ShapeChoice choice = ShapeOfCode(shapeCode);
    if (choice.shape == GradientShape::None || clip.IsEmpty())
        return {};
    int m = BandStep(area.Area());
    int wp = area.width;
    int hp = area.height;
    bool mirrored = choice.mirrored;
    switch (choice.shape) {
        case GradientShape::VerticalLine:
        case GradientShape::HorizontalLine: {
            bool vertical = choice.shape == GradientShape::VerticalLine;
            return PaintLines(buffer, clip, area, stop, first, second, m, vertical, mirrored);
        }
        case GradientShape::Circle:
            return PaintCircle(buffer, clip, area, stop, first, second, m, mirrored);
        case GradientShape::Rectangle: {
            return PaintNested(
                buffer, clip, area, stop, first, second, m, hp / 2.0, mirrored,
                [wp](int x) { return std::min(x, wp - x); },
                [hp](int y) { return std::min(y, hp - y); });
        }
        case GradientShape::CornerTopLeft:
        case GradientShape::CornerTopRight:
        case GradientShape::CornerBottomLeft:
        case GradientShape::CornerBottomRight: {
            bool right = choice.shape == GradientShape::CornerTopRight ||
                         choice.shape == GradientShape::CornerBottomRight;
            bool bottom = choice.shape == GradientShape::CornerBottomLeft ||
                          choice.shape == GradientShape::CornerBottomRight;
            return PaintNested(
                buffer, clip, area, stop, first, second, m, double(hp), mirrored,
                [wp, right](int x) { return right ? wp - x : x; },
                [hp, bottom](int y) { return bottom ? hp - y : y; });
        }
        case GradientShape::DiagonalUp:
        case GradientShape::DiagonalDown:
            return PaintDiagonal(buffer, clip, area, stop, first, second, m,
                                 choice.shape == GradientShape::DiagonalUp, mirrored);
        case GradientShape::None:
            break;
    }
    return {};
}

}  // namespace tess::render
