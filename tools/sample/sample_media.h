// The sample project's media, painted and synthesised here.
#pragma once

#include <string>

namespace tess::sample {

struct SampleMediaNames {
    std::string sunrise = "sunrise.bmp";
    std::string lake = "lake.png";
    std::string spinner = "spinner.gif";
    std::string chime = "chime.wav";
    std::string backdrop = "backdrop.bmp";
};

// Writes every sample medium into `folder` (which must exist).
SampleMediaNames WriteSampleMedia(const std::string& folder);

}  // namespace tess::sample
