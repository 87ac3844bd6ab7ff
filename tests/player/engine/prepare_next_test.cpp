// Loading the next slide ahead: once a slide is on screen the engine hands the view the slide that
// comes next in order, with its media read without extracting it; the order and the extraction
// stay as they were, and a shuffled show, whose next slide is drawn only when due, prepares
// nothing.
#include <gtest/gtest.h>

#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

TEST(PrepareNext, EachSlideOnScreenPreparesTheNextInOrderWithTheFlagsOfItsLoad) {
    EngineRig rig;
    rig.AddSlides(3, "1");
    rig.Tables.SlideTable[1][kSlideName] = "s1.swf";
    rig.Tables.SlideTable[1][kSlideTime] = "-1";  // ends with its clip
    rig.View.FlashEnded = true;
    rig.Start();
    while (rig.ShownLog.size() < 4 && rig.Clock.Now() < 1100)
        rig.TickOnce();
    ASSERT_EQ(rig.ShownSlides(), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(rig.View.Prepared,
              (std::vector<std::string>{"s1.swf=bytes of s1.swf once", "s2.jpg=bytes of s2.jpg",
                                        "s0.jpg=bytes of s0.jpg", "s1.swf=bytes of s1.swf once"}));
    EXPECT_EQ(rig.Media.SlideLoads, (std::vector<int>{0, 1, 2, 0})) << "extracted when shown only";
}

TEST(PrepareNext, NothingIsPreparedWhereTheNextSlideIsNotKnownOrHasNothingToLoad) {
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> setUp;
        std::vector<std::string> prepared;
    } cases[] = {
        {"one slide", [](EngineRig& rig) { rig.AddSlides(1, "1"); }, {}},
        {"shuffled",
         [](EngineRig& rig) {
             rig.AddSlides(3, "1");
             rig.Mode.ShuffleSlidesOn = true;
         },
         {}},
        {"a blank slide next",
         [](EngineRig& rig) {
             rig.AddSlides(2, "1");
             rig.Tables.SlideTable[1][kSlideName] = std::string(kBlankName);
             rig.Tables.SlideTable[1][kSlideFolder] = std::string(kBlankFolder);
         },
         {"s0.jpg=bytes of s0.jpg"}},
        {"a slide that failed is not prepared again",
         [](EngineRig& rig) {
             rig.AddSlides(2, "1");
             rig.View.Unplayable = {"s1.jpg"};
         },
         {"s1.jpg=bytes of s1.jpg"}},
    };
    for (const Case& c : cases) {
        EngineRig rig;
        c.setUp(rig);
        rig.Start();
        rig.Run(4.5);
        EXPECT_GE(rig.ShownLog.size(), 2u) << c.name;
        EXPECT_EQ(rig.View.Prepared, c.prepared) << c.name;
    }
}

}  // namespace
}  // namespace tess::testing
