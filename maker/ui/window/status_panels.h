// The status bar: panel 1 (what the maker is doing, "Ready"), the progress bar of loading and
// saving, and panels 2, 4 and 5 (selection, total size, display size). It is the project files'
// progress reporter.
#pragma once

#include <QObject>

#include "common/project_progress.h"

class QLabel;
class QProgressBar;
class QStatusBar;

namespace tess::maker {

class StatusPanels : public QObject, public ProjectProgress {
    Q_OBJECT

  public:
    explicit StatusPanels(QStatusBar* bar);

    void ShowProgressBar() override;
    void SetProgressValue(int percent) override;
    void HideProgressBar() override;
    void SetStatusText(const std::string& text) override;

    void SetPanel(int number, const QString& text);  // 1, 2, 4 or 5
    QString PanelText(int number) const;

  private:
    QLabel* panels_[6] = {};
    QProgressBar* progress_;
};

}  // namespace tess::maker
