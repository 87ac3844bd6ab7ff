/*
 * Tests for Position, which turns a horizontal and a vertical position code into a Placement
 * holding the element's new top-left point and a flag that says whether it moves. Each call passes
 * the element's rectangle, the area size, one code per axis, a unit for custom coordinates and a
 * random source. Named codes align the element inside the area, and any other number is a
 * coordinate scaled by the unit. The random tests feed draws through the Sequence and Seeded
 * helpers, and the horizontal draw is taken before the vertical one.
 */
#include "player/render/geometry/placement.h"

#include <gtest/gtest.h>

#include <map>

#include "common/records.h"
#include "tests/player/render/geometry/random_sequence.h"

namespace tess::render {
namespace {

using testing::Sequence;

// One axis's input code and the coordinate Position is expected to give on that axis.
struct AxisCase {
    long long code;
    int expected;
};

TEST(Position, EveryCodeOnBothAxes) {
    // With this element and area the free room is 800 across and 700 down, so centre gives 400 and
    // 350, right or bottom gives 800 and 700, and posKeep keeps 7 and 9.
    const Rect element{7, 9, 200, 100};
    const Size area{1000, 800};
    // A code of the other axis is a custom coordinate here.
    const AxisCase horizontal[] = {{posLeft, 0}, {posCenter, 400}, {posRight, 800},
                                   {posKeep, 7}, {100, 100},       {-50, -50},
                                   {0, 0},       {posTop, posTop}, {posBottom, posBottom}};
    for (const AxisCase& c : horizontal) {
        // The vertical code is posKeep, so y must stay at the element's own 9 whatever x becomes.
        Placement placement = Position(element, area, c.code, posKeep, kSlideUnit, {});
        EXPECT_EQ(placement.place, (Point{c.expected, 9})) << c.code;
    }
    const AxisCase vertical[] = {{posTop, 0}, {posCenter, 350},   {posBottom, 700},    {posKeep, 9},
                                 {300, 300},  {posLeft, posLeft}, {posRight, posRight}};
    for (const AxisCase& c : vertical) {
        Placement placement = Position(element, area, posKeep, c.code, kSlideUnit, {});
        EXPECT_EQ(placement.place, (Point{7, c.expected})) << c.code;
    }
}

// moves is false only when both codes are posKeep, and it is true as soon as either axis has
// another code.
TEST(Position, OnlyBothAxesKeptLeaveTheElementAlone) {
    const Rect element{7, 9, 200, 100};
    EXPECT_FALSE(Position(element, {1000, 800}, posKeep, posKeep, kSlideUnit, {}).moves);
    EXPECT_TRUE(Position(element, {1000, 800}, posKeep, posTop, kSlideUnit, {}).moves);
    EXPECT_TRUE(Position(element, {1000, 800}, posCenter, posKeep, kSlideUnit, {}).moves);
}

// (1001 - 200) / 2 = 400.5 rounds down to 400, while (1003 - 200) / 2 = 401.5 rounds up to 402, so
// halves go to the even neighbour.
TEST(Position, CentreRoundsHalvesToEven) {
    EXPECT_EQ(Position({0, 0, 200, 1}, {1001, 1}, posCenter, posTop, kSlideUnit, {}).place.x,
              400);  // 400.5
    EXPECT_EQ(Position({0, 0, 200, 1}, {1003, 1}, posCenter, posTop, kSlideUnit, {}).place.x,
              402);  // 401.5
}

// The free room is negative here: (1000 - 3000) / 2 = -1000 and (800 - 2000) / 2 = -600 when
// centred, and 1000 - 3000 = -2000 and 800 - 2000 = -1200 at the right and bottom.
TEST(Position, AnElementLargerThanTheAreaOverflowsEvenly) {
    Placement centred =
        Position({0, 0, 3000, 2000}, {1000, 800}, posCenter, posCenter, kSlideUnit, {});
    EXPECT_EQ(centred.place, (Point{-1000, -600}));
    Placement right =
        Position({0, 0, 3000, 2000}, {1000, 800}, posRight, posBottom, kSlideUnit, {});
    EXPECT_EQ(right.place, (Point{-2000, -1200}));
}

TEST(Position, CaptionCoordinatesArePixelsSlideCoordinatesTwips) {
    const Rect element{0, 0, 10, 10};
    // kSlideUnit takes a custom value as it stands, and CaptionUnit(15, 15) multiplies it, so 100
    // becomes 1500.
    EXPECT_EQ(Position(element, {9000, 9000}, 100, 100, kSlideUnit, {}).place, (Point{100, 100}));
    EXPECT_EQ(Position(element, {9000, 9000}, 100, 100, CaptionUnit(15, 15), {}).place,
              (Point{1500, 1500}));
    // Each axis rounded on its own: 1440 / 144 dpi = 10, 1440 / 110 dpi = 13.09.
    EXPECT_EQ(Position(element, {9000, 9000}, 100, 100, CaptionUnit(10, 13.09), {}).place,
              (Point{1000, 1300}));
}

TEST(Position, AbsurdCustomValuesClampInsteadOfOverflowing) {
    const Rect element{0, 0, 10, 10};
    const long long huge = 9'000'000'000'000'000'000LL;
    // Multiplying huge by 15 would go past the range of long long, so the result is expected to be
    // held at plus or minus kCoordinateLimit.
    Placement placement = Position(element, {9000, 9000}, huge, -huge, CaptionUnit(15, 15), {});
    EXPECT_EQ(placement.place, (Point{kCoordinateLimit, -kCoordinateLimit}));
}

// A draw below one third gives left or top, one below two thirds gives centre, and anything else
// gives right or bottom: 0.3333 is still left and 0.34 is already centre.
TEST(Position, RandomDrawsLeftCentreRightHorizontalFirst) {
    const Rect element{0, 0, 200, 100};
    struct Draw {
        double x, y;
        Point expected;
    };
    const Draw draws[] = {
        {0.0, 0.0, {0, 0}},         {0.34, 0.5, {400, 350}}, {0.67, 0.99, {800, 700}},
        {0.3333, 0.6666, {0, 350}}, {1.0, -0.5, {800, 0}},  // a broken generator stays inside
    };
    for (const Draw& d : draws) {
        Placement placement =
            Position(element, {1000, 800}, posRandom, posRandom, kSlideUnit, Sequence({d.x, d.y}));
        EXPECT_EQ(placement.place, d.expected) << d.x << " " << d.y;
    }
}

// 90000 draws from a seeded engine should land on each of the nine places about 10000 times, and a
// count is allowed to differ from that by at most 500.
TEST(Position, RandomGivesEachOfTheNineGridPlacesEqually) {
    UniformRandom random = testing::Seeded(7);
    std::map<std::pair<int, int>, int> counts;
    constexpr int kDraws = 90000;
    for (int i = 0; i < kDraws; ++i) {
        Point p =
            Position({0, 0, 200, 100}, {1000, 800}, posRandom, posRandom, kSlideUnit, random).place;
        ++counts[{p.x, p.y}];
    }
    // Exactly nine distinct points must appear, so a draw that lands off the grid fails this test.
    ASSERT_EQ(counts.size(), 9u);
    for (const auto& [place, count] : counts)
        EXPECT_NEAR(count, kDraws / 9, kDraws / 9 * 0.05) << place.first << "," << place.second;
}

}  // namespace
}  // namespace tess::render
