/*
 * Tests ShufflePick and the shuffled show built on it. ShufflePick removes and returns one entry
 * of the remaining list, refilling the list with 0 to n - 1 when it is empty. A draw r takes the
 * position r * (n - 1), rounded half to even, so the two end positions get half the share of the
 * middle ones. The show tests check that each pass shows every slide once, starting with slide 0,
 * and that About switches shuffling on and off mid-show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "player/engine/shuffle_pick.h"
#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

struct PickCase {
    double R;
    int Chosen;
    const char* Left;
};

TEST(ShufflePick, TakesTheEntryAtRTimesNMinusOneRoundedHalfToEven) {
    // Five entries: r * 4, with exact halves going to the even entry.
    const PickCase cases[] = {
        {0.0, 0, "1,2,3,4,"},   {0.124, 0, "1,2,3,4,"}, {0.125, 0, "1,2,3,4,"},
        {0.126, 1, "0,2,3,4,"}, {0.375, 2, "0,1,3,4,"}, {0.625, 2, "0,1,3,4,"},
        {0.875, 4, "0,1,2,3,"}, {0.999, 4, "0,1,2,3,"},
    };
    for (const auto& c : cases) {
        ScriptedRandom random;
        random.Values = {c.R};
        std::vector<int> remaining;
        EXPECT_EQ(ShufflePick(remaining, 5, random), c.Chosen) << "r = " << c.R;
        // ShuffleListText writes each remaining index followed by a comma.
        EXPECT_EQ(ShuffleListText(remaining), c.Left) << "r = " << c.R;
    }
}

TEST(ShufflePick, TheEndsOfTheListComeUpHalfAsOftenAsTheMiddle) {
    SeededRandom random(12345);
    int counts[5] = {};
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        std::vector<int> remaining;
        ++counts[ShufflePick(remaining, 5, random)];
    }
    // Expected: 1/8 for each end, 1/4 for each of the three middle entries.
    EXPECT_NEAR(counts[0] / double(draws), 0.125, 0.005);
    EXPECT_NEAR(counts[4] / double(draws), 0.125, 0.005);
    for (int middle = 1; middle <= 3; ++middle)
        EXPECT_NEAR(counts[middle] / double(draws), 0.25, 0.005) << middle;
}

TEST(ShufflePick, ALastEntryIsTakenAndTheListRefills) {
    ScriptedRandom random;
    random.Values = {0.7};
    std::vector<int> remaining = {3};
    // The only entry is taken whatever r is, leaving the list empty.
    EXPECT_EQ(ShufflePick(remaining, 4, random), 3);
    EXPECT_TRUE(remaining.empty());
    // The list refills with 0 to 3, and 0.7 * 3 = 2.1 rounds to position 2, which is index 2.
    EXPECT_EQ(ShufflePick(remaining, 4, random), 2);
    EXPECT_EQ(ShuffleListText(remaining), "0,1,3,");
}

// Takes the vector by value, so sorting leaves the caller's vector untouched.
bool IsPermutation(std::vector<int> slides, int count) {
    std::sort(slides.begin(), slides.end());
    std::vector<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    return slides == all;
}

TEST(ShuffledShow, StartsWithSlideZeroAndShowsEverySlideOncePerPass) {
    EngineRig rig;
    rig.Mode.ShuffleSlidesOn = true;
    rig.AddSlides(20, "0");
    SeededRandom random(7);
    // Draws from a seeded generator, so the sequence is the same on every run.
    rig.Random.Values.clear();
    for (int i = 0; i < 200; ++i)
        rig.Random.Values.push_back(random.NextUnit());
    rig.Start();
    rig.Run(65);
    std::vector<int> shown = rig.ShownSlides();
    ASSERT_GE(shown.size(), 60u);
    EXPECT_EQ(shown[0], 0);
    for (size_t pass = 0; pass < 3; ++pass) {
        std::vector<int> slides(shown.begin() + pass * 20, shown.begin() + (pass + 1) * 20);
        EXPECT_TRUE(IsPermutation(slides, 20)) << "pass " << pass;
    }
    // An unsorted first pass shows the order was really shuffled.
    EXPECT_FALSE(std::is_sorted(shown.begin(), shown.begin() + 20));
}

TEST(ShuffledShow, OffShowsTheSlidesInOrder) {
    EngineRig rig;
    rig.AddSlides(4, "0");
    rig.Start();
    rig.Run(9.5);
    EXPECT_EQ(rig.ShownSlides(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
}

// The viewer ticks or unticks "Shuffle Slides" and "Shuffle Music" in About... over a running
// slideshow: the show follows at once, as it does for Mute.
TEST(ShuffledShow, AboutSwitchesShufflingDuringTheShow) {
    EngineRig rig;
    rig.Mode.Slideshow = true;
    rig.Mode.SettingsApp = "Show";
    rig.Tables.Options.ShuffleSlides = 1;
    rig.Tables.Options.ShuffleMusic = 1;
    rig.AddSlides(12, "0");
    rig.AddSongs(6);
    SeededRandom random(3);
    for (int i = 0; i < 200; ++i)
        rig.Random.Values.push_back(random.NextUnit());
    std::string setting = "1";
    rig.View.OnConfigure = [&] {
        rig.Settings->Write("Show", "frmConfigure", "ShuffleSlides", setting);
        rig.Settings->Write("Show", "frmConfigure", "ShuffleMusic", setting);
    };
    SlideshowEngine& engine = rig.Start();
    rig.Run(3.5);
    const size_t before = rig.ShownSlides().size();
    const int current = engine.CurrentSlide();

    engine.PressAbout();
    EXPECT_TRUE(engine.Mode().ShuffleSlidesOn);
    EXPECT_TRUE(engine.Mode().ShuffleMusicOn);
    // A new pass of every other slide and song starts now.
    EXPECT_EQ(engine.RemainingSlides().size(), 11u);
    // The slide on screen is not among the remaining ones.
    EXPECT_EQ(std::count(engine.RemainingSlides().begin(), engine.RemainingSlides().end(), current),
              0);
    EXPECT_EQ(engine.Music().RemainingSongs().size(), 5u);
    rig.Run(11);
    std::vector<int> shown = rig.ShownSlides();
    ASSERT_GE(shown.size(), before + 11);
    std::vector<int> pass(shown.begin() + before, shown.begin() + before + 11);
    pass.push_back(current);
    // Adding back the slide that was current makes the eleven shown after the switch a full
    // permutation of all twelve.
    EXPECT_TRUE(IsPermutation(pass, 12));
    EXPECT_FALSE(std::is_sorted(pass.begin(), pass.end() - 1));

    // Unticked: the slides go on in order from the one on screen.
    setting = "0";
    engine.PressAbout();
    EXPECT_FALSE(engine.Mode().ShuffleSlidesOn);
    // Switching off empties both remaining lists.
    EXPECT_TRUE(engine.RemainingSlides().empty());
    EXPECT_TRUE(engine.Music().RemainingSongs().empty());
    const int from = engine.CurrentSlide();
    const size_t at = rig.ShownSlides().size();
    rig.Run(3);
    shown = rig.ShownSlides();
    ASSERT_GE(shown.size(), at + 2);
    // Order resumes from the slide current at the switch, wrapping modulo 12.
    EXPECT_EQ(shown[at], (from + 1) % 12);
    EXPECT_EQ(shown[at + 1], (from + 2) % 12);
}

}  // namespace
}  // namespace tess::testing
