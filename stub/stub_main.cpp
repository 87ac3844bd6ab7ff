// tessstub: the extractor carried at the front of every self-extracting archive. It reads its
// own file, so it takes no arguments, and it always ends with exit code 0.
#include "stub/error_box.h"
#include "stub/extractor.h"

int main() {
    char message[tess::stub::kMessageMax + 1];
    if (!tess::stub::RunExtractor("/proc/self/exe", message)) {
        tess::stub::ShowExtractorError(message);
    }
    return 0;
}
