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

// The colour of every band: the first colour moved towards the second by `steps` band steps,
// each of m x difference / L, kept between the two colours and rounded halves to even.
class BandColours {
  public:
    BandColours(Rgb first, Rgb second, int bandStep, double runLength)
        : first_(first), second_(second) {
        double scale = runLength > 0 ? bandStep / runLength : 0;
        step_[0] = (second.red - first.red) * scale;
        step_[1] = (second.green - first.green) * scale;
        step_[2] = (second.blue - first.blue) * scale;
    }

    std::uint32_t At(double steps) const {
        return OpaquePixel(Rgb{Channel(first_.red, second_.red, step_[0], steps),
                               Channel(first_.green, second_.green, step_[1], steps),
                               Channel(first_.blue, second_.blue, step_[2], steps)});
    }

    // Bands 0 .. count-1 moving forward; with `peak` set, bands after it run back, mirrored
    // around the peak band.
    std::vector<std::uint32_t> Table(int count, int peak = -1) const {
        std::vector<std::uint32_t> table(std::max(count, 0));
        for (int j = 0; j < count; ++j) {
            int steps = (peak >= 0 && j > peak) ? std::max(0, 2 * peak - j) : j;
            table[j] = At(steps);
        }
        return table;
    }

  private:
    static int Channel(int from, int to, double step, double steps) {
        double value = from + step * steps;
        value = std::clamp(value, double(std::min(from, to)), double(std::max(from, to)));
        return static_cast<int>(std::nearbyint(value));
    }

    Rgb first_;
    Rgb second_;
    double step_[3] = {0, 0, 0};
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
                           const StopCheck& stop, const BandColours& colours, int m, bool vertical,
                           bool mirrored) {
    int length = vertical ? area.width : area.height;
    double run = mirrored ? length / 2.0 : double(length);
    int forward = StepsUpTo(0, run, m);
    int count = mirrored ? StepsUpTo(0, 2 * run, m) : forward;
    std::vector<std::uint32_t> table = colours.Table(count, mirrored ? forward - 1 : -1);
    if (vertical) {
        std::vector<std::uint32_t> row(clip.width);
        for (int i = 0; i < clip.width; ++i)
            row[i] = table[BandAt(clip.left - area.left + i, m, count)];
        return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int, int, int n) {
            std::memcpy(out, row.data(), sizeof(std::uint32_t) * n);
        });
    }
    return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int y, int, int n) {
        std::fill(out, out + n, table[BandAt(y, m, count)]);
    });
}

// Nested rectangles from the border inwards, or boxes from a corner: i = -1, -1 + m, ... up to
// `limit`; a pixel shows the last box that still contains it, found from its depth (its
// distance in from the edges the boxes shrink from).
template <typename DepthOf>
GradientOutcome PaintNested(const PixelBuffer& buffer, const Rect& clip, const Rect& area,
                            const StopCheck& stop, const BandColours& colours, int m, double limit,
                            bool mirrored, DepthOf depthOf) {
    int forward = StepsUpTo(-1, mirrored ? limit / 2 : limit, m);
    int count = StepsUpTo(-1, limit, m);
    std::vector<std::uint32_t> table = colours.Table(count, mirrored ? forward - 1 : -1);
    return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int y, int x0, int n) {
        for (int i = 0; i < n; ++i) {
            int depth = depthOf(x0 + i, y);
            out[i] = table[BandAt(depth, m, count)];
        }
    });
}

