/*
 * Shows a pop-up frame with a 0 to 100 volume slider and a mute box, both loaded from the settings
 * store at construction. Any change to either control writes both values back and emits
 * volumeChanged with the effective volume, which is 0 when muted. PopUpAt sizes the window, places
 * it at the given point and keeps it inside that screen's available area.
 */
#include "maker/ui/dialogs/volume_window.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include "common/maker_settings.h"

namespace tess::maker {

VolumeWindow::VolumeWindow(SettingsStore& store, QWidget* parent)
    : QFrame(parent, Qt::Popup), store_(store) {
    setObjectName("frmVolume");
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Volume", this);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    slider_ = new QSlider(Qt::Vertical, this);
    slider_->setObjectName("sldVolume");
    slider_->setRange(0, 100);
    slider_->setMinimumHeight(120);
    // toInt gives 0 for text that is not a number, and the clamp keeps the value in range. For
    // example, "150" becomes 100 and "abc" becomes 0.
    const int stored =
        QString::fromStdString(store.Read(kMakerSettingsApp, kMainWindowSection, "Volume", "100"))
            .toInt();
    slider_->setValue(std::clamp(stored, 0, 100));
    layout->addWidget(slider_, 1, Qt::AlignHCenter);
    mute_ = new QCheckBox("Mute", this);
    mute_->setObjectName("chkMute");
    // Only the exact text "1" counts as muted.
    mute_->setChecked(store.Read(kMakerSettingsApp, kMainWindowSection, "Mute", "0") == "1");
    layout->addWidget(mute_);
    // Both controls lead to Store, so every change saves both keys together.
    connect(slider_, &QSlider::valueChanged, this, &VolumeWindow::Store);
    connect(mute_, &QCheckBox::toggled, this, &VolumeWindow::Store);
}

int VolumeWindow::Volume() const {
    return mute_->isChecked() ? 0 : slider_->value();
}

void VolumeWindow::Store() {
    store_.Write(kMakerSettingsApp, kMainWindowSection, "Volume", std::to_string(slider_->value()));
    store_.Write(kMakerSettingsApp, kMainWindowSection, "Mute", mute_->isChecked() ? "1" : "0");
    emit volumeChanged(Volume());
}

void VolumeWindow::PopUpAt(const QPoint& place) {
    adjustSize();
    QRect area(place, size());
    if (QScreen* screen = QGuiApplication::screenAt(place)) {
        const QRect available = screen->availableGeometry();
        // For example, with an available area from 0 to 1919 and a width of 80, a point at x 1900
        // moves the left edge to 1839.
        area.moveLeft(std::clamp(area.left(), available.left(), available.right() - width()));
        area.moveTop(std::clamp(area.top(), available.top(), available.bottom() - height()));
    }
    move(area.topLeft());
    show();
}

}  // namespace tess::maker
