/*
 * Shows one project list, slides or music, as a tree view with its toolbar. Every list command
 * becomes an edit step applied through the project context, so each one is a single undo step. The
 * pane keeps a sort mark: the header number from 1 and the order, 1 for ascending or 2 for
 * descending. Sort and Reorder set the mark, Move and loading a project clear it, the header draws
 * it, and AppendRows uses it to keep new rows sorted. The selection is pushed to the context on
 * view signals and after every edit or replacement. WireCommands connects the prefixed menu
 * actions.
 */
#include "maker/ui/window/list_pane.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

#include "maker/core/list_numbers.h"
#include "maker/core/project_edit.h"
#include "maker/ui/actions/command_bar.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/actions/command_table.h"
#include "maker/ui/dialogs/find_dialog.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/models/project_list_model.h"
#include "maker/ui/window/list_find_target.h"

namespace tess::maker {

namespace {

const std::vector<std::pair<QString, SortColumn>> kSortColumns = {
    {"number", SortColumn::Number},     {"name", SortColumn::Name},
    {"folder", SortColumn::Folder},     {"size", SortColumn::Size},
    {"modified", SortColumn::Modified}, {"type", SortColumn::Type}};

}  // namespace

ListPane::ListPane(const QString& caption, ProjectList list, ProjectContext& context,
                   CommandSet& commands, Prompts& prompts, QWidget* parent)
    : PaneFrame(caption, parent),
      context_(context),
      commands_(commands),
      prompts_(prompts),
      list_(list) {
    const QString toolbarName = list == ProjectList::Slides ? "tbList" : "tbMusic";
    // The bar is built from the toolbar entry whose object name matches this list's toolbar name.
    for (const ToolbarEntry& entry : ToolbarTable()) {
        if (QString::fromUtf8(entry.objectName.data(),
                              static_cast<qsizetype>(entry.objectName.size())) == toolbarName)
            toolbar_ = new CommandBar(entry, commands, this);
    }
    AddContent(toolbar_);

    model_ = new ProjectListModel(context, list, this);
    view_ = new QTreeView(this);
    view_->setObjectName(list == ProjectList::Slides ? "lstView" : "lstMusic");
    view_->setModel(model_);
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);  // lets the view lay out 10,000 rows without asking
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setAlternatingRowColors(true);
    view_->header()->setSectionsMovable(true);
    view_->header()->setStretchLastSection(true);
    view_->setColumnHidden(ProjectListModel::SizeValue, true);
    AddContent(view_, 1);
    view_->viewport()->setAcceptDrops(true);
    view_->viewport()->installEventFilter(this);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListPane::selectionChanged);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ListPane::selectionChanged);
    // The context is told after the pane's own listeners, so panels see the commands refreshed.
    connect(this, &ListPane::selectionChanged, this, [this] {
        context_.SetSelection(list_, ListSelection{SelectedRows(), CurrentRow()});
    });
    findTarget_ = new ListFindTarget(*this, context_);
    view_->header()->setSectionsClickable(true);
    connect(view_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Header sections count from 0 and sort marks from 1, hence the +1. Clicks on a header
        // without a sort column, or on an empty list, are ignored.
        const std::optional<SortColumn> column = ColumnOfHeader(section + 1);
        if (!column || model_->rowCount() == 0)
            return;
        // ClickedMark gives the mark that this click produces from the current one; its order 1
        // means ascending.
        Sort(*column, ClickedMark(sortMark_, HeaderOf(*column)).order == 1);
    });
    // A loaded project is shown in its saved order.
    connect(&context_, &ProjectContext::replaced, this, [this] {
        sortMark_ = {};
        ShowSortMark();
    });
    // Edits move rows under the selection without the selection model always saying so.
    for (auto signal : {&ProjectContext::edited, &ProjectContext::replaced}) {
        connect(&context_, signal, this, [this] {
            context_.SetSelection(list_, ListSelection{SelectedRows(), CurrentRow()});
        });
    }
}

