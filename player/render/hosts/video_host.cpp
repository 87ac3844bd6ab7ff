/*
 * Runs each clip in a separate decoder process and turns that process's output stream into this
 * widget's state. Load starts the process, then polls its output until a Size message arrives or
 * an error, an exit or the deadline ends the wait. Only after that are the readyRead and finished
 * signals connected, so later frames, the length, an End or an error arrive through OnReadable and
 * OnDecoderExit. Both paths go through ReadMessages, which feeds the bytes to the
 * DecodeStreamReader and stores each message. Stop kills the process, resets all per-clip state
 * except error_, and bumps loads_ so that a Load waiting in slices sees it was abandoned.
 */
#include "player/render/hosts/video_host.h"

#include <signal.h>

#include <algorithm>
#include <cstring>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "common/trace_log.h"
#include "player/render/hosts/decoder_main.h"

namespace tess::render {

namespace {

struct DecoderCommand {
    QString program;
    QStringList leadingArguments;
};

// This function-local static holds one override shared by every VideoHost; it is empty until
// SetDecoderProgram or UseOwnProgramAsDecoder sets it.
DecoderCommand& DecoderOverride() {
    static DecoderCommand command;
    return command;
}

void EndProcess(QProcess* process) {
    if (!process)
        return;
    // Signals are cut first, so killing the process does not reach OnDecoderExit or OnReadable.
    process->disconnect();
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        // Waits at most one second for the killed process to go.
        process->waitForFinished(1000);
    }
    // The process is deleted from the event loop rather than at once, so a call made while one of
    // its own signals is being handled does not delete it under that handler.
    process->deleteLater();
}

}  // namespace

QString DecoderProgram() {
    if (!DecoderOverride().program.isEmpty())
        return DecoderOverride().program;
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {folder + "/tessdecode", folder + "/../bin/tessdecode"}) {
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).absoluteFilePath();
    }
    // When neither candidate is executable, the first path is still returned, so the start failure
    // in Load names where the decoder was looked for.
    return folder + "/tessdecode";
}

void SetDecoderProgram(const QString& path) {
    // A plain program path: any leading switch set by UseOwnProgramAsDecoder is dropped.
    DecoderOverride() = {path, {}};
}

void UseOwnProgramAsDecoder() {
    // Resolved now: the running program's file, whatever name the show was started by.
    const QString self = QFile::symLinkTarget("/proc/self/exe");
    // When the link cannot be read, any earlier override stays.
    if (!self.isEmpty())
        DecoderOverride() = {self, {QString::fromLatin1(kDecoderSwitch)}};
}

VideoHost::VideoHost(QWidget* slideArea, int kind, const char* name)
    : QWidget(slideArea), kind_(kind) {
    setObjectName(name);
    // The opaque attribute holds because paintEvent covers every pixel, either in black or with
    // the frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    hide();
}

VideoHost::~VideoHost() {
    EndProcess(decoder_);
}

bool VideoHost::Load(const HostRequest& request) {
    Stop();
    // Stop does not clear error_, so a failed load's message survives its own Stop for LastError;
    // it is cleared here instead.
    error_.clear();
    QStringList arguments = DecoderOverride().leadingArguments;
    if (request.muted)
        arguments << "--mute";
    if (!request.playOnce)
        arguments << "--loop";
    // "--" ends the switches, so a path beginning with '-' is still taken as the file.
    arguments << "--" << request.path;
    decoder_ = new QProcess(this);
    decoder_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    decoder_->start(DecoderProgram(), arguments, QIODevice::ReadOnly);
    // This is the load's own number; any Stop or later Load moves loads_ past it.
    const unsigned load = ++loads_;
    // Each wait lasts one slice at most when the caller wants its events run between them.
    const auto slice = [&request](qint64 remaining) {
        const qint64 most = request.whileWaiting ? kLoadWaitSliceMs : remaining;
        return static_cast<int>(std::clamp<qint64>(remaining, 1, most));
    };
    // False when the host was stopped (or loaded again) from inside the caller's events.
    const auto stillOurs = [this, &request, load] {
        if (request.whileWaiting)
            request.whileWaiting();
        return loads_ == load;
    };
    QDeadlineTimer deadline(static_cast<qint64>(kHostLoadSeconds * 1000));
    while (!decoder_->waitForStarted(slice(deadline.remainingTime()))) {
        // A process that failed to start is NotRunning at once; otherwise the wait is retried in
        // slices until the deadline.
        if (decoder_->state() == QProcess::NotRunning || deadline.hasExpired()) {
            error_ = "the video decoder " + DecoderProgram() + " could not be started";
            Stop();
            return false;
        }
        // A Stop run from inside the caller's events has already reset decoder_, so this returns
        // without touching it.
        if (!stillOurs())
            return false;
    }
    // The decoder opens the clip and sends its size; a decoder that does not answer in time
    // counts as failed.
    deadline = QDeadlineTimer(static_cast<qint64>(kHostLoadSeconds * 1000));
    // With a fresh deadline, reading goes on until a Size or an error message arrives; a broken
    // stream ends the loop with error_ already set by ReadMessages.
    while (!sized_ && error_.isEmpty()) {
        if (!ReadMessages())
            break;
        if (sized_ || !error_.isEmpty())
            break;
        // After the process has exited, output still buffered is read first; the loop ends only
        // when nothing more is left.
        if (decoder_->state() == QProcess::NotRunning) {
            if (!decoder_->waitForReadyRead(0))
                break;
            continue;
        }
        if (deadline.hasExpired())
            break;
        decoder_->waitForReadyRead(slice(deadline.remainingTime()));
        if (!stillOurs())
            return false;
    }
    if (!sized_) {
        if (error_.isEmpty())
            error_ = decoder_->state() == QProcess::NotRunning ? "the video decoder stopped"
                                                               : "the video decoder did not answer";
        Stop();
        return false;
    }
    // The signals are connected only after a successful load, so during Load the loop alone reads
    // the output and a failed load never reaches Finish.
    connect(decoder_, &QProcess::readyReadStandardOutput, this, &VideoHost::OnReadable);
    connect(decoder_, &QProcess::finished, this, &VideoHost::OnDecoderExit);
    return true;
}

