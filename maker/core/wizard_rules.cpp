/*
 * Holds the project wizard's rules as plain functions. They cover a static table of step texts,
 * the title and button state from a step number, the Finish check and its problem lines, and the
 * summary strings. They also derive the project and setup paths from the typed name and build a
 * slide row from the wizard's choices. Nothing but the step table is kept between calls.
 */
#include "maker/core/wizard_rules.h"

#include "common/clean_path.h"
#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"

namespace tess::maker {

const std::array<WizardStepTexts, kWizardSteps>& WizardStepTable() {
    // Static, built on the first call, so the returned reference and the string_views in it stay
    // valid for the rest of the program.
    static const std::array<WizardStepTexts, kWizardSteps> table = {{
        {"&Project Name", " Step 1 of 5 - Project Name",
         "Select Project Name and set Options including Contact Info and Logo.",
         "Select Project Name"},
        {"&Slides", " Step 2 of 5 - Add Pictures, Videos and Flash Animations ",
         "Add pictures, movies and flash animations.", "Add Pictures, Videos and Flash Animations"},
        {"&Music", " Step 3 of 5 - Add Sounds and Music ", "Add sound files including MP3 files.",
         "Add Sounds and Music"},
        {"&Transition && Caption", " Step 4 of 5 - Transition Effect and Caption ",
         "Select a Transition Effect and insert a Text Message.",
         "Select Transition Effect and Text Message"},
        {"&Create", " Step 5 of 5 - Create Screensaver ",
         "Edit project further or compile it into an Screensaver for local and/or "
         "re-distribution use.",
         "Create or Edit your Screensaver"},
    }};
    return table;
}

std::string WizardTitle(int step) {
    // Any step below 1, not only 0, gives the plain title.
    if (step < 1)
        return "Tessavue - Wizard";
    return "Tessavue - Wizard (Step " + std::to_string(step) + " of 5)";
}

WizardNavigation NavigationOf(int step) {
    // Back is on from step 2 and Next up to step 4: step 1 gives {false, true}, step 5 {true,
    // false}.
    return {step > 1, step < kWizardSteps};
}

bool FinishAllowed(std::string_view name, std::size_t slides, std::size_t songs) {
    return !TrimBlanks(name).empty() && (slides > 0 || songs > 0);
}

std::vector<std::string> ProblemLines(std::string_view name, std::size_t slides,
                                      std::size_t songs) {
    std::vector<std::string> lines;
    // The two checks are independent, so when both fail both lines appear, the name line first.
    if (TrimBlanks(name).empty())
        lines.emplace_back("- The Project Name must be specified.");
    if (slides == 0 && songs == 0)
        lines.emplace_back("- The Screensaver must contain at least one Slide or Music file.");
    return lines;
}

std::string SummaryName(std::string_view name) {
    const std::string trimmed(TrimBlanks(name));
    const std::size_t slash = trimmed.find_last_of('/');
    // part is the text after the last slash. A trailing slash leaves it empty, and then the whole
    // trimmed name is shown.
    std::string part = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (part.empty())
        return "Name: " + trimmed;
    // A name ending ".tvp" (any case, with something before it) keeps its extension, and any other
    // extension is cut: "show.txt" gives "show", while "show.TVP" stays.
    if (!(part.size() > 4 && EndsWithNoCase(part, ".tvp"))) {
        const std::size_t dot = part.find_last_of('.');
        if (dot != std::string::npos)
            part.resize(dot);
    }
    return "Name: " + part;
}

std::string SummarySlides(std::size_t count) {
    // 0 and 1 both take the singular: "Slide: 0", "Slide: 1", "Slides: 2".
    return (count <= 1 ? "Slide: " : "Slides: ") + std::to_string(count);
}

std::string SummaryMusic(std::size_t count) {
    return (count <= 1 ? "Sound file: " : "Sound files: ") + std::to_string(count);
}

std::string SummarySize(std::string_view sizeName) {
    return "Size & Position: " + std::string(sizeName);
}

std::string SummaryTransition(std::string_view effectName) {
    return "Transition: " + std::string(effectName);
}

std::string WizardProjectPath(std::string_view name, const std::string& projectDir,
                              const std::string& currentDir) {
    std::string path(TrimBlanks(name));
    if (path.empty())
        return path;
    // A name containing any slash is taken as typed. Only a bare name is placed in the project
    // folder, or the current folder when that is empty.
    if (path.find('/') == std::string::npos) {
        const std::string& folder = projectDir.empty() ? currentDir : projectDir;
        path = CleanPath(folder + "/" + path);
    }
    // "show.TVP" is kept as it is, while "show" becomes "show.tvp".
    if (!EndsWithNoCase(path, ".tvp"))
        path += ".tvp";
    return path;
}

std::string WithoutProjectExtension(const std::string& path) {
    // Drops the last four characters only when they are ".tvp" in any case: "A.TVP" gives "A".
    return EndsWithNoCase(path, ".tvp") ? path.substr(0, path.size() - 4) : path;
}

std::string SelfExtractingName(const std::string& path) {
    // "/p/show.tvp" gives "/p/showSetup.exe"; a path without ".tvp" keeps its full text before
    // "Setup.exe".
    return WithoutProjectExtension(path) + "Setup.exe";
}

Record WizardSlideRow(Record row, const WizardChoices& choices) {
    // Grows a short row to the full field count so every index written below exists. A longer row
    // keeps its extra fields.
    if (row.size() < static_cast<std::size_t>(kSlideFieldCount))
        row.resize(kSlideFieldCount);
    // Clears every field the wizard may set before applying the choices. For example, going from
    // Stretch to Original leaves no Width value behind.
    for (int field : {kSlideMessage, kSlideFontEffects, kSlideSizeSetting, kSlideX, kSlideY,
                      kSlideWidth, kSlideExtraValue0, kSlideBackColor, kSlideBackColor2})
        row[static_cast<std::size_t>(field)].clear();
    // A blank or whitespace-only message leaves both caption fields cleared.
    if (!TrimBlanks(choices.message).empty()) {
        row[kSlideMessage] = EscapeCaption(choices.message);
        row[kSlideFontEffects] = "16";
    }
    // Each size writes its own setting code: Original sets X and Y, the two stretch sizes set
    // Width, and fields a case skips stay cleared.
    switch (choices.size) {
        case WizardSize::Original:
            row[kSlideSizeSetting] = "1";
            row[kSlideX] = "65536";
            row[kSlideY] = "65536";
            break;
        case WizardSize::Stretch:
            row[kSlideSizeSetting] = "8";
            row[kSlideWidth] = "100";
            break;
        case WizardSize::StretchProportional:
            row[kSlideSizeSetting] = "12";
            row[kSlideWidth] = "100";
            break;
    }
    row[kSlideExtraValue0] = choices.effect;
    row[kSlideBackColor] = std::to_string(choices.colour);
    // Both background colour fields get the same decimal text: colour 255 gives "255" in each.
    row[kSlideBackColor2] = row[kSlideBackColor];
    return row;
}

}  // namespace tess::maker
