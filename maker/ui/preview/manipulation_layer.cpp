/*
 * Draws the editing overlay on the simulated screen and turns mouse input into drags. SetHost and
 * SetCaption supply the host widget's and the caption's rectangles. A press picks the drag kind:
 * resize from a handle, move by the grip or the host body, or caption. Each move recomputes the
 * rectangle from its press-time value plus the pointer offset and applies it to the widget at
 * once. The release emits one signal with the final place, unless the pointer ends where it was
 * pressed. Handle and grip sizes come from twip constants divided by the twips-per-pixel scale.
 */
#include "maker/ui/preview/manipulation_layer.h"

#include <QMouseEvent>
#include <QPainter>

namespace tess::maker {

namespace {

// The grip is 30 twips in the original; that is 2 pixels, too small to take hold of.
constexpr int kMinGripPixels = 9;

PixelBox BoxOf(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect RectOf(const PixelBox& box) {
    return {box.x, box.y, box.width, box.height};
}

// Each diagonal cursor serves the two opposite corners that lie on its diagonal.
Qt::CursorShape ResizeCursor(Handle handle) {
    switch (handle) {
        case Handle::TopLeft:
        case Handle::BottomRight:
            return Qt::SizeFDiagCursor;
        case Handle::TopRight:
        case Handle::BottomLeft:
            return Qt::SizeBDiagCursor;
        case Handle::Top:
        case Handle::Bottom:
            return Qt::SizeVerCursor;
        case Handle::Left:
        case Handle::Right:
            return Qt::SizeHorCursor;
    }
    // Reached only for a value outside the enum.
    return Qt::ArrowCursor;
}

}  // namespace

ManipulationLayer::ManipulationLayer(QWidget* screen) : QWidget(screen) {
    setObjectName("manipulationLayer");
    // Needed so that moves with no button held still update the cursor and the pointer text.
    setMouseTracking(true);
    if (screen)
        setGeometry(screen->rect());
}

void ManipulationLayer::SetHost(QWidget* host, bool clipHost, bool tiled, double twipsPerPixel) {
    host_ = host;
    clipHost_ = clipHost;
    tiled_ = tiled;
    // A scale of zero or less falls back to 15, which keeps the divisions in HandleSide and
    // GripRect defined.
    twipsPerPixel_ = twipsPerPixel > 0 ? twipsPerPixel : 15;
    hostRect_ = host ? host->geometry() : QRect();
    // Any drag under way is dropped; its release then emits nothing, because drag_ is None.
    drag_ = Drag::None;
    update();
}

void ManipulationLayer::SetCaption(QRect place, QWidget* frontCaption) {
    captionRect_ = place;
    frontCaption_ = frontCaption;
}

void ManipulationLayer::Clear() {
    // Keeps the current scale, so later sizes stay right until a new host is set.
    SetHost(nullptr, false, false, twipsPerPixel_);
    SetCaption({}, nullptr);
    unsetCursor();
}

int ManipulationLayer::HandleSide() const {
    // Rounded to the nearest pixel with a floor of 5, so a scale that yields 4.6 still gives 5.
    return std::max(5, static_cast<int>(kHandleTwips / twipsPerPixel_ + 0.5));
}

QRect ManipulationLayer::HandleRect(Handle handle) const {
    if (!host_ || tiled_ || hostRect_.isEmpty())
        return {};
    // Handle values index the boxes that HandleBoxes returns; tiled or empty hosts get none.
    return RectOf(HandleBoxes(BoxOf(hostRect_), HandleSide())[static_cast<int>(handle)]);
}

QRect ManipulationLayer::GripRect() const {
    if (!host_ || !clipHost_)
        return {};
    // Truncated rather than rounded, and never below the 9-pixel minimum.
    const int side = std::max(kMinGripPixels, static_cast<int>(kGripTwips / twipsPerPixel_));
    return {hostRect_.topLeft(), QSize(side, side)};
}

std::optional<Handle> ManipulationLayer::HandleAt(QPoint point) const {
    // Where small hosts make handle boxes overlap, the earliest handle in enum order wins.
    for (int i = 0; i < kHandleCount; ++i) {
        const Handle handle = static_cast<Handle>(i);
        if (HandleRect(handle).contains(point))
            return handle;
    }
    return std::nullopt;
}

void ManipulationLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (drag_ == Drag::Caption) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        // Shrunk by one pixel so the one-pixel pen stays inside the rectangle on the right and
        // bottom.
        painter.drawRect(captionRect_.adjusted(0, 0, -1, -1));
    }
    if (!host_ || hostRect_.isEmpty())
        return;
    if (!tiled_) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::black);
        for (int i = 0; i < kHandleCount; ++i)
            painter.drawRect(HandleRect(static_cast<Handle>(i)).adjusted(0, 0, -1, -1));
    }
    if (clipHost_) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::black);
        painter.drawRect(GripRect().adjusted(0, 0, -1, -1));
    }
}

