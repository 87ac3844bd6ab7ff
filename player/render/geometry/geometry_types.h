// Plain rectangles, sizes and points of the slide area, in whatever unit the caller works in
// (twips for the sizing and placing rules, pixels for painting), and the clamping that keeps
// absurd record values from overflowing the arithmetic or the window system.
#pragma once

#include <cstdint>

namespace tess::render {

// Every coordinate and size produced here lies within +-kCoordinateLimit, so that the sum of
// a few of them still fits an int (the window system's coordinate type).
inline constexpr int kCoordinateLimit = (1 << 28) - 1;

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    long long Area() const { return IsEmpty() ? 0 : 1LL * width * height; }
};

// Rounds halves to even, as the system's numeric conversions do, and clamps to
// +-kCoordinateLimit; NaN becomes 0.
int RoundCoordinate(double value);
// The same clamp for whole numbers read from records.
int ClampCoordinate(long long value);
// Sizes are never negative.
int ClampExtent(long long value);
int RoundExtent(double value);

// The part of `a` inside `b`; empty (all zero) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace tess::render
