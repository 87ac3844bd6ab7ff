// Sorting a slide or song list by one of its columns (Sort Ascending, Sort Descending, a click
// on a column header), the sort mark of the list's headers, and renumbering the list in its
// shown order (Re-order).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/project_model.h"

namespace tess::maker {

// The sortable columns: "#" and Size compare as numbers (Size by its byte count), Modified as
// dates, the others as text without regard to case. Equal rows keep their order.
enum class SortColumn { Number, Name, Folder, Size, Modified, Type };

// Sorts by the column; "#" is left in its plain numeric form (an empty or zero number shows
// empty) and dates in the form the maker writes, as a sort by those columns shows them.
std::vector<Record> SortedRows(std::vector<Record> rows, SortColumn column, bool ascending);

// The "#" field of every row set to its place, counting from 1.
std::vector<Record> RenumberedRows(std::vector<Record> rows);

// "YYYY MM DD hh:mm:ss" for the dates the maker writes ("2024-01-31 13:05:00") and those of
// projects made on Windows ("1/31/2024 1:05:00 PM", with or without the time); nullopt else.
std::optional<std::string> SortableDate(const std::string& text);

// Which header carries the sort mark: header numbers count from 1 ("#"), 0 is none; order 1
// is ascending ("up"), 2 descending ("down").
struct SortMark {
    int header = 0;
    int order = 1;

    bool operator==(const SortMark&) const = default;
};

// The header a column's sort marks (Size marks header 4 though it sorts by the byte count).
int HeaderOf(SortColumn column);
// The column a header click sorts; nullopt for a header that does not sort.
std::optional<SortColumn> ColumnOfHeader(int header);
// A click on a header: descending when the header is marked ascending, else ascending.
SortMark ClickedMark(const SortMark& current, int header);

}  // namespace tess::maker
