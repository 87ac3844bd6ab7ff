/*
 * Renumbers rows by ranking their former "#" values while leaving every row in its place.
 */
#include "maker/core/list_numbers.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

#include "common/records.h"

namespace tess::maker {

std::vector<Record> RenumberedByFormerNumbers(std::vector<Record> rows) {
    std::vector<double> numbers;
    numbers.reserve(rows.size());
    // strtod gives 0 for text without a leading number. Empty records rank as 0 but are not
    // written, so they use up a number. For example, numbers 3, 7, 5 become 1, 3, 2.
    for (const Record& row : rows)
        numbers.push_back(row.empty() ? 0.0 : std::strtod(row[kSlideNumber].c_str(), nullptr));
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps equal numbers in list order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        Record& row = rows[order[rank]];
        if (!row.empty())
            row[kSlideNumber] = std::to_string(rank + 1);
    }
    return rows;
}

}  // namespace tess::maker
