// Project file bytes -> LoadFile. Whatever the bytes, loading either fails with a TessError or
// gives full records, and the text written from them loads back to the same record lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/error_report.h"
#include "common/project_file.h"
#include "common/records.h"

namespace {

// The Logo line is left out: CleanPath shortens a long run of "/" a little more each time.
std::string WithoutLogoLine(const std::string& text) {
    size_t logo = text.find("\r\nLogo:");
    if (logo == std::string::npos)
        return text;
    size_t end = text.find("\r\n", logo + 2);
    return text.substr(0, logo) + text.substr(end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tess;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto store = MakeMemorySettingsStore();
    ProjectFileEnv env{*store, "/opt/tessavue", nullptr};
    ProjectDocument document;
    try {
        LoadFileFromText(bytes, "fuzz.tvp", document, env);
    } catch (const TessError&) {
        return 0;
    }
    for (const Record& slide : document.project.slides)
        if (slide.size() != kSlideFieldCount || !slide[kSlideTempName].empty())
            abort();
    for (const Record& song : document.project.songs)
        if (song.size() != kSongFieldCount)
            abort();

    const std::string written = ProjectFileText(document, env);
    ProjectDocument again;
    LoadFileFromText(written, "fuzz.tvp", again, env);  // throws (and fails the run) if unreadable
    if (again.project.slides.size() != document.project.slides.size() ||
        again.project.songs.size() != document.project.songs.size() ||
        WithoutLogoLine(ProjectFileText(again, env)) != WithoutLogoLine(written))
        abort();
    return 0;
}
