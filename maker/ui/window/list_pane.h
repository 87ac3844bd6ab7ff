// What the slide pane and the music pane share: a caption bar, a command bar and the list view
// over the project list model, and the list commands that act on that list through the edit
// path (adding files from the dialog and from drops, remove, move, sort, re-order, selection,
// refresh). Commands of later work (playing, finding, the list's views) say that they are not
// available yet.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/project_lists.h"
#include "maker/core/list_sort.h"
#include "maker/ui/window/pane_frame.h"

class QMimeData;
class QTreeView;

namespace tess::maker {

class CommandBar;
class CommandSet;
class FindDialog;
class ListFindTarget;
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
    // The header carrying the sort mark, 0 when the list is not in a sorted state.
    SortMark CurrentSort() const { return sortMark_; }

    // Appends the files in the order given as one edit step ("Add Files"); with `describeType`
    // the Type column is the file's type description, else the text made from its extension.
    // Returns how many rows were added.
    std::size_t AddPaths(const QStringList& paths, bool describeType);
    // mstrSlideDir / mstrMusicDir: where the open dialog starts (the last folder added from,
    // else the stored default folder, else the installation folder).
    QString StartFolder() const;
    void SetStartFolder(const QString& folder) { startFolder_ = folder; }
    // The main window's find dialog, shared by both lists.
    void SetFindDialog(FindDialog* dialog) { findDialog_ = dialog; }

    // Files dropped from a file manager: local files only; an unsupported type is asked about.
    void DropFiles(const QMimeData& data);

  public slots:
    // The open dialog; with `locate` the current row is re-pointed at the chosen file.
    void AddFiles(bool locate = false);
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
    // Appends rows as one edit step; a list in a sorted state is sorted again in the same step.
    void AppendRows(std::vector<Record> rows, const std::string& name);
    // Wires the commands of `prefix` ("slides" or "music") to this pane.
    void WireCommands(const QString& prefix);

    ProjectContext& context_;
    CommandSet& commands_;
    Prompts& prompts_;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Move(int delta);
    void ShowSortMark();
    // The supported extensions of this list, each followed by ";".
    QString SupportedExtensions() const;
    // Asks about the unsupported files of a drop; false when the drop is cancelled.
    bool KeepUnsupported(QStringList& paths);

    ProjectList list_;
    ProjectListModel* model_;
    QTreeView* view_;
    CommandBar* toolbar_ = nullptr;
    QString startFolder_;
    FindDialog* findDialog_ = nullptr;
    SortMark sortMark_;
    ListFindTarget* findTarget_;  // where the open dialog starts; the last folder added from
};

}  // namespace tess::maker
