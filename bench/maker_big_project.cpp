// The maker with a 10,000-slide project, offscreen: the time to open it in the main window until
// the window handles events again (against loading the same file into plain data), the resident
// memory afterwards, and the slowest repaint while the slide list is scrolled from top to bottom
// a page at a time (against the mean repaint of the same list).
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/answering_prompts.h"
#include "common/project_file.h"
#include "common/records.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/main_window.h"
#include "maker/ui/window/project_commands.h"
#include "maker/ui/window/slide_pane.h"

namespace {

using namespace tess;
using namespace tess::maker;

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

std::string WriteProject(const std::string& folder, int slides) {
    ProjectDocument document;
    for (int i = 0; i < slides; ++i) {
        Record slide = MakeSlideRecord();
        slide[kSlideNumber] = std::to_string(i + 1);
        slide[kSlideName] = "holiday-" + std::to_string(i + 1) + ".jpg";
        slide[kSlideFolder] = "/home/someone/Pictures/Holidays/2026";
        slide[kSlideSize] = "1.2 MB";
        slide[kSlideSizeValue] = "1258291";
        slide[kSlideModified] = "13/12/2026 14:00:00";
        slide[kSlideType] = "JPEG image";
        slide[kSlideTime] = "6";
        slide[kSlideMessage] = "Caption of slide " + std::to_string(i + 1);
        document.project.slides.push_back(slide);
    }
    auto store = MakeMemorySettingsStore();
    const std::string path = folder + "/Big.tvp";
    SaveFile(path, document, ProjectFileEnv{*store, ""});
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string folder = std::filesystem::temp_directory_path() / "tess-maker-bench";
    std::filesystem::create_directories(folder);
    const std::string path = WriteProject(folder, 10000);

    // Reference: the same file into plain data.
    auto scratchStore = MakeMemorySettingsStore();
    QElapsedTimer timer;
    timer.start();
    {
        ProjectDocument plain;
        LoadFile(path, plain, ProjectFileEnv{*scratchStore, ""});
    }
    const double plainMs = timer.nsecsElapsed() / 1e6;

    auto store = MakeMemorySettingsStore();
    ProjectContext context(*store, folder);
    // Declines the relinking offer: the benchmark's media do not exist.
    AnsweringPrompts prompts(Answer::No);
    MainWindow window(context, prompts, DesktopServices{});
    window.RestoreState();
    window.show();
    QCoreApplication::processEvents();
    const long before = ResidentKb();

    timer.restart();
    window.Projects().OpenAtStart(QString::fromStdString(path));
    // Responsive again: an event posted now is handled.
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    while (!handled)
        QCoreApplication::processEvents();
    const double openMs = timer.nsecsElapsed() / 1e6;
    const long after = ResidentKb();

    QTreeView* list = window.Slides()->View();
    QScrollBar* bar = list->verticalScrollBar();
    double slowest = 0, total = 0;
    int frames = 0;
    for (int value = 0;; value += bar->pageStep()) {
        bar->setValue(std::min(value, bar->maximum()));
        timer.restart();
        list->viewport()->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        slowest = std::max(slowest, ms);
        total += ms;
        ++frames;
        if (value >= bar->maximum())
            break;
    }
    std::printf("rows shown: %d\n", list->model()->rowCount());
    std::printf(
        "open 10,000 slides in the window: %.1f ms (plain load %.1f ms, ratio %.2f); "
        "target under 1000 ms\n",
        openMs, plainMs, openMs / plainMs);
    std::printf("resident memory: %.1f MB after opening (%.1f MB before); target under 150 MB\n",
                after / 1024.0, before / 1024.0);
    std::printf(
        "scrolling top to bottom: %d pages, slowest repaint %.2f ms, mean %.2f ms "
        "(ratio %.2f); target under 50 ms\n",
        frames, slowest, total / frames, slowest / (total / frames));
    std::filesystem::remove_all(folder);
    return 0;
}