void ListPane::WireCommands(const QString& prefix) {
    // A key with no action in the command set is skipped, so nothing is connected for it.
    auto wire = [&](const QString& key, auto slot) {
        if (QAction* action = commands_.Action(prefix + "." + key))
            connect(action, &QAction::triggered, this, slot);
    };
    wire("remove", &ListPane::RemoveSelected);
    wire("moveup", &ListPane::MoveUp);
    wire("movedown", &ListPane::MoveDown);
    wire("re-order", &ListPane::Reorder);
    wire("refresh", &ListPane::Refresh);
    wire("selectall", &ListPane::SelectAll);
    wire("invertselection", &ListPane::InvertSelection);
    // For example, with prefix "p", "p.sortascending.name" and "p.sortdescending.name" both sort
    // by Name, one in each order.
    for (const auto& [name, column] : kSortColumns) {
        for (bool ascending : {true, false}) {
            const QString key =
                prefix + (ascending ? ".sortascending." : ".sortdescending.") + name;
            if (QAction* action = commands_.Action(key)) {
                connect(action, &QAction::triggered, this,
                        [this, column, ascending] { Sort(column, ascending); });
            }
        }
    }
    wire("find", [this] {
        if (findDialog_)
            findDialog_->ShowFor(*findTarget_);
    });
    wire("findnext", [this] {
        if (findDialog_)
            findDialog_->FindNext(*findTarget_);
    });
    // The list's views come with the list operations.
    for (const char* key : {"views"}) {
        if (QAction* action = commands_.Action(prefix + "." + key)) {
            connect(action, &QAction::triggered, this,
                    [this, action] { NotAvailable(action->text()); });
        }
    }
}

std::vector<std::size_t> ListPane::SelectedRows() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // The selection model returns rows in no set order. Sorting them lets RemoveSelected walk them
    // in step with the list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int ListPane::CurrentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListPane::RemoveSelected() {
    std::vector<std::size_t> rows = SelectedRows();
    // With neither a current row nor a selection there is nothing to act on, so not even a message
    // is shown.
    if (CurrentRow() < 0 && rows.empty())
        return;
    if (rows.empty()) {
        prompts_.Tell(this, "Tessavue", "No item(s) selected.", PromptIcon::Warning);
        return;
    }
    // The warning that a delete cannot be undone is left out: Undo brings the rows back.
    Question question;
    question.text = QString("You are about to delete %1 record(s).\r\n\r\n").arg(rows.size()) +
                    "Are you sure you want to delete these records?";
    question.icon = PromptIcon::Warning;
    question.withCancel = false;
    question.preselected = Answer::Yes;
    if (prompts_.Ask(this, question).answer != Answer::Yes)
        return;
    const auto& items = context_.History().List(list_);
    std::vector<Record> remaining;
    remaining.reserve(items.size() - rows.size());
    std::size_t next = 0;
    // The sorted rows are consumed in one pass. For example, removing rows {1,3} of five items
    // keeps items 0, 2 and 4.
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (next < rows.size() && rows[next] == row)
            ++next;
        else
            remaining.push_back(items[row]);
    }
    // One step removes the rows and renumbers the rest, so one Undo restores both.
    EditStep step{EditKind::Remove,
                  list_ == ProjectList::Slides ? "Remove Slides" : "Remove Music",
                  {ListSplice{list_, 0, items, RenumberedByFormerNumbers(std::move(remaining))}}};
    // The first removed index is read before the step is applied. Afterwards the current row lands
    // at that index or on the new last row. For example, removing rows 3 and 4 of five leaves
    // three rows, so min(3, 2) makes row 2 current.
    const std::size_t first = rows.front();
    context_.Apply(std::move(step));
    const int left = model_->rowCount();
    if (left > 0) {
        const int row = std::min(static_cast<int>(first), left - 1);
        view_->setCurrentIndex(model_->index(row, 0));
    }
}

