// The find dialog ("frmFind"): one dialog, owned by the main window, shown without blocking it
// and bound to the slide list or the music list it was opened for. The search itself is the
// list's FindCycle; the dialog collects what to search for and keeps the history.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "maker/core/find_cycle.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tess {
class SettingsStore;
}

namespace tess::maker {

class Prompts;

// A list the dialog searches. Rows count from 1.
class FindTarget {
  public:
    virtual ~FindTarget() = default;
    virtual bool IsMusic() const = 0;
    virtual FindCycle& Cycle() = 0;
    virtual int RowCount() const = 0;
    // The field's text; for kFindAllFields ";#;Name;Folder;Size;Modified;Type;".
    virtual std::string FieldText(int row, int field) const = 0;
    virtual int CurrentRow() const = 0;  // 0 when none
    virtual std::string ListStamp() const = 0;
    // `previous` (0 when none) loses its highlight; `row` is previewed (played) with
    // `autoPreview`, else highlighted without becoming the current row.
    virtual void ShowFound(int previous, int row, bool autoPreview) = 0;
    virtual void ClearFoundMark(int row) = 0;
};

class FindDialog : public QDialog {
    Q_OBJECT

  public:
    FindDialog(SettingsStore& store, Prompts& prompts, QWidget* parent);
    ~FindDialog() override;

    // Binds the dialog to the list, fills "Find what" from its current row and shows it.
    void ShowFor(FindTarget& target);
    // F3: repeats the last search on the list and hides the dialog; nothing before a search.
    void FindNext(FindTarget& target);
    // "Find &Next": one search with the dialog's settings; the found row or 0.
    int RunSearch();

    FindTarget* Bound() const { return target_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Bind(FindTarget& target);
    void FillFromCurrentRow();
    FindRequest Request() const;
    void Cancel();

    SettingsStore& store_;
    Prompts& prompts_;
    FindTarget* target_ = nullptr;
    std::vector<std::string> history_;
    std::string remembered_;  // the text of the last search; F3 needs one
    bool typed_ = false;
    bool searchedSinceShown_ = false;
    bool filling_ = false;

    QComboBox* findWhat_;
    QComboBox* lookIn_;
    QComboBox* match_;
    QComboBox* direction_;
    QCheckBox* matchCase_;
    QCheckBox* autoPreview_;
    QPushButton* findNext_;
    QLabel* status_;
    QProgressBar* progress_;
};

}  // namespace tess::maker
