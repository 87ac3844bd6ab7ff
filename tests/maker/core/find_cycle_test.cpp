/*
 * Drives FindCycle, which returns one match per Find call, through a scripted FindListener, and
 * checks the rows found, the status and information texts, and the wrap questions. A cycle
 * remembers where it began and the list stamp, so repeated Find calls step through the matches
 * until they come back to the start; a new stamp or a moved current row starts a new cycle.
 * FindMatches and the find-history helpers, tested at the end, cover matching within one row and
 * the remembered search texts.
 */
#include "maker/core/find_cycle.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/settings_store.h"
#include "maker/core/find_history.h"

namespace tess::maker {
namespace {

// A list of rows "#;Name;Folder;Size;Modified;Type" with scripted answers to the wrap question.
class FakeList : public FindListener {
  public:
    explicit FakeList(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {}

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::string FieldText(int row, int field) const override {
        // Rows are numbered from 1 as the finder sees them, so row 1 is rows_[0], and at() throws
        // std::out_of_range for a row outside the list.
        const auto& fields = rows_.at(static_cast<std::size_t>(row - 1));
        if (field != kFindAllFields)
            return fields.at(static_cast<std::size_t>(field));
        // For kFindAllFields the fields are joined with ';' before, between and after them, the
        // row shape FindMatches is given below.
        std::string all = ";";
        for (const std::string& text : fields)
            all += text + ";";
        return all;
    }
    int CurrentRow() const override { return current; }
    std::string ListStamp() const override { return stamp; }
    void ShowStatus(const std::string& text) override { status = text; }
    void ShowProgress(int) override {}
    void ShowInformation(const std::string& text) override { informed.push_back(text); }
    // Each question is recorded, and once the scripted answers run out the answer is No.
    bool AskToWrap(const std::string& question) override {
        asked.push_back(question);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Records each pair of previously marked row and newly found row.
    void ShowFound(int previous, int row) override { marks.push_back({previous, row}); }

    // 0 means there is no current row.
    int current = 0;
    // Changing the stamp tells the cycle that rows were added or removed.
    std::string stamp = "stamp 1";
    std::string status;
    std::vector<std::string> informed;
    std::vector<std::string> asked;
    std::deque<bool> answers;
    std::vector<std::pair<int, int>> marks;

  private:
    std::vector<std::vector<std::string>> rows_;
};

std::vector<std::string> Row(int number, const std::string& name, const std::string& folder) {
    return {std::to_string(number), name, folder, "1 KB", "2024-01-02 03:04:05", "PNG image"};
}

// Rows 2, 4 and 5 hold "cat"; row 5 is the last.
FakeList Animals() {
    return FakeList({Row(1, "dog.png", "/a"), Row(2, "cat.png", "/a"), Row(3, "cow.png", "/a"),
                     Row(4, "cat2.png", "/b"), Row(5, "wildcat.png", "/b")});
}

FindRequest Search(const std::string& text, FindDirection direction,
                   FindMatch match = FindMatch::AnyPart) {
    return FindRequest{.text = text, .match = match, .direction = direction};
}

const std::string kFinished = "Tessavue has finished searching the list.";
const std::string kAtEnd =
    "Tessavue has reached the end of the list. Do you want to continue searching at the "
    "beginning?";

TEST(FindCycleTest, AnEmptyListHasNothingToSearch) {
    FakeList list({});
    FindCycle cycle("Slide");
    // An empty list returns 0 and shows an information message instead of searching.
    EXPECT_EQ(cycle.Find(Search("x", FindDirection::All), list), 0);
    EXPECT_EQ(list.informed,
              std::vector<std::string>{"The list has no data. There is nothing to search."});
}

TEST(FindCycleTest, DownAsksAtTheEndAllWrapsWithoutAskingAndAFullCycleIsReported) {
    {  // Matches after the last one found go on at the top without a question.
        FakeList list = Animals();
        list.current = 3;
        FindCycle cycle("Slide");
        std::vector<int> found;
        for (int i = 0; i < 4; ++i)
            found.push_back(cycle.Find(Search("cat", FindDirection::Down), list));
        EXPECT_EQ(found, (std::vector<int>{4, 5, 2, 4}));
        // The status names the list label given to the constructor and the row found.
        EXPECT_EQ(list.status, "Search complete - Slide #4 found");
        EXPECT_TRUE(list.asked.empty());
    }
    {  // Nothing below the current row: Down asks, and on Yes goes on at row 1.
        FakeList list = Animals();
        list.current = 3;
        list.answers = {true};
        FindCycle cycle("Slide");
        EXPECT_EQ(cycle.Find(Search("dog", FindDirection::Down), list), 1);
        EXPECT_EQ(list.asked, std::vector<std::string>{kAtEnd});
        // Row 2 is all that is left before the cycle's start: the cycle is complete.
        EXPECT_EQ(cycle.Find(Search("dog", FindDirection::Down), list), 0);
        EXPECT_EQ(list.informed, std::vector<std::string>{kFinished});
        EXPECT_TRUE(cycle.Finished());
        // The next search begins a fresh round at the cycle's start.
        list.answers = {true};
        // The fresh round asks again at the end, so two questions have been asked in all.
        EXPECT_EQ(cycle.Find(Search("dog", FindDirection::Down), list), 1);
        EXPECT_EQ(list.asked.size(), 2u);
    }
    {  // No at the question ends the search with nothing found.
        FakeList list = Animals();
        list.current = 3;
        FindCycle cycle("Slide");
        // With no scripted answers the question gets No, so 0 is returned and the status reports
        // nothing found.
        EXPECT_EQ(cycle.Find(Search("dog", FindDirection::Down), list), 0);
        EXPECT_EQ(list.asked.size(), 1u);
        EXPECT_EQ(list.status, "Search complete - No items found");
    }
    {  // All never asks.
        FakeList list = Animals();
        list.current = 3;
        FindCycle cycle("Music");
        // All goes from row 3 past the end to row 1 without a question, and the next search closes
        // the cycle.
        EXPECT_EQ(cycle.Find(Search("dog", FindDirection::All), list), 1);
        EXPECT_TRUE(list.asked.empty());
        EXPECT_EQ(list.status, "Search complete - Music #1 found");
        EXPECT_EQ(cycle.Find(Search("dog", FindDirection::All), list), 0);
        EXPECT_EQ(list.informed, std::vector<std::string>{kFinished});
    }
    {  // A search with no match anywhere visits every row once and says so.
        FakeList list = Animals();
        list.current = 1;
        FindCycle cycle("Slide");
        // With no match at all, a single All search ends with the finished message.
        EXPECT_EQ(cycle.Find(Search("horse", FindDirection::All), list), 0);
        EXPECT_EQ(list.informed, std::vector<std::string>{kFinished});
    }
}

TEST(FindCycleTest, UpStepsThroughEveryMatchNeverTheSameRowTwiceInARow) {
    FakeList list = Animals();
    // The current row itself can be the first match: row 5 is found first.
    list.current = 5;  // the first match is the last row
    FindCycle cycle("Slide");
    list.answers = {true, true, true};
    std::vector<int> found;
    for (int i = 0; i < 6; ++i)
        found.push_back(cycle.Find(Search("cat", FindDirection::Up), list));
    for (std::size_t i = 1; i < found.size(); ++i)
        EXPECT_NE(found[i], found[i - 1]) << "search " << i;
    EXPECT_EQ((std::vector<int>{found[0], found[1], found[2]}), (std::vector<int>{5, 4, 2}));
}

TEST(FindCycleTest, ANewCycleStartsWhenTheListOrTheCurrentRowChanges) {
    FakeList list = Animals();
    list.current = 1;
    FindCycle cycle("Slide");
    // From row 1 the cycle finds 2, then 4.
    EXPECT_EQ(cycle.Find(Search("cat", FindDirection::All), list), 2);
    EXPECT_EQ(cycle.Find(Search("cat", FindDirection::All), list), 4);
    list.stamp = "stamp 2";  // rows were added or removed: the cycle begins again at the anchor
    EXPECT_EQ(cycle.Find(Search("cat", FindDirection::All), list), 4);
    list.current = 3;  // the user moved on
    // Moving the current row to 3 starts a new cycle there, giving 4 and then 5.
    EXPECT_EQ(cycle.Find(Search("cat", FindDirection::All), list), 4);
    EXPECT_EQ(cycle.Find(Search("cat", FindDirection::All), list), 5);
    // The found row's mark moves from one row to the next.
    EXPECT_EQ(list.marks.back(), std::make_pair(4, 5));
}

TEST(FindCycleTest, WithoutACurrentRowEverySearchEnds) {
    FakeList list = Animals();
    FindCycle cycle("Slide");
    for (FindDirection direction : {FindDirection::All, FindDirection::Down, FindDirection::Up}) {
        list.answers = {true, true};
        // With no current row and no match, each direction returns 0 even with Yes answers
        // scripted.
        EXPECT_EQ(cycle.Find(Search("nothing here", direction), list), 0);
    }
    // A matching text is still found afterwards: row 3, searching upward.
    EXPECT_EQ(cycle.Find(Search("cow", FindDirection::Up), list), 3);
}

TEST(FindCycleTest, MatchModes) {
    // A whole row as FindMatches receives it: fields between ';' characters, with one at each end.
    const std::string row = ";7;photos-2020.jpg;photos;1 KB;2024-01-02;JPEG image;";
    struct Case {
        std::string text;
        FindMatch match;
        bool matchCase;
        bool expected;
    };
    // WholeField needs a field equal to the text, ignoring case unless matchCase is set;
    // StartOfField needs a field that begins with it; AnyPart needs it anywhere; an empty text
    // never matches.
    const Case cases[] = {
        {"photos", FindMatch::WholeField, false, true},  // Folder, though Name holds it first
        {"PHOTOS", FindMatch::WholeField, false, true},
        {"photo", FindMatch::WholeField, false, false},
        {"2020", FindMatch::StartOfField, false, false},
        {"jpeg", FindMatch::StartOfField, false, true},
        {"jpeg", FindMatch::StartOfField, true, false},
        {"-2020", FindMatch::AnyPart, false, true},
        {"", FindMatch::AnyPart, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindMatches(row, c.text, c.match, c.matchCase), c.expected)
            << c.text << " mode " << int(c.match);
    }
    // One field on its own: the whole text is the field.
    EXPECT_TRUE(FindMatches("Holiday", "holiday", FindMatch::WholeField, false));
    EXPECT_FALSE(FindMatches("Holiday 2", "holiday", FindMatch::WholeField, false));
}

TEST(FindHistoryTest, TenTextsMostRecentFirstKeptInTheSettings) {
    std::vector<std::string> history;
    for (int i = 1; i <= 11; ++i)
        PushFindHistory(history, "text " + std::to_string(i));
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front(), "text 11");
    EXPECT_EQ(history.back(), "text 2");
    // A pushed text is trimmed of blanks before it goes to the front, and a text of blanks only is
    // ignored.
    PushFindHistory(history, "  TEXT 5 ");
    EXPECT_EQ(history.front(), "TEXT 5");
    EXPECT_EQ(history.size(), 10u);
    PushFindHistory(history, "   ");
    EXPECT_EQ(history.front(), "TEXT 5");

    auto store = MakeMemorySettingsStore();
    // The list comes back unchanged from the settings store, and saving a shorter list replaces
    // the longer one completely.
    SaveFindHistory(*store, history);
    EXPECT_EQ(LoadFindHistory(*store), history);
    SaveFindHistory(*store, {"only"});
    EXPECT_EQ(LoadFindHistory(*store), std::vector<std::string>{"only"});
}

}  // namespace
}  // namespace tess::maker