void ListPane::Move(int delta) {
    const int row = CurrentRow();
    if (row < 0)
        return;
    const auto& items = context_.History().List(list_);
    // Moving the top row up or the bottom row down only shows a message.
    if (delta < 0 && row == 0) {
        prompts_.Tell(this, "Tessavue", "Reached top of the list.", PromptIcon::Information);
        return;
    }
    if (delta > 0 && row + 1 == static_cast<int>(items.size())) {
        prompts_.Tell(this, "Tessavue", "Reached bottom of the list.", PromptIcon::Information);
        return;
    }
    EditStep step = MoveRowStep(items, list_, static_cast<std::size_t>(row), delta,
                                delta < 0 ? "Move Up" : "Move Down");
    if (step.splices.empty())
        return;
    context_.Apply(std::move(step));
    // The current row follows the moved row to its new place.
    view_->setCurrentIndex(model_->index(row + delta, 0));
    // A moved row ends the sorted state.
    sortMark_ = {};
    ShowSortMark();
}

void ListPane::MoveUp() {
    Move(-1);
}

void ListPane::MoveDown() {
    Move(1);
}

void ListPane::Sort(SortColumn column, bool ascending) {
    const auto& items = context_.History().List(list_);
    // The whole list is reordered in one step of the Sort kind, named after the direction.
    context_.Apply(ReorderStep(items, list_, SortedRows(items, column, ascending), EditKind::Sort,
                               ascending ? "Sort Ascending" : "Sort Descending"));
    // Order 1 marks ascending and 2 descending, the same codes that ShowSortMark and AppendRows
    // read.
    sortMark_ = SortMark{HeaderOf(column), ascending ? 1 : 2};
    ShowSortMark();
}

void ListPane::Reorder() {
    const auto& items = context_.History().List(list_);
    context_.Apply(ReorderStep(items, list_, RenumberedRows(items), EditKind::Sort, "Re-order"));
    // The rows now stand in ascending order of "#".
    sortMark_ = SortMark{HeaderOf(SortColumn::Number), 1};
    ShowSortMark();
}

void ListPane::AppendRows(std::vector<Record> rows, const std::string& name) {
    const auto& items = context_.History().List(list_);
    // With no mark, or a mark whose header has no sort column, new rows go at the end. Otherwise
    // the old rows and the new rows are sorted together by the marked column, so the list stays in
    // its shown order.
    const std::optional<SortColumn> column = ColumnOfHeader(sortMark_.header);
    if (!column) {
        context_.Apply(InsertRowsStep(items, list_, items.size(), std::move(rows), name));
        return;
    }
    std::vector<Record> all = items;
    all.insert(all.end(), std::make_move_iterator(rows.begin()),
               std::make_move_iterator(rows.end()));
    context_.Apply(EditStep{
        EditKind::Add,
        name,
        {ListSplice{list_, 0, items, SortedRows(std::move(all), *column, sortMark_.order == 1)}}});
}

void ListPane::ShowSortMark() {
    QHeaderView* header = view_->header();
    // Header 0 means no mark. Any other header number maps to section header minus 1.
    header->setSortIndicatorShown(sortMark_.header != 0);
    if (sortMark_.header != 0) {
        header->setSortIndicator(sortMark_.header - 1,
                                 sortMark_.order == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

void ListPane::Refresh() {
    // Only repaints the visible rows; the model is not reread.
    view_->viewport()->update();
}

void ListPane::SelectAll() {
    view_->setFocus();
    view_->selectAll();
}

void ListPane::InvertSelection() {
    const int rows = model_->rowCount();
    if (rows == 0)
        return;
    // The range covers every row and column, so Toggle flips whole rows: selected rows become
    // unselected and the rest become selected.
    QItemSelection all(model_->index(0, 0), model_->index(rows - 1, model_->columnCount() - 1));
    view_->selectionModel()->select(all, QItemSelectionModel::Toggle);
}

void ListPane::NotAvailable(const QString& command) {
    TellNotAvailable(prompts_, this, command);
}

}  // namespace tess::maker
