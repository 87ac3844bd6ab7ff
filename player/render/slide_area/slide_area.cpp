/*
 * Paints the slide area and runs the per-slide steps the owner calls in turn. SetupProperties
 * builds plainBackground_ and then background_, which is the same picture with any caption behind
 * drawn in and is what paintEvent copies; a front caption is a separate masked child widget
 * instead. LoadHost picks a host through hosts_, and PlaceHost sizes it in twips through LayoutFor
 * and hostStates_. KeepOldSlide grabs the area into oldSlide_ and leaves it on the window's still
 * cover. PlayTransition pairs that picture with a grab of the new slide, and the overlay paints
 * the player's frames on each timer tick until the end frame, when FinishTransition shows the
 * area.
 */
#include "player/render/slide_area/slide_area.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "common/record_text.h"
#include "common/records.h"
#include "common/trace_log.h"
#include "player/render/geometry/placement.h"
#include "player/render/geometry/transition_effects.h"
#include "player/render/hosts/picture_host.h"
#include "player/render/hosts/picture_reader.h"
#include "player/render/paint/background_image.h"
#include "player/render/paint/caption_image.h"
#include "player/render/paint/transition_player.h"
#include "player/render/slide_area/caption_box.h"
#include "player/render/slide_area/still_cover.h"
#include "player/render/slide_area/transition_overlay.h"

