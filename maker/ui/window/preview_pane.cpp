/*
 * Builds the preview pane: a centred scroll area holding a SimulatedScreen, driven by a
 * SlidePreview for slides and an EditorMusic for songs. The constructor chooses the screen's
 * components from the stored settings, forwards the preview's status signals and connects the
 * slide and music commands. Playing a transition starts a 50 ms poll that emits
 * transitionPreviewEnded once the preview reports that it has stopped. Key events of the lists
 * given to WatchNavigationKeys tell the preview while a navigation key is held.
 */
#include "maker/ui/window/preview_pane.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "common/maker_settings.h"
#include "common/text.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/preview/editor_music.h"
#include "maker/ui/preview/manipulation_layer.h"
#include "maker/ui/preview/simulated_screen.h"

namespace tess::maker {

namespace {

// Up, Down, Page Up, Page Down, Home and End count as navigation keys; the filter ignores every
// other key.
bool NavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

// The Options dialog's components: Flash ("LoadControls0", which the dialog always stores as
// "0"), RealPlayer ("LoadControls1") and Media Player ("LoadControls2") unless they hold "1".
render::ComponentChoice StartUpComponents(SettingsStore& store) {
    // A component loads unless its setting, trimmed of blanks, is exactly "1"; any other value
    // loads it.
    const auto load = [&store](const char* key) {
        return TrimBlanks(store.Read(kMakerSettingsApp, kMainWindowSection, key)) != "1";
    };
    render::ComponentChoice choice;
    choice.loadFlash = load("LoadControls0");
    choice.loadRealPlayer = load("LoadControls1");
    choice.loadMediaPlayer = load("LoadControls2");
    return choice;
}

}  // namespace

PreviewPane::PreviewPane(ProjectContext& context, CommandSet& commands, Prompts& prompts,
                         QWidget* parent)
    : QScrollArea(parent), context_(context), commands_(commands) {
    setObjectName("previewPane");
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    // The components are read only here, when the pane is built.
    screen_ = new SimulatedScreen(StartUpComponents(context.Store()));
    setWidget(screen_);
    preview_ = new SlidePreview(context, prompts, *screen_,
                                {commands.Action("tools.autoconvertlargebitmapstojpeg"),
                                 commands.Action("tools.autopreviewtransitioneffects")},
                                this);
    music_ = new EditorMusic(context, MakeEditorMusicDevice, this);
    transitionWatch_ = new QTimer(this);
    // The first poll that finds no running transition stops the timer, so transitionPreviewEnded
    // is emitted once per start.
    transitionWatch_->setInterval(50);
    connect(transitionWatch_, &QTimer::timeout, this, [this] {
        if (preview_->TransitionRunning())
            return;
        transitionWatch_->stop();
        emit transitionPreviewEnded();
    });
    // This runs after screen_ exists because ResizePicPreview uses it; size_ still holds its
    // initial value here.
    SetDisplaySize(size_);

    connect(preview_, &SlidePreview::statusText, this, &PreviewPane::statusText);
    connect(preview_, &SlidePreview::dimensionsText, this, &PreviewPane::dimensionsText);
    connect(preview_, &SlidePreview::shownHost, this, &PreviewPane::shownHost);
    connect(preview_, &SlidePreview::lengthText, this, &PreviewPane::lengthText);
    connect(preview_, &SlidePreview::locateRequested, this, &PreviewPane::locateRequested);
    connect(&screen_->Layer(), &ManipulationLayer::menuRequested, this,
            [this](PreviewMenu menu, QPoint at) { PopUpMenu(static_cast<int>(menu), at); });

    // A key for which commands.Action returns null is left unconnected.
    auto wire = [&commands, this](const char* key, auto slot) {
        if (QAction* action = commands.Action(key))
            connect(action, &QAction::triggered, this, slot);
    };
    wire("slides.play", &PreviewPane::PlayClip);
    wire("slides.pause", &PreviewPane::PauseClip);
    wire("slides.stop", &PreviewPane::StopClip);
    wire("slides.refresh", [this] { preview_->RequestRefresh(); });
    // The song is the current one of the Songs selection at the moment of the click.
    wire("music.play",
         [this] { music_->PlayMusic(context_.Selection(ProjectList::Songs).current); });
    wire("music.pause", [this] { music_->Pause(); });
    wire("music.stop", [this] { music_->Stop(); });
    for (const char* key : {"tools.previewslide", "tools.testscreensaver", "tools.testslideshow"})
        wire(key, &PreviewPane::StopAllMedia);
}

PreviewPane::~PreviewPane() = default;

QWidget* PreviewPane::Screen() const {
    return screen_;
}

void PreviewPane::SetDisplaySize(const DisplaySize& size) {
    size_ = size;
    ResizePicPreview();
}

void PreviewPane::ResizePicPreview() {
    screen_->SetScreenSize(QSize(size_.width, size_.height));
}

void PreviewPane::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
}

void PreviewPane::SetTempFileMaker(TempFileMaker maker) {
    preview_->SetTempFileMaker(std::move(maker));
}

const TempFileMaker& PreviewPane::TempFiles() const {
    return preview_->TempFiles();
}

void PreviewPane::WatchNavigationKeys(QAbstractItemView* list) {
    list->installEventFilter(this);
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // An auto-repeated key sends releases too: only the real release ends the hold.
        if (NavigationKey(key->key()) && !key->isAutoRepeat())
            preview_->SetNavigationKeyHeld(event->type() == QEvent::KeyPress);
    } else if (event->type() == QEvent::FocusOut) {
        // Losing focus clears the hold, since a release after the focus has left never reaches
        // this filter.
        preview_->SetNavigationKeyHeld(false);
    }
    // The event is never consumed, so the list still handles every key.
    return QScrollArea::eventFilter(watched, event);
}

void PreviewPane::PopUpMenu(int menu, QPoint at) {
    // The menu value from the manipulation layer indexes this table: 0 size, 1 position, 2
    // caption.
    const char* keys[] = {"properties.size", "properties.position", "properties.caption"};
    QMenu* popup = commands_.Menu(keys[menu]);
    if (popup)
        popup->popup(at);
}

void PreviewPane::PlayTransitionPreview(int effect) {
    preview_->PlayTransition(effect);
    transitionWatch_->start();
}

// The watch keeps running here; its next poll finds no transition and emits
// transitionPreviewEnded.
void PreviewPane::StopTransitionPreview() {
    preview_->StopTransition();
}

void PreviewPane::PlayClip() {
    preview_->PlayClip();
}

void PreviewPane::PauseClip() {
    preview_->PauseClip();
}

void PreviewPane::StopClip() {
    preview_->StopClip();
}

void PreviewPane::StopAllMedia() {
    preview_->StopClip();
    music_->Stop();
}

}  // namespace tess::maker
