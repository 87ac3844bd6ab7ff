// The preview pane: the simulated screen `picMaster` of the chosen display size, one screen
// pixel per pixel, with scroll bars when it is larger than the pane; the current slide shown on
// it by the player's own slide area (SlidePreview), the clip and transition commands and the
// editor's music.
#pragma once

#include <QScrollArea>

#include "maker/core/display_size.h"
#include "maker/core/property_codes.h"
#include "maker/ui/preview/slide_preview.h"

class QAbstractItemView;

class QTimer;

namespace tess::maker {

class CommandSet;
class EditorMusic;
class ProjectContext;
class Prompts;
class SimulatedScreen;

class PreviewPane : public QScrollArea {
    Q_OBJECT

  public:
    PreviewPane(ProjectContext& context, CommandSet& commands, Prompts& prompts,
                QWidget* parent = nullptr);
    ~PreviewPane() override;

    void SetDisplaySize(const DisplaySize& size);
    DisplaySize CurrentDisplaySize() const { return size_; }
    QWidget* Screen() const;
    SimulatedScreen& Simulated() const { return *screen_; }
    SlidePreview& Slides() const { return *preview_; }
    EditorMusic& Music() const { return *music_; }

    // Lays out the simulated screen and its scroll bars after a size change.
    void ResizePicPreview();
    // The slide list: while one of its navigation keys is held the preview waits.
    void WatchNavigationKeys(QAbstractItemView* list);
    // The maker's recorded temporary files, for the copies the preview makes.
    void SetTempFileMaker(TempFileMaker maker);
    // Where the copies of this preview go, for another preview of the same maker.
    const TempFileMaker& TempFiles() const;

  public slots:
    void PlayTransitionPreview(int effect);
    void StopTransitionPreview();
    void PlayClip();
    void PauseClip();
    void StopClip();
    // Before a test run: clips, GIFs and music stop.
    void StopAllMedia();

  signals:
    void statusText(int panel, const QString& text);
    void dimensionsText(const QString& text);
    void lengthText(const QString& text);
    void shownHost(const tess::maker::ShownHost& host);
    void locateRequested();
    // The transition asked for by PlayTransitionPreview has ended (or was stopped).
    void transitionPreviewEnded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Polled while a transition preview runs: the slide area tells no one when it ends.
    QTimer* transitionWatch_;
    void PopUpMenu(int menu, QPoint at);

    ProjectContext& context_;
    CommandSet& commands_;
    SimulatedScreen* screen_;
    SlidePreview* preview_;
    EditorMusic* music_;
    DisplaySize size_;
};

}  // namespace tess::maker
