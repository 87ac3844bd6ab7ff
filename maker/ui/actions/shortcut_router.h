// The music list's own shortcuts: while it has the focus, the keys that the Slides and Music
// menus share (Ctrl+A, Ctrl+E, Ctrl+F, Ctrl+T, Ctrl+Y, F3, Delete) run the Music menu's command
// and the slide command with the same key does not run.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>

class QAction;
class QWidget;

namespace tess::maker {

class ShortcutRouter : public QObject {
    Q_OBJECT

  public:
    // Watches `list`; `actions` are the music commands whose shortcuts it takes over.
    ShortcutRouter(QWidget* list, const QList<QAction*>& actions);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QHash<QKeyCombination, QAction*> routed_;
};

}  // namespace tess::maker
