/*
 * Runs a test show of the current document inside the maker. It builds the player's tables from
 * the editor's rows and makes the player window with services that point at the context's settings
 * store, local media, a music device kept between runs and the system clock. It then waits in a
 * nested event loop until the window is destroyed. While running_ is set, Run refuses to start
 * again, and a TessError or standard exception ends the run with a warning prompt and running_
 * cleared.
 */
#include "maker/ui/window/test_runner.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "common/error_report.h"
#include "common/trace_log.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "platform/mci/gstreamer_mci.h"
#include "player/engine/clock.h"
#include "player/engine/media_source.h"
#include "player/window/screensaver_window.h"

namespace tess::maker {

namespace {

// The viewer's settings the player window reads (the failure report's "don't show" box) are
// kept under the maker's own name during a test run.
constexpr const char* kSettingsApp = "Tessmaker";

}  // namespace

TestRunner::TestRunner(ProjectContext& context, Prompts& prompts, QWidget* owner)
    : QObject(owner), context_(context), prompts_(prompts), owner_(owner) {}

TestRunner::~TestRunner() = default;

bool TestRunner::Run(TestRunKind kind, int currentSlide) {
    // A second request during a run is refused rather than opening a second window, since the
    // nested loop below still dispatches events.
    if (running_)
        return false;
    try {
        if (kind == TestRunKind::CurrentSlide && currentSlide < 0) {
            prompts_.Tell(
                owner_, "Tessavue",
                QString::fromUtf8(kNoSlideSelectedMessage.data(), kNoSlideSelectedMessage.size()),
                PromptIcon::Warning);
            return false;
        }
        // An empty optional ends the run with false and no prompt from here.
        std::optional<PayloadTables> tables =
            CollectTestRunTables(context_.Document(), kind, currentSlide, {});
        if (!tables)
            return false;
        // The device is kept in music_ after the run, so one made here or given through
        // SetMusicDevice is reused by later runs.
        if (!music_)
            music_ = std::make_unique<GstreamerMci>();

        // running_ is set only after the checks above, so their early false returns leave it
        // clear.
        running_ = true;
        // media, clock and stopping live on this frame and are handed to ShowServices; the window
        // is deleted below, before Run returns, while they still exist.
        OwnPathMedia media(*tables);
        SystemClock clock;
        bool stopping = false;
        // QPointer becomes null when the window is destroyed, which lets the check after the loop
        // tell whether WA_DeleteOnClose has already deleted it.
        QPointer<ScreensaverWindow> window = new ScreensaverWindow(
            ShowServices{
                .Tables = *tables,
                .Settings = context_.Store(),
                .SettingsApp = kSettingsApp,
                .Media = media,
                .Music = *music_,
                .Time = clock,
                .Stopping = stopping,
                .NoSoundDevice = {},
                .OpenConfigure = {},
            },
            ShowWindowOptions{
                .Slideshow = kind == TestRunKind::Slideshow,
                .TestRun = true,
                .AppTitle = "Tessavue [Test]",
                .TaskTitle = "Tessavue",
            });
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        // Quitting on destroyed rather than on close waits until WA_DeleteOnClose has really
        // deleted the window.
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        // When LoadAndShow fails, the loop is never entered and control goes straight to the
        // delete.
        if (window->LoadAndShow())
            loop.exec();
        // A window the show could not place is closed here; the one that ran closed itself.
        if (window)
            delete window.data();
        running_ = false;
        return true;
    } catch (const TessError& error) {
        // Each handler clears running_ before prompting, so a later Run is not refused.
        running_ = false;
        prompts_.Tell(owner_, "Tessavue",
                      QString::fromStdString(ErrorReportText(error, "frmMain - TestSCR")),
                      PromptIcon::Warning);
    } catch (const std::exception& error) {
        // Other exceptions are wrapped as errInvalidCall with their what() text, so the user sees
        // the same report format.
        running_ = false;
        prompts_.Tell(owner_, "Tessavue",
                      QString::fromStdString(ErrorReportText(
                          TessError(errInvalidCall, error.what()), "frmMain - TestSCR")),
                      PromptIcon::Warning);
    }
    return false;
}

}  // namespace tess::maker
