/*
 * Tests the wizard's plain rules: step titles and Back/Next availability, when Finish is allowed
 * and the lines explaining why not, the summary texts, how a typed name becomes a project path,
 * and how the wizard's choices are written into a slide row. Every call works on strings, counts
 * and records alone, with no files or windows.
 */
#include "maker/core/wizard_rules.h"

#include <gtest/gtest.h>

#include "common/record_text.h"
#include "common/records.h"
#include "maker/core/new_rows.h"

namespace tess::maker {
namespace {

TEST(WizardRules, StepsNavigationAndTitles) {
    // Step 0 gets the plain title; steps 1 to 5 add "Step n of 5". Step 1 has no Back and step 5
    // no Next.
    EXPECT_EQ(WizardTitle(0), "Tessavue - Wizard");
    EXPECT_EQ(WizardTitle(3), "Tessavue - Wizard (Step 3 of 5)");
    EXPECT_FALSE(NavigationOf(1).back);
    EXPECT_TRUE(NavigationOf(1).next);
    EXPECT_TRUE(NavigationOf(3).back && NavigationOf(3).next);
    EXPECT_FALSE(NavigationOf(5).next);
    EXPECT_EQ(WizardStepTable()[3].tab, "&Transition && Caption");
    EXPECT_EQ(WizardStepTable()[4].toolTip, "Create or Edit your Screensaver");
}

TEST(WizardRules, FinishNeedsANameAndOneRowAndTheProblemLinesSayWhatIsMissing) {
    const std::string noName = "- The Project Name must be specified.";
    const std::string noRows = "- The Screensaver must contain at least one Slide or Music file.";
    struct Case {
        std::string name;
        std::size_t slides, songs;
        bool allowed;
        std::vector<std::string> lines;
    };
    // A name of spaces counts as missing, and each problem line appears only for its own cause,
    // name first and rows second.
    const Case cases[] = {
        {"", 0, 0, false, {noName, noRows}},
        {"   ", 2, 0, false, {noName}},
        {"Show", 0, 0, false, {noRows}},  // the second line moves up
        {"Show", 1, 0, true, {}},
        {"Show", 0, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + std::to_string(c.slides) + "/" + std::to_string(c.songs));
        // Finish needs a non-blank name and at least one slide or song; one of either is enough.
        EXPECT_EQ(FinishAllowed(c.name, c.slides, c.songs), c.allowed);
        EXPECT_EQ(ProblemLines(c.name, c.slides, c.songs), c.lines);
    }
}

TEST(WizardRules, SummaryLines) {
    // The folder part is dropped; the cases keep ".tvp" on "Beach.tvp" but drop ".txt", trim
    // spaces, and pass a path ending in "/" through whole.
    EXPECT_EQ(SummaryName("/home/u/Beach.tvp"), "Name: Beach.tvp");
    EXPECT_EQ(SummaryName("/home/u/Beach.txt"), "Name: Beach");
    EXPECT_EQ(SummaryName(".tvp"), "Name: ");  // four characters: its extension goes
    EXPECT_EQ(SummaryName("  Holiday  "), "Name: Holiday");
    EXPECT_EQ(SummaryName("/home/u/"), "Name: /home/u/");
    // The singular label is used for 0 and 1, the plural from 2 up.
    EXPECT_EQ(SummarySlides(0), "Slide: 0");
    EXPECT_EQ(SummarySlides(1), "Slide: 1");
    EXPECT_EQ(SummarySlides(2), "Slides: 2");
    EXPECT_EQ(SummaryMusic(1), "Sound file: 1");
    EXPECT_EQ(SummaryMusic(3), "Sound files: 3");
    EXPECT_EQ(SummarySize("Stretch"), "Size & Position: Stretch");
    EXPECT_EQ(SummaryTransition("Blinds - vertical"), "Transition: Blinds - vertical");
}

TEST(WizardRules, TheProjectPathGoesIntoTheProjectFolderWithItsExtension) {
    // The trimmed name is joined to the project folder with ".tvp" added; an empty folder falls
    // back to the working folder, doubled slashes collapse, a name that is already a path ignores
    // the folder, an existing ".TVP" in any case is kept, and a blank name gives "".
    EXPECT_EQ(WizardProjectPath(" Beach ", "/p/My Screensavers", "/cwd"),
              "/p/My Screensavers/Beach.tvp");
    EXPECT_EQ(WizardProjectPath("Beach", "", "/cwd"), "/cwd/Beach.tvp");
    EXPECT_EQ(WizardProjectPath("Beach", "/p//", "/cwd"), "/p/Beach.tvp");
    EXPECT_EQ(WizardProjectPath("/q/Beach", "/p", "/cwd"), "/q/Beach.tvp");
    EXPECT_EQ(WizardProjectPath("/q/Beach.TVP", "/p", "/cwd"), "/q/Beach.TVP");
    EXPECT_EQ(WizardProjectPath("  ", "/p", "/cwd"), "");
    EXPECT_EQ(WithoutProjectExtension("/q/Beach.tvp"), "/q/Beach");
    // ".tvp" is replaced by "Setup.exe".
    EXPECT_EQ(SelfExtractingName("/q/Beach.tvp"), "/q/BeachSetup.exe");
}

TEST(WizardRules, EverySlideTakesTheChoicesAndAChoiceTakenBackLeavesNothing) {
    const Record fresh = NewFileRow(ProjectList::Slides, {"a.png", "/p", 10, "", ""}, 1);
    WizardChoices choices;
    choices.message = "Line one; more\nline two";
    choices.size = WizardSize::Stretch;
    choices.effect = "Blinds - vertical";
    choices.colour = 255;
    // Stretch writes size setting "8" and width "100"; the effect goes to ExtraValue0 and the
    // colour to both background colours.
    const Record row = WizardSlideRow(fresh, choices);
    EXPECT_EQ(row[kSlideSizeSetting], "8");
    EXPECT_EQ(row[kSlideWidth], "100");
    EXPECT_EQ(row[kSlideExtraValue0], "Blinds - vertical");
    EXPECT_EQ(row[kSlideBackColor], "255");
    EXPECT_EQ(row[kSlideBackColor2], "255");
    // The caption is stored through EscapeCaption, so neither ';' nor a newline stays raw in the
    // row; a caption also sets font effects to "16".
    EXPECT_EQ(row[kSlideMessage], EscapeCaption(choices.message));
    EXPECT_EQ(row[kSlideMessage].find(';'), std::string::npos);
    EXPECT_EQ(row[kSlideMessage].find('\n'), std::string::npos);
    EXPECT_EQ(row[kSlideFontEffects], "16");
    EXPECT_EQ(row[kSlideName], "a.png");

    choices.message = "  ";
    choices.size = WizardSize::Original;
    // The row made above is fed back with a blank message and Original size, showing that
    // withdrawn choices leave nothing: caption, font effects and width are cleared, the size
    // setting becomes "1", and X and Y become "65536".
    const Record back = WizardSlideRow(row, choices);
    EXPECT_EQ(back[kSlideMessage], "");
    EXPECT_EQ(back[kSlideFontEffects], "");
    EXPECT_EQ(back[kSlideWidth], "");
    EXPECT_EQ(back[kSlideSizeSetting], "1");
    EXPECT_EQ(back[kSlideX], "65536");
    EXPECT_EQ(back[kSlideY], "65536");
    choices.size = WizardSize::StretchProportional;
    // StretchProportional gives size setting "12".
    EXPECT_EQ(WizardSlideRow(fresh, choices)[kSlideSizeSetting], "12");
}

}  // namespace
}  // namespace tess::maker
