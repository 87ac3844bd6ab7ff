/*
 * Checks, renumbers and sorts lists of records by their first field, the "#" number, read
 * leniently as a number. An empty record reads as 0, so it is never in order at any position,
 * since positions start at 1.
 */
#include "maker/saver_build/list_order.h"

#include <algorithm>

#include "common/text.h"

namespace tess {

namespace {

double NumberOf(const Record& item) {
    return item.empty() ? 0.0 : LenientNumber(item[0]);
}

}  // namespace

bool IsInOrder(const std::vector<Record>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        // The fields are compared as numbers, not as text.
        if (NumberOf(list[i]) != static_cast<double>(i + 1))
            return false;
    }
    return true;
}

void ReOrder(std::vector<Record>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        // An empty record is given one field so that it can take its number.
        if (list[i].empty())
            list[i].resize(1);
        if (NumberOf(list[i]) != static_cast<double>(i + 1))
            list[i][0] = std::to_string(i + 1);
    }
}

void SortByNumber(std::vector<Record>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Record& a, const Record& b) { return NumberOf(a) < NumberOf(b); });
}

}  // namespace tess
