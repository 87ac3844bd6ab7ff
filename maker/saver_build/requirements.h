// Requirements: which optional components the slides of a build need, and the report that tells
// the user about them and about slides of a kind no host can show.
#pragma once

#include <string>
#include <vector>

#include "common/project_model.h"
#include "common/project_options_block.h"

namespace tess {

struct RequirementsResult {
    int realPlayerSlides = 0;   // slides that need RealPlayer
    int flashSlides = 0;        // slides that need Flash
    int mediaPlayerSlides = 0;  // slides that need Windows Media Player
    // One component alone serves every dependent slide.
    bool realPlayerServesAll = false;
    bool flashServesAll = false;
    bool mediaPlayerServesAll = false;
    int unsupportedSlides = 0;
    ComponentNeeds needs;  // some slide needs the component
    std::string report;    // empty when there is nothing to tell
    // The part of the report that lists the slides of a kind no host shows; empty when none.
    std::string unsupportedReport;
};

RequirementsResult Requirements(const std::vector<Record>& slides);

}  // namespace tess
