// The maker's list operations against plain references measured in the same run:
// - adding 1,000 pictures (JPEG, PNG, BMP) to the slide list, against reading the same files'
//   sizes and dates (what adding must do at least) and against decoding them (what it must not);
// - sorting a 10,000-row list by each column, against sorting the same keys as plain strings;
// - Find Next over 10,000 rows with the match in the last row, against a plain substring scan.
// Run: build/bench/maker_lists_bench (offscreen, no display needed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>

#include "bench/answering_prompts.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "maker/core/find_cycle.h"
#include "maker/core/list_sort.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/main_window.h"
#include "maker/ui/window/slide_pane.h"

namespace {

using namespace tess;
using namespace tess::maker;

// The sort and find benchmarks share this row count, and the reference scan uses it as the last
// row it visits.
constexpr int kRows = 10000;

// Builds the rows once per benchmark, outside the timed loops, with numbers and names in scrambled
// order so that sorting has real work to do.
std::vector<Record> Rows() {
    std::vector<Record> rows;
    for (int i = 0; i < kRows; ++i) {
        Record row = MakeSlideRecord();
        // 7919 is odd and does not end in 5, so it shares no factor with 10000, and (i * 7919) %
        // 10000 takes each value 0..9999 exactly once. For example, i = 1 gives 7919 and i = 2
        // gives 15838 % 10000 = 5838.
        const int scrambled = (i * 7919) % kRows;
        row[kSlideNumber] = std::to_string(scrambled + 1);
        row[kSlideName] = "holiday-" + std::to_string(scrambled) + ".jpg";
        // There are only 37 folders, so the folder column meets many equal keys.
        row[kSlideFolder] = "/home/someone/Pictures/" + std::to_string(i % 37);
        // The shown size repeats every 900 values, while the numeric size, scrambled * 1013, is
        // different in every row.
        row[kSlideSize] = std::to_string(scrambled % 900) + " KB";
        row[kSlideSizeValue] = std::to_string(scrambled * 1013);
        // Three months and ten days are used, with the seconds tied to the day, so many rows share
        // a date.
        row[kSlideModified] = "2026-" + std::to_string(10 + i % 3) + "-1" + std::to_string(i % 10) +
                              " 12:00:0" + std::to_string(i % 10);
        // The rows alternate between two types, half each.
        row[kSlideType] = i % 2 ? "JPEG image" : "PNG image";
        rows.push_back(row);
    }
    return rows;
}

// The column comes from the benchmark argument, so each registered run sorts by one column; the
// third argument is true in every run.
void SortRows(benchmark::State& state) {
    const std::vector<Record> rows = Rows();
    const auto column = static_cast<SortColumn>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SortedRows(rows, column, true));
}
// Six runs, for SortColumn values 0 through 5.
BENCHMARK(SortRows)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The reference sorts only the name keys. Each pass copies them inside the timing, so every sort
// starts from unsorted keys.
void SortReferencePlainStrings(benchmark::State& state) {
    std::vector<std::string> keys;
    for (const Record& row : Rows())
        keys.push_back(row[kSlideName]);
    for (auto _ : state) {
        std::vector<std::string> copy = keys;
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(SortReferencePlainStrings)->Unit(benchmark::kMillisecond);

// A FindListener over a plain vector, with no window behind it; the callbacks that would show
// something do nothing.
class RowsList : public FindListener {
  public:
    explicit RowsList(const std::vector<Record>& rows) : rows_(rows) {}
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::string FieldText(int row, int field) const override {
        // Rows are numbered from 1, so row 1 reads rows_[0].
        const Record& record = rows_[static_cast<std::size_t>(row - 1)];
        if (field != kFindAllFields)
            return record[static_cast<std::size_t>(field)];
        // For all fields, it joins fields 0, 1, 2, 3, 5 and 6 between semicolons and leaves out
        // field 4; a search text without a semicolon can match only inside one field.
        return ";" + record[0] + ";" + record[1] + ";" + record[2] + ";" + record[3] + ";" +
               record[5] + ";" + record[6] + ";";
    }
    // The search always starts at row 1 and goes Down, so a match in the last row is at the far
    // end.
    int CurrentRow() const override { return 1; }
    std::string ListStamp() const override { return "1"; }
    void ShowStatus(const std::string&) override {}
    void ShowProgress(int) override {}
    void ShowInformation(const std::string&) override {}
    // It always agrees to wrap, so a find never stops at a question.
    bool AskToWrap(const std::string&) override { return true; }
    void ShowFound(int, int) override {}

  private:
    // Holds a reference, so the vector must outlive the listener; in both find benchmarks it is a
    // local that does.
    const std::vector<Record>& rows_;
};

void FindNextInTheLastRow(benchmark::State& state) {
    std::vector<Record> rows = Rows();
    // Only the last row carries the searched name, so the find has to walk the whole list to reach
    // it.
    rows.back()[kSlideName] = "the-one.jpg";
    RowsList list(rows);
    for (auto _ : state) {
        FindCycle cycle("Slide");  // a new cycle each time: the whole list is visited
        // Searches for THE-ONE against the name the-one.jpg, while the reference scan looks for
        // the lower-case text.
        benchmark::DoNotOptimize(
            cycle.Find(FindRequest{.text = "THE-ONE", .direction = FindDirection::Down}, list));
    }
}
BENCHMARK(FindNextInTheLastRow)->Unit(benchmark::kMillisecond);

void FindReferenceSubstringScan(benchmark::State& state) {
    std::vector<Record> rows = Rows();
    rows.back()[kSlideName] = "the-one.jpg";
    RowsList list(rows);
    for (auto _ : state) {
        int found = 0;
        // Stops at the first row whose joined fields contain the text; found holds that 1-based
        // row, or 0 until a match.
        for (int row = 1; row <= kRows && !found; ++row)
            found =
                list.FieldText(row, kFindAllFields).find("the-one") != std::string::npos ? row : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FindReferenceSubstringScan)->Unit(benchmark::kMillisecond);

// 1,000 pictures of 640 x 480, a third each JPEG, PNG and BMP.
const QStringList& Pictures() {
    // Statics: the files are written only on the first call, all three add benchmarks share them,
    // and the folder lasts until the program ends.
    static QTemporaryDir folder;
    static QStringList paths;
    if (paths.isEmpty()) {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        for (int i = 0; i < 1000; ++i) {
            // Since i % 3 picks the suffix, there are 334 JPEG, 333 PNG and 333 BMP files; save
            // chooses the format from the suffix.
            const char* format = i % 3 == 0 ? "jpg" : i % 3 == 1 ? "png" : "bmp";
            const QString path = folder.filePath(QString("picture-%1.%2").arg(i).arg(format));
            image.save(path);
            paths << path;
        }
    }
    return paths;
}

void AddThousandPictures(benchmark::State& state) {
    const QStringList& paths = Pictures();
    auto store = MakeMemorySettingsStore();
    // Answers Yes to any question that adding asks.
    AnsweringPrompts prompts(Answer::Yes);
    ProjectContext context(*store, QDir::tempPath().toStdString());
    MainWindow window(context, prompts, DesktopServices{});
    window.show();
    for (auto _ : state) {
        window.Slides()->AddPaths(paths, true);
        QCoreApplication::processEvents();  // the rows drawn
        // Undo, outside the timing, removes the added rows, so each pass adds the same 1,000 files
        // to the same list.
        state.PauseTiming();
        context.History().Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(AddThousandPictures)->Unit(benchmark::kMillisecond);

void AddReferenceFileFacts(benchmark::State& state) {
    const QStringList& paths = Pictures();
    for (auto _ : state) {
        for (const QString& path : paths) {
            const QFileInfo info(path);
            benchmark::DoNotOptimize(info.size());
            benchmark::DoNotOptimize(info.lastModified());
        }
    }
}
BENCHMARK(AddReferenceFileFacts)->Unit(benchmark::kMillisecond);

void AddReferenceDecodeEvery(benchmark::State& state) {
    const QStringList& paths = Pictures();
    for (auto _ : state) {
        for (const QString& path : paths)
            benchmark::DoNotOptimize(QImageReader(path).read());
    }
}
// Decoding every file runs for a single iteration only.
BENCHMARK(AddReferenceDecodeEvery)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is built, and even when QT_QPA_PLATFORM already holds a value,
    // so any display given in the environment is ignored.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmarks start only after the QApplication exists, because the add benchmark builds a
    // MainWindow.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
