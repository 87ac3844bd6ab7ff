/*
 * Builds the command bar from twip sizes turned into pixels: six square tool buttons in a row,
 * then a label box holding three text lines, with the bar first sized to show all of them. Button
 * presses become the bar's own signals, and play and pause also set their checked pair. The bar
 * filters events of itself, the label box and each label, so a left-button drag on any of them
 * moves the bar through DraggedBarPlace and emits Moved. Expand and Shrink change only the height.
 */
#include "player/window/command_bar_widget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "platform/screen_metrics.h"
#include "player/engine/command_bar.h"
#include "player/window/command_button_icons.h"

namespace tess {

namespace {

// The bar is exactly as wide as the six buttons: 6 x 345 = 2070 twips.
constexpr int kBarWidthTwips = 2070;
constexpr int kButtonTwips = 345;
// Each label is 210 twips high, so the lines cover 15..225, 240..450 and 465..675 inside the label
// box, with 15 twips between them.
constexpr int kLabelTopTwips[3] = {15, 240, 465};
constexpr int kLabelHeightTwips = 210;
constexpr int kLabelGapTwips = 45;

struct ButtonSpec {
    CommandIcon Icon;
    const char* ToolTip;
};

// Indexed like buttons_, so entry i matches the accessor for button i (Play 0 through Close 5);
// the tool tip also serves as the accessible name.
constexpr ButtonSpec kButtons[6] = {
    {CommandIcon::Play, "Play Slideshow"},     {CommandIcon::Pause, "Pause Slideshow"},
    {CommandIcon::Previous, "Previous Slide"}, {CommandIcon::Next, "Next Slide"},
    {CommandIcon::About, "About..."},          {CommandIcon::Close, "Close Slideshow"},
};

}  // namespace

CommandBarWidget::CommandBarWidget(QWidget* parent) : QFrame(parent) {
    setObjectName("picCMD");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(236, 236, 236));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // The bar itself takes focus so that the window can hand focus to it, while its buttons never
    // take it.
    setFocusPolicy(Qt::StrongFocus);

    const int button = TwipsToPixels(kButtonTwips);
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(this);
        b->setIcon(DrawCommandIcon(kButtons[i].Icon, button));
        // Four pixels smaller than the button, leaving two pixels of margin on each side.
        b->setIconSize(QSize(button - 4, button - 4));
        b->setToolTip(kButtons[i].ToolTip);
        b->setAccessibleName(kButtons[i].ToolTip);
        b->setAutoRaise(true);
        // Keys belong to the show: a focused button would take Space and the arrows.
        b->setFocusPolicy(Qt::NoFocus);
        // Button i spans x from i * button to (i + 1) * button along the bar's top.
        b->setGeometry(i * button, 0, button, button);
        buttons_[i] = b;
    }
    setObjectName("picCMD");
    PlayButton()->setObjectName("optCMD0");
    PauseButton()->setObjectName("optCMD1");
    PreviousButton()->setObjectName("cmdBack");
    NextButton()->setObjectName("cmdNext");
    AboutButton()->setObjectName("cmdInfo");
    CloseButton()->setObjectName("cmdStop");
    // Play starts checked; SetPlaying changes both checks together.
    PlayButton()->setCheckable(true);
    PauseButton()->setCheckable(true);
    PlayButton()->setChecked(true);

    // Pressed fires on mouse-down, so the engine reacts before the button is let go.
    connect(PlayButton(), &QToolButton::pressed, this, [this] {
        SetPlaying(true);
        emit PlayPressed();
    });
    connect(PauseButton(), &QToolButton::pressed, this, [this] {
        SetPlaying(false);
        emit PausePressed();
    });
    connect(PreviousButton(), &QToolButton::pressed, this, &CommandBarWidget::PreviousPressed);
    connect(NextButton(), &QToolButton::pressed, this, &CommandBarWidget::NextPressed);
    // Releases are reported only for previous and next, so the receiver knows when a held
    // navigation button is let go.
    connect(PreviousButton(), &QToolButton::released, this, &CommandBarWidget::NavigationReleased);
    connect(NextButton(), &QToolButton::released, this, &CommandBarWidget::NavigationReleased);
    connect(AboutButton(), &QToolButton::pressed, this, &CommandBarWidget::AboutPressed);
    connect(CloseButton(), &QToolButton::pressed, this, &CommandBarWidget::ClosePressed);

    const int width = TwipsToPixels(kBarWidthTwips);
    labelBox_ = new QFrame(this);
    labelBox_->setObjectName("picLblCMD");
    // The label box starts right under the buttons, spans the full bar width and reaches down to
    // 1140 twips from the bar's top.
    labelBox_->setGeometry(0, button, width, TwipsToPixels(1140) - button);
    labelBox_->installEventFilter(this);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labelBox_);
        label->setObjectName(QString("lblCMD%1").arg(i));
        // Each label is inset 45 twips from both sides, hence the width less 90.
        label->setGeometry(TwipsToPixels(45), TwipsToPixels(kLabelTopTwips[i]),
                           width - TwipsToPixels(90), TwipsToPixels(kLabelHeightTwips));
        label->installEventFilter(this);
        labels_[i] = label;
    }
    // With the filters on the bar, the box and each label, a drag can start on any part of the bar
    // except the buttons.
    installEventFilter(this);
    resize(width, FullHeight());
}

