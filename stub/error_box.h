// The extractor's error box: the message on standard error and, when a display is there and a
// dialog tool is installed, also a dialog titled "Extractor Error" that waits for OK.
#pragma once

namespace tess::stub {

void ShowExtractorError(const char* message);

}  // namespace tess::stub
