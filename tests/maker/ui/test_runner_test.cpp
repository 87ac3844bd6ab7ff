// The editor's test runs: the player window over the editor's rows, inside the maker.
#include "maker/ui/window/test_runner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTimer>
#include <fstream>

#include "common/records.h"
#include "maker/ui/models/project_context.h"
#include "player/window/screensaver_window.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/player/app/show_fixture.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

// The music device of a run without songs: only the clean-up at its end reaches it.
class SilentMci : public Mci {
  public:
    // Answers 0 to every command it is sent.
    double Send(int, const std::string&, int, int) override { return 0; }
};

// The fixture has two real JPEG slides, red then green, added straight to the document, and an
// editor window shown as the runner's parent. The music device is replaced before any run.
class TestRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tess::testing::OffscreenApp();
        store_ = MakeMemorySettingsStore();
        context_ = std::make_unique<ProjectContext>(*store_, scratch_.Path());
        for (int i = 0; i < 2; ++i) {
            const std::string name = "slide" + std::to_string(i) + ".jpg";
            std::ofstream(scratch_.File(name), std::ios::binary)
                << tess::testing::JpegBytes(i == 0 ? Qt::red : Qt::green);
            Record slide = MakeSlideRecord();
            slide[kSlideNumber] = std::to_string(i + 1);
            slide[kSlideName] = name;
            slide[kSlideFolder] = scratch_.Path();
            slide[kSlideTime] = "0";
            context_->Document().project.slides.push_back(slide);
        }
        editor_ = std::make_unique<QMainWindow>();
        editor_->show();
        runner_ = std::make_unique<TestRunner>(*context_, prompts_, editor_.get());
        runner_->SetMusicDevice(std::make_unique<SilentMci>());
    }

    // Ends the show with Esc once it has shown `slides` slides; records what it saw.
    void EndAfter(int slides) {
        // The check lives in a shared pointer so that the lambda can schedule itself again every
        // 20 ms until a player window appears. Once the current index + 1 reaches `slides` and
        // that slide has been shown, it sends Esc; with slides = 2 it waits for index 1.
        auto check = std::make_shared<std::function<void()>>();
        *check = [this, slides, check] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<ScreensaverWindow*>(widget);
                if (!window || !window->isVisible())
                    continue;
                // Records whether the window has a command bar and whether it is
                // application-modal, for the test to read after Run returns.
                seenSlideshow_ = window->CommandBar() != nullptr;
                modal_ = window->windowModality() == Qt::ApplicationModal;
                if (window->Engine().CurrentSlide() + 1 >= slides &&
                    window->Engine().SlideShownAt() > 0) {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(window, &esc);
                    return;
                }
            }
            QTimer::singleShot(20, *check);
        };
        QTimer::singleShot(20, *check);
    }

    tess::testing::Scratch scratch_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<ProjectContext> context_;
    testing::ScriptedPrompts prompts_;
    std::unique_ptr<QMainWindow> editor_;
    std::unique_ptr<TestRunner> runner_;
    bool seenSlideshow_ = false;
    bool modal_ = false;
};

TEST_F(TestRunnerTest, EachRunPlaysThePlayerWindowAndReturnsToTheEditor) {
    const struct {
        TestRunKind kind;
        int slides;
        bool slideshow;
    } cases[] = {{TestRunKind::CurrentSlide, 1, false},
                 {TestRunKind::Screensaver, 2, false},
                 {TestRunKind::Slideshow, 2, true}};
    for (const auto& c : cases) {
        // The timer is set before Run is called, and the values it records are read after Run
        // returns.
        EndAfter(c.slides);
        EXPECT_TRUE(runner_->Run(c.kind, 0)) << static_cast<int>(c.kind);
        EXPECT_EQ(seenSlideshow_, c.slideshow);
        EXPECT_TRUE(modal_);
        EXPECT_FALSE(runner_->Running());
        // The editor is as it was: open, no cursor left overridden, nothing asked to quit.
        EXPECT_TRUE(editor_->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // No player window remains after a run.
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<ScreensaverWindow*>(widget), nullptr);
    }
    // No run told the user anything.
    EXPECT_TRUE(prompts_.told.empty());
}

TEST_F(TestRunnerTest, PreviewWithoutACurrentSlideSaysSo) {
    // A current slide of -1 fails with one message.
    EXPECT_FALSE(runner_->Run(TestRunKind::CurrentSlide, -1));
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0], "Cannot preview because no slide is selected.");
    // An empty project has nothing to run and says nothing.
    context_->Document().project.slides.clear();
    // Fails without adding a message.
    EXPECT_FALSE(runner_->Run(TestRunKind::Screensaver, -1));
    EXPECT_EQ(prompts_.told.size(), 1u);
}

}  // namespace
}  // namespace tess::maker
