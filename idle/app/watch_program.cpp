/*
 * Drives IdleWatch from a Qt timer and carries out what it decides. Start probes the session bus,
 * registers the inhibit service, reads the settings and polls once, then starts the 500 ms timer.
 * Each Poll gathers facts from the idle source, the cached settings and the inhibitors, passes
 * them to IdleWatch::Step, and starts or stops the saver process as Step answers. The process's
 * finished signal reaches SaverFinished, which hands the run back to the watch to judge. Each
 * state change goes to the trace and, when a state path was given, to a one-line state file.
 */
#include "idle/app/watch_program.h"

#include <QCoreApplication>
#include <QDBusMessage>

#include <cstdlib>

#include "common/file_bytes.h"
#include "common/trace_log.h"
#include "idle/process_scan.h"
#include "idle/saver_file_check.h"
#include "idle/session/inhibit_service.h"
#include "idle/session/session_bus.h"

namespace tess::idle {

namespace {

constexpr int kPollMs = 500;
// Settings are reread every fourth poll, so with 500 ms polls a change shows up within about two
// seconds.
constexpr int kSettingsEveryPolls = 4;
// The grace period between terminate and kill, used both at shutdown and after a hang.
constexpr int kKillAfterMs = 3000;
constexpr int kAnswerTimeoutMs = 1000;
// org.gnome.SessionManager's inhibit flag for "idle".
constexpr uint kInhibitIdle = 8;

}  // namespace

WatchProgram::WatchProgram(std::unique_ptr<IdleSource> source, SettingsStore& store,
                           std::string statePath, QObject* parent)
    : QObject(parent),
      source_(std::move(source)),
      store_(store),
      statePath_(std::move(statePath)),
      watch_(WatchTiming{}) {
    // watch_ starts with the default WatchTiming; ReadSettings sets its idle seconds before the
    // first Step.
    connect(&pollTimer_, &QTimer::timeout, this, &WatchProgram::Poll);
}

WatchProgram::~WatchProgram() {
    if (saver_) {
        // SIGTERM first: the player then ends as it always does, removing its temporary files.
        saver_->disconnect(this);
        saver_->terminate();
        if (!saver_->waitForFinished(kKillAfterMs)) {
            // After a kill there is a second wait, so destruction can block for up to twice
            // kKillAfterMs.
            saver_->kill();
            saver_->waitForFinished(kKillAfterMs);
        }
    }
}

void WatchProgram::Start() {
    clock_.start();
    QDBusConnection bus = SessionBus();
    // Only when gnome-session owns its name does Inhibited also ask it over D-Bus.
    gnomeSession_ = NameHasOwner(bus, "org.gnome.SessionManager");
    inhibitService_ = new InhibitService(bus, this);
    // Register fails when the bus is down or the ScreenSaver name is taken. The trace word then
    // reports "desktop" if the bus is still connected, and "none" otherwise.
    const bool serving = inhibitService_->Register();
    Trace(TraceEvent::Idle, {{"source", std::string(source_->Name())},
                             {"inhibitors", gnomeSession_       ? "gnome-session"
                                            : serving           ? "served"
                                            : bus.isConnected() ? "desktop"
                                                                : "none"}});
    // Settings come first so that the first Step sees the real minutes and the source already has
    // its timeout. The first Poll runs at once instead of one interval later.
    ReadSettings();
    Poll();
    pollTimer_.start(kPollMs);
}

void WatchProgram::ReadSettings() {
    IdleSettings settings = ReadIdleSettings(store_);
    const double seconds = IdleSecondsFor(settings.Minutes, std::getenv("TESSAVUE_IDLE_SECONDS"));
    // On the first read reportedOnce_ is still false, so the source is told its timeout even when
    // it equals the default. For example, 10 minutes gives 600 s, which is 600000 ms.
    if (seconds != watch_.Timing().IdleSeconds || !reportedOnce_) {
        watch_.SetIdleSeconds(seconds);
        source_->SetTimeout(static_cast<long long>(seconds * 1000));
    }
    settings_ = settings;
    // An empty problem means the saver is usable.
    saverProblem_ = SaverFileProblem(settings_.Saver).value_or("");
    otherSaverRuns_ = UserProgramRuns("xscreensaver");
}

bool WatchProgram::Inhibited() {
    // Our own service is checked first, because the gnome-session query is a blocking call.
    if (inhibitService_->HasInhibitors())
        return true;
    if (!gnomeSession_)
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.gnome.SessionManager", "/org/gnome/SessionManager",
                                       "org.gnome.SessionManager", "IsInhibited");
    call << kInhibitIdle;
    // This blocks the event loop for up to kAnswerTimeoutMs. An error or timeout reply counts as
    // not inhibited.
    QDBusMessage reply = SessionBus().call(call, QDBus::Block, kAnswerTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().front().toBool();
}

void WatchProgram::Poll() {
    // pollCount_ starts at 0, so the Poll from Start does not reread, and polls 4, 8 and so on do.
    if (++pollCount_ % kSettingsEveryPolls == 0)
        ReadSettings();
    std::optional<bool> idle = source_->PollIdle();
    // A lost session ends the whole program with exit code 0.
    if (!idle) {
        Trace(TraceEvent::Idle, {{"state", "ended"}, {"why", "the session is gone"}});
        QCoreApplication::exit(0);
        return;
    }
    WatchFacts facts;
    facts.Enabled = settings_.Enabled;
    facts.OtherSaverRuns = otherSaverRuns_;
    facts.SaverUsable = saverProblem_.empty();
    facts.Idle = *idle;
    // Inhibitors are asked only when idle with no saver running. That is the only case where Step
    // uses them for a start, and it spares the D-Bus call on most polls.
    facts.Inhibited = !saver_ && *idle && Inhibited();
    facts.SaverRunning = saver_ != nullptr;
    // StartSaver leaves the watch's state unchanged; SaverStarted, called from StartSaver, moves
    // it to Running.
    WatchAction action = watch_.Step(facts, Now());
    if (action == WatchAction::StartSaver)
        StartSaver();
    else if (action == WatchAction::StopSaver)
        StopSaver();
    std::string why;
    if (watch_.State() == WatchState::NoSaver)
        why = saverProblem_;
    else if (watch_.State() == WatchState::Deferred)
        why = "XScreenSaver is running; it starts the screensaver in this session";
    ReportState(why);
}

void WatchProgram::StartSaver() {
    // The file is checked again right before it starts: it may have changed since the last poll.
    if (std::optional<std::string> problem = SaverFileProblem(settings_.Saver)) {
        // When the check fails, nothing starts. The next Poll passes SaverUsable false, so the
        // watch moves to NoSaver until a reread finds the file usable again.
        saverProblem_ = *problem;
        Trace(TraceEvent::Saver,
              {{"step", "refused"}, {"file", settings_.Saver}, {"why", *problem}});
        return;
    }
    // The process is a child of this object, so Qt deletes it along with the program.
    saver_ = new QProcess(this);
    saver_->setProgram(QString::fromStdString(settings_.Saver));
    saver_->setArguments({"/s"});
    saver_->setProcessChannelMode(QProcess::ForwardedChannels);
    stoppedByUs_ = false;
    connect(saver_, &QProcess::finished, this, &WatchProgram::SaverFinished);
    // A program that never starts emits no finished signal. FailedToStart is therefore reported as
    // a crash with code -1, which the watch counts as a failure.
    connect(saver_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            SaverFinished(-1, QProcess::CrashExit);
    });
    saver_->start();
    watch_.SaverStarted(Now());
    // SaverFinished switches this back off.
    inhibitService_->SetActive(true);
    Trace(TraceEvent::Saver, {{"step", "started"}, {"file", settings_.Saver}});
}

