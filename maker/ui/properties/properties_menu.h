// The Properties menu's Size, Position, Background, Caption and Transition items: each sets the
// same control of the slide panel as the user would, so it writes the same fields. Items that
// ask for a value use an input box; an empty, malformed or out-of-range answer does nothing.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace tess::maker {

class BackgroundTab;
class CaptionTab;
class CommandSet;
class Prompts;
class SizePositionTab;
class TransitionTab;

struct PanelTabs {
    SizePositionTab* sizePosition;
    BackgroundTab* background;
    CaptionTab* caption;
    TransitionTab* transition;
};

class PropertiesMenu : public QObject {
    Q_OBJECT

  public:
    PropertiesMenu(CommandSet& commands, Prompts& prompts, PanelTabs tabs, QWidget* owner);

    // The check marks of Mirror, Keep Proportional and the four styles follow the panel.
    void Sync();

  private:
    void FollowEnableRule(QAction* entry);
    void Wire(const char* key, const std::function<void()>& work);
    // A list submenu whose entries choose an index (shapes, scrolling, positions, effects).
    QMenu* AddList(QMenu* menu, QAction* before, const QString& title,
                   const std::vector<std::string>& entries, const std::function<void(int)>& choose);
    std::optional<QString> Ask(const std::string& prompt, const QString& initial = {});

    CommandSet& commands_;
    Prompts& prompts_;
    PanelTabs tabs_;
    QWidget* owner_;
};

}  // namespace tess::maker
