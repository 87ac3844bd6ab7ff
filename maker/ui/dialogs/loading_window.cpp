/*
 * Builds the frameless start-up window and lets the caller's loading steps drive it. SetProgress
 * moves the bar and the text and lets the window repaint, while Value and Text read back what is
 * shown. Closing the window hides it without deleting it, so its state can still be read
 * afterwards.
 */
#include "maker/ui/dialogs/loading_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace tess::maker {

LoadingWindow::LoadingWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmLoading");
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 4);
    auto* title = new QLabel("Tessavue", this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto* version = new QLabel("Version " + QApplication::applicationVersion(), this);
    version->setAlignment(Qt::AlignRight);
    layout->addWidget(version);
    layout->addStretch(1);
    text_ = new QLabel(this);
    text_->setObjectName("lblProgress");
    layout->addWidget(text_);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, kLoadingFullValue);
    bar_->setTextVisible(false);
    bar_->setMaximumHeight(12);
    layout->addWidget(bar_);
    setStyleSheet("#frmLoading { border: 1px solid palette(dark); }");
    resize(400, 180);
    // Centred only after the resize, so rect() already measures 400 by 180.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void LoadingWindow::SetProgress(int value, const QString& text) {
    // Out-of-range values are pinned to the bar's range: 200 becomes 145 and -5 becomes 0.
    bar_->setValue(std::clamp(value, 0, kLoadingFullValue));
    if (!text.isEmpty() && text != "Ready")
        text_->setText(text);
    // Only a visible window processes events here. User input is held back, so a click or a key
    // press cannot run other code while loading goes on.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int LoadingWindow::Value() const {
    return bar_->value();
}

QString LoadingWindow::Text() const {
    return text_->text();
}

}  // namespace tess::maker
