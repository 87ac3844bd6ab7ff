// The order numbers ("#") of a list after rows were removed: the rows keep their places and are
// numbered 1 to N in the order of their former numbers, which closes the gaps and keeps the
// play order whatever order the list is shown in.
#pragma once

#include <vector>

#include "common/project_model.h"

namespace tess::maker {

// Rows whose "#" is not a number count as 0; equal numbers keep their list order.
std::vector<Record> RenumberedByFormerNumbers(std::vector<Record> rows);

}  // namespace tess::maker
