// The "Slide Properties" panel: the tabs Properties, Size & Position, Background, Caption and
// Transition. It is enabled only while exactly one slide is selected. The tab pages and the
// Properties menu's commands are filled by the properties work, through the edit path.
#pragma once

#include <QWidget>

class QTabWidget;

namespace tess::maker {

class CommandSet;
class Prompts;

class PropertiesPanel : public QWidget {
    Q_OBJECT

  public:
    PropertiesPanel(CommandSet& commands, Prompts& prompts, QWidget* parent = nullptr);

    void SetSelectedSlides(int count);
    QTabWidget* Tabs() const { return tabs_; }

  signals:
    void closeRequested();

  private:
    Prompts& prompts_;
    QTabWidget* tabs_;
};

}  // namespace tess::maker
