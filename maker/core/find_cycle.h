// The find cycle of a list: each Find Next continues the cycle that began at the current row
// until every row was visited once, asking (or not, for "All") before it wraps around. The
// dialog and the list are reached through FindListener, so the cycle is tested without either.
#pragma once

#include <string>

namespace tess::maker {

enum class FindMatch { WholeField = 0, StartOfField = 1, AnyPart = 2 };
enum class FindDirection { Down = 0, Up = 1, All = 2 };

// What the search looks at: one of these fields, or every field at once.
inline constexpr int kFindAllFields = -1;

struct FindRequest {
    std::string text;
    int field = kFindAllFields;  // -1 all fields, 0 "#", else the field number
    FindMatch match = FindMatch::AnyPart;
    bool matchCase = false;
    FindDirection direction = FindDirection::All;
    int startRow = 0;  // 0: where the cycle says
};

// Rows count from 1, as the list shows them.
class FindListener {
  public:
    virtual ~FindListener() = default;
    virtual int RowCount() const = 0;
    // The field's text; for kFindAllFields ";#;Name;Folder;Size;Modified;Type;".
    virtual std::string FieldText(int row, int field) const = 0;
    virtual int CurrentRow() const = 0;  // 0 when none
    virtual std::string ListStamp() const = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ShowProgress(int percent) = 0;  // -1 hides the bar
    virtual void ShowInformation(const std::string& text) = 0;
    // "Continue at the beginning (end)?"; true to go on.
    virtual bool AskToWrap(const std::string& question) = 0;
    // The previously found row (0 when none) loses its mark; `row` is the one found.
    virtual void ShowFound(int previous, int row) = 0;
};

// True when `text` matches in `tested` as the match mode says. Every occurrence counts, so a
// whole field is found even when the text is also part of an earlier field.
bool FindMatches(const std::string& tested, const std::string& text, FindMatch match,
                 bool matchCase);

class FindCycle {
  public:
    // "Slide" or "Music": the noun of the found-row status text.
    explicit FindCycle(std::string rowNoun) : rowNoun_(std::move(rowNoun)) {}

    // One search; the found row, or 0.
    int Find(const FindRequest& request, FindListener& list);

    int LastFound() const { return lastFound_; }
    bool Finished() const { return finished_; }
    // After the dialog closes: the found row's mark is gone, the cycle stays.
    void ForgetFoundMark() { shownFound_ = 0; }
    int ShownFound() const { return shownFound_; }

  private:
    // `mayWrap`: the search may go on at the other end once (the repeated search may not).
    int Search(const FindRequest& request, FindListener& list, bool mayWrap);
    bool Continues(const FindRequest& request, const FindListener& list) const;

    std::string rowNoun_;
    std::string text_;
    int field_ = 0;
    FindMatch match_ = FindMatch::AnyPart;
    bool matchCase_ = false;
    FindDirection direction_ = FindDirection::All;
    std::string stamp_;
    int cycleStart_ = 0;
    int anchor_ = 0;
    int lastFound_ = 0;
    int shownFound_ = 0;
    bool finished_ = false;
};

}  // namespace tess::maker
