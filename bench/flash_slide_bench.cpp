// Flash slides on Ruffle in the web view, in a slide area as the player window changes slides
// (HideAllHosts, SetupProperties, LoadHost, PlayTransition shown at once, then events until the
// host's first frame is on screen: for Flash, the runtime has drawn the movie's first frame and
// the view has painted it). In "BM_FlashSlides", "first_ms" is the first Flash slide after start
// (the web engine and the runtime start with it); "next_ms" the median of the following ones
// (range in "next_min_ms" .. "next_max_ms") as the show changes to them: the movie loaded ahead
// while the picture before it showed for 1 s, as the player does when it knows the next slide;
// "unprepared_ms" the same change without that (a shuffled show, a jump), which takes a new
// runtime instance and one frame's time of the movie, 0.1 s for the 10 fps movie here.
// "vs_picture" is "next_ms" against a picture slide change measured in the same run (goal: within
// 3 times). "BM_FlashMemory" changes Flash slides 200 times, each loaded ahead as the show does,
// and reports the resident memory of the whole process tree (the web engine's processes
// included) after 20 and after 200 changes (goal: within 50 MB). "BM_FlashCpu" plays a vector
// movie at 1280 x 720 for 5 s and reports the process tree's CPU use; "BM_FlashHeldAheadCpu" the
// same while a picture shows and the next slide's movie waits loaded ahead. Runs offscreen unless
// QT_QPA_PLATFORM says otherwise (xcb under xvfb-run for the CPU of real drawing); the runtime is
// looked up as tessflash does, or in $TESSAVUE_FLASH_RUNTIME.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "bench/timing.h"
#include "common/records.h"
#include "player/render/flash/register_flash_host.h"
#include "player/render/slide_area/slide_area.h"
#include "tests/support/swf_writer.h"

namespace {

using tess::bench::Clock;
using tess::bench::Median;
using tess::bench::Milliseconds;
using tess::render::SlideArea;

// The first Flash slide waits for the runtime's start, which takes many seconds on a busy
// machine (the host allows it 30).
constexpr auto kFrameWait = std::chrono::seconds(40);

QApplication& App() {
    static int argc = 1;
    static char name[] = "flash_slide_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TESSAVUE_FLASH_RUNTIME"))
        qputenv("TESSAVUE_FLASH_RUNTIME", TESS_BIN_DIR "/../share/tessavue/flash");
    static QApplication* app = new QApplication(argc, argv);
    tess::render::RegisterFlashHost();
    return *app;
}

QTemporaryDir& Folder() {
    static QTemporaryDir* folder = new QTemporaryDir;
    return *folder;
}

std::string Movie(int width, int height) {
    const std::string path =
        Folder().filePath(QString("movie-%1x%2.swf").arg(width).arg(height)).toStdString();
    tess::testing::SaveSwf(path, tess::testing::WriteSwfBytes(
                                     tess::testing::ColourFramesMovie(10, 10, width, height)));
    return path;
}

std::string Picture() {
    const QString path = Folder().filePath("still.jpg");
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "JPEG");
    return path.toStdString();
}

tess::SlideRow Row(const std::string& name) {
    tess::SlideRow slide{};
    slide[tess::kSlideNumber] = "1";
    slide[tess::kSlideName] = name;
    slide[tess::kSlideBackColor] = "0";
    slide[tess::kSlideBackColor2] = "0";
    slide[tess::kSlideTime] = "6";
    return slide;
}

// Lets the events run for `seconds`, waiting for them rather than polling, so that the CPU
// counted is the show's.
void RunEvents(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

struct Show {
    QWidget window;
    SlideArea* area = nullptr;
    explicit Show(QSize size) {
        window.resize(size);
        tess::render::SlideAreaOptions options;
        options.screen = size;
        options.components.flashVariant = true;
        area = new SlideArea(&window, std::move(options));
        window.show();
        QCoreApplication::processEvents();
    }
    // One slide change; the milliseconds until the host shows its first frame, -1 on failure.
    double Change(const std::string& path, int kind) {
        const auto start = Clock::now();
        area->HideAllHosts(false);
        area->SetupProperties(Row(path), "");
        if (area->LoadHost(Row(path), path, false, false) == tess::HostLoad::Failed)
            return -1;
        area->PlayTransition(true);
        tess::render::MediaHost* host = area->Hosts().Current();
        while (host && !host->FirstFrameShown() && Clock::now() - start < kFrameWait)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (!host || host->Kind() != kind || !host->FirstFrameShown())
            return -1;
        return Milliseconds(Clock::now() - start);
    }
    // What the show does once a slide is on screen when it knows the next: loads that slide's
    // media ahead. Then the slide shows for `seconds`.
    void PrepareNext(const std::string& path, double seconds) {
        area->PrepareHost(
            Row(path),
            [&] {
                QFile file(QString::fromStdString(path));
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            },
            false, false);
        RunEvents(seconds);
    }
};

// The fields of /proc/PID/stat after the program's name, which may hold blanks; empty when the
// process is gone.
std::istringstream StatFields(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')');
    return std::istringstream(close == std::string::npos ? std::string() : text.substr(close + 2));
}

