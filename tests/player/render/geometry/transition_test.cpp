/*
 * Tests for the transition code: mapping effect names to TransitionEffect, picking a random
 * effect, the TransitionTimeline frames of each effect, and TransitionGate. Each timeline is built
 * from an effect, a 1920 x 1080 area in twips, 15 twips per pixel, a front caption and a random
 * source. FrameAt(seconds) returns the frame for that moment: the covers that still show the old
 * slide, the area where the new slide shows, the clipped front caption and several flags. The
 * tests check that effects finish by the half second, that covers only shrink, and the exact
 * geometry at chosen moments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "common/records.h"
#include "player/render/geometry/transition_effects.h"
#include "player/render/geometry/transition_timeline.h"
#include "tests/player/render/geometry/random_sequence.h"

namespace tess::render {
namespace {

using testing::Sequence;

// A 1920 x 1080 area at 15 twips per pixel, with a front caption.
const Size kArea{28800, 16200};
// The caption's bottom edge is at 13500, so the wipe-down test can watch it being uncovered
// between 12000 and 13500.
const Rect kCaption{9000, 12000, 6000, 1500};

// The default seed keeps effects that use the random source the same on every run.
TransitionTimeline Timeline(TransitionEffect effect, UniformRandom random = testing::Seeded(1)) {
    return TransitionTimeline({effect, kArea, 15, kCaption}, random);
}

// Sums the area of each cover clipped to the screen, without removing any overlap between covers.
long long CoveredArea(const TransitionFrame& frame) {
    long long covered = 0;
    for (const CoverBox& cover : frame.covers)
        covered += Intersect(cover.place, {0, 0, kArea.width, kArea.height}).Area();
    return covered;
}

// Starts at 2 because, as the pick test shows, values 0 and 1 are None and Random, which are not
// effects drawn frame by frame.
std::vector<TransitionEffect> RealEffects() {
    std::vector<TransitionEffect> effects;
    for (int i = 2; i < kTransitionEffectCount; ++i)
        effects.push_back(static_cast<TransitionEffect>(i));
    return effects;
}

// Names are matched without regard to case, and a name not in the list, including an empty one,
// gives None; the loop below checks that every effect's own name maps back to it.
TEST(TransitionEffectOf, NamesAreComparedWithoutCaseAndUnknownNamesAreNoEffect) {
    const std::pair<std::string_view, TransitionEffect> cases[] = {
        {"", TransitionEffect::None},
        {"None (default)", TransitionEffect::None},
        {"random", TransitionEffect::Random},
        {"BLINDS - HORIZONTAL", TransitionEffect::BlindsHorizontal},
        {"Comb accross", TransitionEffect::CombAcross},
        {"Comb across", TransitionEffect::None},  // the list's own spelling only
        {"wipe up", TransitionEffect::WipeUp},
        {"Dissolve", TransitionEffect::None},
    };
    for (const auto& [name, effect] : cases)
        EXPECT_EQ(TransitionEffectOf(name), effect) << name;
    for (int i = 0; i < kTransitionEffectCount; ++i) {
        auto effect = static_cast<TransitionEffect>(i);
        EXPECT_EQ(TransitionEffectOf(TransitionName(effect)), effect);
    }
}

// There are 22 real effects, and the two ends get half a share each, so 21000 draws split into 21
// shares: 1000 for each effect in the middle and 500 for each end.
TEST(PickRandomEffect, NeverNoneOrRandomAndTheEndsComeHalfAsOften) {
    std::vector<int> counts(kTransitionEffectCount, 0);
    constexpr int kDraws = 21000;
    // An even spread of r over [0, 1).
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<int>(PickRandomEffect(Sequence({(i + 0.5) / kDraws})))];
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[2], 500, 2);
    EXPECT_NEAR(counts[23], 500, 2);
    for (int i = 3; i < 23; ++i)
        EXPECT_NEAR(counts[i], 1000, 2) << i;
    // ResolveEffect uses the draw only when the name is Random: a draw of 0 gives the first real
    // effect and 0.9999 gives the last.
    EXPECT_EQ(ResolveEffect("RANDOM", Sequence({0.0})), TransitionEffect::BlindsHorizontal);
    EXPECT_EQ(ResolveEffect("Random", Sequence({0.9999})), TransitionEffect::WipeUp);
    EXPECT_EQ(ResolveEffect("Slide up", Sequence({0.0})), TransitionEffect::SlideUp);
}

// The clock moves in 5 ms steps up to 600 ms. The covered area may never grow, every frame from
// 500 ms on must be finished, and every finished frame must show the whole new slide and its
// caption with no covers left.
TEST(TransitionTimeline, EveryEffectEndsWithTheSlideWholeAndCoversOnlyShrink) {
    const Rect whole{0, 0, kArea.width, kArea.height};
    for (TransitionEffect effect : RealEffects()) {
        SCOPED_TRACE(TransitionName(effect));
        TransitionTimeline timeline = Timeline(effect);
        // Starts at the full area so the first frame may cover the screen at most.
        long long previous = kArea.width * 1LL * kArea.height;
        bool sawEnd = false;
        for (int ms = 0; ms <= 600; ms += 5) {
            TransitionFrame frame = timeline.FrameAt(ms / 1000.0);
            long long covered = CoveredArea(frame);
            ASSERT_LE(covered, previous) << ms;
            previous = covered;
            if (ms >= 500) {
                ASSERT_TRUE(frame.finished) << ms;
            }
            if (frame.finished) {
                sawEnd = true;
                EXPECT_TRUE(frame.covers.empty());
                EXPECT_EQ(frame.slideArea, whole);
                EXPECT_TRUE(frame.slideVisible);
                EXPECT_FALSE(frame.oldSlideCleared);
                EXPECT_EQ(frame.frontCaption, kCaption);
            }
        }
        EXPECT_TRUE(sawEnd);
        TransitionFrame end = timeline.EndFrame();
        EXPECT_TRUE(end.finished && end.covers.empty() && end.slideArea == whole);
        // A clock that misbehaves never leaves the slide half shown.
        EXPECT_TRUE(timeline.FrameAt(std::nan("")).finished);
        EXPECT_FALSE(timeline.FrameAt(-1).finished);
    }
}

// Only cover effects are tested here: at time 0 their covers fill the screen, and each cover takes
// its picture of the old slide from the place where it sits.
TEST(TransitionTimeline, CoverEffectsStartWithTheOldSlideCoveringTheWholeArea) {
    for (TransitionEffect effect : RealEffects()) {
        if (FamilyOf(effect) != TransitionFamily::Cover)
            continue;
        SCOPED_TRACE(TransitionName(effect));
        TransitionTimeline timeline = Timeline(effect);
        EXPECT_EQ(CoveredArea(timeline.FrameAt(0)), 1LL * kArea.width * kArea.height);
        for (const CoverBox& cover : timeline.InitialCovers())
            EXPECT_EQ(cover.source, (Point{cover.place.left, cover.place.top}));
        EXPECT_LT(CoveredArea(timeline.FrameAt(0.3)), 1LL * kArea.width * kArea.height);
    }
}

// The total is turned into pixels, divided by the count, raised by one pixel and scaled back:
// 16200 / 15 = 1080, 1080 / 5 = 216, 216 + 1 = 217 pixels. A count of 0 returns the total
// unchanged.
TEST(TransitionTimeline, CoverCellsAreWholePixelsOneMoreThanAnExactDivision) {
    EXPECT_EQ(CoverCell(16200, 5, 15), 217 * 15);  // 1080 / 5 + 1 pixels
    EXPECT_EQ(CoverCell(28800, 5, 15), 385 * 15);
    EXPECT_EQ(CoverCell(28800, 2, 15), 961 * 15);
    EXPECT_EQ(CoverCell(1000, 3, 10), 34 * 10);  // 33.3 + 1 rounds to 34
    EXPECT_EQ(CoverCell(1000, 0, 15), 1000);
}

TEST(TransitionTimeline, BlindsShrinkWithTheirEdgesFixed) {
    TransitionFrame frame = Timeline(TransitionEffect::BlindsHorizontal).FrameAt(0.25);
    ASSERT_EQ(frame.covers.size(), 5u);
    // 217 * 15 = 3255 twips for each strip, and halfway through each strip is half that high.
    const int strip = CoverCell(kArea.height, 5, 15);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frame.covers[i].place, (Rect{0, i * strip, kArea.width, 1628}));  // 1627.5
        EXPECT_EQ(frame.covers[i].source, (Point{0, i * strip}));
    }
    // Gone when a strip is one pixel high at most, before the half second is over.
    double thin = 0.5 * (1 - 15.0 / strip);
    EXPECT_TRUE(Timeline(TransitionEffect::BlindsHorizontal).FrameAt(thin + 1e-6).finished);
    EXPECT_FALSE(Timeline(TransitionEffect::BlindsHorizontal).FrameAt(thin - 1e-3).finished);
}

TEST(TransitionTimeline, CombStripsAlternateShrinkingAndSlidingOut) {
    // 0.125 s is a quarter of the effect, so each strip has lost a quarter of its length.
    TransitionFrame frame = Timeline(TransitionEffect::CombAcross).FrameAt(0.125);
    ASSERT_EQ(frame.covers.size(), 5u);
    const int w = kArea.width * 3 / 4;
    // Even strips shrink with their left edge fixed, while odd strips keep their full width and
    // slide out to the right by a quarter.
    EXPECT_EQ(frame.covers[0].place.left, 0);
    EXPECT_EQ(frame.covers[0].place.width, w);
    EXPECT_EQ(frame.covers[1].place.left, kArea.width - w);
    EXPECT_EQ(frame.covers[1].place.width, kArea.width);
    EXPECT_EQ(frame.covers[1].source.x, 0);  // the strip's picture moves with it
    // CombDown does the same thing vertically: strip 2 shrinks to three quarters of the height,
    // and strip 3 has moved down by a quarter.
    frame = Timeline(TransitionEffect::CombDown).FrameAt(0.125);
    EXPECT_EQ(frame.covers[2].place.height, kArea.height * 3 / 4);
    EXPECT_EQ(frame.covers[3].place.top, kArea.height / 4);
}

TEST(TransitionTimeline, ShapeBoxClosesTowardsTheCentreAndShapePlusOpensACross) {
    // At 0.125 s the box has a quarter margin on each side, it is gone by 0.3 s, and the frame is
    // still not finished until the half second.
    TransitionTimeline box = Timeline(TransitionEffect::ShapeBox);
    TransitionFrame frame = box.FrameAt(0.125);
    ASSERT_EQ(frame.covers.size(), 1u);
    EXPECT_EQ(frame.covers[0].place,
              (Rect{kArea.width / 4, kArea.height / 4, kArea.width / 2, kArea.height / 2}));
    EXPECT_TRUE(box.FrameAt(0.3).covers.empty());
    EXPECT_FALSE(box.FrameAt(0.3).finished);  // the effect still lasts its half second

    // ShapePlus at a quarter second leaves four corner boxes, each a quarter of the width and
    // height, so the open cross between them grows.
    frame = Timeline(TransitionEffect::ShapePlus).FrameAt(0.25);
    ASSERT_EQ(frame.covers.size(), 4u);
    const int bw = kArea.width / 4;
    const int bh = kArea.height / 4;
    EXPECT_EQ(frame.covers[0].place, (Rect{0, 0, bw, bh}));
    EXPECT_EQ(frame.covers[1].place, (Rect{kArea.width - bw, 0, bw, bh}));
    EXPECT_EQ(frame.covers[2].place, (Rect{0, kArea.height - bh, bw, bh}));
    EXPECT_EQ(frame.covers[3].place, (Rect{kArea.width - bw, kArea.height - bh, bw, bh}));
}

// Maps each cover still standing to its index among the initial covers by equality; a cover that
// is not found gets the index equal to the number of initial covers.
std::set<int> StandingBlocks(const TransitionTimeline& timeline, double seconds) {
    std::vector<CoverBox> initial = timeline.InitialCovers();
    std::set<int> standing;
    for (const CoverBox& cover : timeline.FrameAt(seconds).covers) {
        auto at = std::find(initial.begin(), initial.end(), cover);
        standing.insert(static_cast<int>(at - initial.begin()));
    }
    return standing;
}

TEST(TransitionTimeline, SShapesLeaveTheirMiddleRowsUntilTheEnd) {
    // The last of the 17 steps falls on the half second itself, together with the end step.
    EXPECT_EQ(StandingBlocks(Timeline(TransitionEffect::BlocksSShape), 0.499),
              (std::set<int>{6, 7, 8, 9, 15, 16, 17, 18, 20}));
    EXPECT_EQ(StandingBlocks(Timeline(TransitionEffect::BlocksSShapeReversed), 0.499),
              (std::set<int>{5, 6, 7, 8, 16, 17, 18, 19, 24}));
    // Paced over the half second: after 3 of 17 steps, blocks 4, 3 and 2 are gone.
    std::set<int> early =
        StandingBlocks(Timeline(TransitionEffect::BlocksSShape), 0.5 * 3 / 17 + 1e-6);
    EXPECT_EQ(early.size(), 22u);
    EXPECT_EQ(early.count(4) + early.count(3) + early.count(2), 0u);
}

TEST(TransitionTimeline, RandomBlocksGoInARandomOrderOfAllTwentyFive) {
    // The order must be a permutation of 0 to 24, and another seed must give a different order.
    std::vector<int> order = RandomBlockOrder(testing::Seeded(5));
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(sorted[i], i);
    EXPECT_NE(order, RandomBlockOrder(testing::Seeded(6)));
    // A generator stuck on one value still yields every block.
    std::vector<int> stuck = RandomBlockOrder(Sequence({0.5}));
    EXPECT_EQ(stuck.front(), 12);
    EXPECT_EQ(std::set<int>(stuck.begin(), stuck.end()).size(), 25u);
    // Blocks go one by one, evenly over the half second.
    TransitionTimeline timeline = Timeline(TransitionEffect::BlocksRandom);
    // 0.5 * 10 / 25 = 0.2 s, when ten blocks are gone and 15 remain.
    EXPECT_EQ(timeline.FrameAt(0.5 * 10 / 25 + 1e-6).covers.size(), 15u);
}

// A quarter second in, each slide has come half of the way: for SlideDown it starts a full height
// above and sits at -h. The caption is moved by the same offset, and no covers are used.
TEST(TransitionTimeline, SlidesMoveInWithTheirFrontCaption) {
    struct Case {
        TransitionEffect effect;
        Point at25;  // the slide area's place a quarter second in
    };
    const int w = kArea.width / 2;
    const int h = kArea.height / 2;
    const Case cases[] = {
        {TransitionEffect::SlideDown, {0, -h}},       {TransitionEffect::SlideDownLeft, {w, -h}},
        {TransitionEffect::SlideDownRight, {-w, -h}}, {TransitionEffect::SlideLeft, {w, 0}},
        {TransitionEffect::SlideRight, {-w, 0}},      {TransitionEffect::SlideUp, {0, h}},
        {TransitionEffect::SlideUpLeft, {w, h}},      {TransitionEffect::SlideUpRight, {-w, h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TransitionName(c.effect));
        TransitionFrame frame = Timeline(c.effect).FrameAt(0.25);
        EXPECT_EQ(frame.slideArea, (Rect{c.at25.x, c.at25.y, kArea.width, kArea.height}));
        ASSERT_TRUE(frame.frontCaption);
        EXPECT_EQ(*frame.frontCaption, (Rect{kCaption.left + c.at25.x, kCaption.top + c.at25.y,
                                             kCaption.width, kCaption.height}));
        EXPECT_TRUE(frame.covers.empty());
    }
}

// 16200 * 0.37 / 0.5 = 11988, which is still above the caption's top, so there is no caption. At
// 0.375 s the wipe reaches 12150, which leaves 150 of the caption, and at 0.49 s the caption is
// capped at its own 1500.
TEST(TransitionTimeline, WipesRevealTheSlideAndUncoverTheCaptionGradually) {
    // Wipe down: revealed height H x t / 0.5; the caption (top 12000, 1500 high) is cut to it.
    struct Case {
        double seconds;
        int revealed;
        std::optional<int> captionHeight;
    };
    const Case cases[] = {
        {0.0, 0, std::nullopt}, {0.37, 11988, std::nullopt}, {0.375, 12150, 150},
        {0.4, 12960, 960},      {0.49, 15876, 1500},  // never beyond its own size
    };
    for (const Case& c : cases) {
        TransitionFrame frame = Timeline(TransitionEffect::WipeDown).FrameAt(c.seconds);
        EXPECT_EQ(frame.slideArea, (Rect{0, 0, kArea.width, c.revealed})) << c.seconds;
        ASSERT_EQ(frame.frontCaption.has_value(), c.captionHeight.has_value()) << c.seconds;
        if (c.captionHeight) {
            EXPECT_EQ(frame.frontCaption->height, *c.captionHeight);
            EXPECT_EQ(frame.frontCaption->top, kCaption.top);
        }
    }
    TransitionFrame right = Timeline(TransitionEffect::WipeRight).FrameAt(0.25);
    EXPECT_EQ(right.slideArea, (Rect{0, 0, kArea.width / 2, kArea.height}));
    ASSERT_TRUE(right.frontCaption);
    // The wipe's edge is at 14400, so the caption starting at 9000 is cut to 5400 across.
    EXPECT_EQ(right.frontCaption->width, kArea.width / 2 - kCaption.left);
    // Wipe up and wipe left uncover the slide from the bottom and the right.
    EXPECT_EQ(Timeline(TransitionEffect::WipeUp).FrameAt(0.25).covers[0].place,
              (Rect{0, 0, kArea.width, kArea.height / 2}));
    EXPECT_EQ(Timeline(TransitionEffect::WipeLeft).FrameAt(0.25).covers[0].place,
              (Rect{0, 0, kArea.width / 2, kArea.height}));
}

// Up to just before half a second, the old slide is cleared and nothing is shown, not even the
// captions.
TEST(TransitionTimeline, SlideshowBlanksTheScreenForHalfASecond) {
    TransitionTimeline timeline = Timeline(TransitionEffect::Slideshow);
    TransitionFrame blank = timeline.FrameAt(0.49);
    EXPECT_TRUE(blank.oldSlideCleared);
    EXPECT_FALSE(blank.slideVisible);
    EXPECT_TRUE(blank.captionsHidden);
    EXPECT_FALSE(blank.frontCaption);
    EXPECT_FALSE(blank.finished);
    EXPECT_TRUE(timeline.FrameAt(0.5).finished);
}

TEST(TransitionTimeline, NoEffectShowsTheSlideAtOnceAndRandomPicksOne) {
    TransitionFrame frame = Timeline(TransitionEffect::None).FrameAt(0);
    EXPECT_TRUE(frame.finished);
    EXPECT_TRUE(frame.covers.empty());
    // A draw of 0 resolves Random to BlindsHorizontal, as in the pick test, and the chosen effect
    // then runs rather than ending at once.
    TransitionTimeline random = Timeline(TransitionEffect::Random, Sequence({0.0}));
    EXPECT_EQ(random.Effect(), TransitionEffect::BlindsHorizontal);
    EXPECT_FALSE(random.FrameAt(0).finished);
}

// While a transition runs, a further Begin is ignored and only Begin(true) records a skip. End
// clears both the running state and the skip, and Begin(true) with nothing running returns
// ShowAtOnce without starting a run.
TEST(TransitionGate, ASecondStartOnlyRecordsASkip) {
    TransitionGate gate;
    EXPECT_EQ(gate.Begin(false), TransitionGate::Start::Run);
    EXPECT_TRUE(gate.Running());
    EXPECT_EQ(gate.Begin(false), TransitionGate::Start::Ignored);
    EXPECT_FALSE(gate.SkipRequested());
    EXPECT_EQ(gate.Begin(true), TransitionGate::Start::Ignored);
    EXPECT_TRUE(gate.SkipRequested());
    gate.End();
    EXPECT_FALSE(gate.Running());
    EXPECT_FALSE(gate.SkipRequested());
    // With the navigation button held down the slide shows at once.
    EXPECT_EQ(gate.Begin(true), TransitionGate::Start::ShowAtOnce);
    EXPECT_FALSE(gate.Running());
    gate.End();
    EXPECT_EQ(gate.Begin(false), TransitionGate::Start::Run);
}

}  // namespace
}  // namespace tess::render
