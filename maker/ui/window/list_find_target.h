// The find dialog's view of one list pane: rows as the dialog counts them (from 1), the list's
// stamp (it changes when rows are added or removed or a project is loaded, which starts a new
// search cycle), and how a found row is shown.
#pragma once

#include <QObject>

#include "maker/ui/dialogs/find_dialog.h"

namespace tess::maker {

class ListPane;
class ProjectContext;

class ListFindTarget : public QObject, public FindTarget {
    Q_OBJECT

  public:
    ListFindTarget(ListPane& pane, ProjectContext& context);

    bool IsMusic() const override;
    FindCycle& Cycle() override { return cycle_; }
    int RowCount() const override;
    std::string FieldText(int row, int field) const override;
    int CurrentRow() const override;
    std::string ListStamp() const override { return std::to_string(stamp_); }
    void ShowFound(int previous, int row, bool autoPreview) override;
    void ClearFoundMark(int row) override;

  private:
    void Select(int row, bool selected);

    ListPane& pane_;
    ProjectContext& context_;
    FindCycle cycle_;
    unsigned long long stamp_ = 0;
    int rowsSeen_ = 0;
};

}  // namespace tess::maker
