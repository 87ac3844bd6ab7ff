// The configure dialog ConfigureDialog (`frmConfigure`): the creator's logo and contact details (or
// the product frame when the creator gave neither) and the viewer's settings of this screensaver.
// Opened non-modally in configure mode (its closing ends the process) and modally over a slideshow.
#pragma once

#include <array>
#include <cstdint>

#include <QDialog>
#include <QTimer>

#include "player/configure/configure_layout.h"
#include "player/process/player_process.h"
#include "player/window/running_show.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace tess {

class ConfigureDialog : public QDialog {
    Q_OBJECT

  public:
    // `show` is the slideshow the dialog is opened over, or nullptr in configure mode.
    ConfigureDialog(PlayerProcess& process, RunningShow* show, QWidget* owner);
    ~ConfigureDialog() override;

    // The owner given after "/c:"; its parent window is the one watched.
    void SetParentHwnd(std::uint32_t window);
    std::uint32_t ParentHwnd() const { return parentHwnd_; }

    ConfigureFrame ShownFrame() const;
    bool IsCompact() const { return compact_; }
    bool TabsShown() const;
    QLabel* Logo() const { return logo_; }
    QCheckBox* MuteBox() const { return muteBox_; }
    QCheckBox* FailedControlsBox() const { return failedControlsBox_; }
    QCheckBox* ShuffleSlidesBox() const { return shuffleSlidesBox_; }
    QCheckBox* ShuffleMusicBox() const { return shuffleMusicBox_; }
    QString ContactText(int box) const;
    void ClickTab(int tab);

    void done(int result) override;

  private:
    void Build();
    void FormLoad();
    void LoadImage(const std::string& path);
    void ApplyGeometry();
    void ShowOnly(ConfigureFrame frame);
    void SetColours(bool product);
    void StoreSettings();
    void WatchOwner();

    PlayerProcess& process_;
    RunningShow* show_;
    std::uint32_t parentHwnd_ = 0;
    bool compact_ = false;
    bool hasInfo_ = false;
    bool hasLogo_ = false;

    std::array<QPushButton*, 2> tabButtons_{};
    std::array<QGroupBox*, 3> frames_{};
    QLabel* logo_ = nullptr;
    QPushButton* contactButton_ = nullptr;
    std::array<QWidget*, 7> contactFields_{};
    QCheckBox* failedControlsBox_ = nullptr;
    QCheckBox* muteBox_ = nullptr;
    QCheckBox* shuffleSlidesBox_ = nullptr;
    QCheckBox* shuffleMusicBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QTimer ownerWatch_;
};

}  // namespace tess
