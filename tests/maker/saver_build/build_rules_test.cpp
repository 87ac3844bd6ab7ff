// The pure rules of a build: the order check, the component requirements and their report, the
// output name, the size estimate and the package report.
#include <gtest/gtest.h>

#include "maker/saver_build/build_texts.h"
#include "maker/saver_build/create_screensaver.h"
#include "maker/saver_build/list_order.h"
#include "maker/saver_build/requirements.h"
#include "maker/saver_build/total_file_size.h"
#include "tests/maker/saver_build/build_fixture.h"

namespace tess::testing {
namespace {

// Each pair becomes a slide record in folder /m, numbered and named as given.
std::vector<Record> Numbered(const std::vector<std::pair<std::string, std::string>>& items) {
    std::vector<Record> list;
    for (const auto& [number, name] : items)
        list.push_back(Slide(number, "/m", name));
    return list;
}

// Formats "number:name " per item, trailing space included, so expected strings end in a space.
std::string Numbers(const std::vector<Record>& list) {
    std::string text;
    for (const Record& item : list)
        text += item[kSlideNumber] + ":" + item[kSlideName] + " ";
    return text;
}

TEST(ListOrder, InOrderOnlyWhenEveryNumberIsItsPosition) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> items;
        bool inOrder;
    };
    // Only a list whose numbers read 1, 2, 3 in sequence is in order: an empty list counts as in
    // order, "1.0" and " 2" count as 1 and 2, and an empty number does not.
    const Case cases[] = {
        {{}, true},
        {{{"1", "a"}, {"2", "b"}, {"3", "c"}}, true},
        {{{"1", "a"}, {"3", "b"}, {"4", "c"}}, false},
        {{{"2", "a"}, {"1", "b"}}, false},
        {{{"1.0", "a"}, {" 2", "b"}}, true},  // read as numbers
        {{{"", "a"}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInOrder(Numbered(c.items)), c.inOrder) << Numbers(Numbered(c.items));
}

TEST(ListOrder, ReOrderRenumbersWithoutMovingAndSortOrdersByNumber) {
    std::vector<Record> gaps = Numbered({{"1", "a"}, {"3", "b"}, {"4", "c"}});
    // Numbers follow positions, so 1, 3, 4 become 1, 2, 3 with a, b, c unmoved.
    ReOrder(gaps);
    EXPECT_EQ(Numbers(gaps), "1:a 2:b 3:c ");

    // Even unsorted and duplicate numbers are just overwritten by position; no record moves.
    std::vector<Record> shuffled = Numbered({{"10", "a"}, {"9", "b"}, {"2", "c"}, {"9", "d"}});
    ReOrder(shuffled);
    EXPECT_EQ(Numbers(shuffled), "1:a 2:b 3:c 4:d ");

    // As numbers, not text ("10" after "9"); equal numbers keep their order.
    std::vector<Record> sorted = Numbered({{"10", "a"}, {"9", "b"}, {"2", "c"}, {"9", "d"}});
    // Numeric and stable: both 9s keep b before d, and 10 comes after 9.
    SortByNumber(sorted);
    EXPECT_EQ(Numbers(sorted), "2:c 9:b 9:d 10:a ");
}

TEST(Requirements, ComponentNeedsAndTheOptionsThatServeEveryDependentSlide) {
    struct Case {
        std::vector<std::string> names;
        bool flash, real, media;
        std::vector<std::string> options;  // offered, in order
        std::string unsupported;           // the listed slides
    };
    // Each case lists the slides' files, the three components expected as needed, the options
    // offered in the report and the lines of unsupported slides.
    const Case cases[] = {
        {{"a.jpg", "b.bmp", "c.gif"}, false, false, false, {}, ""},
        {{"m.swf"},
         true,
         true,
         false,
         {"Flash", "Flash & Real Player", "Flash & Windows Media", "Real Player",
          "Real Player & Windows Media"},
         ""},
        {{"m.swf", "v.wmv"},
         true,
         true,
         true,
         {"Flash & Windows Media", "Real Player & Windows Media"},
         ""},
        {{"p.png", "clip.avi"},
         false,
         true,
         true,
         {"Flash & Real Player", "Real Player", "Real Player & Windows Media"},
         ""},
        {{"a.jpg", "x.xyz", "scan.pcx"}, false, false, false, {}, "2\tx.xyz\r\n3\tscan.pcx\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<Record> slides;
        for (size_t i = 0; i < c.names.size(); ++i)
            slides.push_back(Slide(std::to_string(i + 1), "/m", c.names[i]));
        // A blank slide is appended to every case; it must change no need and never be listed as
        // unsupported, as the last case's listing shows by stopping at slide 3.
        slides.push_back(BlankSlide(std::to_string(c.names.size() + 1)));
        RequirementsResult result = Requirements(slides);
        SCOPED_TRACE(c.names.front());
        EXPECT_EQ(result.needs.flash, c.flash);
        EXPECT_EQ(result.needs.realPlayer, c.real);
        EXPECT_EQ(result.needs.mediaPlayer, c.media);

        std::string expected;
        if (!c.options.empty()) {
            expected =
                "External dependencies are required for the screensaver to run properly, "
                "you may choose one of the following options:\r\n";
            for (const std::string& option : c.options)
                expected += "  - " + option + "\r\n";
            expected += "\r\n";
        }
        // The unsupported table follows any options block, headed by Slide and File Name and a
        // line of 50 dashes, then one "number TAB name CR LF" per slide.
        if (!c.unsupported.empty()) {
            expected +=
                "The following files are unrecognized or unsupported:\r\n\r\nSlide\tFile "
                "Name\r\n" +
                std::string(50, '-') + "\r\n" + c.unsupported;
        }
        EXPECT_EQ(result.report, expected);
    }
}

TEST(Requirements, CountsAndWhetherOneComponentAloneServes) {
    // Two swf and one avi: Real Player counts all three, so it alone serves every dependent slide,
    // while Flash and Media Player each miss one.
    std::vector<Record> slides = {Slide("1", "/m", "m.swf"), Slide("2", "/m", "n.swf"),
                                  Slide("3", "/m", "v.avi")};
    RequirementsResult result = Requirements(slides);
    EXPECT_EQ(result.flashSlides, 2);
    EXPECT_EQ(result.realPlayerSlides, 3);
    EXPECT_EQ(result.mediaPlayerSlides, 1);
    EXPECT_FALSE(result.flashServesAll);
    EXPECT_TRUE(result.realPlayerServesAll);
    EXPECT_FALSE(result.mediaPlayerServesAll);
}

TEST(OutputName, ExtensionIsAppendedUnlessTheNameEndsInItExactly) {
    struct Case {
        std::string name;
        bool slideshow;
        std::string expected;
    };
    // The extension is appended unless the trimmed name already ends in it exactly, case included;
    // a name of spaces alone gives an empty result.
    const Case cases[] = {
        {"/x/Show.scr", false, "/x/Show.scr"},
        {"/x/Show.SCR", false, "/x/Show.SCR.scr"},  // case-sensitive test
        {"/x/Show", false, "/x/Show.scr"},
        {"  /x/Show.scr  ", false, "/x/Show.scr"},
        {"/x/Show.scr", true, "/x/Show.scr.exe"},
        {"/x/Show.exe", true, "/x/Show.exe"},
        {"   ", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithOutputExtension(c.name, c.slideshow), c.expected) << c.name;

    // A file at the root, "/Show.scr", counts as having no folder, like a bare name.
    EXPECT_TRUE(LacksFolder("Show.scr"));
    EXPECT_TRUE(LacksFolder("/Show.scr"));
    EXPECT_FALSE(LacksFolder("out/Show.scr"));
    EXPECT_FALSE(LacksFolder("/home/u/Show.scr"));
}

TEST(TotalFileSize, ListSizesOrLengthsOnDiskPlusTheTemplateEstimate) {
    ScratchFolder scratch;
    WriteMedia(scratch, "a.jpg", 1000);
    WriteMedia(scratch, "a-converted.jpg", 300);
    Project project;
    project.slides = {Slide("1", scratch.Path(), "a.jpg", "5000"),
                      Slide("2", scratch.Path(), "gone.jpg", "700"), BlankSlide("3")};
    project.songs = {Song("1", scratch.Path(), "gone.mp3", "250")};

    // With both flags off, every size comes from the list, the missing gone.jpg included, plus a
    // fixed 270000.
    EXPECT_EQ(TotalFileSize(project, false, false), 5000 + 700 + 250 + 270000);
    // Measured on disk, a.jpg counts 1000 and the missing gone.jpg counts 0; the blank slide adds
    // nothing, and songs still come from the list.
    EXPECT_EQ(TotalFileSize(project, true, false), 1000 + 250 + 270000);  // songs from the list
    project.slides[0][kSlideTempName] = scratch / "a-converted.jpg";
    // With the third flag, the converted file's 300 bytes replace the slide's listed 5000.
    EXPECT_EQ(TotalFileSize(project, false, true), 300 + 700 + 250 + 270000);
    // With the third flag off, the temporary name is ignored and the listed 5000 counts again.
    EXPECT_EQ(TotalFileSize(project, false, false), 5000 + 700 + 250 + 270000);

    // 1318576 bytes divided by 1048576 is about 1.2575, shown rounded to two places as 1.26 MB.
    EXPECT_EQ(SizeEstimateText(1048576 + 270000), "SCR Size: 1.26 MB           [Package: 2.25 MB]");
}

TEST(PackageReport, HeadForEachPackageForm) {
    // A first argument of 0 gives the one-line report naming the package's path in quotes.
    EXPECT_EQ(PackageReportHead(0, "/out/ShowSetup.exe", "/tmp/", "Show", 0),
              "Screensaver package* \"/out/ShowSetup.exe\" has completed successfully.");
    const std::string head =
        "Screensaver package completed successfully, the following files "
        "are required for redistribution:\r\n\r\n/tmp/setup.exe\r\n"
        "/tmp/setup.lst\r\n";
    // Otherwise the needed files are listed; with 0 as the last argument there is one CAB named
    // after the project.
    EXPECT_EQ(PackageReportHead(1, "", "/tmp/", "Show", 0), head + "/tmp/Show.CAB");
    // With 3, the CABs are numbered 1 to 3 and joined by ", ", only the first with its folder;
    // "/tmp" without a slash gives the same head as "/tmp/", so the separator is added.
    EXPECT_EQ(PackageReportHead(1457664, "", "/tmp", "Show", 3),
              head + "/tmp/Show1.CAB, Show2.CAB, Show3.CAB");
}

}  // namespace
}  // namespace tess::testing
