// `Preview` and the preview timer of the main window: every 100 ms the slide list's current row
// is loaded onto the simulated screen when it changed or a refresh is wanted (never while a
// navigation key is held). Loading goes through the player's SlideArea in the player's order,
// choosing the host the editor's way (a missing or failing component host gives way to the
// next), making the JPEG and bitmap copies kept in `TempName`, and showing the failure texts.
// Drags on the screen are written back to the row as one edit each.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "maker/core/preview_rules.h"
#include "maker/core/property_codes.h"

class QAction;
class QTimer;
class QWidget;

namespace tess::maker {

class ProjectContext;
class Prompts;
class SimulatedScreen;

// Makes a new recorded temporary file with the extension and returns its path.
using TempFileMaker = std::function<std::string(const std::string& extension)>;

struct PreviewOptions {
    QAction* autoConvert = nullptr;  // "Auto-Convert Large Bitmaps to JPEG"
    QAction* autoPreview = nullptr;  // "Auto-Preview Transition Effects"
};

class SlidePreview : public QObject {
    Q_OBJECT

  public:
    SlidePreview(ProjectContext& context, Prompts& prompts, SimulatedScreen& screen,
                 PreviewOptions options, QWidget* owner);

    // Stops and hides every host, then loads the current row (with `clear`: only clears).
    void Preview(bool clear = false);
    // One tick of the 100 ms timer (tests call it directly).
    void Tick();
    void RequestRefresh() { refreshWanted_ = true; }
    void SetNavigationKeyHeld(bool held) { keyHeld_ = held; }
    void SetTempFileMaker(TempFileMaker maker) { makeTemp_ = std::move(maker); }
    const TempFileMaker& TempFiles() const { return makeTemp_; }

    int LastPreviewed() const { return lastPreviewed_; }
    // The kind of the host now showing the slide (`CurrentControl`), kindNone when none.
    int CurrentHostKind() const;

    // Plays `effect` (the effect list's index) on the current slide from a black screen.
    void PlayTransition(int effect);
    void StopTransition();
    bool TransitionRunning();

    // The slide toolbar's Play, Pause and Stop for the current clip or GIF. Stop starts the clip
    // again from its beginning and holds it there.
    void PlayClip();
    void PauseClip();
    void StopClip();
    bool ClipPaused() const { return clipPaused_; }

  signals:
    void statusText(int panel, const QString& text);
    void dimensionsText(const QString& text);
    void lengthText(const QString& text);
    // The host now showing the slide, for "finish entire clip".
    void shownHost(const tess::maker::ShownHost& host);
    // The user wants to point the slide at its file ("File not found.", Yes).
    void locateRequested();

  private:
    void Load(int row);
    bool LoadCopy(int row, const std::string& extension, const char* format,
                  const std::string& original);
    void ShowLoaded(bool transition);
    // Stop on a Flash slide: its movie loaded again where it stands; false when it is not one.
    bool ReloadFlashInPlace();
    void ShowFailure(const std::string& text);
    void WriteRow(const std::function<void(std::vector<std::string>&)>& change,
                  const std::string& name);
    void OnHostMoved(QRect place, bool resized);
    void OnCaptionMoved(QPoint place);

    ProjectContext& context_;
    Prompts& prompts_;
    SimulatedScreen& screen_;
    PreviewOptions options_;
    QWidget* owner_;
    QTimer* timer_;
    TempFileMaker makeTemp_;
    int lastPreviewed_ = -1;
    bool refreshWanted_ = false;
    bool keyHeld_ = false;
    bool conversionWorks_ = true;
    bool loading_ = false;
    bool clipPaused_ = false;
    std::optional<std::string> effect_;  // the transition preview's effect
};

}  // namespace tess::maker
