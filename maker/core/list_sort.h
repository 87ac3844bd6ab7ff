// Sorting a slide or song list by one of its columns, for Sort Ascending and Sort Descending,
// and renumbering it in its shown order (Re-order).
#pragma once

#include <vector>

#include "common/project_model.h"

namespace tess::maker {

// The sortable columns: "#" and Size compare as numbers (Size by its byte count), the others as
// text without regard to case. Equal rows keep their order.
enum class SortColumn { Number, Name, Folder, Size, Modified, Type };

std::vector<Record> SortedRows(std::vector<Record> rows, SortColumn column, bool ascending);

// The "#" field of every row set to its place, counting from 1.
std::vector<Record> RenumberedRows(std::vector<Record> rows);

}  // namespace tess::maker
