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
    EXPECT_EQ(ShufflePick(remaining, 4, random), 3);
    EXPECT_TRUE(remaining.empty());
    EXPECT_EQ(ShufflePick(remaining, 4, random), 2);
    EXPECT_EQ(ShuffleListText(remaining), "0,1,3,");
}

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
    EXPECT_FALSE(std::is_sorted(shown.begin(), shown.begin() + 20));
}

TEST(ShuffledShow, OffShowsTheSlidesInOrder) {
    EngineRig rig;
    rig.AddSlides(4, "0");
    rig.Start();
    rig.Run(9.5);
    EXPECT_EQ(rig.ShownSlides(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
}

}  // namespace
}  // namespace tess::testing
