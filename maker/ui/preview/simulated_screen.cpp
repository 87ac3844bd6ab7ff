/*
 * Builds the black screen widget and its children: a slide area covering it, a hidden failure
 * label above that, and the manipulation layer on top, with raise calls keeping that order.
 * Resizing fixes the widget's size and passes it to the slide area and the layer before emitting
 * screenResized.
 */
#include "maker/ui/preview/simulated_screen.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "maker/ui/preview/manipulation_layer.h"

namespace tess::maker {

namespace {

constexpr double kLabelInsetTwips = 100;

}  // namespace

SimulatedScreen::SimulatedScreen(render::ComponentChoice components, QWidget* parent)
    : QWidget(parent), components_(components) {
    setObjectName("picMaster");
    // paintEvent fills every exposed rectangle black, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    label_ = new QLabel(this);
    label_->setObjectName("lblPreview");
    label_->setText("Preview not available");
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // On the black screen: the slide area is hidden while the texts show.
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label_->setPalette(palette);
    QFont font = label_->font();
    font.setBold(true);
    label_->setFont(font);
    label_->hide();
    render::SlideAreaOptions options;
    options.components = components_;
    // The widget may still have no size here; the area is given at least 1 by 1.
    options.screen = size().expandedTo({1, 1});
    area_ = new render::SlideArea(this, std::move(options));
    // The area is created after the label, so the label has to be raised back above it.
    label_->raise();
    layer_ = new ManipulationLayer(this);
}

SimulatedScreen::~SimulatedScreen() = default;

void SimulatedScreen::SetScreenSize(QSize size) {
    setFixedSize(size);
    area_->SetScreen(size);
    area_->setGeometry(rect());
    layer_->setGeometry(rect());
    emit screenResized();
}

void SimulatedScreen::ShowFailure(const QString& text) {
    // 100 twips in pixels, truncated: at 15 twips per pixel this is 6.
    const int inset = static_cast<int>(kLabelInsetTwips / area_->TwipsPerPixel());
    // CRLF pairs become single newlines so the label does not show doubled breaks.
    label_->setText(QString(text).replace("\r\n", "\n"));
    // At least 1 pixel wide, even on a screen narrower than both insets.
    const int width = std::max(1, this->width() - 2 * inset);
    label_->setFixedWidth(width);
    label_->adjustSize();
    label_->move(inset, inset);
    label_->show();
    label_->raise();
    // Raised after the label, so the layer stays on top and keeps receiving the mouse.
    layer_->raise();
}

void SimulatedScreen::HideFailure() {
    label_->hide();
}

void SimulatedScreen::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), Qt::black);
}

}  // namespace tess::maker
