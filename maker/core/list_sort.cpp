/*
 * Sorts slide and song rows by one column. A key is made once per row, an index order is sorted on
 * those keys, and the rows are then moved into that order. SortableDate turns both date forms into
 * one fixed-width key that sorts as text. HeaderOf, ColumnOfHeader and ClickedMark map columns to
 * the header that carries the sort mark and flip that mark on clicks.
 */
#include "maker/core/list_sort.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/records.h"
#include "common/text.h"

namespace tess::maker {

namespace {

double NumberOf(const std::string& text) {
    // strtod gives 0 for text without a leading number, so such fields sort with the zeros.
    return std::strtod(text.c_str(), nullptr);
}

int FieldOf(SortColumn column) {
    // Size maps to the byte-count field rather than the shown size text.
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

// The number as the list shows it after a sort by "#": plain, and empty for 0.
std::string PlainNumber(double value) {
    if (value == 0)
        return "";
    char text[64];
    // %.15g drops trailing zeros and a needless point: 3.0 gives "3", while 2.5 stays "2.5".
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The sortable date back in the form the maker writes: "2024-01-31 13:05:00".
std::string WrittenDate(const std::string& sortable) {
    std::string text = sortable;
    // Offsets 4 and 7 are the blanks after the year and month of a SortableDate key, so "2024 01
    // 31 13:05:00" becomes "2024-01-31 13:05:00".
    text[4] = '-';
    text[7] = '-';
    return text;
}

}  // namespace

std::optional<std::string> SortableDate(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char meridiem[3] = {};
    const std::string trimmed(TrimBlanks(text));
    const char* c = trimmed.c_str();
    // The time, if any, starts at the first blank or "T". The date itself is always read from the
    // start of the text.
    const char* time = std::strpbrk(c, " T");
    // The dash form is tried first; its time fields stay 0 when there is no time.
    if (std::sscanf(c, "%4d-%2d-%2d", &year, &month, &day) == 3) {
        if (time)
            std::sscanf(time + 1, "%2d:%2d:%2d", &hour, &minute, &second);
    } else if (std::sscanf(c, "%2d/%2d/%4d", &month, &day, &year) == 3) {
        // The meridiem adjusts the hour only when all four parts are read: "1:05:00 PM" gives hour
        // 13, and "12:10:00 AM" gives hour 0.
        if (time && std::sscanf(time, " %2d:%2d:%2d %2s", &hour, &minute, &second, meridiem) == 4) {
            const std::string half = ToUpperAscii(meridiem);
            if (half == "PM" && hour < 12)
                hour += 12;
            else if (half == "AM" && hour == 12)
                hour = 0;
        }
    } else {
        return std::nullopt;
    }
    // Only ranges are checked; the day is not compared with the length of its month.
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= 31 && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                       second >= 0 && second < 62;
    if (!valid)
        return std::nullopt;
    char key[32];
    // Zero-padded fixed-width fields make text order equal time order, e.g. "2024 01 31 13:05:00"
    // sorts before "2024 02 01 00:00:00".
    std::snprintf(key, sizeof key, "%04d %02d %02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return std::string(key);
}

std::vector<Record> SortedRows(std::vector<Record> rows, SortColumn column, bool ascending) {
    const auto field = static_cast<std::size_t>(FieldOf(column));
    const bool numeric = column == SortColumn::Number || column == SortColumn::Size;
    // A row shorter than the field reads as empty text instead of being indexed past its end.
    auto value = [field](const Record& row) -> const std::string& {
        static const std::string kEmpty;
        return field < row.size() ? row[field] : kEmpty;
    };
    // Each row's key is made once: comparing made keys keeps a 10,000-row sort quick.
    std::vector<double> numbers;
    std::vector<std::string> texts;
    for (Record& row : rows) {
        // Only one of numbers or texts is filled, with one entry per row at the row's index, which
        // the order indices rely on.
        if (numeric) {
            numbers.push_back(NumberOf(value(row)));
        } else if (column == SortColumn::Modified) {
            // A text that is no date sorts before every date.
            const std::optional<std::string> date = SortableDate(value(row));
            // The date is rewritten in the row before the rows are moved, so the sorted rows carry
            // the maker's form. Text that is not a date is left unchanged.
            if (date && field < row.size())
                row[field] = WrittenDate(*date);
            texts.push_back(date.value_or(""));
        } else {
            // Lower-casing the key makes the text order ignore the case of ASCII letters.
            texts.push_back(ToLowerAscii(value(row)));
        }
    }
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto less = [&](std::size_t a, std::size_t b) {
        return numeric ? numbers[a] < numbers[b] : texts[a] < texts[b];
    };
    // Descending swaps the arguments of less instead of reversing the result, so equal rows still
    // keep their original order.
    if (ascending)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return less(b, a); });
    std::vector<Record> sorted;
    sorted.reserve(rows.size());
    for (std::size_t index : order)
        sorted.push_back(std::move(rows[index]));
    // Only a "#" sort rewrites the field, e.g. "007" becomes "7", and "0" or non-numeric text
    // becomes empty.
    if (column == SortColumn::Number) {
        for (Record& row : sorted) {
            if (field < row.size())
                row[field] = PlainNumber(NumberOf(row[field]));
        }
    }
    return sorted;
}

std::vector<Record> RenumberedRows(std::vector<Record> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Empty records are skipped but still use up the number of their place.
        if (!rows[i].empty())
            rows[i][0] = std::to_string(i + 1);
    }
    return rows;
}

int HeaderOf(SortColumn column) {
    // Size sorts by the byte-count field but marks the header of the shown size column; every
    // other column marks the header of its own field, the field index plus 1.
    return column == SortColumn::Size ? kSlideSize + 1 : FieldOf(column) + 1;
}

std::optional<SortColumn> ColumnOfHeader(int header) {
    // Each column's header is compared in turn, so header 0, or any header that no column marks,
    // gives nullopt.
    for (SortColumn column : {SortColumn::Number, SortColumn::Name, SortColumn::Folder,
                              SortColumn::Size, SortColumn::Modified, SortColumn::Type}) {
        if (HeaderOf(column) == header)
            return column;
    }
    return std::nullopt;
}

SortMark ClickedMark(const SortMark& current, int header) {
    // For example, mark {3,1} clicked on header 3 gives {3,2}, clicking 3 again gives {3,1}, and
    // clicking header 5 gives {5,1}.
    return SortMark{header, current.header == header && current.order == 1 ? 2 : 1};
}

}  // namespace tess::maker
