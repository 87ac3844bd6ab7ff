// What the slide pane and the music pane share: a caption bar, a command bar and the list view
// over the project list model, and the list commands that act on that list through the edit
// path (remove, move, sort, re-order, selection, refresh). Commands of later work (adding files,
// playing, finding, the list's views) say that they are not available yet.
#pragma once

#include <QString>
#include <vector>

#include "common/project_lists.h"
#include "maker/core/list_sort.h"
#include "maker/ui/window/pane_frame.h"

class QTreeView;

namespace tess::maker {

class CommandBar;
class CommandSet;
class ProjectContext;
class ProjectListModel;
class Prompts;

class ListPane : public PaneFrame {
    Q_OBJECT

  public:
    ListPane(const QString& caption, ProjectList list, ProjectContext& context,
             CommandSet& commands, Prompts& prompts, QWidget* parent = nullptr);

    QTreeView* View() const { return view_; }
    CommandBar* Toolbar() const { return toolbar_; }
    ProjectList List() const { return list_; }
    // Selected rows in ascending order; the current row or -1.
    std::vector<std::size_t> SelectedRows() const;
    int CurrentRow() const;

  public slots:
    void RemoveSelected();
    void MoveUp();
    void MoveDown();
    void Sort(SortColumn column, bool ascending);
    void Reorder();
    void Refresh();
    void SelectAll();
    void InvertSelection();
    void NotAvailable(const QString& command);

  signals:
    void selectionChanged();

  protected:
    // Wires the commands of `prefix` ("slides" or "music") to this pane.
    void WireCommands(const QString& prefix);

    ProjectContext& context_;
    CommandSet& commands_;
    Prompts& prompts_;

  private:
    void Move(int delta);

    ProjectList list_;
    ProjectListModel* model_;
    QTreeView* view_;
    CommandBar* toolbar_ = nullptr;
};

}  // namespace tess::maker
