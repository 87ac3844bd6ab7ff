// A 1920 x 1080 JPEG slide must appear, its host visible, within 150 ms of the slide change.
// "BM_SlideChange" changes the slide of a 1920 x 1080 slide area as the player window does:
// HideAllHosts, SetupProperties, LoadHost, PlayTransition (shown at once), then the event loop
// until the picture host has painted. "BM_DecodeJpeg" decodes the same file alone with
// QImageReader; "vs_decode" is the slide change against that decode, measured in the same run,
// so that the figure means the same on another machine. The steps' shares are reported too
// (medians, like "ms"). Runs offscreen unless QT_QPA_PLATFORM says otherwise (e.g. xcb under
// xvfb-run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/photo_like_jpeg.h"
#include "bench/timing.h"
#include "common/records.h"
#include "player/render/slide_area/slide_area.h"

namespace {

using tess::bench::Clock;
using tess::bench::Median;
using tess::bench::Milliseconds;
using tess::render::SlideArea;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kGoalMs = 150;
constexpr auto kPaintWait = std::chrono::seconds(2);

QApplication& App() {
    static int argc = 1;
    static char name[] = "slide_appearance_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: torn down after Qt's own statics at exit it would crash there.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

const QString& JpegPath() {
    static QTemporaryDir* folder = new QTemporaryDir;
    static const QString path = [] {
        const QString file = folder->filePath("slide.jpg");
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(tess::bench::PhotoLikeJpeg(kWidth, kHeight, 1));
        return file;
    }();
    return path;
}

QImage DecodeJpeg() {
    QImageReader reader(JpegPath());
    return reader.read();
}

// The reference: the median of several decodes of the same file.
double DecodeMs() {
    static const double ms = [] {
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(DecodeJpeg());
            times.push_back(Milliseconds(Clock::now() - start));
        }
        return Median(times);
    }();
    return ms;
}

// Counts the picture host's paints.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == "pic")
            ++paints;
        return false;
    }
};

void BM_DecodeJpeg(benchmark::State& state) {
    App();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QImage image = DecodeJpeg();
        times.push_back(Milliseconds(Clock::now() - start));
        if (image.size() != QSize(kWidth, kHeight)) {
            state.SkipWithError("the JPEG could not be decoded");
            break;
        }
    }
    state.counters["ms"] = Median(times);
    state.counters["file_kb"] = QFile(JpegPath()).size() / 1024.0;
}

void BM_SlideChange(benchmark::State& state) {
    App();
    QWidget window;
    window.resize(kWidth, kHeight);
    tess::render::SlideAreaOptions options;
    options.screen = QSize(kWidth, kHeight);
    auto* area = new SlideArea(&window, std::move(options));
    window.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    qApp->installEventFilter(&counter);

    tess::SlideRow slide{};
    slide[tess::kSlideNumber] = "1";
    slide[tess::kSlideName] = "slide.jpg";
    slide[tess::kSlideBackColor] = "0";
    slide[tess::kSlideBackColor2] = "0";
    slide[tess::kSlideTime] = "6";
    const std::string path = JpegPath().toStdString();

    std::vector<double> total, hide, setup, load, show;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        area->HideAllHosts(false);
        const auto t1 = Clock::now();
        area->SetupProperties(slide, "");
        const auto t2 = Clock::now();
        const bool loaded = area->LoadHost(slide, path, true, false) != tess::HostLoad::Failed;
        const auto t3 = Clock::now();
        // Counted from here: the old slide's grab in HideAllHosts paints the host too.
        const int paintsBefore = counter.paints;
        area->PlayTransition(true);
        // The paint comes from the event loop, as in the player.
        while (counter.paints == paintsBefore && Clock::now() - t3 < kPaintWait)
            QCoreApplication::processEvents();
        const auto t4 = Clock::now();
        if (!loaded || area->CurrentHostKind() != tess::kindPicture ||
            counter.paints == paintsBefore) {
            state.SkipWithError("the picture host was not shown and painted");
            break;
        }
        total.push_back(Milliseconds(t4 - t0));
        hide.push_back(Milliseconds(t1 - t0));
        setup.push_back(Milliseconds(t2 - t1));
        load.push_back(Milliseconds(t3 - t2));
        show.push_back(Milliseconds(t4 - t3));
    }
    qApp->removeEventFilter(&counter);
    const double ms = Median(total);
    state.counters["ms"] = ms;
    state.counters["vs_decode"] = ms / DecodeMs();
    state.counters["hide_ms"] = Median(hide);
    state.counters["setup_ms"] = Median(setup);
    state.counters["load_ms"] = Median(load);
    state.counters["show_paint_ms"] = Median(show);
    state.SetLabel(ms < kGoalMs ? "goal under 150 ms met" : "goal under 150 ms NOT met");
}

BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SlideChange)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
