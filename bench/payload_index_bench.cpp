// Reading the index of a built file with 5,000 slides and 500 songs (goal: under 20 ms), next
// to reading the same text bytes alone as the reference of the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "player/payload/file_io.h"
#include "player/payload/payload_layout.h"
#include "player/payload/payload_reader.h"
#include "player/payload/payload_text.h"
#include "player/payload/payload_writer.h"

namespace {

// These are the counts the file is built with, and BM_ReadIndex checks the read tables against
// them.
constexpr int kSlides = 5000;
constexpr int kSongs = 500;

// A file like a real build: every slide with a caption, a font, a transition and a background.
const std::string& IndexFile() {
    // The lambda builds the file once, on the first call. The path includes the process id, so two
    // runs do not write the same file, and main removes it at exit.
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() /
                            ("tess-index-bench-" + std::to_string(::getpid()) + ".scr"))
                               .string();
        tess::PayloadWriter writer(file);
        // Puts 1 << 16 = 65,536 filler bytes first, so the slide data comes after them.
        writer.WriteTemplateBytes(std::string(1 << 16, 'T'));
        tess::PayloadIndexLines index;
        for (int i = 1; i <= kSlides; ++i) {
            // Each slide has 40 fields, and the ones not set here stay empty strings.
            std::vector<std::string> f(40);
            f[0] = std::to_string(i);
            f[1] = "Holiday picture " + std::to_string(i) + ".jpg";
            f[2] = "/home/ann/Pictures/Holidays/2024/Summer by the sea";
            f[3] = "245 KB";
            f[4] = "16";
            f[5] = "2024-07-14 18:32:05";
            f[6] = "JPEG image";
            f[7] = "/home/ann/Pictures/Backgrounds/sand.jpg";
            f[8] = "16777215";
            f[9] = "0";
            f[10] = "65540";
            f[13] = "8";
            f[14] = "Day " + std::to_string(i) + "{[*VB-cHaRsEmI_COloN*ASC-59*]} the beach";
            f[15] = "524298";
            f[18] = "65536";
            f[19] = "65536";
            f[20] = "12";
            f[21] = "65536";
            f[22] = "262144";
            f[23] = "DejaVu Sans";
            f[24] = "14";
            f[25] = "16777215";
            f[27] = "17";
            f[29] = "100";
            f[30] = "Blinds - horizontal";
            // Each slide's 16 bytes are appended first, and the offset that AppendBytes returns
            // goes into its index line.
            index.SlideLines.push_back(
                tess::SlideLine(f, writer.AppendBytes(std::string(16, 'S')).Offset));
            // Each slide also gets a background line, with its number, the background path, the
            // length of 16 and the offset of its own 16 appended bytes.
            index.BackgroundLines.push_back(tess::BackgroundLine(
                f[0], f[7], 16, writer.AppendBytes(std::string(16, 'B')).Offset));
        }
        for (int i = 1; i <= kSongs; ++i) {
            std::vector<std::string> f(8);
            f[0] = std::to_string(i);
            f[1] = "Track " + std::to_string(i) + ".mp3";
            f[2] = "/home/ann/Music/Summer";
            f[3] = "4.20 MB";
            f[4] = "16";
            f[5] = "2023-01-02 10:00:00";
            f[6] = "MP3 audio";
            index.SongLines.push_back(
                tess::SongLine(f, writer.AppendBytes(std::string(16, 'M')).Offset));
        }
        // The lines of the options block end in CR LF.
        index.OptionsBlock =
            "Corvanel LLC - Pictavion - Options starts\r\nName:Summer\r\nShuffleSlides:1\r\n";
        // The index text is composed from all the collected lines in one call and handed to
        // Finish.
        writer.Finish(tess::ComposeIndexText(index));
        return file;
    }();
    return path;
}

void BM_ReadIndex(benchmark::State& state) {
    const std::string& file = IndexFile();
    for (auto _ : state) {
        // Reads the whole index on every iteration, with false as the second argument.
        std::optional<tess::PayloadTables> tables = tess::ReadPayload(file, false);
        // A read that returns no tables or the wrong counts is reported as an error, so a failed
        // parse is not timed as a result.
        if (!tables || tables->SlideTable.size() != kSlides || tables->MusicTable.size() != kSongs)
            state.SkipWithError("the index was not read back");
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_ReadIndex)->Unit(benchmark::kMillisecond);

// Reference: the same bytes read from the file, without splitting them.
void BM_ReadIndexBytesOnly(benchmark::State& state) {
    const std::string& file = IndexFile();
    for (auto _ : state) {
        // Finds the text section the same way the reader must: the trailer digits at a fixed
        // distance from the end give the span, and then the span is read in one call without
        // splitting it.
        tess::UniqueFd fd = tess::OpenForReading(file);
        std::int64_t length = tess::FileLength(fd.Get());
        std::string digits =
            tess::ReadAt(fd.Get(), length - tess::kTrailerDigitsFromEnd, tess::kTrailerDigitsSize);
        std::optional<tess::TextSpan> span = tess::LocateTextSection(length, digits);
        std::string text = tess::ReadAt(fd.Get(), span->Start, span->Length);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadIndexBytesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// A main of its own, so that the index file can be removed once all the benchmarks have run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // IndexFile returns the cached path; if no benchmark built the file, this call builds it
    // before it is removed.
    std::filesystem::remove(IndexFile());
    return 0;
}
