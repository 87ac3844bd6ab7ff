// Resident memory of the player window over 1,000 slide changes of time-0 slides, against the
// figure after the first 50. The window, engine, extraction and picture host are the real ones;
// only the system timer is replaced by one that moves a second per tick, so that the changes
// take seconds instead of a quarter of an hour. Target: within 10 MB.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

#include "player/window/screensaver_window.h"
#include "tests/player/app/player_process_fixture.h"
#include "tests/support/offscreen_app.h"

namespace {

class SteppingClock final : public tess::Clock {
  public:
    double Now() const override { return now_; }
    void Step() { now_ = now_ + 1 >= tess::kSecondsPerDay ? 1 : now_ + 1; }

  private:
    double now_ = 3600;
};

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main() {
    tess::testing::OffscreenApp();
    tess::testing::Scratch scratch;
    tess::testing::ShowContent content;
    // Twenty different full-screen-sized pictures, so that every change decodes one.
    for (int i = 0; i < 20; ++i)
        content.Slides.push_back(
            {"p" + std::to_string(i) + ".jpg",
             tess::testing::JpegBytes(QColor::fromHsv(i * 18, 200, 200), 1024, 768), "0"});
    auto process = tess::testing::ProcessFor(scratch, content, false, "Bench.scr");
    SteppingClock clock;
    auto* window = new tess::ScreensaverWindow(tess::PlayerShowServices(*process, clock), {});
    if (!window->LoadAndShow())
        return 1;

    int changes = 0;
    double shownAt = 0;
    long after50 = 0;
    while (changes < 1000) {
        clock.Step();
        window->Engine().Tick();
        QCoreApplication::processEvents();
        if (window->Engine().SlideShownAt() != shownAt) {
            shownAt = window->Engine().SlideShownAt();
            if (++changes == 50)
                after50 = ResidentKilobytes();
        }
    }
    const long after1000 = ResidentKilobytes();
    const double growthMb = (after1000 - after50) / 1024.0;
    std::cout << "resident after 50 changes: " << after50 / 1024.0 << " MB\n"
              << "resident after 1000 changes: " << after1000 / 1024.0 << " MB\n"
              << "growth: " << growthMb
              << " MB (target under 10 MB): " << (growthMb < 10 ? "met" : "NOT met") << "\n";
    delete window;
    return 0;
}
