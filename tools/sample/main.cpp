// tesssample FOLDER: writes the sample project (media made by our own code, captions,
// backgrounds and transitions set) as FOLDER/Sample.tvp with its media in FOLDER/media.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "common/error_report.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "tools/sample/sample_project.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: tesssample FOLDER\n");
        return 2;
    }
    try {
        std::string project = tess::sample::WriteSampleProject(argv[1]);
        std::printf("%s\n", project.c_str());
        return 0;
    } catch (const tess::TessError& e) {
        std::fprintf(stderr, "tesssample: %s\n", e.Description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tesssample: %s\n", e.what());
    }
    return 1;
}
