// The editor's test runs ("Preview Slide (Full Screen)", "Test Screensaver", "Test Slideshow"):
// the player's own window, run inside the maker over the editor's rows, with every medium read
// from where it lies. It runs modally; when the show ends the window closes and the maker goes
// on with its own windows and cursor as they were.
#pragma once

#include <QObject>
#include <memory>

#include "common/mci.h"
#include "maker/core/test_run_tables.h"

class QWidget;

namespace tess::maker {

class ProjectContext;
class Prompts;

class TestRunner : public QObject {
    Q_OBJECT

  public:
    TestRunner(ProjectContext& context, Prompts& prompts, QWidget* owner);
    ~TestRunner() override;

    // TestSCR: `currentSlide` is the slide list's current row (-1 for none). Returns when the
    // show has ended; false when there was nothing to show or the run failed (said to the user).
    bool Run(TestRunKind kind, int currentSlide);
    bool Running() const { return running_; }

    // The music device the test runs play songs on; made on first use.
    void SetMusicDevice(std::unique_ptr<Mci> music) { music_ = std::move(music); }

  private:
    ProjectContext& context_;
    Prompts& prompts_;
    QWidget* owner_;
    std::unique_ptr<Mci> music_;
    bool running_ = false;
};

}  // namespace tess::maker