namespace tess::render {

namespace {

constexpr const char* kNotAvailableText =
    "Preview is not available: The file format is unrecognized.";
// Frames are asked for this often; the clock decides what each shows.
constexpr int kTransitionTickMs = 8;

constexpr double kTwipsPerInch = 1440.0;

// The moments a slide leaves and comes on screen, for timing slide changes from the trace.
void TraceArea(const char* step, int kind) {
    Trace(TraceEvent::Area, {{"step", step}, {"kind", std::to_string(kind)}});
}

}  // namespace

// 1440 twips per inch over the logical DPI: at 96 DPI a pixel is 15 twips, at 120 DPI it is 12. A
// DPI of zero or less falls back to 15, the 96 DPI value.
double SlideArea::TwipsPerPixel() const {
    const int dpi = logicalDpiX();
    return dpi > 0 ? kTwipsPerInch / dpi : 15.0;
}

// Multiplies by TwipsPerPixel and rounds, so at 15 twips a pixel (10, 20, 100×50) becomes (150,
// 300, 1500×750); place and size go through separate rounding helpers.
Rect SlideArea::ToTwips(const QRect& rect) const {
    const double p = TwipsPerPixel();
    return {RoundCoordinate(rect.x() * p), RoundCoordinate(rect.y() * p),
            RoundExtent(rect.width() * p), RoundExtent(rect.height() * p)};
}

QRect SlideArea::ToPixels(const Rect& rect) const {
    const double p = TwipsPerPixel();
    return {RoundCoordinate(rect.left / p), RoundCoordinate(rect.top / p),
            RoundExtent(rect.width / p), RoundExtent(rect.height / p)};
}

Size SlideArea::TwipsOf(QSize size) const {
    const double p = TwipsPerPixel();
    return {RoundExtent(size.width() * p), RoundExtent(size.height() * p)};
}

// The random source and the clock are filled in when the options leave them empty, so every later
// use can call them. The still cover and the overlay are children of the window, not of the area,
// so they stay on screen while the area itself is hidden.
SlideArea::SlideArea(QWidget* window, SlideAreaOptions options)
    : QWidget(window), options_(std::move(options)) {
    setObjectName("picPreview");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    if (!options_.random)
        options_.random = ClockSeededRandom();
    if (!options_.clock)
        options_.clock = SteadyClock();
    hosts_ = std::make_unique<HostSet>(this, options_.components, ProbeComponents());
    // The lambda reads ClipFinished at each call, so the owner can set it after construction;
    // while it is unset the call is dropped.
    hosts_->ClipFinished = [this] {
        if (ClipFinished)
            ClipFinished();
    };
    lblPreview_ = new QLabel(this);
    lblPreview_->setObjectName("lblPreview");
    lblPreview_->setAlignment(Qt::AlignCenter);
    lblPreview_->setWordWrap(true);
    lblPreview_->setMouseTracking(true);
    QPalette white = lblPreview_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblPreview_->setPalette(white);
    lblPreview_->hide();
    frontCaption_ = new CaptionBox(this);
    stillCover_ = new StillCover(window);
    overlay_ = new TransitionOverlay(window);
    transitionTimer_ = new QTimer(this);
    transitionTimer_->setInterval(kTransitionTickMs);
    connect(transitionTimer_, &QTimer::timeout, this, &SlideArea::OnTransitionTick);
    if (window)
        setGeometry(window->rect());
    hide();
}

SlideArea::~SlideArea() = default;

QWidget* SlideArea::FrontCaption() const {
    return frontCaption_;
}

// Without a caption the rect is empty; a caption behind gives the rect drawn into background_, and
// one in front gives the child widget's current place.
QRect SlideArea::CaptionRect() const {
    if (caption_.form == CaptionForm::None)
        return {};
    return caption_.form == CaptionForm::Behind ? behindCaption_ : frontCaption_->geometry();
}

// Only the preview window with a known screen scales: the result pairs the area's size with the
// real screen's.
std::optional<PreviewScale> SlideArea::Preview() const {
    if (!options_.previewMode || options_.screen.isEmpty())
        return std::nullopt;
    return PreviewScale{{width(), height()}, {options_.screen.width(), options_.screen.height()}};
}

// A running transition is finished first, so the grab shows the new slide whole. While the area is
// hidden, the picture from the last grab is kept, so hiding twice leaves the same old slide on the
// cover.
void SlideArea::KeepOldSlide() {
    if (TransitionRunning())
        FinishTransition();
    // The old slide stays on the window while the next one is prepared.
    if (isVisible())
        oldSlide_ = grab().toImage();
    stillCover_->Show(oldSlide_, geometry());
    hide();
}

void SlideArea::HideAllHosts(bool stopAll) {
    if (TransitionRunning())
        FinishTransition();
    // Traced before the area is hidden and the hosts are stopped.
    TraceArea("hide", CurrentHostKind());
    KeepOldSlide();
    lblPreview_->hide();
    frontCaption_->hide();
    hosts_->StopAll();
    // With the picture dropped and the cover cleared, nothing of the old slide remains, and the
    // next transition starts from black.
    if (stopAll) {
        oldSlide_ = QImage();
        stillCover_->Show(QImage(), {});
    }
}

void SlideArea::HideSlideArea() {
    KeepOldSlide();
}

void SlideArea::SetupProperties(const SlideRow& slide, const std::string& backPictureFile) {
    slide_ = slide;
    const BackgroundFields fields{slide[kSlideBackPicture], slide[kSlideBackPictureSize],
                                  slide[kSlideBackColor],   slide[kSlideBackColor2],
                                  slide[kSlideShape],       slide[kSlideResolution]};
    // The plan is kept in plan_ for PaintBackgroundImage. backPicture_ is replaced only for a
    // Picture plan; otherwise the last one read stays.
    plan_ = SetupBackground(fields, memory_);
    // Read by content as the picture host reads, at most as large as the screen needs.
    if (plan_.action == BackgroundAction::Picture)
        backPicture_ = ReadPicture(QString::fromStdString(backPictureFile), false,
                                   options_.screen.isEmpty() ? size() : options_.screen)
                           .image;
    // This must come before ApplyCaption, which copies plainBackground_ into background_ and draws
    // a caption behind onto that copy.
    PaintBackgroundImage();
    ApplyCaption();
    update();
}

void SlideArea::PaintBackgroundImage() {
    // The canvas is at least 1×1, so an area not yet laid out still has a picture. It is remade
    // and filled with the area colour only when the size changed; otherwise the last painted
    // background lies under the new plan.
    const QSize size = this->size().expandedTo({1, 1});
    const bool resized = plainBackground_.size() != size;
    if (resized) {
        plainBackground_ = QImage(size, QImage::Format_RGB32);
        plainBackground_.fill(QColor::fromRgb(memory_.areaColour));
    }
    // painted_ tracks the last plan that was not Keep. A Keep plan on a resized canvas paints that
    // plan again, because the fresh canvas holds only the area colour.
    BackgroundPlan plan = plan_;
    if (plan.action != BackgroundAction::Keep)
        painted_ = plan;
    // A new size needs the background again even where the memory says it is shown.
    else if (resized)
        plan = painted_;
    const std::optional<PreviewScale> preview = Preview();
    const GradientOutcome outcome = PaintBackground(plainBackground_, plan, backPicture_, memory_,
                                                    preview ? &*preview : nullptr);
    // A plain colour is the area's own colour: clearing paints it.
    if (outcome.plainColour)
        plainBackground_.fill(QColor::fromRgb(memory_.areaColour));
}

void SlideArea::ApplyCaption() {
    const SlideRow& s = slide_;
    const CaptionFields fields{
        s[kSlideMessage],     s[kSlideMarquee],          s[kSlideFont],
        s[kSlideFontSize],    s[kSlideFontColor],        s[kSlideFontColor2],
        s[kSlideFontEffects], s[kSlideCaptionPositionX], s[kSlideCaptionPositionY]};
    caption_ = CaptionStyleOf(fields, options_.previewMode);
    // Each slide starts from the background alone, with no caption rect and the front box hidden,
    // so a slide without a caption shows nothing of the last one.
    background_ = plainBackground_;
    behindCaption_ = {};
    frontCaption_->hide();
    if (caption_.form == CaptionForm::None)
        return;
    const QImage picture = RenderCaption(caption_, CaptionFont(caption_, font()));
    const Placement place =
        Position({0, 0, picture.width(), picture.height()}, {width(), height()}, caption_.xCode,
                 caption_.yCode, CustomUnit{1, 1}, options_.random);
    const QPoint at(place.place.x, place.place.y);
    // A caption behind is drawn into background_ only; plainBackground_ stays without it so that
    // ScrollCaption can redraw the caption elsewhere.
    if (caption_.form == CaptionForm::Behind) {
        behindCaption_ = QRect(at, picture.size());
        captionPicture_ = picture;
        QPainter painter(&background_);
        painter.drawImage(at, picture);
        return;
    }
    QRegion shape;
    // The shaped form masks the box to the region CaptionMask finds for the text colour's key
    // colour; the opaque form passes an empty shape, which clears the mask.
    if (caption_.form == CaptionForm::FrontShaped)
        shape = CaptionMask(picture, ShapedCaptionKeyColour(caption_.textColour));
    frontCaption_->SetPicture(picture, shape);
    frontCaption_->move(at);
    frontCaption_->show();
    frontCaption_->raise();
}

HostLoad SlideArea::LoadHost(const SlideRow& slide, const std::string& mediaFile, bool muted,
                             bool playOnce, int kinds) {
    lblPreview_->hide();
    // An empty media name fails at once with the label shown and no host tried.
    if (mediaFile.empty()) {
        ShowNotAvailable({});
        return HostLoad::Failed;
    }
    HostRequest request;
    request.path = QString::fromStdString(mediaFile);
    request.muted = muted;
    request.playOnce = playOnce;
    request.screen = options_.screen.isEmpty() ? size() : options_.screen;
    request.whileWaiting = loadWait_;
    request.background = memory_.areaColour;
    // A converted copy of the slide's media is a picture whatever the original was.
    const HostChoice choice = slide[kSlideTempName].empty()
                                  ? hosts_->Load(kinds ? kinds : MediaKindOf(mediaFile), request)
                                  : hosts_->LoadPicture(request);
    if (!choice.host) {
        Trace(TraceEvent::Failed, {{"kind", "host"}, {"error", choice.error.toStdString()}});
        // A clip host that could not load the file this time leaves the slide without a host
        // for this showing; the next showing tries again.
        const MediaHost* failed =
            choice.tried.empty() ? nullptr : hosts_->HostOf(choice.tried.back());
        // Only the last host tried decides: when it may retry, the label stays hidden and the
        // caller gets NotShown.
        if (failed && failed->LoadMayRetry())
            return HostLoad::NotShown;
        ShowNotAvailable(choice.error);
        return HostLoad::Failed;
    }
    if (auto* picture = dynamic_cast<PictureHost*>(choice.host))
        picture->SetPreviewScale(Preview());
    PlaceHost(*choice.host, slide);
    // isVisibleTo is true while the area itself is still hidden, so a front caption set up for
    // this slide is raised above the newly shown host widget.
    if (frontCaption_->isVisibleTo(this))
        frontCaption_->raise();
    return choice.host->ShowsStill() ? HostLoad::StillPicture : HostLoad::Shown;
}

HostState SlideArea::StateBeforePlacing(MediaHost& host) {
    // Taken by copy; PlaceHost writes the result back into this same map entry.
    HostState state = hostStates_[host.Kind()];
    // The widget keeps its place between slides (the editor's grip moves it too); a host that
    // shows a slide in another widget (Flash loads ahead in a second one) goes on from the place
    // of the last.
    const auto placed = placedWidgets_.find(host.Kind());
    if (placed == placedWidgets_.end() || placed->second == host.Widget())
        state.rect = ToTwips(host.Widget()->geometry());
    return state;
}

std::optional<HostLayout> SlideArea::LayoutFor(int kind, const SlideRow& slide,
                                               const HostState& state, QSize naturalPixels,
                                               const UniformRandom& random) const {
    const SlideLayoutFields fields{slide[kSlideWidth], slide[kSlideHeight], slide[kSlideX],
                                   slide[kSlideY], slide[kSlideSizeSetting]};
    const std::optional<HostSizingCall> call = PositionControl(fields, {}, kind, kind);
    if (!call)
        return std::nullopt;
    // The area, the window (the area itself when it has no parent) and the screen are all given in
    // twips; without a known screen the area's size stands in.
    const QWidget* window = parentWidget() ? parentWidget() : this;
    const SizingContext context{TwipsOf(size()), TwipsOf(window->size()),
                                TwipsOf(options_.screen.isEmpty() ? size() : options_.screen),
                                options_.previewMode};
    const Size natural =
        NaturalSize(kind, {naturalPixels.width(), naturalPixels.height()}, TwipsPerPixel());
    return SizeHost(call->kind, call->arguments, state, natural, context, random);
}

void SlideArea::PlaceHost(MediaHost& host, const SlideRow& slide) {
    const int kind = host.Kind();
    HostState& state = hostStates_[kind];
    // StateBeforePlacing must run before placedWidgets_ is updated, because it compares the widget
    // with the one placed last.
    state = StateBeforePlacing(host);
    placedWidgets_[kind] = host.Widget();
    QRect placed = host.Widget()->geometry();
    // Without a layout, the widget, its drawing and the stored state stay as StateBeforePlacing
    // left them. A Nothing step keeps the geometry but still sets the drawing and the state.
    if (const std::optional<HostLayout> layout =
            LayoutFor(kind, slide, state, host.NaturalPixels(), options_.random)) {
        if (layout->step != SizingStep::Nothing) {
            placed = ToPixels(layout->rect);
            host.Widget()->setGeometry(placed);
        }
        host.SetDrawing(layout->drawing);
        state = {layout->rect, layout->tag};
    }
    host.Widget()->show();
    Trace(TraceEvent::Host, {{"kind", std::to_string(kind)},
                             {"width", std::to_string(placed.width())},
                             {"height", std::to_string(placed.height())},
                             {"x", std::to_string(placed.x())},
                             {"y", std::to_string(placed.y())}});
}

void SlideArea::PrepareHost(const SlideRow& slide, const std::function<QByteArray()>& readMedia,
                            bool muted, bool playOnce) {
    // A converted copy of the slide's media is a picture, which shows at once anyway.
    if (!slide[kSlideTempName].empty())
        return;
    MediaHost* host = hosts_->FirstHostFor(MediaKindOf(slide[kSlideName]));
    if (!host || !host->Prepares())
        return;
    // readMedia runs only once a host that prepares has been found; empty bytes prepare nothing.
    const QByteArray media = readMedia();
    if (media.isEmpty())
        return;
    HostRequest request;
    request.muted = muted;
    request.playOnce = playOnce;
    request.screen = options_.screen.isEmpty() ? size() : options_.screen;
    request.background = memory_.areaColour;
    // Only the size counts here: a random place is drawn when the slide is placed.
    const int kind = host->Kind();
    const HostState state = StateBeforePlacing(*host);
    // sizeFor holds copies of the slide and the state, not references to this call's locals. Its
    // random source always gives 0, so sizing draws nothing from options_.random. Without a
    // layout, or with a Nothing step, the size is the state's.
    auto sizeFor = [this, kind, slide, state](QSize natural) {
        const auto noRandom = [] { return 0.0; };
        const std::optional<HostLayout> layout = LayoutFor(kind, slide, state, natural, noRandom);
        return layout && layout->step != SizingStep::Nothing ? ToPixels(layout->rect).size()
                                                             : ToPixels(state.rect).size();
    };
    host->Prepare(request, media, sizeFor);
}

void SlideArea::ShowNotAvailable(const QString& reason) {
    QFont labelFont = lblPreview_->font();
    labelFont.setBold(true);
    // Smaller text for a narrow area or the preview: 8 points at 600 pixels wide, 14 at 800.
    labelFont.setPointSize(width() < 640 || options_.previewMode ? 8 : 14);
    lblPreview_->setFont(labelFont);
    QString text = options_.companyLine + "\n" + kNotAvailableText;
    // A converter that is not installed is said as such: the file itself may be fine.
    if (reason.endsWith("is not installed"))
        text += "\n" + reason;
    lblPreview_->setText(text);
    lblPreview_->setGeometry(rect());
    lblPreview_->show();
    lblPreview_->raise();
}

QImage SlideArea::NewSlidePicture() {
    // A clip's first frame comes from its decoder: wait a little for it, then picture the
    // slide with the background where a clip still has nothing to show. A movie loaded ahead
    // cannot be pictured on the hidden area, but comes with a picture of its first frame.
    MediaHost* host = hosts_->Current();
    const QImage firstFrame = host ? host->FirstFramePicture() : QImage();
    // The wait happens only when the host has neither shown a frame nor supplied a picture of one.
    // Events other than user input run until the first frame shows or kFirstFrameWaitMs passes.
    if (host && !host->FirstFrameShown() && firstFrame.isNull()) {
        const QDeadlineTimer deadline(kFirstFrameWaitMs);
        while (!host->FirstFrameShown() && !deadline.hasExpired())
            QCoreApplication::processEvents(
                QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents,
                static_cast<int>(deadline.remainingTime()));
    }
    // A host still without a frame is hidden for the grab so the background shows in its place. It
    // is then shown again, with its supplied first-frame picture drawn over its rect when it has
    // one.
    QWidget* blank = host && !host->FirstFrameShown() ? host->Widget() : nullptr;
    if (blank)
        blank->hide();
    QImage picture = grab().toImage();
    if (blank) {
        blank->show();
        if (!firstFrame.isNull())
            QPainter(&picture).drawImage(blank->geometry(), firstFrame);
    }
    return picture;
}

void SlideArea::PlayTransition(bool skip, QWidget* keepAbove) {
    const TransitionGate::Start start = gate_.Begin(skip);
    if (start == TransitionGate::Start::Ignored) {
        // The running effect goes on; a skip ends it at its next frame.
        if (gate_.SkipRequested() && transition_)
            transition_->Skip();
        return;
    }
    // The effect comes from the slide's ExtraValue0, resolved with the area's random source.
    const TransitionEffect effect = ResolveEffect(slide_[kSlideExtraValue0], options_.random);
    // With nothing to animate, the gate closes at once, the area shows and the cover is cleared; a
    // zero-sized area takes this path too.
    if (start == TransitionGate::Start::ShowAtOnce || effect == TransitionEffect::None ||
        width() <= 0 || height() <= 0) {
        gate_.End();
        show();
        stillCover_->Show(QImage(), {});
        TraceArea("shown", CurrentHostKind());
        if (keepAbove)
            keepAbove->raise();
        return;
    }
    // The new slide as it will stand, without the front caption, which the frames draw.
    const bool front = frontCaption_->isVisibleTo(this);
    // The box is hidden for the grab so the new picture lacks it; the player gets its place and
    // picture and paints it into each frame.
    frontCaption_->hide();
    QImage newSlide = NewSlidePicture();
    QImage oldSlide = oldSlide_.isNull() ? QImage() : oldSlide_;
    // The old picture must match the area. Any other size, or none, is drawn at the top-left of a
    // black canvas of the area's size, so an 800×600 picture in a 1024×768 area leaves a black
    // strip to the right and below.
    if (oldSlide.size() != size()) {
        QImage black(size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        if (!oldSlide.isNull())
            QPainter(&black).drawImage(0, 0, oldSlide);
        oldSlide = std::move(black);
    }
    std::optional<QRect> captionPlace;
    if (front)
        captionPlace = frontCaption_->geometry();
    transition_ = std::make_unique<TransitionPlayer>(effect, std::move(oldSlide),
                                                     std::move(newSlide), TwipsPerPixel(),
                                                     captionPlace, options_.random, options_.clock);
    if (front)
        transition_->SetFrontCaptionPicture(frontCaption_->Picture(), frontCaption_->Shape());
    if (front)
        frontCaption_->show();
    keepAbove_ = keepAbove;
    // The overlay on the window paints the frames over the area's rect. The area is not shown
    // here; FinishTransition shows it.
    overlay_->SetPlayer(transition_.get());
    overlay_->setGeometry(geometry());
    overlay_->show();
    overlay_->raise();
    stillCover_->Show(QImage(), {});
    if (keepAbove_)
        keepAbove_->raise();
    // The first tick runs at once, so the first frame is painted without waiting out the 8 ms
    // interval.
    transitionTimer_->start();
    OnTransitionTick();
}

bool SlideArea::TransitionRunning() const {
    return gate_.Running();
}

void SlideArea::OnTransitionTick() {
    if (!transition_)
        return;
    overlay_->repaint();
    if (overlay_->EndPainted())
        FinishTransition();
}

void SlideArea::FinishTransition() {
    // The timer and the gate are stopped even without a player, so an open gate closes here.
    transitionTimer_->stop();
    gate_.End();
    if (!transition_)
        return;
    // The trace records the effect that ran, the frames painted and the time, cut to whole
    // milliseconds.
    const TransitionTrace trace = transition_->Trace();
    Trace(TraceEvent::Transition,
          {{"name", trace.name},
           {"frames", std::to_string(trace.framesDrawn)},
           {"ms", std::to_string(static_cast<long long>(trace.milliseconds))}});
    // The end step always leaves the slide whole.
    show();
    TraceArea("shown", CurrentHostKind());
    // The overlay lets go of the player before the player is destroyed, so it is not left pointing
    // at it.
    overlay_->hide();
    overlay_->SetPlayer(nullptr);
    transition_.reset();
    if (keepAbove_)
        keepAbove_->raise();
    keepAbove_ = nullptr;
}

void SlideArea::ScrollCaption() {
    // There is no scrolling without a caption, at rate 0, or while a transition runs.
    if (caption_.form == CaptionForm::None || caption_.scroll.rate == 0 || TransitionRunning())
        return;
    const bool front = caption_.form != CaptionForm::Behind;
    const QRect element = front ? frontCaption_->geometry() : behindCaption_;
    // The place is kept in twips: rounding each step to pixels would drift the speed.
    Rect twips = ToTwips(element);
    // captionTwips_ is used only while it still rounds to the element's pixel place. After
    // ApplyCaption places a new caption it does not, and the walk restarts from the element's own
    // twips.
    if (ToPixels({captionTwips_.x, captionTwips_.y, twips.width, twips.height}).topLeft() ==
        element.topLeft()) {
        twips.left = captionTwips_.x;
        twips.top = captionTwips_.y;
    }
    const ScrollStepInput input{twips, TwipsOf(size()), slide_[kSlideNumber], slide_[kSlideName]};
    const ScrollStep step =
        render::ScrollCaption(caption_.scroll, input, scrollMemory_, options_.random);
    // The rate is stored even when the caption does not move; a rate of 0 stops later calls at the
    // early return.
    caption_.scroll.rate = step.rate;
    if (!step.moved)
        return;
    captionTwips_ = step.place;
    const double p = TwipsPerPixel();
    const QPoint at(RoundCoordinate(step.place.x / p), RoundCoordinate(step.place.y / p));
    if (front) {
        frontCaption_->move(at);
        return;
    }
    // A caption behind moves by being drawn again, at its new place, onto a fresh copy of
    // plainBackground_, and then the area repaints.
    behindCaption_.moveTopLeft(at);
    background_ = plainBackground_;
    QPainter(&background_).drawImage(at, captionPicture_);
    update();
}

// With WA_OpaquePaintEvent set, Qt does not clear the area first, so each paint covers every
// pixel: the background picture, or the area colour before one exists.
void SlideArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), QColor::fromRgb(memory_.areaColour));
    else
        painter.drawImage(0, 0, background_);
}

void SlideArea::resizeEvent(QResizeEvent*) {
    lblPreview_->setGeometry(rect());
    // A running transition's pictures have the old size, so it is ended at its end step.
    if (TransitionRunning())
        FinishTransition();
    if (auto* picture = dynamic_cast<PictureHost*>(hosts_->Current()))
        picture->SetPreviewScale(Preview());
    if (stillCover_->isVisible())
        stillCover_->setGeometry(geometry());
}

}  // namespace tess::render