void ManipulationLayer::UpdateCursor(QPoint point) {
    // Same priority as mousePressEvent: handles first, then grip or caption, then the body. The
    // body is offered only for hosts that are neither clips nor tiled, since clip hosts move by
    // the grip.
    if (const std::optional<Handle> handle = HandleAt(point)) {
        setCursor(ResizeCursor(*handle));
    } else if (GripRect().contains(point) || captionRect_.contains(point) ||
               (host_ && !clipHost_ && !tiled_ && hostRect_.contains(point))) {
        setCursor(Qt::SizeAllCursor);
    } else {
        unsetCursor();
    }
}

void ManipulationLayer::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<Handle> handle = HandleAt(at);
    const bool onCaption = captionRect_.contains(at);
    const bool onHost = host_ && hostRect_.contains(at);
    // Handles take precedence over the caption. Tiled pictures get the Size menu and other hosts
    // the Position menu.
    if (event->button() == Qt::RightButton) {
        if (onCaption && !handle)
            emit menuRequested(PreviewMenu::Caption, event->globalPosition().toPoint());
        else if (handle || onHost)
            emit menuRequested(tiled_ ? PreviewMenu::Size : PreviewMenu::Position,
                               event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    pressAt_ = at;
    if (handle) {
        drag_ = Drag::Resize;
        handle_ = *handle;
        startRect_ = hostRect_;
    } else if (GripRect().contains(at) || (onHost && !clipHost_ && !tiled_ && !onCaption)) {
        drag_ = Drag::Move;
        startRect_ = hostRect_;
    } else if (onCaption) {
        drag_ = Drag::Caption;
        startRect_ = captionRect_;
    }
}

void ManipulationLayer::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit pointerText(QString("%1, %2").arg(at.x()).arg(at.y()));
    if (drag_ == Drag::None) {
        UpdateCursor(at);
        return;
    }
    // The whole offset since the press is applied to startRect_, so rounding in MoveBox or
    // ResizeBox does not build up from move to move.
    const QPoint delta = at - pressAt_;
    const QRect before = drag_ == Drag::Caption ? captionRect_ : hostRect_;
    switch (drag_) {
        case Drag::Move:
            hostRect_ = RectOf(MoveBox(BoxOf(startRect_), delta.x(), delta.y()));
            break;
        case Drag::Resize:
            hostRect_ = RectOf(ResizeBox(BoxOf(startRect_), handle_, delta.x(), delta.y()));
            break;
        case Drag::Caption:
            captionRect_ = startRect_.translated(delta);
            // Without a front caption widget, only the dashed outline follows the pointer.
            if (frontCaption_)
                frontCaption_->move(captionRect_.topLeft());
            break;
        case Drag::None:
            break;
    }
    // Keeps the host widget's geometry in step with hostRect_ during the drag.
    if (drag_ != Drag::Caption && host_)
        host_->setGeometry(hostRect_);
    // Only what changed is painted again: the handles' old and new places.
    const int margin = HandleSide() + 2;
    const QRect after = drag_ == Drag::Caption ? captionRect_ : hostRect_;
    // Growing both rectangles by the handle side plus 2 covers the handles drawn around the edges.
    update(before.adjusted(-margin, -margin, margin, margin));
    update(after.adjusted(-margin, -margin, margin, margin));
}

void ManipulationLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_ == Drag::None)
        return;
    const Drag drag = drag_;
    // Cleared before the signals, so receivers already see Dragging() as false.
    drag_ = Drag::None;
    update();
    // A click with no net movement writes no edit.
    if (event->position().toPoint() == pressAt_)
        return;
    switch (drag) {
        case Drag::Move:
            emit hostMoved(hostRect_);
            break;
        case Drag::Resize:
            emit hostResized(hostRect_);
            break;
        case Drag::Caption:
            emit captionMoved(captionRect_.topLeft());
            break;
        case Drag::None:
            break;
    }
}

void ManipulationLayer::leaveEvent(QEvent*) {
    // Clears the pointer position text when the mouse leaves.
    emit pointerText({});
}

}  // namespace tess::maker
