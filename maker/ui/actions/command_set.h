// The QActions of the command table, the menu bar made from it and the recent-project entries.
// Each action's objectName is its key, so that tests and the toolbars reach every command by it.
// Behaviour is wired elsewhere, to the object that owns it.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include "maker/core/enable_rules.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tess::maker {

inline constexpr int kRecentMenuEntries = 4;

class CommandSet : public QObject {
    Q_OBJECT

  public:
    // Creates every action with `window` as parent (so window shortcuts work) and fills the
    // menu bar.
    CommandSet(QWidget* window, QMenuBar* menuBar);

    // The action of a command key, or the menu action of a submenu key ("view.display");
    // nullptr for an unknown key.
    QAction* Action(const QString& key) const;
    QMenu* Menu(const QString& key) const;
    QList<QAction*> AllActions() const;

    // Enables every command by its rule.
    void Refresh(const CommandState& state);

    // The recent-project entries: the first four paths, captions shortened.
    void SetRecentProjects(const QStringList& paths);

  signals:
    void recentProjectChosen(const QString& path);

  private:
    QMenu* MenuFor(QMenuBar* menuBar, const QString& path);

    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QAction*, EnableRule> rules_;
    QList<QAction*> recent_;
    QAction* recentSeparator_ = nullptr;
};

// "view.display" for the menu path "View/&Display".
QString MenuKey(const QString& path);

}  // namespace tess::maker