// Every process of this program's tree: itself and its descendants.
std::vector<int> ProcessTree() {
    std::vector<std::pair<int, int>> parents;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            const int pid = std::atoi(entry->d_name);
            if (pid <= 0)
                continue;
            std::istringstream rest = StatFields(pid);
            std::string state;
            int parent = 0;
            rest >> state >> parent;
            parents.emplace_back(pid, parent);
        }
        closedir(proc);
    }
    std::vector<int> tree = {getpid()};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == tree[i])
                tree.push_back(pid);
    return tree;
}

double TreeResidentMb() {
    double kb = 0;
    for (int pid : ProcessTree()) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                kb += std::atof(line.c_str() + 6);
    }
    return kb / 1024;
}

double TreeCpuSeconds() {
    double ticks = 0;
    for (int pid : ProcessTree()) {
        std::istringstream rest = StatFields(pid);
        std::string field;
        for (int i = 3; i <= 13; ++i)
            rest >> field;
        double utime = 0, stime = 0;
        rest >> utime >> stime;
        ticks += utime + stime;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_FlashSlides(benchmark::State& state) {
    App();
    const std::string movie = Movie(320, 240);
    const std::string picture = Picture();
    for (auto _ : state) {
        const auto start = Clock::now();
        Show show(QSize(1280, 720));
        const double first = show.Change(movie, tess::kindFlash);
        const double firstFromStart = Milliseconds(Clock::now() - start);
        std::vector<double> next, unprepared, pictures;
        for (int i = 0; i < 10 && first >= 0; ++i) {
            pictures.push_back(show.Change(picture, tess::kindPicture));
            show.PrepareNext(movie, 1.0);
            next.push_back(show.Change(movie, tess::kindFlash));
            pictures.push_back(show.Change(picture, tess::kindPicture));
            unprepared.push_back(show.Change(movie, tess::kindFlash));
        }
        if (first < 0 || Median(next) < 0 || Median(unprepared) < 0 || Median(pictures) < 0) {
            state.SkipWithError("a slide was not shown");
            break;
        }
        state.counters["unprepared_ms"] = Median(unprepared);
        state.counters["first_ms"] = firstFromStart;
        state.counters["next_ms"] = Median(next);
        state.counters["next_min_ms"] = *std::min_element(next.begin(), next.end());
        state.counters["next_max_ms"] = *std::max_element(next.begin(), next.end());
        state.counters["picture_ms"] = Median(pictures);
        const double ratio = Median(next) / Median(pictures);
        state.counters["vs_picture"] = ratio;
        state.SetLabel(ratio <= 3 ? "goal within 3 x a picture met"
                                  : "goal within 3 x a picture NOT met");
    }
}

void BM_FlashMemory(benchmark::State& state) {
    App();
    const std::string movie = Movie(320, 240);
    const std::string other = Movie(400, 300);
    for (auto _ : state) {
        Show show(QSize(1280, 720));
        double after20 = 0;
        bool shown = true;
        for (int change = 1; change <= 200 && shown; ++change) {
            shown = show.Change(change % 2 ? movie : other, tess::kindFlash) >= 0;
            show.PrepareNext(change % 2 ? other : movie, 0.3);
            if (change == 20)
                after20 = TreeResidentMb();
        }
        if (!shown) {
            state.SkipWithError("a Flash slide was not shown");
            break;
        }
        const double after200 = TreeResidentMb();
        state.counters["rss20_mb"] = after20;
        state.counters["rss200_mb"] = after200;
        state.counters["growth_mb"] = after200 - after20;
        state.SetLabel(after200 - after20 <= 50 ? "goal within 50 MB met"
                                                : "goal within 50 MB NOT met");
    }
}

void BM_FlashCpu(benchmark::State& state) {
    App();
    const std::string movie = Movie(1280, 720);
    for (auto _ : state) {
        Show show(QSize(1280, 720));
        if (show.Change(movie, tess::kindFlash) < 0) {
            state.SkipWithError("the Flash slide was not shown");
            break;
        }
        const double cpuBefore = TreeCpuSeconds();
        const auto start = Clock::now();
        RunEvents(5);
        const double seconds = Milliseconds(Clock::now() - start) / 1000;
        state.counters["cpu_percent"] = 100 * (TreeCpuSeconds() - cpuBefore) / seconds;
        state.counters["rss_mb"] = TreeResidentMb();
    }
}

// The process tree's CPU while a picture shows and the next slide's movie waits loaded ahead.
void BM_FlashHeldAheadCpu(benchmark::State& state) {
    App();
    const std::string movie = Movie(1280, 720);
    const std::string picture = Picture();
    for (auto _ : state) {
        Show show(QSize(1280, 720));
        show.Change(movie, tess::kindFlash);
        show.Change(picture, tess::kindPicture);
        show.PrepareNext(movie, 8.0);  // the second page starts, then the movie waits
        const double cpuBefore = TreeCpuSeconds();
        const auto start = Clock::now();
        RunEvents(5);
        const double seconds = Milliseconds(Clock::now() - start) / 1000;
        state.counters["cpu_percent"] = 100 * (TreeCpuSeconds() - cpuBefore) / seconds;
    }
}

BENCHMARK(BM_FlashSlides)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlashMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlashCpu)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlashHeldAheadCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
