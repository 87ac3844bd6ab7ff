// The options dialog's three pages of check boxes: what the screensaver's users may change,
// the components loaded at start-up, and the friendly warnings.
#pragma once

#include <QWidget>
#include <array>

#include "common/project_model.h"
#include "maker/core/options_rules.h"

class QCheckBox;

namespace tess::maker {

// "Screensaver Options": the four switches of the project's options, and the choices a later
// version may offer, shown disabled.
class ScreensaverOptionsPage : public QWidget {
    Q_OBJECT

  public:
    explicit ScreensaverOptionsPage(QWidget* parent = nullptr);
    void Load(const ProjectOptions& options);
    void Fill(ProjectOptions& options) const;
    QCheckBox* ShuffleSlides() const { return shuffleSlides_; }
    QCheckBox* ShuffleMusic() const { return shuffleMusic_; }

  private:
    QCheckBox* shuffleSlides_;
    QCheckBox* shuffleMusic_;
    QCheckBox* scrolling_;
    QCheckBox* scrollingMusic_;
};

// "Components": Flash always loads; RealPlayer and Windows Media Player may be switched off;
// the web browser, QuickTime and Adobe components are never offered.
class ComponentsPage : public QWidget {
    Q_OBJECT

  public:
    explicit ComponentsPage(QWidget* parent = nullptr);
    void Load(const ComponentSwitches& switches);
    ComponentSwitches Switches() const;
    QCheckBox* Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }

  private:
    std::array<QCheckBox*, kComponentCount> boxes_{};
};

// "Start Up & Friendly Warnings": each box is a message's "Don't show this message again.".
class WarningsPage : public QWidget {
    Q_OBJECT

  public:
    explicit WarningsPage(QWidget* parent = nullptr);
    void Load(const WarningSwitches& switches);
    WarningSwitches Switches() const;
    QCheckBox* Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }

  private:
    std::array<QCheckBox*, kWarningKeys.size()> boxes_{};
};

}  // namespace tess::maker
