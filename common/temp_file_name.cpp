/*
 * Builds temporary file paths from a hexadecimal counter and searches for the first counter whose
 * path the caller's test reports as free, jumping over long taken runs.
 */
#include "common/temp_file_name.h"

#include <cstdio>

#include "common/clean_path.h"

namespace tess {

std::string TempFileCandidate(std::string_view folder, long long counter,
                              std::string_view extension) {
    char hex[24];
    // "%llX" turns 256 into "100". A 24-byte buffer holds any 64-bit value in hexadecimal.
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(counter));
    std::string safeExtension(extension);
    for (char& c : safeExtension)
        if (c == '/' || c == '\0')
            c = '_';
    return CleanPath(std::string(folder) + "/CRV" + hex + "." + safeExtension);
}

long long FindFreeTempCounter(const std::function<bool(long long)>& taken) {
    long long k = kFirstTempCounter;
    while (taken(k)) {
        if (k >= 307) {
            long long step = 1;
            for (long long ahead : {5000, 1000, 500, 50}) {
                // Example: at 307 with 5307 taken, the step is 5001 and the search resumes at
                // 5308.
                if (taken(k + ahead)) {
                    step = ahead + 1;
                    break;
                }
            }
            k += step;
        } else if (k >= 267 && taken(k + 10)) {
            k += 11;
        } else {
            ++k;
        }
    }
    return k;
}

}  // namespace tess
