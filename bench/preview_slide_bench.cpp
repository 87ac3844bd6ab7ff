// The editor preview's speed and memory: a slide (a 1920 x 1080 JPEG) selected and painted on a
// 1024 x 768 simulated screen, against decoding the same JPEG alone in the same run (goal: within
// 3 times); one move of a dragged picture host repainted (goal: within 16 ms, one 60 Hz frame);
// the resident memory after 1,000 slides against that after 50 (goal: within 20 MB).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/photo_like_jpeg.h"
#include "bench/timing.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/preview/manipulation_layer.h"
#include "maker/ui/preview/simulated_screen.h"
#include "maker/ui/window/preview_pane.h"

namespace {

using tess::bench::Clock;
using tess::bench::Median;
using tess::bench::Milliseconds;
using namespace tess;
using namespace tess::maker;

// Creates the one QApplication on first call and returns it on every later call. argc and argv are
// static because Qt keeps using them for the application's whole life. The platform is chosen
// before construction: offscreen when QT_QPA_PLATFORM is empty, so the benchmark runs without a
// display, while a value already set in the environment is kept.
QApplication& App() {
    static int argc = 1;
    static char name[] = "preview_slide_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Allocated once and never deleted, so it outlives every benchmark and is not torn down at
    // exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// One temporary folder, made on first use and shared by every benchmark, so each slide file is
// written only once per run.
QTemporaryDir& Folder() {
    static QTemporaryDir* folder = new QTemporaryDir;
    return *folder;
}

QString Jpeg(int index) {
    const QString file = Folder().filePath(QString("slide%1.jpg").arg(index));
    if (!QFile::exists(file)) {
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(tess::bench::PhotoLikeJpeg(1920, 1080, static_cast<std::uint32_t>(index)));
    }
    return file;
}

// The decode reference is the median of 15 decodes of slide1.jpg. The static initialiser runs it
// only on the first call, so BM_PreviewNextSlide calls it after its timing loop and the decodes
// are never inside a timed select.
double DecodeMs() {
    static const double ms = [] {
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(QImageReader(Jpeg(1)).read());
            times.push_back(Milliseconds(Clock::now() - start));
        }
        return Median(times);
    }();
    return ms;
}

// A maker preview of two JPEG slides at 1024 x 768.
struct Editor {
    // Members are built in declaration order, and each needs the one before it: the context uses
    // the store, and the pane uses the context, commands, prompts and window.
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ProjectContext context{*store, Folder().path().toStdString()};
    DialogPrompts prompts;
    QMainWindow window;
    CommandSet* commands = new CommandSet(&window, window.menuBar());
    PreviewPane* pane = new PreviewPane(context, *commands, prompts, &window);

