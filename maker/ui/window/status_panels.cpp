/*
 * Builds four labels numbered 1, 2, 4 and 5 and a hidden 0–100 progress bar on a status bar. It
 * then serves both as the project files' progress reporter and as a store of panel texts by
 * number. Panel numbers index panels_ directly, so slots 0 and 3 stay null.
 */
#include "maker/ui/window/status_panels.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace tess::maker {

StatusPanels::StatusPanels(QStatusBar* bar) : QObject(bar) {
    // Number 3 is skipped, so panels_[3] stays null; SetPanel and PanelText check for that null.
    for (int number : {1, 2, 4, 5}) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QString("panel%1").arg(number));
        panel->setFrameShape(QFrame::NoFrame);
        panel->setContentsMargins(4, 0, 4, 0);
        panels_[number] = panel;
    }
    progress_ = new QProgressBar(bar);
    progress_->setObjectName("progress");
    progress_->setRange(0, 100);
    progress_->setMaximumWidth(160);
    progress_->setMaximumHeight(14);
    progress_->setTextVisible(false);
    progress_->hide();
    // Stretch 3 lets panel 1 take the spare width. The progress bar sits just after it, and the
    // permanent panels stay at the right edge in the order 2, 4, 5.
    bar->addWidget(panels_[1], 3);
    bar->addWidget(progress_);
    bar->addPermanentWidget(panels_[2]);
    bar->addPermanentWidget(panels_[4]);
    bar->addPermanentWidget(panels_[5]);
    panels_[1]->setText("Ready");
}

void StatusPanels::ShowProgressBar() {
    // Each show starts from an empty bar rather than from the last run's value.
    progress_->setValue(0);
    progress_->show();
}

void StatusPanels::SetProgressValue(int percent) {
    progress_->setValue(percent);
}

void StatusPanels::HideProgressBar() {
    progress_->hide();
}

void StatusPanels::SetStatusText(const std::string& text) {
    panels_[1]->setText(QString::fromStdString(text));
}

void StatusPanels::SetPanel(int number, const QString& text) {
    // A number outside 1 to 5, or 3, does nothing; for example SetPanel(3, ...) finds a null slot.
    if (number >= 1 && number <= 5 && panels_[number])
        panels_[number]->setText(text);
}

QString StatusPanels::PanelText(int number) const {
    return number >= 1 && number <= 5 && panels_[number] ? panels_[number]->text() : QString();
}

}  // namespace tess::maker