GradientOutcome PaintCircle(const PixelBuffer& buffer, const Rect& clip, const Rect& area,
                            const StopCheck& stop, Rgb first, Rgb second, int m, bool mirrored) {
    double centreX = area.width / 2.0;
    double centreY = area.height / 2.0;
    double inner = std::min(centreX, centreY);
    int outer = static_cast<int>(std::nearbyint(1.2 * inner + 50));
    // Circles of radius R, R - m, ... down to 0, each smaller one over the larger.
    int count = StepsUpTo(0, outer, m);
    int forward = mirrored ? StepsUpTo(0, outer / 2.0, m) : count;
    BandColours colours(first, second, m, mirrored ? outer / 2.0 : double(outer));
    std::vector<std::uint32_t> table = colours.Table(count, mirrored ? forward - 1 : -1);
    std::vector<double> squared(count);
    for (int j = 0; j < count; ++j) {
        double radius = outer - double(j) * m;
        squared[j] = radius * radius;
    }
    return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int y, int x0, int n) {
        double dy = y - centreY;
        double dy2 = dy * dy;
        int band = -1;  // the smallest circle that still holds the pixel; -1 when none does
        for (int i = 0; i < n; ++i) {
            double dx = x0 + i - centreX;
            double d2 = dx * dx + dy2;
            while (band + 1 < count && squared[band + 1] >= d2)
                ++band;
            while (band >= 0 && squared[band] < d2)
                --band;
            if (band >= 0)
                out[i] = table[band];
        }
    });
}

// Lines parallel to a diagonal, each 1.2 m + 3 pixels wide. Along s = x + y a (lines up) or
// s = x + (Hp - y) a (lines down), with a = Wp / Hp, the first half's lines lie at s = k and the
// second half's at s = Wp + k, for k = 0, m, ... up to Wp.
GradientOutcome PaintDiagonal(const PixelBuffer& buffer, const Rect& clip, const Rect& area,
                              const StopCheck& stop, Rgb first, Rgb second, int m, bool up,
                              bool mirrored) {
    double wp = area.width;
    double hp = area.height;
    double aspect = wp / hp;
    int half = StepsUpTo(0, wp, m);
    std::vector<double> lines(2 * half);
    for (int k = 0; k < half; ++k) {
        lines[k] = double(k) * m;
        lines[half + k] = wp + double(k) * m;
    }
    BandColours colours(first, second, m, mirrored ? wp : 2 * wp);
    std::vector<std::uint32_t> table(2 * half);
    for (int j = 0; j < 2 * half; ++j)
        table[j] = colours.At(mirrored && j >= half ? 2 * half - 1 - j : j);
    // Half the line width, measured along s.
    double reach = (1.2 * m + 3) / 2 * std::hypot(wp, hp) / hp;
    int count = 2 * half;
    return PaintRows(buffer, clip, area, stop, [&](std::uint32_t* out, int y, int x0, int n) {
        double rowStart = (up ? y : hp - y) * aspect + x0;
        int line = static_cast<int>(std::upper_bound(lines.begin(), lines.end(), rowStart + reach) -
                                    lines.begin()) -
                   1;
        for (int i = 0; i < n; ++i) {
            double s = rowStart + i;
            while (line + 1 < count && lines[line + 1] <= s + reach)
                ++line;
            if (line >= 0 && lines[line] >= s - reach)
                out[i] = table[line];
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
            int length = vertical ? wp : hp;
            BandColours colours(first, second, m, mirrored ? length / 2.0 : double(length));
            return PaintLines(buffer, clip, area, stop, colours, m, vertical, mirrored);
        }
        case GradientShape::Circle:
            return PaintCircle(buffer, clip, area, stop, first, second, m, mirrored);
        case GradientShape::Rectangle: {
            BandColours colours(first, second, m, mirrored ? hp / 4.0 : hp / 2.0);
            return PaintNested(buffer, clip, area, stop, colours, m, hp / 2.0, mirrored,
                               [wp, hp](int x, int y) {
                                   return std::min(std::min(x, wp - x), std::min(y, hp - y));
                               });
        }
        case GradientShape::CornerTopLeft:
        case GradientShape::CornerTopRight:
        case GradientShape::CornerBottomLeft:
        case GradientShape::CornerBottomRight: {
            BandColours colours(first, second, m, mirrored ? hp / 2.0 : double(hp));
            bool right = choice.shape == GradientShape::CornerTopRight ||
                         choice.shape == GradientShape::CornerBottomRight;
            bool bottom = choice.shape == GradientShape::CornerBottomLeft ||
                          choice.shape == GradientShape::CornerBottomRight;
            return PaintNested(buffer, clip, area, stop, colours, m, double(hp), mirrored,
                               [wp, hp, right, bottom](int x, int y) {
                                   return std::min(right ? wp - x : x, bottom ? hp - y : y);
                               });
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
