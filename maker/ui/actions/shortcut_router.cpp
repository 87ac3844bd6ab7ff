#include "maker/ui/actions/shortcut_router.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace tess::maker {

ShortcutRouter::ShortcutRouter(QWidget* list, const QList<QAction*>& actions) : QObject(list) {
    for (QAction* action : actions) {
        if (!action->shortcut().isEmpty())
            routed_.insert(action->shortcut()[0], action);
    }
    list->installEventFilter(this);
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QAction* action = routed_.value(key->keyCombination());
    if (!action)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Taking the override keeps the window's shortcut of the same key from running; the
        // key then arrives here as a key press.
        event->accept();
        return true;
    }
    if (action->isEnabled())
        action->trigger();
    return true;
}

}  // namespace tess::maker
