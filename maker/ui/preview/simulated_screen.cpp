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
    setAttribute(Qt::WA_OpaquePaintEvent);
    label_ = new QLabel(this);
    label_->setObjectName("lblPreview");
    label_->setText("Preview not available");
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A style sheet, since the maker's style would paint over a palette's colours.
    label_->setStyleSheet("QLabel { background: black; color: white; }");
    QFont font = label_->font();
    font.setBold(true);
    label_->setFont(font);
    label_->hide();
    layer_ = new ManipulationLayer(this);
    MakeArea();
}

SimulatedScreen::~SimulatedScreen() = default;

void SimulatedScreen::MakeArea() {
    delete area_;
    render::SlideAreaOptions options;
    options.components = components_;
    options.screen = size().expandedTo({1, 1});
    area_ = new render::SlideArea(this, std::move(options));
    area_->setGeometry(rect());
    label_->raise();
    layer_->setGeometry(rect());
    layer_->raise();
    emit areaReplaced();
}

void SimulatedScreen::SetScreenSize(QSize size) {
    if (size == this->size() && area_)
        return;
    setFixedSize(size);
    MakeArea();
}

void SimulatedScreen::ShowFailure(const QString& text) {
    const int inset = static_cast<int>(kLabelInsetTwips / area_->TwipsPerPixel());
    label_->setText(QString(text).replace("\r\n", "\n"));
    const int width = std::max(1, this->width() - 2 * inset);
    label_->setFixedWidth(width);
    label_->adjustSize();
    label_->move(inset, inset);
    label_->show();
    label_->raise();
    layer_->raise();
}

void SimulatedScreen::HideFailure() {
    label_->hide();
}

void SimulatedScreen::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), Qt::black);
}

}  // namespace tess::maker
