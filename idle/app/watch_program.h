// The running tessidle: polls the session's idle source, the desktop's inhibitors and its
// settings, and starts, watches and if need be stops the selected screensaver as the IdleWatch
// decides.
#pragma once

#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include "common/settings_store.h"
#include "idle/idle_settings.h"
#include "idle/idle_source.h"
#include "idle/idle_watch.h"

namespace tess::idle {

class InhibitService;

class WatchProgram : public QObject {
    Q_OBJECT

  public:
    WatchProgram(std::unique_ptr<IdleSource> source, SettingsStore& store, std::string statePath,
                 QObject* parent = nullptr);
    ~WatchProgram() override;

    void Start();

  private:
    void Poll();
    void ReadSettings();
    bool Inhibited();
    void StartSaver();
    void StopSaver();
    void SaverFinished(int exitCode, QProcess::ExitStatus status);
    void ReportState(const std::string& why);
    double Now() const { return clock_.elapsed() / 1000.0; }

    std::unique_ptr<IdleSource> source_;
    SettingsStore& store_;
    std::string statePath_;
    IdleWatch watch_;
    QElapsedTimer clock_;
    QTimer pollTimer_;
    int pollCount_ = 0;

    IdleSettings settings_;
    std::string saverProblem_;
    bool otherSaverRuns_ = false;
    InhibitService* inhibitService_ = nullptr;
    bool gnomeSession_ = false;

    QProcess* saver_ = nullptr;
    bool stoppedByUs_ = false;
    WatchState reported_ = WatchState::Running;
    bool reportedOnce_ = false;
};

}  // namespace tess::idle
