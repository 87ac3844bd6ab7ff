/*
 * Builds a pane frame: a column layout with a caption bar on top and the content rows that
 * AddContent appends below it. In the bar a bold caption takes the stretch and a flat close button
 * sits at the right end, emitting closeRequested when clicked.
 */
#include "maker/ui/window/pane_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tess::maker {

PaneFrame::PaneFrame(const QString& caption, QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(1, 1, 1, 1);
    // Zero spacing and one-pixel margins keep the caption bar flush with the rows under it.
    layout_->setSpacing(0);

    auto* bar = new QFrame(this);
    bar->setObjectName("captionBar");
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Mid);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 2, 2, 2);
    auto* title = new QLabel(caption, bar);
    title->setObjectName("caption");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setForegroundRole(QPalette::BrightText);
    // Stretch 1 on the caption pushes the close box to the right end of the bar.
    barLayout->addWidget(title, 1);
    auto* close = new QToolButton(bar);
    close->setObjectName("closeBox");
    close->setAutoRaise(true);
    // A drawn cross: the style's close picture is looked up in the icon theme, which is slow.
    close->setText(QString::fromUtf8("\u2715"));
    close->setToolTip("Close " + caption);
    barLayout->addWidget(close);
    connect(close, &QToolButton::clicked, this, &PaneFrame::closeRequested);
    layout_->addWidget(bar);
}

void PaneFrame::AddContent(QWidget* content, int stretch) {
    layout_->addWidget(content, stretch);
}

}  // namespace tess::maker
