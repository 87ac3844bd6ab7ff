/*
 * Builds every QAction and menu of the main window from the command table, and keeps them in
 * hashes keyed by command key. MenuFor creates menus on demand, parent path first, and caches them
 * so entries sharing a path land in one menu. The constructor turns each table row into a
 * separator, the block of hidden recent-project entries, or an action with its shortcut and enable
 * rule. Refresh later enables the actions from those rules and then the submenus.
 * SetRecentProjects only refills the recent entries that the constructor made.
 */
#include "maker/ui/actions/command_set.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "maker/core/menu_texts.h"
#include "maker/ui/actions/command_table.h"

namespace tess::maker {

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsMusicRouted(std::string_view shortcut) {
    for (std::string_view routed : MusicRoutedShortcuts()) {
        if (routed == shortcut)
            return true;
    }
    return false;
}

}  // namespace

// Each segment of the path is converted on its own, so the dotted key keeps the menu nesting.
QString MenuKey(const QString& path) {
    QStringList parts;
    for (const QString& part : path.split('/'))
        parts << QString::fromStdString(CommandKeyFromCaption(part.toStdString()));
    return parts.join('.');
}

QMenu* CommandSet::MenuFor(QMenuBar* menuBar, const QString& path) {
    const QString key = MenuKey(path);
    // A menu already made for this key is returned, so later table rows with the same path append
    // to it.
    if (QMenu* menu = menus_.value(key))
        return menu;
    // The parent path is made first by recursion, so "View/Toolbars" creates "View" before
    // "Toolbars".
    const int slash = path.lastIndexOf('/');
    QMenu* menu = nullptr;
    if (slash < 0) {
        // A top-level caption without an ampersand gets one in front, so its first letter becomes
        // the menu bar mnemonic.
        menu = menuBar->addMenu(path.startsWith('&') ? path : "&" + path);
    } else {
        QMenu* parentMenu = MenuFor(menuBar, path.left(slash));
        menu = parentMenu->addMenu(path.mid(slash + 1));
    }
    // The ".menu" suffix keeps the menu's name distinct from its menu action's name, which is the
    // bare key.
    menu->setObjectName(key + ".menu");
    menu->menuAction()->setObjectName(key);
    menus_.insert(key, menu);
    actions_.insert(key, menu->menuAction());
    return menu;
}

CommandSet::CommandSet(QWidget* window, QMenuBar* menuBar) : QObject(window) {
    for (const CommandEntry& entry : CommandTable()) {
        const QString key = Text(entry.key);
        if (key == "-") {
            MenuFor(menuBar, Text(entry.menu))->addSeparator();
            continue;
        }
        // This single row expands into kRecentMenuEntries hidden actions named file.recent1
        // onward, followed by a hidden separator. They are shown only by SetRecentProjects.
        if (key == "file.recent") {
            QMenu* file = MenuFor(menuBar, Text(entry.menu));
            for (int i = 1; i <= kRecentMenuEntries; ++i) {
                auto* entry = new QAction(window);
                entry->setObjectName(QString("file.recent%1").arg(i));
                entry->setVisible(false);
                connect(entry, &QAction::triggered, this,
                        [this, entry] { emit recentProjectChosen(entry->data().toString()); });
                file->addAction(entry);
                recent_ << entry;
                actions_.insert(entry->objectName(), entry);
            }
            recentSeparator_ = file->addSeparator();
            recentSeparator_->setVisible(false);
            continue;
        }
        auto* action = new QAction(Text(entry.caption), window);
        action->setObjectName(key);
        action->setCheckable(entry.checkable);
        if (!entry.description.empty()) {
            action->setIconText(Text(entry.description));
            action->setToolTip(Text(entry.description));
        }
        // The music menu shows the same shortcuts as the slide menu; the music list takes them
        // over while it has the focus (ShortcutRouter), so there they are only shown.
        bool routed = false;
        if (!entry.shortcut.empty()) {
            action->setShortcut(QKeySequence(Text(entry.shortcut)));
            routed = key.startsWith("music.") && IsMusicRouted(entry.shortcut);
            action->setShortcutContext(routed ? Qt::WidgetShortcut : Qt::WindowShortcut);
        }
        // Adding the action to the window lets its shortcut work even when it sits in no menu, as
        // toolbar-only rows do.
        if (!routed)
            window->addAction(action);
        if (!entry.menu.empty())
            MenuFor(menuBar, Text(entry.menu))->addAction(action);
        actions_.insert(key, action);
        // Separators and recent entries get no rule, so Refresh never changes them.
        rules_.insert(action, entry.rule);
    }
}

QAction* CommandSet::Action(const QString& key) const {
    return actions_.value(key);
}

QMenu* CommandSet::Menu(const QString& key) const {
    return menus_.value(key);
}

QList<QAction*> CommandSet::AllActions() const {
    return actions_.values();
}

void CommandSet::Refresh(const CommandState& state) {
    for (auto it = rules_.cbegin(); it != rules_.cend(); ++it)
        it.key()->setEnabled(RuleHolds(it.value(), state));
    // A submenu is usable when one of its items is.
    for (QMenu* menu : menus_) {
        // Only submenus, whose parent widget is a QMenu, are adjusted; menus on the menu bar are
        // left alone.
        if (menu->parent() && qobject_cast<QMenu*>(menu->parentWidget())) {
            bool any = false;
            for (QAction* item : menu->actions())
                any = any || (!item->isSeparator() && item->isEnabled());
            // A submenu holding only separators and disabled items is disabled, while an empty
            // submenu stays enabled.
            menu->menuAction()->setEnabled(any || menu->actions().isEmpty());
        }
    }
}

// Paths beyond the fourth are ignored. For {"a", "", "b"}, entry 1 shows "a" numbered 1, entry 2
// is hidden, and entry 3 shows "b" numbered 3.
void CommandSet::SetRecentProjects(const QStringList& paths) {
    for (int i = 0; i < recent_.size(); ++i) {
        QAction* entry = recent_[i];
        if (i < paths.size() && !paths[i].isEmpty()) {
            entry->setText(
                QString::fromStdString(RecentProjectCaption(i + 1, paths[i].toStdString())));
            entry->setData(paths[i]);
            entry->setVisible(true);
        } else {
            entry->setVisible(false);
        }
    }
    // The separator's visibility depends only on the first path.
    recentSeparator_->setVisible(!paths.isEmpty() && !paths.first().isEmpty());
}

}  // namespace tess::maker