bool VideoHost::ReadMessages() {
    const QByteArray bytes = decoder_->readAllStandardOutput();
    reader_.Append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    while (std::optional<DecodeMessage> message = reader_.Next()) {
        switch (message->type) {
            case DecodeMessageType::Size:
                natural_ = QSize(message->width, message->height);
                sized_ = true;
                break;
            case DecodeMessageType::Frame: {
                // Rows are copied one by one into the image's scan lines from pixels packed at 4
                // bytes a pixel: a frame 640 pixels wide takes 2560 bytes a row.
                QImage image(message->width, message->height, QImage::Format_RGB32);
                const std::size_t row = 4 * static_cast<std::size_t>(message->width);
                for (int y = 0; y < message->height; ++y)
                    std::memcpy(image.scanLine(y), message->pixels.data() + y * row, row);
                // Only the newest frame is kept; framesReceived_ counts them all.
                frame_ = std::move(image);
                ++framesReceived_;
                break;
            }
            case DecodeMessageType::Length:
                lengthSeconds_ = static_cast<double>(message->milliseconds) / 1000.0;
                break;
            case DecodeMessageType::End:
                ended_ = true;
                break;
            case DecodeMessageType::Error:
                error_ = QString::fromStdString(message->text);
                break;
        }
    }
    // The first error stays: a broken stream after an Error message keeps that message.
    if (reader_.Broken() && error_.isEmpty())
        error_ = "the video decoder sent a broken stream";
    return !reader_.Broken();
}

void VideoHost::OnReadable() {
    // These snapshots, taken before the read, tell this batch's changes apart from earlier ones.
    const int before = framesReceived_;
    const bool ended = ended_;
    const bool healthy = ReadMessages() && error_.isEmpty();
    // Repaints only when a new frame came in.
    if (framesReceived_ != before)
        update();
    // An error or a broken stream before the clip ended ends it, and the failure is traced; an End
    // arriving in this batch ends it quietly. Each path needs ended_ to be false first, so
    // ClipFinished fires at most once per load.
    if (!healthy && !ended) {
        Trace(TraceEvent::Failed,
              {{"kind", "host"}, {"host", std::to_string(kind_)}, {"error", error_.toStdString()}});
        Finish();
    } else if (ended_ && !ended) {
        Finish();
    }
}

void VideoHost::OnDecoderExit() {
    // Output sent just before the exit is still read, so a last End or Error counts.
    if (decoder_)
        ReadMessages();
    // A decoder that dies while the clip plays ends the clip: the slide moves on in time.
    if (!ended_ && decoder_ && decoder_->exitStatus() == QProcess::CrashExit)
        Trace(TraceEvent::Failed, {{"kind", "host"},
                                   {"host", std::to_string(kind_)},
                                   {"error", "the video decoder crashed"}});
    // Any exit before an End, normal or crash, still ends the clip.
    if (!ended_)
        Finish();
}

void VideoHost::Finish() {
    ended_ = true;
    if (ClipFinished)
        ClipFinished();
}

void VideoHost::SetPaused(bool paused) {
    // Only a running process is signalled, and only on a change, so paused_ follows what was last
    // sent.
    if (!decoder_ || decoder_->state() != QProcess::Running || paused == paused_)
        return;
    paused_ = paused;
    ::kill(static_cast<pid_t>(decoder_->processId()), paused ? SIGSTOP : SIGCONT);
}

void VideoHost::Stop() {
    hide();
    ++loads_;
    // Killed whether held or not.
    EndProcess(decoder_);
    paused_ = false;
    decoder_ = nullptr;
    // A fresh reader drops any half-read message of the old stream.
    reader_ = DecodeStreamReader();
    natural_ = {};
    frame_ = QImage();
    framesReceived_ = 0;
    lengthSeconds_ = 0;
    sized_ = false;
    ended_ = false;
}

void VideoHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame is stretched over the whole widget, whatever its natural size.
    painter.drawImage(rect(), frame_);
}

}  // namespace tess::render
