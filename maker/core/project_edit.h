// The one edit path of the maker: every change to a project's lists or options is an EditStep
// applied through EditHistory, which keeps the step for undo and redo, marks the project unsaved
// and tells the list models what changed. A step holds the rows before and after, never a command
// to replay, so undo restores exactly what was there.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/project_lists.h"
#include "common/project_model.h"

namespace tess::maker {

// Rows [first, first + before.size()) of one list are replaced by `after`.
struct ListSplice {
    ProjectList list = ProjectList::Slides;
    std::size_t first = 0;
    std::vector<Record> before;
    std::vector<Record> after;
};

enum class EditKind { Add, Remove, Move, Sort, Property, Options };

// The project's options as they were and as they become.
struct OptionsChange {
    ProjectOptions before;
    ProjectOptions after;
};

struct EditStep {
    EditKind kind = EditKind::Property;
    std::string name;                 // what Undo and Redo name, e.g. "Add Slides"
    std::vector<ListSplice> splices;  // applied in order, undone in reverse order
    // Typing in a text box writes its row at every key so that the preview follows, but one
    // pause of typing should be one undo step: a step whose non-empty key equals that of the
    // step on top of the history (nothing undone since) and that changes the same rows is merged
    // into it. The typing side changes the key after each pause.
    std::string mergeKey = {};
    // Applied after the splices, undone before them.
    std::optional<OptionsChange> options = {};
};

// Sorting and renumbering leave the project saved; every other edit marks it unsaved.
bool MarksUnsaved(EditKind kind);

// Told around every splice, so that a list view can keep its selection and scroll position.
class EditListener {
  public:
    virtual ~EditListener() = default;
    // Rows [first, first + removed) are about to become `inserted` rows.
    virtual void SpliceBegins(ProjectList list, std::size_t first, std::size_t removed,
                              std::size_t inserted) = 0;
    virtual void SpliceEnded(ProjectList list, std::size_t first, std::size_t removed,
                             std::size_t inserted) = 0;
    // The whole project was replaced (new, open, restore).
    virtual void ProjectReplaced() = 0;
};

class EditHistory {
  public:
    explicit EditHistory(ProjectDocument& document) : document_(document) {}

    void AddListener(EditListener* listener) { listeners_.push_back(listener); }
    void RemoveListener(EditListener* listener);

    // Applies the step and makes it the next undo (or merges it into the top one, see
    // EditStep::mergeKey); the redo steps are dropped. A splice that
    // does not fit the list (stale rows) throws std::out_of_range and nothing is changed.
    void Apply(EditStep step);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    std::string UndoName() const { return CanUndo() ? steps_[done_ - 1].name : ""; }
    std::string RedoName() const { return CanRedo() ? steps_[done_].name : ""; }
    void Undo();
    void Redo();

    // After loading or clearing a project: the history is emptied and the listeners reset.
    void ProjectReplaced();

    // Called after every apply, undo and redo (menus refresh their enable state).
    std::function<void()> changed;

    const ProjectDocument& Document() const { return document_; }
    ProjectDocument& Document() { return document_; }
    std::vector<Record>& List(ProjectList list);

  private:
    bool MergesIntoTop(const EditStep& step) const;
    void Check(const EditStep& step, bool forward);
    void Run(const EditStep& step, bool forward);

    ProjectDocument& document_;
    std::vector<EditStep> steps_;
    std::size_t done_ = 0;
    std::vector<EditListener*> listeners_;
};

// Steps for the common edits, computed from the current list.
EditStep InsertRowsStep(const std::vector<Record>& list, ProjectList kind, std::size_t at,
                        std::vector<Record> rows, std::string name);
// `rows` are row numbers in any order; duplicates are ignored.
EditStep RemoveRowsStep(const std::vector<Record>& list, ProjectList kind,
                        std::vector<std::size_t> rows, std::string name);
// Moves one row by `delta` places (-1 up, +1 down); an empty step when it cannot move.
EditStep MoveRowStep(const std::vector<Record>& list, ProjectList kind, std::size_t row, int delta,
                     std::string name);
// The whole list in a new order (sorting, re-ordering).
EditStep ReorderStep(const std::vector<Record>& list, ProjectList kind,
                     std::vector<Record> reordered, EditKind editKind, std::string name);
// One row's fields replaced.
EditStep ChangeRowStep(const std::vector<Record>& list, ProjectList kind, std::size_t row,
                       Record changed, std::string name);
// The project's options replaced; an empty step when nothing differs.
EditStep ChangeOptionsStep(const ProjectOptions& current, ProjectOptions changed, std::string name);
bool SameOptions(const ProjectOptions& a, const ProjectOptions& b);

}  // namespace tess::maker
