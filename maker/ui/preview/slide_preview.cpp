#include "maker/ui/preview/slide_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <set>

#include "common/clean_path.h"
#include "common/error_report.h"
#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"
#include "common/trace_log.h"
#include "maker/core/preview_drag.h"
#include "maker/core/test_run_tables.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/preview/manipulation_layer.h"
#include "maker/ui/preview/simulated_screen.h"
#include "platform/yield_to_events.h"
#include "player/render/flash/flash_host_module.h"
#include "player/render/geometry/transition_effects.h"
#include "player/render/hosts/gif_host.h"

namespace tess::maker {

namespace {

constexpr int kTimerMs = 100;
constexpr int kJpegQuality = 90;
// The shortest a stopped Flash movie plays before it is held on its first frame.
constexpr int kFlashFirstFrameMinMs = 60;

int KindOf(PreviewHost host) {
    switch (host) {
        case PreviewHost::MediaPlayer:
            return kindMediaPlayer;
        case PreviewHost::Flash:
            return kindFlash;
        case PreviewHost::RealPlayer:
            return kindRealPlayer;
        case PreviewHost::Picture:
            return kindPicture;
        case PreviewHost::Imaging:
            return kindImaging;
        case PreviewHost::None:
            break;
    }
    return kindNone;
}

// Whether the start-up setting asked for the component (it is then missing from the machine).
bool Wanted(const render::ComponentChoice& components, int kind) {
    switch (kind) {
        case kindMediaPlayer:
            return components.loadMediaPlayer;
        case kindRealPlayer:
            return components.loadRealPlayer;
        case kindFlash:
            return components.loadFlash || components.flashVariant;
        default:
            return true;
    }
}

bool Loaded(HostLoad load) {
    return load == HostLoad::Shown || load == HostLoad::StillPicture;
}

// Where a slide's media file is: the preview shows media from their own paths.
std::string MediaPath(const SlideRow& slide) {
    return CleanPath(slide[kSlideFolder] + "/" + slide[kSlideName]);
}

// The Flash host's own readings, when `host` is one that has them.
const render::FlashHostFacts* FlashFacts(const render::MediaHost* host) {
    return dynamic_cast<const render::FlashHostFacts*>(host);
}

bool Checked(const QAction* action) {
    return action && action->isChecked();
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

SlidePreview::SlidePreview(ProjectContext& context, Prompts& prompts, SimulatedScreen& screen,
                           PreviewOptions options, QWidget* owner)
    : QObject(owner),
      context_(context),
      prompts_(prompts),
      screen_(screen),
      options_(options),
      owner_(owner) {
    timer_ = new QTimer(this);
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, &SlidePreview::Tick);
    timer_->start();
    connect(&context_, &ProjectContext::edited, this, &SlidePreview::RequestRefresh);
    connect(&context_, &ProjectContext::replaced, this, &SlidePreview::RequestRefresh);
    connect(&screen_, &SimulatedScreen::screenResized, this, &SlidePreview::RequestRefresh);
    ManipulationLayer& layer = screen_.Layer();
    connect(&layer, &ManipulationLayer::hostMoved, this,
            [this](QRect place) { OnHostMoved(place, false); });
    connect(&layer, &ManipulationLayer::hostResized, this,
            [this](QRect place) { OnHostMoved(place, true); });
    connect(&layer, &ManipulationLayer::captionMoved, this, &SlidePreview::OnCaptionMoved);
    connect(&layer, &ManipulationLayer::pointerText, this,
            [this](const QString& text) { emit statusText(5, text); });
    // A clip's decoder answers in its own time: the window keeps running meanwhile.
    screen_.Area().SetLoadWait([] {
        static const bool kGoesOn = false;
        YieldToEvents(kGoesOn);
    });
}

int SlidePreview::CurrentHostKind() const {
    return screen_.Area().CurrentHostKind();
}

void SlidePreview::Tick() {
    // A drag shows its place live; the slide is loaded again after the release.
    if (loading_ || screen_.Layer().Dragging())
        return;
    const int row = context_.Selection(ProjectList::Slides).current;
    if (PreviewWanted(row, lastPreviewed_, refreshWanted_, keyHeld_))
        Preview();
    render::SlideArea& area = screen_.Area();
    area.ScrollCaption();
    // A scrolling caption is taken hold of where it is now.
    QWidget* front = area.FrontCaption();
    screen_.Layer().SetCaption(area.CaptionRect(),
                               front && front->isVisibleTo(&area) ? front : nullptr);
}

void SlidePreview::Preview(bool clear) {
    // Asked again while a clip's decoder is being waited for: loaded once that is over.
    if (loading_) {
        refreshWanted_ = true;
        return;
    }
    refreshWanted_ = false;
    const int row = context_.Selection(ProjectList::Slides).current;
    lastPreviewed_ = row;
    render::SlideArea& area = screen_.Area();
    // The old slide stays for the next one's transition; the transition preview starts black.
    area.HideAllHosts(effect_.has_value());
    clipPaused_ = false;
    screen_.HideFailure();
    screen_.Layer().Clear();
    emit lengthText({});
    emit dimensionsText({});
    const int count = static_cast<int>(context_.Document().project.slides.size());
    if (clear || row < 0 || row >= count) {
        emit statusText(1, "Ready");
        return;
    }
    emit statusText(1, QString("Loading slide %1 of %2").arg(row + 1).arg(count));
    loading_ = true;
    try {
        Load(row);
    } catch (const TessError& error) {
        prompts_.Tell(owner_, "Tessavue", Text(ErrorReportText(error, "frmMain - tmr")),
                      PromptIcon::Warning);
    } catch (const std::exception& error) {
        prompts_.Tell(
            owner_, "Tessavue",
            Text(ErrorReportText(TessError(errInvalidCall, error.what()), "frmMain - tmr")),
            PromptIcon::Warning);
    }
    loading_ = false;
    emit statusText(1, "Ready");
}

void SlidePreview::Load(int row) {
    const std::optional<PayloadTables> tables =
        CollectTestRunTables(context_.Document(), TestRunKind::CurrentSlide, row, {});
    if (!tables || tables->SlideTable.empty())
        return;
    SlideRow slide = tables->SlideTable.front();
    if (effect_)
        slide[kSlideExtraValue0] = *effect_;
    render::SlideArea& area = screen_.Area();
    area.SetupProperties(
        slide, tables->BackTable.empty() ? std::string() : tables->BackTable.front()[kBackPath]);
    if (IsBlankSlide(slide)) {
        ShowLoaded(true);
        return;
    }
    const std::string path = MediaPath(slide);
    if (!QFileInfo(Text(path)).isFile()) {
        ShowFailure(FileFailureText(FileFailure::NotFound));
        Question question;
        question.text = Text(std::string(kLocateQuestion));
        question.withCancel = false;
        if (prompts_.Ask(owner_, question).answer == Answer::Yes)
            emit locateRequested();
        return;
    }
    const int mask = MediaKindOf(slide[kSlideName]);
    // A copy made earlier is shown in place of the file while it exists.
    const std::string copy(TrimBlanks(slide[kSlideTempName]));
    const bool bitmapCopy = WantsImagingCopy(mask);
    const bool jpegCopy = Checked(options_.autoConvert) && !bitmapCopy;
    if (!copy.empty() && (bitmapCopy || jpegCopy) && QFileInfo(Text(copy)).isFile()) {
        if (Loaded(area.LoadHost(slide, copy, false, false))) {
            ShowLoaded(true);
            return;
        }
    }
    slide[kSlideTempName].clear();
    if (conversionWorks_ &&
        WantsJpegCopy(ExtensionOf(slide[kSlideName]), QFileInfo(Text(path)).size(),
                      Checked(options_.autoConvert))) {
        // A conversion that fails is not tried again until the maker restarts.
        if (LoadCopy(row, "jpg", "JPG", path))
            return;
        conversionWorks_ = false;
    }

    std::set<PreviewHost> failed;
    std::vector<FailedComponent> collected;
    for (;;) {
        const PreviewHost host = ChoosePreviewHost(mask, failed);
        if (host == PreviewHost::None)
            break;
        if (host == PreviewHost::Picture) {
            // A GIF with frames plays in the GIF host; without frames it is a still.
            const int kinds = kindPicture | (mask & kindGIF);
            if (Loaded(area.LoadHost(slide, path, false, false, kinds))) {
                ShowLoaded(true);
                return;
            }
            ShowFailure(FileFailureText(FileFailure::Invalid));
            return;
        }
        PreviewComponent component{};
        ComponentOf(host, component);
        if (host == PreviewHost::Imaging) {
            if (LoadCopy(row, "png", "PNG", path))
                return;
            failed.insert(host);
            collected.push_back({component, ComponentFailure::NotSupported});
            continue;
        }
        const int kind = KindOf(host);
        if (!area.Hosts().Created(kind)) {
            failed.insert(host);
            collected.push_back({component, Wanted(screen_.Components(), kind)
                                                ? ComponentFailure::NotSupported
                                                : ComponentFailure::NotLoaded});
            continue;
        }
        // Flash plays its movie once and holds the last frame: looping is off in the editor.
        const bool playOnce = kind == kindFlash;
        if (Loaded(area.LoadHost(slide, path, false, playOnce, kind))) {
            ShowLoaded(true);
            return;
        }
        failed.insert(host);
        // A Flash host is made with its first movie: only then is a missing runtime known.
        const render::FlashHostFacts* flash = FlashFacts(area.Hosts().HostOf(kind));
        if (flash && !flash->Working())
            collected.push_back({component, ComponentFailure::NotSupported});
    }
    ShowFailure(HostFailureText(collected));
}

bool SlidePreview::LoadCopy(int row, const std::string& extension, const char* format,
                            const std::string& original) {
    if (!makeTemp_)
        return false;
    QImageReader reader(Text(original));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    std::string copy;
    try {
        copy = makeTemp_(extension);
    } catch (...) {
        TraceCaughtError("SlidePreview::LoadCopy");
        return false;
    }
    if (copy.empty() || !image.save(Text(copy), format, kJpegQuality))
        return false;
    // Kept in the row: the build takes the copy, and the next preview shows it.
    lastPreviewed_ = row;
    WriteRow([&copy](std::vector<std::string>& fields) { fields[kSlideTempName] = copy; },
             "Convert Slide");
    return true;
}

void SlidePreview::ShowLoaded(bool transition) {
    render::SlideArea& area = screen_.Area();
    area.NotAvailableLabel()->hide();
    const bool animate = transition && (effect_ || Checked(options_.autoPreview));
    area.PlayTransition(!animate);
    render::MediaHost* host = area.Hosts().Current();
    if (!host) {
        emit dimensionsText(Text(std::string(kDimensionsNotAvailable)));
        return;
    }
    const QSize natural = host->NaturalPixels();
    if (!natural.isEmpty())
        emit dimensionsText(Text(DimensionsText(natural.width(), natural.height())));
    const int kind = host->Kind();
    const double length = host->LengthSeconds();
    if (const render::FlashHostFacts* flash = FlashFacts(host))
        emit lengthText(QString::number(flash->TotalFrames()) + " frames");
    else if (length > 0)
        emit lengthText(Text(FormatDuration(length)));
    // "Finish entire clip" needs a clip player that knows its length, or a GIF with frames.
    const auto* gif = dynamic_cast<const render::GifHost*>(host);
    emit shownHost(ShownHost{kind, gif ? static_cast<double>(gif->NumberofFrames()) : length});
    const auto& slides = context_.Document().project.slides;
    const bool tiled =
        lastPreviewed_ >= 0 && lastPreviewed_ < static_cast<int>(slides.size()) &&
        TrimBlanks(slides[lastPreviewed_][kSlideSizeSetting]) == std::to_string(sizeTile) &&
        (kind == kindPicture);
    // Media Player and Flash take no mouse input: they are moved by the grip.
    const bool clip = kind == kindMediaPlayer || kind == kindFlash;
    ManipulationLayer& layer = screen_.Layer();
    layer.SetHost(host->Widget(), clip, tiled, area.TwipsPerPixel());
    QWidget* front = area.FrontCaption();
    layer.SetCaption(area.CaptionRect(), front && front->isVisibleTo(&area) ? front : nullptr);
    layer.raise();
}

void SlidePreview::ShowFailure(const std::string& text) {
    // The texts stand alone on the black screen: no background, caption or old slide.
    render::SlideArea& area = screen_.Area();
    area.HideAllHosts(true);
    area.NotAvailableLabel()->hide();
    screen_.ShowFailure(Text(text));
    emit dimensionsText(Text(std::string(kDimensionsNotAvailable)));
}

void SlidePreview::PlayTransition(int effect) {
    const auto known = std::clamp(effect, 0, render::kTransitionEffectCount - 1);
    effect_ = std::string(render::TransitionName(static_cast<render::TransitionEffect>(known)));
    Preview();
    effect_.reset();
}

bool SlidePreview::TransitionRunning() {
    return screen_.Area().TransitionRunning();
}

void SlidePreview::StopTransition() {
    if (screen_.Area().TransitionRunning())
        screen_.Area().FinishTransition();
}

void SlidePreview::PlayClip() {
    if (loading_)
        return;
    render::MediaHost* host = screen_.Area().Hosts().Current();
    if (!host)
        return;
    if (clipPaused_) {
        host->SetPaused(false);
        clipPaused_ = false;
        return;
    }
    // A playing movie goes on where it is.
    if (FlashFacts(host) && !host->ClipAtEnd())
        return;
    // Playing already, or ended: from the beginning.
    Preview();
}

bool SlidePreview::ReloadFlashInPlace() {
    // The slide area stays shown: loaded on a hidden page, the runtime would run the movie's
    // first frames at once when the page shows, and Stop would not show the beginning.
    render::SlideArea& area = screen_.Area();
    if (!FlashFacts(area.Hosts().Current()))
        return false;
    const std::optional<PayloadTables> tables =
        CollectTestRunTables(context_.Document(), TestRunKind::CurrentSlide, lastPreviewed_, {});
    if (!tables || tables->SlideTable.empty())
        return false;
    const SlideRow& slide = tables->SlideTable.front();
    const std::string path = MediaPath(slide);
    clipPaused_ = false;
    loading_ = true;
    const bool loaded = Loaded(area.LoadHost(slide, path, false, true, kindFlash));
    loading_ = false;
    if (loaded)
        ShowLoaded(false);
    return loaded;
}

void SlidePreview::PauseClip() {
    if (loading_)
        return;
    if (render::MediaHost* host = screen_.Area().Hosts().Current()) {
        host->SetPaused(true);
        clipPaused_ = true;
    }
}

void SlidePreview::StopClip() {
    if (loading_ || !screen_.Area().Hosts().Current())
        return;
    if (!ReloadFlashInPlace())
        Preview();
    render::MediaHost* host = screen_.Area().Hosts().Current();
    if (!host)
        return;
    // Held once its first frame is there, so that the stopped clip shows its beginning. The
    // Flash runtime does not tell when it drew a frame: its movie is held half a frame after it
    // started (a little later for fast movies, so that the runtime has drawn at all).
    QDeadlineTimer deadline(render::kFirstFrameWaitMs);
    if (const render::FlashHostFacts* flash = FlashFacts(host); flash && flash->TotalFrames() > 0)
        deadline.setRemainingTime(
            std::clamp(static_cast<int>(500.0 * host->LengthSeconds() / flash->TotalFrames()),
                       kFlashFirstFrameMinMs, render::kFirstFrameWaitMs));
    while ((!host->FirstFrameShown() || FlashFacts(host)) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    host->SetPaused(true);
    clipPaused_ = true;
}

void SlidePreview::WriteRow(const std::function<void(std::vector<std::string>&)>& change,
                            const std::string& name) {
    const auto& slides = context_.Document().project.slides;
    const int row = lastPreviewed_;
    if (row < 0 || row >= static_cast<int>(slides.size()))
        return;
    Record changed = slides[row];
    if (changed.size() < static_cast<std::size_t>(kSlideFieldCount))
        changed.resize(kSlideFieldCount);
    change(changed);
    if (changed == slides[row])
        return;
    context_.Apply(ChangeRowStep(slides, ProjectList::Slides, static_cast<std::size_t>(row),
                                 std::move(changed), name));
}

void SlidePreview::OnHostMoved(QRect place, bool resized) {
    const double twips = screen_.Area().TwipsPerPixel();
    WriteRow(
        [&](std::vector<std::string>& fields) {
            fields[kSlideX] = std::to_string(PixelsToTwips(place.x(), twips));
            fields[kSlideY] = std::to_string(PixelsToTwips(place.y(), twips));
            if (resized) {
                fields[kSlideSizeSetting] = std::to_string(sizeCustom);
                fields[kSlideWidth] = std::to_string(PixelsToTwips(place.width(), twips));
                fields[kSlideHeight] = std::to_string(PixelsToTwips(place.height(), twips));
            }
        },
        resized ? "Resize Slide" : "Move Slide");
}

void SlidePreview::OnCaptionMoved(QPoint place) {
    // The caption's custom place is kept in pixels, as its property boxes show it.
    WriteRow(
        [&](std::vector<std::string>& fields) {
            fields[kSlideCaptionPositionX] = std::to_string(place.x());
            fields[kSlideCaptionPositionY] = std::to_string(place.y());
        },
        "Move Caption");
}

}  // namespace tess::maker
