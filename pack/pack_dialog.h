// The generator's dialog "Self Extractor Generator": the user adds files, picks the one to run
// after extraction, the extraction folder and the archive to write.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "pack/archive_layout.h"
#include "pack/work_file.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tess::pack {

class PackDialog : public QDialog {
  public:
    using Warn = std::function<void(const QString& title, const QString& text)>;
    using ChooseFile = std::function<QString()>;

    // The work file goes into `startFolder`, the current folder at start-up.
    PackDialog(std::span<const unsigned char> stubBlock, const QString& startFolder,
               QWidget* parent = nullptr);
    ~PackDialog() override;

    // Message boxes and the file-open dialog, replaceable so that tests run without a user.
    void SetWarn(Warn warn) { warn_ = std::move(warn); }
    void SetChooseFile(ChooseFile choose) { chooseFile_ = std::move(choose); }

    // Carries the file: its content goes into the work file now, its name into the list.
    void AddFile(const QString& path);

    const QString& RunName() const { return runName_; }
    const std::string& WorkFilePath() const { return work_.Path(); }

    // Closing the window or pressing Escape leaves as "Exit" does.
    void reject() override;

  private:
    void OnAddFile();
    void OnSelectionChanged();
    void OnCreate();
    void WriteArchive(const QString& output, const QString& folder);

    std::span<const unsigned char> stubBlock_;
    WorkFile work_;
    std::vector<ArchiveEntry> entries_;  // in the order of adding
    QString runName_;
    Warn warn_;
    ChooseFile chooseFile_;

    QLabel* lblRunFile_ = nullptr;
    QListWidget* lstFiles_ = nullptr;
    QLineEdit* txtFolder_ = nullptr;
    QCheckBox* chkUseTemp_ = nullptr;
    QLineEdit* txtOutput_ = nullptr;
};

}  // namespace tess::pack
