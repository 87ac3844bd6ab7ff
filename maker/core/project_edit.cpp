/*
 * Keeps an undo history of edits to the open project's slide and song lists and its options. Each
 * EditStep is a list of splices, each replacing the before rows at first with the after rows, plus
 * an optional options change. The builder functions make steps from the current lists; Apply runs
 * a step and records it, and Undo and Redo replay steps backwards or forwards. Listeners are told
 * before and after each splice touches the rows, and changed fires after every change to the
 * history.
 */
#include "maker/core/project_edit.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace tess::maker {

// Sort edits reorder rows without marking the project unsaved; every other kind clears
// document_.saved whenever it is run, undone or redone.
bool MarksUnsaved(EditKind kind) {
    return kind != EditKind::Sort;
}

// Removes every copy of the pointer; a pointer that is not registered is ignored.
void EditHistory::RemoveListener(EditListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

std::vector<Record>& EditHistory::List(ProjectList list) {
    return list == ProjectList::Slides ? document_.project.slides : document_.project.songs;
}

// Checks every splice against the list as it will stand when the splice runs, so that a step
// either runs whole or not at all.
void EditHistory::Check(const EditStep& step, bool forward) {
    std::size_t slides = document_.project.slides.size();
    std::size_t songs = document_.project.songs.size();
    auto checkOne = [&](const ListSplice& splice) {
        std::size_t& size = splice.list == ProjectList::Slides ? slides : songs;
        // Going backward a splice takes out its after rows and puts back its before rows, so the
        // two sizes swap roles.
        const std::size_t removed = forward ? splice.before.size() : splice.after.size();
        const std::size_t inserted = forward ? splice.after.size() : splice.before.size();
        // Written as removed > size - first so that the sum cannot overflow; with 5 slides, a
        // splice at first 3 removing 3 rows throws, since 3 > 2.
        if (splice.first > size || removed > size - splice.first)
            throw std::out_of_range("the edit does not fit the list");
        // Tracking the resulting size lets a later splice on the same list be checked against the
        // length the earlier splices leave.
        size = size - removed + inserted;
    };
    if (forward) {
        for (const ListSplice& splice : step.splices)
            checkOne(splice);
    } else {
        for (auto it = step.splices.rbegin(); it != step.splices.rend(); ++it)
            checkOne(*it);
    }
}

void EditHistory::Run(const EditStep& step, bool forward) {
    Check(step, forward);
    auto runOne = [&](const ListSplice& splice) {
        // Forward replaces before with after; backward the roles swap.
        const std::vector<Record>& out = forward ? splice.before : splice.after;
        const std::vector<Record>& in = forward ? splice.after : splice.before;
        for (EditListener* listener : listeners_)
            listener->SpliceBegins(splice.list, splice.first, out.size(), in.size());
        std::vector<Record>& rows = List(splice.list);
        const auto first = rows.begin() + static_cast<std::ptrdiff_t>(splice.first);
        // Overwrites the overlapping rows in place, then erases the surplus old rows or inserts
        // the extra new ones; with out 3 and in 1, one row is copied and rows first+1 and first+2
        // are erased.
        const std::size_t common = std::min(out.size(), in.size());
        std::copy(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(common), first);
        if (out.size() > in.size()) {
            rows.erase(first + static_cast<std::ptrdiff_t>(common),
                       first + static_cast<std::ptrdiff_t>(out.size()));
        } else if (in.size() > out.size()) {
            rows.insert(first + static_cast<std::ptrdiff_t>(common),
                        in.begin() + static_cast<std::ptrdiff_t>(common), in.end());
        }
        for (EditListener* listener : listeners_)
            listener->SpliceEnded(splice.list, splice.first, out.size(), in.size());
    };
    if (forward) {
        for (const ListSplice& splice : step.splices)
            runOne(splice);
        // Options change after the splices going forward and before them going back, so undo
        // retraces redo in mirror order.
        if (step.options)
            document_.options = step.options->after;
    } else {
        if (step.options)
            document_.options = step.options->before;
        for (auto it = step.splices.rbegin(); it != step.splices.rend(); ++it)
            runOne(*it);
    }
    if (MarksUnsaved(step.kind))
        document_.saved = false;
}

void EditHistory::Apply(EditStep step) {
    // A step with nothing to do is neither run nor recorded, and changed does not fire.
    if (step.splices.empty() && !step.options)
        return;
    Run(step, true);
    // When merging, the step has already run, so only its after rows are folded into the top step;
    // the top keeps its own before rows, so one undo reverts both edits.
    if (MergesIntoTop(step)) {
        for (std::size_t i = 0; i < step.splices.size(); ++i)
            steps_.back().splices[i].after = std::move(step.splices[i].after);
        if (changed)
            changed();
        return;
    }
    // A new step discards any undone steps beyond done_, so they can no longer be redone.
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    if (changed)
        changed();
}

bool EditHistory::MergesIntoTop(const EditStep& step) const {
    // Merging needs a non-empty mergeKey, nothing undone, and no options change in either step.
    if (step.mergeKey.empty() || done_ == 0 || done_ != steps_.size() || step.options)
        return false;
    const EditStep& top = steps_.back();
    if (top.mergeKey != step.mergeKey || top.splices.size() != step.splices.size() || top.options)
        return false;
    for (std::size_t i = 0; i < step.splices.size(); ++i) {
        const ListSplice& a = top.splices[i];
        const ListSplice& b = step.splices[i];
        // Paired splices must hit the same list and start, and both must replace rows one for one
        // with matching counts; only sizes are compared, not row contents.
        if (a.list != b.list || a.first != b.first || a.after.size() != b.before.size() ||
            b.before.size() != b.after.size())
            return false;
    }
    return true;
}

void EditHistory::Undo() {
    if (!CanUndo())
        return;
    // done_ counts the applied steps, so step done_-1 is the latest one.
    Run(steps_[done_ - 1], false);
    --done_;
    if (changed)
        changed();
}

void EditHistory::Redo() {
    if (!CanRedo())
        return;
    Run(steps_[done_], true);
    ++done_;
    if (changed)
        changed();
}

void EditHistory::ProjectReplaced() {
    // Drops all history without running any step, since the steps describe the lists of the
    // project that was replaced.
    steps_.clear();
    done_ = 0;
    for (EditListener* listener : listeners_)
        listener->ProjectReplaced();
    if (changed)
        changed();
}

EditStep InsertRowsStep(const std::vector<Record>& list, ProjectList kind, std::size_t at,
                        std::vector<Record> rows, std::string name) {
    // Builders may return a step without splices; Apply ignores such a step.
    EditStep step{EditKind::Add, std::move(name), {}};
    if (rows.empty())
        return step;
    // An insert position past the end is clamped, so the rows are appended.
    step.splices.push_back({kind, std::min(at, list.size()), {}, std::move(rows)});
    return step;
}

EditStep RemoveRowsStep(const std::vector<Record>& list, ProjectList kind,
                        std::vector<std::size_t> rows, std::string name) {
    EditStep step{EditKind::Remove, std::move(name), {}};
    // Indexes are sorted, deduplicated and stripped of out-of-range values, so repeated or stale
    // rows do no harm.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](std::size_t row) { return row >= list.size(); }),
               rows.end());
    if (rows.empty())
        return step;
    // One splice over the span from the first to the last removed row keeps undo exact and
    // the step small for the usual contiguous selection.
    const std::size_t first = rows.front();
    const std::size_t last = rows.back();
    ListSplice splice{kind, first, {}, {}};
    splice.before.assign(list.begin() + static_cast<std::ptrdiff_t>(first),
                         list.begin() + static_cast<std::ptrdiff_t>(last + 1));
    // after keeps the unselected rows of the span: removing rows 2 and 4 stores rows 2 to 4 as
    // before and only row 3 as after.
    std::size_t next = 0;
    for (std::size_t row = first; row <= last; ++row) {
        if (next < rows.size() && rows[next] == row) {
            ++next;
            continue;
        }
        splice.after.push_back(list[row]);
    }
    step.splices.push_back(std::move(splice));
    return step;
}

