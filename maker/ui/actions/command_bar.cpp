#include "maker/ui/actions/command_bar.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "maker/ui/actions/command_icons.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/actions/command_table.h"

namespace tess::maker {

namespace {

constexpr int kSpacing = 2;
constexpr int kMargin = 3;

}  // namespace

CommandBar::CommandBar(const ToolbarEntry& entry, const CommandSet& commands, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QString::fromUtf8(entry.objectName.data(),
                                    static_cast<qsizetype>(entry.objectName.size())));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (std::string_view key : entry.commands) {
        if (key == "|") {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            items_ << line;
            itemActions_ << nullptr;
            continue;
        }
        QAction* action =
            commands.Action(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        if (!action)
            continue;
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setObjectName(action->objectName() + ".button");
        if (action->menu())
            button->setPopupMode(QToolButton::InstantPopup);
        items_ << button;
        itemActions_ << action;
    }
    more_ = new QToolButton(this);
    more_->setObjectName("more");
    more_->setText("»");
    more_->setToolTip("More");
    more_->setAutoRaise(true);
    moreMenu_ = new QMenu(more_);
    more_->setMenu(moreMenu_);
    more_->setPopupMode(QToolButton::InstantPopup);
    connect(moreMenu_, &QMenu::aboutToShow, this, [this] { MoreMenu(); });
    SetTextLabels(false);
}

// The pictures come just after the toolbar is first painted: the style looks each one up in the
// desktop's icon theme, which takes longer than building the whole window and would hold back
// its first appearance.
void CommandBar::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (iconsPending_) {
        iconsPending_ = false;
        QTimer::singleShot(0, this, &CommandBar::LoadIcons);
    }
}

void CommandBar::LoadIcons() {
    for (QAction* action : itemActions_) {
        // On the action, so that the menus show it too and the button keeps it when the action
        // changes.
        if (action && action->icon().isNull())
            action->setIcon(CommandIcon(action->objectName(), style()));
    }
    updateGeometry();
    Arrange();
}

void CommandBar::SetTextLabels(bool shown) {
    textLabels_ = shown;
    for (QWidget* item : items_) {
        if (auto* button = qobject_cast<QToolButton*>(item))
            button->setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon
                                             : Qt::ToolButtonIconOnly);
    }
    updateGeometry();
    Arrange();
}

QSize CommandBar::sizeHint() const {
    int width = 2 * kMargin, height = 0;
    for (QWidget* item : items_) {
        width += item->sizeHint().width() + kSpacing;
        height = std::max(height, item->sizeHint().height());
    }
    return {width, height + 2 * kMargin};
}

QSize CommandBar::minimumSizeHint() const {
    return {more_->sizeHint().width() + 2 * kMargin, sizeHint().height()};
}

void CommandBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

// Lays the items out from the left; those past the width (less the "more" button) are hidden.
void CommandBar::Arrange() {
    const int height = sizeHint().height() - 2 * kMargin;
    const int full = sizeHint().width();
    const bool overflow = full > width();
    const int limit = width() - kMargin - (overflow ? more_->sizeHint().width() + kSpacing : 0);
    int x = kMargin;
    bool hiding = false;
    for (QWidget* item : items_) {
        const int w = item->sizeHint().width();
        if (!hiding && x + w > limit)
            hiding = true;
        item->setVisible(!hiding);
        if (!hiding) {
            item->setGeometry(x, kMargin, w, height);
            x += w + kSpacing;
        }
    }
    more_->setVisible(overflow);
    if (overflow) {
        const int w = more_->sizeHint().width();
        more_->setGeometry(width() - kMargin - w, kMargin, w, height);
    }
}

QList<QAction*> CommandBar::OverflowActions() const {
    QList<QAction*> hidden;
    for (int i = 0; i < items_.size(); ++i) {
        if (itemActions_[i] && items_[i]->isHidden())
            hidden << itemActions_[i];
    }
    return hidden;
}

QMenu* CommandBar::MoreMenu() {
    moreMenu_->clear();
    bool separatorPending = false;
    for (int i = 0; i < items_.size(); ++i) {
        if (!items_[i]->isHidden())
            continue;
        QAction* action = itemActions_[i];
        if (!action) {
            // A separator never stands first or twice.
            separatorPending = !moreMenu_->isEmpty();
            continue;
        }
        if (separatorPending)
            moreMenu_->addSeparator();
        separatorPending = false;
        // The command itself, so that its enabled and checked state show and choosing it runs
        // it; a drop-down command shows its menu.
        moreMenu_->addAction(action);
    }
    return moreMenu_;
}

}  // namespace tess::maker
