// The project wizard's rules that need no window: its five steps and their texts, which buttons
// a step allows, when Finish is allowed and what is missing, the summary lines, the project
// path that Finish saves to, and the fields the wizard's choices give every slide.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/project_model.h"

namespace tess::maker {

inline constexpr int kWizardSteps = 5;

struct WizardStepTexts {
    std::string_view tab;
    std::string_view caption;  // the step frame's caption
    std::string_view status;   // the status bar's line of help
    std::string_view toolTip;  // the tab's tool tip
};

// Steps 1 to 5 at indexes 0 to 4.
const std::array<WizardStepTexts, kWizardSteps>& WizardStepTable();

// "Tessavue - Wizard" before the first step change (step 0), then with "(Step n of 5)".
std::string WizardTitle(int step);

struct WizardNavigation {
    bool back = true;
    bool next = true;
};
WizardNavigation NavigationOf(int step);

// The trimmed name is not empty and at least one list has a row.
bool FinishAllowed(std::string_view name, std::size_t slides, std::size_t songs);

// The problem frame's lines in the order shown; empty when Finish is allowed.
std::vector<std::string> ProblemLines(std::string_view name, std::size_t slides, std::size_t songs);

enum class WizardSize { Original, Stretch, StretchProportional };
inline constexpr std::array<std::string_view, 3> kWizardSizeNames = {
    "Original Size (Centered)", "Stretch", "Stretch Proportional"};

// The summary's lines.
std::string SummaryName(std::string_view name);
std::string SummarySlides(std::size_t count);
std::string SummaryMusic(std::size_t count);
std::string SummarySize(std::string_view sizeName);  // as the label shows it
std::string SummaryTransition(std::string_view effectName);

// Finish's project path: the trimmed name, put in `projectDir` (or `currentDir` when that is
// empty) when it has no folder, cleaned of doubled separators, with ".tvp" appended unless it
// ends so (any case). Empty for an empty name.
std::string WizardProjectPath(std::string_view name, const std::string& projectDir,
                              const std::string& currentDir);
// The path without its ".tvp" (the screensaver's name) and the self-extracting program's name.
std::string WithoutProjectExtension(const std::string& path);
std::string SelfExtractingName(const std::string& path);

// What the wizard sets on every slide.
struct WizardChoices {
    std::string message;  // as typed, with real line breaks
    WizardSize size = WizardSize::Original;
    std::string effect = "None (default)";
    std::uint32_t colour = 0;  // red + green x 256 + blue x 65536
};

// A new slide row with the wizard's choices: the caption with ";" and line breaks escaped and
// font effect 16 (no caption fields for an empty message), the size rule, the effect and both
// background colours. The fields the wizard sets start from a new row's (empty) values, so that
// a choice taken back leaves nothing behind.
Record WizardSlideRow(Record row, const WizardChoices& choices);

// The message box's limit.
inline constexpr int kWizardMessageLength = 255;

}  // namespace tess::maker