EditStep MoveRowStep(const std::vector<Record>& list, ProjectList kind, std::size_t row, int delta,
                     std::string name) {
    EditStep step{EditKind::Move, std::move(name), {}};
    if (row >= list.size() || delta == 0)
        return step;
    // Computed in long long so that a negative delta can be checked without size_t wrap-around; a
    // target outside the list yields an empty step.
    const long long target = static_cast<long long>(row) + delta;
    if (target < 0 || target >= static_cast<long long>(list.size()))
        return step;
    const std::size_t first = std::min(row, static_cast<std::size_t>(target));
    const std::size_t last = std::max(row, static_cast<std::size_t>(target));
    ListSplice splice{kind, first, {}, {}};
    splice.before.assign(list.begin() + static_cast<std::ptrdiff_t>(first),
                         list.begin() + static_cast<std::ptrdiff_t>(last + 1));
    splice.after = splice.before;
    // Only the span between row and target is stored and rotated: moving row 5 by -2 turns rows 3
    // to 5 from A B C into C A B, and moving row 3 by +2 turns them into B C A.
    if (delta < 0)
        std::rotate(splice.after.begin(), splice.after.end() - 1, splice.after.end());
    else
        std::rotate(splice.after.begin(), splice.after.begin() + 1, splice.after.end());
    step.splices.push_back(std::move(splice));
    return step;
}

EditStep ReorderStep(const std::vector<Record>& list, ProjectList kind,
                     std::vector<Record> reordered, EditKind editKind, std::string name) {
    EditStep step{editKind, std::move(name), {}};
    // A list of another length, or one in the same order, yields no splice; otherwise the whole
    // list is replaced in one splice at 0.
    if (reordered.size() != list.size() || reordered == list)
        return step;
    step.splices.push_back({kind, 0, list, std::move(reordered)});
    return step;
}

EditStep ChangeRowStep(const std::vector<Record>& list, ProjectList kind, std::size_t row,
                       Record changed, std::string name) {
    EditStep step{EditKind::Property, std::move(name), {}};
    // An out-of-range index or an unchanged row gives an empty step.
    if (row >= list.size() || list[row] == changed)
        return step;
    step.splices.push_back({kind, row, {list[row]}, {std::move(changed)}});
    return step;
}

bool SameOptions(const ProjectOptions& a, const ProjectOptions& b) {
    auto fields = [](const ProjectOptions& o) {
        // Only these fields take part; options equal in all of them count as the same.
        return std::tie(o.Name, o.BusinessName, o.WebSite, o.Email, o.Phone, o.Address,
                        o.AdditionalInfo, o.AllowScrolling, o.AllowScrollingMusic, o.ShuffleSlides,
                        o.ShuffleMusic, o.Logo, o.LoadFlash, o.LoadRealPlayer, o.LoadMediaPlayer,
                        o.FileType, o.OptionsOwner);
    };
    return fields(a) == fields(b);
}

EditStep ChangeOptionsStep(const ProjectOptions& current, ProjectOptions changed,
                           std::string name) {
    EditStep step{EditKind::Options, std::move(name), {}};
    // Identical options give a step without an options change, which Apply skips.
    if (!SameOptions(current, changed))
        step.options = OptionsChange{current, std::move(changed)};
    return step;
}

}  // namespace tess::maker
