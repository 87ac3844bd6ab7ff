// LoadFile and SaveFile of a 10,000-slide project (goal: well under 100 ms each). The plain
// read and the plain replace of the same bytes are measured in the same run as references.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/file_bytes.h"
#include "common/project_file.h"
#include "common/record_text.h"
#include "common/records.h"

namespace tess {
namespace {

// Builds a project in memory with slides and songs numbered from 1. Every column is filled with a
// fixed, realistic value, so each row has the size of a row in a lived-in project.
ProjectDocument MakeProject(int slideCount, int songCount) {
    ProjectDocument document;
    for (int i = 1; i <= slideCount; ++i) {
        Record slide = MakeSlideRecord();
        slide[kSlideNumber] = std::to_string(i);
        slide[kSlideName] = "Holiday picture " + std::to_string(i) + ".jpg";
        slide[kSlideFolder] = "/home/ann/Pictures/2024/Summer holiday in the mountains";
        slide[kSlideSize] = "812 KB";
        slide[kSlideSizeValue] = "831488";
        slide[kSlideModified] = "2024-07-14 18:22:05";
        slide[kSlideType] = "JPEG image";
        slide[kSlideBackColor] = "0";
        slide[kSlideBackColor2] = "16711680";
        slide[kSlideShape] = "65540";
        slide[kSlideTime] = "8";
        // The caption holds a semicolon and a CRLF line break, so it goes through EscapeCaption as
        // a typed caption would.
        slide[kSlideMessage] = EscapeCaption("Day " + std::to_string(i) + "; the lake\r\nat dusk");
        slide[kSlideMarquee] = "524298";
        slide[kSlideX] = "65536";
        slide[kSlideY] = "65536";
        slide[kSlideSizeSetting] = "12";
        slide[kSlideCaptionPositionX] = "65536";
        slide[kSlideCaptionPositionY] = "262144";
        slide[kSlideFont] = "DejaVu Sans";
        slide[kSlideFontSize] = "14";
        slide[kSlideFontColor] = "16777215";
        slide[kSlideFontEffects] = "17";
        slide[kSlideBackPictureSize] = "100";
        slide[kSlideExtraValue0] = "Slide left";
        document.project.slides.push_back(std::move(slide));
    }
    for (int i = 1; i <= songCount; ++i) {
        Record song = MakeSongRecord();
        song[kSongNumber] = std::to_string(i);
        song[kSongName] = "Track " + std::to_string(i) + ".mp3";
        song[kSongFolder] = "/home/ann/Music/Album";
        song[kSongSize] = "4.20 MB";
        song[kSongSizeValue] = "4404019";
        song[kSongModified] = "2023-01-02 03:04:05";
        song[kSongType] = "MP3 audio";
        document.project.songs.push_back(std::move(song));
    }
    document.options.OptionsOwner = "bench";
    document.options.Name = "Summer 2024";
    return document;
}

// Holds the project file shared by the benchmarks. The constructor saves a 10,000-slide, 100-song
// project once, then reads its bytes back; the bytes serve as the byte count and as the data for
// the replace reference. The store and env members are initialised before the constructor body
// runs, even though they are declared after it, so SaveFile can use env.
struct Fixture {
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tess-bench-XXXXXX");
        // mkdtemp replaces the XXXXXX in the string in place; if it fails, the current directory
        // is used instead.
        folder = mkdtemp(pattern.data()) ? pattern : std::string(".");
        path = folder + "/Large.tvp";
        ProjectDocument document = MakeProject(10000, 100);
        SaveFile(path, document, env);
        bytes = ReadFileBytes(path);
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ProjectFileEnv env{*store, "/opt/tessavue", nullptr};
    std::string folder, path, bytes;
};

// The fixture is built on first use, before any timing loop starts, and destroyed at exit, which
// removes its folder.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_LoadFile(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        // Each round loads into a new document, so results do not pile up from one round to the
        // next.
        ProjectDocument document;
        LoadFile(fixture.path, document, fixture.env);
        benchmark::DoNotOptimize(document.project.slides.data());
    }
    // Bytes processed is the rounds times the file size, so the output gives throughput as well as
    // time.
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

void BM_SaveFile(benchmark::State& state) {
    Fixture& fixture = Shared();
    // The document is built outside the loop, so only the save is timed; each round writes over
    // the same file.
    ProjectDocument document = MakeProject(10000, 100);
    for (auto _ : state)
        SaveFile(fixture.path, document, fixture.env);
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

void BM_ReferenceReadBytes(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFileBytes(fixture.path).size());
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

void BM_ReferenceReplaceBytes(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state)
        ReplaceFileBytes(fixture.path, fixture.bytes);
    state.SetBytesProcessed(state.iterations() * fixture.bytes.size());
}

// Benchmarks run in registration order, so each reference is printed right after the operation it
// is compared with.
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceReadBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceReplaceBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tess

BENCHMARK_MAIN();