    // Adds slides 1 and 2, both pointing at JPEGs in the shared folder, as one insert step at row
    // 0. It then shows the pane at a simulated 1024 x 768 inside a 1200 x 900 window.
    Editor() {
        std::vector<Record> rows;
        for (int i = 1; i <= 2; ++i) {
            Record slide = MakeSlideRecord();
            slide[kSlideNumber] = std::to_string(i);
            slide[kSlideName] = "slide" + std::to_string(i) + ".jpg";
            slide[kSlideFolder] = Folder().path().toStdString();
            slide[kSlideSizeSetting] = "8";  // stretched, as most shows are
            slide[kSlideWidth] = "100";
            // Makes sure the file exists before the preview tries to read it.
            Jpeg(i);
            rows.push_back(slide);
        }
        context.Apply(InsertRowsStep(context.Document().project.slides, ProjectList::Slides, 0,
                                     std::move(rows), "Add"));
        pane->SetDisplaySize({1024, 768});
        window.setCentralWidget(pane);
        window.resize(1200, 900);
        window.show();
        // Lets the show and layout events run now, so the first timed select does not pay for
        // them.
        QCoreApplication::processEvents();
    }
    // Selects a single slide row, advances the slide preview once, and repaints the simulated
    // screen straight away with repaint rather than update. Each timing taken around this call
    // therefore includes the paint.
    void Select(int row) {
        context.SetSelection(ProjectList::Slides, {{static_cast<std::size_t>(row)}, row});
        pane->Slides().Tick();
        pane->Simulated().repaint();
    }
};

void BM_DecodeJpeg(benchmark::State& state) {
    App();
    for (auto _ : state)
        benchmark::DoNotOptimize(QImageReader(Jpeg(1)).read());
    // The counter is the cached median from DecodeMs, not a figure from this loop, so the other
    // benchmarks compare against that same number.
    state.counters["ms"] = DecodeMs();
}

void BM_PreviewNextSlide(benchmark::State& state) {
    App();
    Editor editor;
    std::vector<double> times;
    int row = 0;
    for (auto _ : state) {
        // Alternates between rows 1 and 0, so every timed select shows the other slide.
        row = 1 - row;
        const auto start = Clock::now();
        editor.Select(row);
        times.push_back(Milliseconds(Clock::now() - start));
    }
    const double ms = Median(times);
    state.counters["ms"] = ms;
    // Ratio to the decode reference. For example, 30 ms against a 12 ms decode gives 2.5, which
    // meets the 3x goal.
    state.counters["vs_decode"] = ms / DecodeMs();
    state.SetLabel(ms <= 3 * DecodeMs() ? "goal within 3x decode met"
                                        : "goal within 3x decode NOT met");
}

void BM_DragRepaint(benchmark::State& state) {
    App();
    Editor editor;
    editor.Select(0);
    // Original size, centred: a host to take hold of.
    ManipulationLayer& layer = editor.pane->Simulated().Layer();
    Record& slide = editor.context.Document().project.slides[0];
    // Changed in place on the document's record; the Preview call below re-reads it.
    slide[kSlideSizeSetting] = "1";
    editor.pane->Slides().Preview();
    // The centre of the host rectangle, where the press below takes hold of the host.
    const QPoint grab = layer.HostRect().center();
    auto send = [&](QEvent::Type type, QPoint at) {
        // During press and move the left button is reported as held; on release no buttons remain,
        // following Qt's rule that the buttons field gives the state after the event.
        QMouseEvent event(type, at, layer.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&layer, &event);
    };
    send(QEvent::MouseButtonPress, grab);
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        // step runs 1, 2, …, 39, 0 and round again, so each move lands up to 39 px right and 19 px
        // down of the grab point. For example, step 10 sends grab + (10, 5).
        step = (step + 1) % 40;
        const auto start = Clock::now();
        send(QEvent::MouseMove, grab + QPoint(step, step / 2));
        editor.pane->Simulated().repaint();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    // Releasing ends the drag that the press started before the loop.
    send(QEvent::MouseButtonRelease, grab);
    const double ms = Median(times);
    state.counters["ms"] = ms;
    // The worst move is reported next to the median, since one slow frame can hide behind a good
    // median.
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    state.SetLabel(ms <= 16 ? "goal within 16 ms met" : "goal within 16 ms NOT met");
}

// Resident memory, kilobytes.
long ResidentKb() {
    // Reads the second field of /proc/self/statm, the resident size in pages, and converts it to
    // kilobytes. For example, 5000 pages of 4096 bytes is 5000 × 4 = 20000 KB. If the file cannot
    // be opened or has fewer than two fields, it returns 0.
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// 1,000 slides previewed one after another (20 different JPEGs in turn): the memory after them
// stays within 20 MB of that after the first 50.
void BM_PreviewMemory(benchmark::State& state) {
    App();
    Editor editor;
    auto& slides = editor.context.Document().project.slides;
    std::vector<Record> rows;
    // Adds copies of slide 0 numbered 3 to 20. Together with the first two this makes 20 slides,
    // each on its own JPEG, appended after the existing rows.
    for (int i = 3; i <= 20; ++i) {
        // Copying slide 0 keeps its folder and size settings; only the number and the file name
        // change.
        Record slide = slides[0];
        slide[kSlideNumber] = std::to_string(i);
        slide[kSlideName] = "slide" + std::to_string(i) + ".jpg";
        Jpeg(i);
        rows.push_back(slide);
    }
    editor.context.Apply(
        InsertRowsStep(slides, ProjectList::Slides, slides.size(), std::move(rows), "Add"));
    long after50 = 0;
    long after1000 = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Rows cycle 0 to 19, so over 1,000 selects each of the 20 pictures is previewed 50
            // times.
            editor.Select(i % 20);
            // Queued events run between selects, so their work happens inside the measured run.
            QCoreApplication::processEvents();
            // i == 49 is the 50th select.
            if (i == 49)
                after50 = ResidentKb();
        }
        after1000 = ResidentKb();
    }
    // For example, 150000 KB after 50 and 165000 KB after 1000 is a growth of about 14.6 MB, which
    // meets the goal.
    const double growthMb = (after1000 - after50) / 1024.0;
    state.counters["after50_mb"] = after50 / 1024.0;
    state.counters["after1000_mb"] = after1000 / 1024.0;
    state.counters["growth_mb"] = growthMb;
    state.SetLabel(growthMb <= 20 ? "goal within 20 MB met" : "goal within 20 MB NOT met");
}

}  // namespace

BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PreviewNextSlide)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_DragRepaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// A single iteration, because one iteration already holds all 1,000 selects and the two memory
// readings.
BENCHMARK(BM_PreviewMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
