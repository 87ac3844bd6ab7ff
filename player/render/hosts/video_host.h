// The clip hosts' engine: one `tessdecode` child process per clip plays the file with
// GStreamer and sends BGRx frames over a pipe; this widget paints the newest frame over its
// whole rectangle with QPainter, so that transitions and screenshots see it. A decoder that
// crashes, hangs or talks nonsense ends only its own process: the load fails (or, once the clip
// plays, its end is reported) and the show goes on.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QWidget>

#include "player/render/hosts/decode_protocol.h"
#include "player/render/hosts/media_host.h"

namespace tess::render {

// The clip decoder's program: the running player itself after UseOwnProgramAsDecoder, else
// tessdecode next to the running program, or in the build's bin folder for tests.
QString DecoderProgram();
// Overrides the place (tests whose program lives elsewhere).
void SetDecoderProgram(const QString& path);
// The players carry the decoder (started with kDecoderSwitch), so a built show copied
// anywhere still plays its clips.
void UseOwnProgramAsDecoder();

class VideoHost : public QWidget, public MediaHost {
  public:
    VideoHost(QWidget* slideArea, int kind, const char* name);
    ~VideoHost() override;

    int Kind() const override { return kind_; }
    QWidget* Widget() override { return this; }
    bool Load(const HostRequest& request) override;
    QSize NaturalPixels() const override { return natural_; }
    double LengthSeconds() const override { return lengthSeconds_; }
    void Stop() override;
    QString LastError() const override { return error_; }
    bool LoadMayRetry() const override { return true; }
    // The decoder process is held (SIGSTOP) and let go on (SIGCONT): sound and picture stop
    // together.
    void SetPaused(bool paused) override;
    bool Paused() const { return paused_; }
    // Sound alone has no frame to wait for.
    bool FirstFrameShown() const override {
        return natural_.isEmpty() || framesReceived_ > 0 || ended_;
    }

    int FramesReceived() const { return framesReceived_; }
    bool Ended() const { return ended_; }
    const QImage& CurrentFrame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Reads what the decoder sent; false once the stream is broken.
    bool ReadMessages();
    void OnReadable();
    void OnDecoderExit();
    void Finish();

    const int kind_;
    QProcess* decoder_ = nullptr;
    DecodeStreamReader reader_;
    QSize natural_;
    QImage frame_;
    int framesReceived_ = 0;
    bool sized_ = false;
    double lengthSeconds_ = 0;
    bool ended_ = false;
    bool paused_ = false;
    QString error_;
    // Counts loads and stops, so that a load waiting in slices sees it was given up.
    unsigned loads_ = 0;
};

}  // namespace tess::render