void WatchProgram::StopSaver() {
    // While a hang lasts, Step keeps returning StopSaver; only the first call sends terminate.
    if (!saver_ || stoppedByUs_)
        return;
    stoppedByUs_ = true;
    Trace(TraceEvent::Saver,
          {{"step", "stopping"}, {"file", settings_.Saver}, {"why", "it did not end on input"}});
    saver_->terminate();
    // Because saver_ is the timer's context, the kill is dropped if the process object is deleted
    // before the timer fires.
    QTimer::singleShot(kKillAfterMs, saver_, [process = saver_] { process->kill(); });
}

void WatchProgram::SaverFinished(int exitCode, QProcess::ExitStatus status) {
    // This ignores a report that comes after the run was already handled and saver_ cleared.
    if (!saver_)
        return;
    // Any non-zero exit code counts as a crash, not only a signal.
    const bool crashed = status == QProcess::CrashExit || exitCode != 0;
    // The source is polled once more to catch input that came between two polls. A nullopt
    // compares unequal to false, so a lost session counts as no input.
    const bool inputSeen = source_->PollIdle() == false;
    SaverEnd end = watch_.SaverEnded(
        Now(), {.Crashed = crashed, .StoppedByUs = stoppedByUs_, .InputSeen = inputSeen});
    const char* judged = end == SaverEnd::Normal ? "normal"
                         : end == SaverEnd::Hung ? "hung"
                                                 : "failed";
    Trace(TraceEvent::Saver, {{"step", "ended"},
                              {"code", std::to_string(exitCode)},
                              {"crashed", crashed ? "1" : "0"},
                              {"judged", judged},
                              {"failures", std::to_string(watch_.Failures())}});
    saver_->disconnect(this);
    // deleteLater is used because this runs inside the process object's own signal.
    saver_->deleteLater();
    saver_ = nullptr;
    inhibitService_->SetActive(false);
    ReportState("");
}

void WatchProgram::ReportState(const std::string& why) {
    // Only state changes are reported, except for the very first report.
    if (reportedOnce_ && watch_.State() == reported_)
        return;
    reported_ = watch_.State();
    reportedOnce_ = true;
    std::string line(WatchStateWord(reported_));
    if (reported_ == WatchState::BackingOff) {
        // For example, a second failure sets a back-off of 120 s, so the report made at once from
        // SaverFinished reads "backing-off (120 s after 2 failed start(s))".
        line += " (" + std::to_string(static_cast<long long>(watch_.BackOffUntil() - Now())) +
                " s after " + std::to_string(watch_.Failures()) + " failed start(s))";
    }
    if (!why.empty())
        line += ": " + why;
    Trace(TraceEvent::Idle, {{"state", std::string(WatchStateWord(reported_))}, {"why", why}});
    if (!statePath_.empty()) {
        try {
            // A failed write is traced and swallowed so the watch keeps running.
            ReplaceFileBytes(statePath_, line + "\n");
        } catch (...) {
            TraceCaughtError("WatchProgram state file");
        }
    }
}

}  // namespace tess::idle
