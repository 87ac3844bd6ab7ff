/*
 * Runs the Find dialog's search one row at a time over a list reached through FindListener.
 * Between calls, FindCycle keeps the last request, the list stamp, the anchor row and the cycle's
 * start row. Repeating the same search therefore moves on from the last match and, after wrapping,
 * stops once every row has been visited. Any change to the request, the list stamp or the current
 * row starts a new cycle.
 */
#include "maker/core/find_cycle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/text.h"

namespace tess::maker {

namespace {

constexpr const char* kFinishedText = "Tessavue has finished searching the list.";

}  // namespace

bool FindMatches(const std::string& tested, const std::string& text, FindMatch match,
                 bool matchCase) {
    if (text.empty())
        return false;
    // When the case is ignored, both sides are lower-cased before searching.
    const std::string haystack = matchCase ? tested : ToLowerAscii(tested);
    const std::string needle = matchCase ? text : ToLowerAscii(text);
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        if (match == FindMatch::AnyPart)
            return true;
        // A field starts at the beginning of the text or right after a ";".
        const bool fieldStart = at == 0 || haystack[at - 1] == ';';
        if (!fieldStart)
            continue;
        if (match == FindMatch::StartOfField)
            return true;
        // Whole field: the text up to the next ";" (or the end) is the text itself.
        const std::size_t end = at == 0 ? tested.size() : tested.find(';', at);
        const std::string field =
            tested.substr(at, (end == std::string::npos ? tested.size() : end) - at);
        if (EqualsNoCase(field, text))
            return true;
    }
    return false;
}

bool FindCycle::Continues(const FindRequest& request, const FindListener& list) const {
    return !request.text.empty() && request.text == text_ && request.field == field_ &&
           request.match == match_ && request.matchCase == matchCase_ &&
           request.direction == direction_ && cycleStart_ != 0 && list.ListStamp() == stamp_ &&
           list.CurrentRow() == anchor_;
}

int FindCycle::Find(const FindRequest& request, FindListener& list) {
    if (list.RowCount() == 0) {
        list.ShowInformation("The list has no data. There is nothing to search.");
        return 0;
    }
    list.ShowProgress(0);
    const int found = Search(request, list, true);
    list.ShowProgress(-1);
    return found;
}

int FindCycle::Search(const FindRequest& request, FindListener& list, bool mayWrap) {
    const int rows = list.RowCount();
    const bool down = request.direction != FindDirection::Up;
    const int step = down ? 1 : -1;
    // Rows of an earlier cycle may lie beyond a list that shrank.
    auto clampRow = [rows](int row) { return std::clamp(row, 0, rows); };

    int begin = 0;
    if (Continues(request, list)) {
        if (finished_) {
            finished_ = false;
            begin = cycleStart_;
        } else {
            // Continues from the row after the last match and wraps past either end. Going down
            // from the last row jumps to row 1; going up from row 1 jumps to the last row.
            begin = clampRow(lastFound_) + step;
            if (begin > rows)
                begin = 1;
            else if (begin < 1)
                begin = rows;
        }
    } else {
        text_ = request.text;
        field_ = request.field;
        match_ = request.match;
        matchCase_ = request.matchCase;
        direction_ = request.direction;
        stamp_ = list.ListStamp();
        finished_ = false;
        const int current = list.CurrentRow();
        // The anchor and last match reset only when the current row has moved. Otherwise a changed
        // request starts its cycle at the last match.
        if (current != anchor_) {
            anchor_ = current;
            lastFound_ = current;
        }
        lastFound_ = clampRow(lastFound_);
        // Without a current row the cycle starts at the end the search comes from.
        cycleStart_ = lastFound_ != 0 ? lastFound_ : down ? 1 : rows;
        begin = cycleStart_;
    }
    if (request.startRow != 0)
        begin = request.startRow;

    // A pass that began before the cycle start ends just before it. With 10 rows, going down from
    // cycle start 4, the first pass covers rows 4 to 10 and the wrapped pass covers rows 1 to 3.
    int end = down ? rows : 1;
    const bool beforeCycleStart = down ? begin < cycleStart_ : begin > cycleStart_;
    if (beforeCycleStart)
        end = cycleStart_ - step;
    begin = std::clamp(begin, 1, rows);
    end = std::clamp(end, 1, rows);

    // Progress and status update only on rows divisible by 11, or by 21 for longer passes.
    const int every = std::abs(begin - end - 1) < 101 ? 11 : 21;
    const double span = std::max(1, end + begin - 1);
    for (int row = begin; down ? row <= end : row >= end; row += step) {
        if (row % every == 0) {
            const double part = down ? row / span : (begin - row) / span;
            const int percent = std::clamp(static_cast<int>(std::lround(part * 100)), 0, 100);
            list.ShowProgress(percent);
            list.ShowStatus("Searching " + std::to_string(row) + " (" + std::to_string(percent) +
                            "%) ");
        }
        if (!FindMatches(list.FieldText(row, request.field), request.text, request.match,
                         request.matchCase))
            continue;
        // ShowFound gets the previously shown match along with the new one.
        const int previous = shownFound_;
        lastFound_ = row;
        shownFound_ = row;
        list.ShowStatus("Search complete - " + rowNoun_ + " #" + list.FieldText(row, 0) + " found");
        list.ShowFound(previous, row);
        return row;
    }

    list.ShowStatus("Search complete - No items found");
    if (beforeCycleStart) {
        // Every row was visited once: the cycle is complete.
        finished_ = true;
        lastFound_ = cycleStart_;
    } else {
        const int wrapRow = down ? 1 : rows;
        // When the cycle began at the row a wrap would start from, this pass has already covered
        // the whole list.
        if (cycleStart_ == wrapRow) {
            finished_ = true;
        } else if (mayWrap) {
            // Direction All wraps without asking. The repeat runs with mayWrap false, so it cannot
            // wrap a second time.
            bool again = request.direction == FindDirection::All;
            if (!again) {
                again = list.AskToWrap(
                    down ? "Tessavue has reached the end of the list. Do you want to continue "
                           "searching at the beginning?"
                         : "Tessavue has reached the beginning of the list. Do you want to "
                           "continue searching at the end?");
            }
            if (again) {
                FindRequest repeat = request;
                repeat.startRow = wrapRow;
                const int found = Search(repeat, list, false);
                if (finished_)
                    return found;
                // A match on the row just before the cycle start was the last unvisited row, so
                // the cycle ends there too.
                if (lastFound_ == cycleStart_ - step)
                    finished_ = true;
                if (finished_)
                    list.ShowInformation(kFinishedText);
                return found;
            }
        }
    }
    if (finished_)
        list.ShowInformation(kFinishedText);
    return 0;
}

}  // namespace tess::maker
