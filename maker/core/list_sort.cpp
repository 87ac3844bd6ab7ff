#include "maker/core/list_sort.h"

#include <algorithm>
#include <cstdlib>

#include "common/records.h"
#include "common/text.h"

namespace tess::maker {

namespace {

double NumberOf(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

int FieldOf(SortColumn column) {
    switch (column) {
        case SortColumn::Number:
            return kSlideNumber;
        case SortColumn::Name:
            return kSlideName;
        case SortColumn::Folder:
            return kSlideFolder;
        case SortColumn::Size:
            return kSlideSizeValue;
        case SortColumn::Modified:
            return kSlideModified;
        case SortColumn::Type:
            return kSlideType;
    }
    return kSlideNumber;
}

}  // namespace

std::vector<Record> SortedRows(std::vector<Record> rows, SortColumn column, bool ascending) {
    const auto field = static_cast<std::size_t>(FieldOf(column));
    const bool numeric = column == SortColumn::Number || column == SortColumn::Size;
    auto value = [field](const Record& row) -> const std::string& {
        static const std::string kEmpty;
        return field < row.size() ? row[field] : kEmpty;
    };
    auto less = [&](const Record& a, const Record& b) {
        if (numeric)
            return NumberOf(value(a)) < NumberOf(value(b));
        return ToLowerAscii(value(a)) < ToLowerAscii(value(b));
    };
    if (ascending)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const Record& a, const Record& b) { return less(b, a); });
    return rows;
}

std::vector<Record> RenumberedRows(std::vector<Record> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].empty())
            rows[i][0] = std::to_string(i + 1);
    }
    return rows;
}

}  // namespace tess::maker
