/*
 * Adapts a list pane to the find dialog. The dialog numbers rows from 1, and these are mapped to
 * the pane's 0-based model rows. A stamp goes up when a project is replaced or an edit changes the
 * row count, which lets the dialog see that its search cycle is stale. Edits that keep the count,
 * such as a sort or a move, leave the stamp alone. A found row is shown either by making it
 * current, which previews it, or by adding it to the selection.
 */
#include "maker/ui/window/list_find_target.h"

#include <QItemSelectionModel>
#include <QTreeView>

#include "common/records.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/list_pane.h"

namespace tess::maker {

namespace {

// The fields "All Fields" searches, in the order the tested text joins them.
constexpr int kAllFields[] = {kSlideNumber, kSlideName,     kSlideFolder,
                              kSlideSize,   kSlideModified, kSlideType};

}  // namespace

ListFindTarget::ListFindTarget(ListPane& pane, ProjectContext& context)
    : QObject(&pane),
      pane_(pane),
      context_(context),
      cycle_(pane.List() == ProjectList::Songs ? "Music" : "Slide") {
    // The count is taken here so that the first edit is compared against the rows present at
    // construction.
    rowsSeen_ = RowCount();
    connect(&context_, &ProjectContext::replaced, this, [this] {
        ++stamp_;
        rowsSeen_ = RowCount();
    });
    connect(&context_, &ProjectContext::edited, this, [this] {
        if (RowCount() != rowsSeen_)
            ++stamp_;
        rowsSeen_ = RowCount();
    });
}

bool ListFindTarget::IsMusic() const {
    return pane_.List() == ProjectList::Songs;
}

int ListFindTarget::RowCount() const {
    return static_cast<int>(context_.History().List(pane_.List()).size());
}

std::string ListFindTarget::FieldText(int row, int field) const {
    const auto& rows = context_.History().List(pane_.List());
    // Row 0, rows past the end and fields beyond the record's length all give empty text.
    if (row < 1 || row > static_cast<int>(rows.size()))
        return {};
    const Record& record = rows[static_cast<std::size_t>(row - 1)];
    auto text = [&record](int index) {
        return index < static_cast<int>(record.size()) ? record[std::size_t(index)] : std::string();
    };
    if (field != kFindAllFields)
        return text(field);
    // The fields are joined with ';' on both sides. For example, number "3" and name "x.jpg", with
    // the other fields empty, give ";3;x.jpg;;;;;".
    std::string all = ";";
    for (int index : kAllFields)
        all += text(index) + ";";
    return all;
}

int ListFindTarget::CurrentRow() const {
    // A pane with no current row reports -1, which becomes 0 here, meaning no row.
    return pane_.CurrentRow() + 1;
}

void ListFindTarget::ShowFound(int previous, int row, bool autoPreview) {
    QTreeView* view = pane_.View();
    const QModelIndex index = view->model()->index(row - 1, 0);
    if (autoPreview) {
        // Made current, the row is previewed (played) as a click on it would.
        view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // The previously found row is deselected unless it is also the current row, which stays
        // selected.
        if (previous != 0 && previous != CurrentRow())
            Select(previous, false);
        Select(row, true);
    }
    view->scrollTo(index);
}

void ListFindTarget::ClearFoundMark(int row) {
    if (row != CurrentRow())
        Select(row, false);
}

void ListFindTarget::Select(int row, bool selected) {
    QTreeView* view = pane_.View();
    const QModelIndex index = view->model()->index(row - 1, 0);
    // A row outside the model gives an invalid index and is ignored.
    if (!index.isValid())
        return;
    view->selectionModel()->select(
        index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                   QItemSelectionModel::Rows);
}

}  // namespace tess::maker