void CommandBarWidget::SetLine(int line, const QString& text) {
    // Lines outside 0..2 are ignored, and unchanged text returns early, so repeated calls leave
    // the label and its tool tip untouched.
    if (line < 0 || line > 2 || labels_[line]->text() == text)
        return;
    labels_[line]->setText(text);
    // A line may be cut at the bar's edge; the tool tip shows it whole.
    labels_[line]->setToolTip(text);
}

QString CommandBarWidget::Line(int line) const {
    // An out-of-range line reads as an empty string.
    return line >= 0 && line <= 2 ? labels_[line]->text() : QString();
}

int CommandBarWidget::FullHeight() const {
    // geometry().bottom() is the label's last pixel row, hence + 1; adding the 45-twip gap and the
    // box's y turns it into bar coordinates. In twips, a label at 465 ends at 675, so the bar
    // reaches 720 below the box's top.
    return labels_[barSongsLine]->geometry().bottom() + 1 + TwipsToPixels(kLabelGapTwips) +
           labelBox_->y();
}

int CommandBarWidget::ShrunkHeight() const {
    // Cuts the bar at the top of the barSlidesLine label, so only the rows above that label stay
    // visible.
    return labelBox_->y() + labels_[barSlidesLine]->y();
}

void CommandBarWidget::Expand() {
    resize(width(), FullHeight());
}

void CommandBarWidget::Shrink() {
    resize(width(), ShrunkHeight());
}

void CommandBarWidget::SetPlaying(bool playing) {
    // Only the checks change; none of the bar's signals is emitted.
    PlayButton()->setChecked(playing);
    PauseButton()->setChecked(!playing);
}

bool CommandBarWidget::Playing() const {
    return PlayButton()->isChecked();
}

bool CommandBarWidget::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !parentWidget())
        return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // The grab point is taken in bar coordinates whichever child was pressed, so it is
                // the cursor's offset inside the bar.
                grab_ = mapFromGlobal(mouse->globalPosition().toPoint());
                dragging_ = true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease:
            // Any button's release ends a drag.
            dragging_ = false;
            return false;
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A move counts only after a left press started the drag and while the left button is
            // still held.
            if (!dragging_ || !(mouse->buttons() & Qt::LeftButton))
                return false;
            // From the global position: a move that a label ignores reaches the label box and
            // the bar as well, and must land on the same place each time.
            const QPoint cursor = parentWidget()->mapFromGlobal(mouse->globalPosition().toPoint());
            // DraggedBarPlace gets the grab offset, the cursor in parent coordinates and the
            // parent and bar sizes, and returns the bar's new top-left.
            const BarPoint place = DraggedBarPlace(
                {grab_.x(), grab_.y()}, {cursor.x(), cursor.y()},
                {parentWidget()->width(), parentWidget()->height()}, {width(), height()});
            move(place.X, place.Y);
            emit Moved(pos());
            return false;
        }
        default:
            return false;
    }
}

}  // namespace tess
