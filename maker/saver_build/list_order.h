// The build's order check: a list is in order when the "#" of its item at position j (from 1)
// reads as the number j. Out-of-order lists are renumbered in their present order (ReOrder) or
// sorted by their "#" numbers before a build.
#pragma once

#include <vector>

#include "common/project_model.h"

namespace tess {

bool IsInOrder(const std::vector<Record>& list);

// Every item whose "#" does not read as its position gets the position as its "#".
void ReOrder(std::vector<Record>& list);

// Ascending by "#" read as a number; items with equal numbers keep their order.
void SortByNumber(std::vector<Record>& list);

}  // namespace tess
