/*
 * Tests EditHistory, the undo and redo stack over a ProjectDocument, along with the builders for
 * insert, remove, move, reorder, row-change and options steps, and the list sort helpers. A test
 * builds an EditStep from the current rows and passes it to history.Apply. It then checks the
 * rows, the saved flag and the undo and redo state. Registered listeners hear each splice before
 * and after it happens. RecordingListener logs those calls with the slide count at that moment,
 * showing which side of the change each call falls on. Row-change steps can carry a mergeKey that
 * folds consecutive edits into one undo step.
 */
#include "maker/core/project_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/records.h"
#include "maker/core/list_sort.h"

namespace tess::maker {
namespace {

// Builds a slide record with its first two fields, number and name, set; the other fields keep
// MakeSlideRecord's values.
Record Slide(const std::string& number, const std::string& name) {
    Record slide = MakeSlideRecord();
    slide[0] = number;
    slide[1] = name;
    return slide;
}

// Collects field 1, the name, of each row in order.
std::vector<std::string> Names(const std::vector<Record>& rows) {
    std::vector<std::string> names;
    for (const Record& row : rows)
        names.push_back(row[1]);
    return names;
}

// Records what the list models are told, to check that every splice is announced around the
// change with the counts the model needs.
struct RecordingListener : EditListener {
    std::vector<std::string> calls;
    // Set by the fixture so the splice callbacks can read the slide count.
    const ProjectDocument* document = nullptr;
    void SpliceBegins(ProjectList, std::size_t first, std::size_t removed,
                      std::size_t inserted) override {
        // The size is read at call time, so the begin call reports the count before the splice and
        // the end call reports the count after it.
        calls.push_back("begin " + std::to_string(first) + " -" + std::to_string(removed) + " +" +
                        std::to_string(inserted) + " size " +
                        std::to_string(document->project.slides.size()));
    }
    void SpliceEnded(ProjectList, std::size_t, std::size_t, std::size_t) override {
        calls.push_back("end size " + std::to_string(document->project.slides.size()));
    }
    void ProjectReplaced() override { calls.push_back("replaced"); }
};

class EditHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Four slides named a to d and numbered 1 to 4.
        document.project.slides = {Slide("1", "a"), Slide("2", "b"), Slide("3", "c"),
                                   Slide("4", "d")};
        listener.document = &document;
        history.AddListener(&listener);
    }
    std::vector<Record>& slides() { return document.project.slides; }

    ProjectDocument document;
    // Declared after document, so the history is built over an already constructed document.
    EditHistory history{document};
    RecordingListener listener;
};

// One row of the table below. make builds the step from the rows as they are when the case runs,
// after lists the expected names, and marksUnsaved says whether applying clears document.saved.
struct EditCase {
    const char* name;
    std::function<EditStep(const std::vector<Record>&)> make;
    std::vector<std::string> after;
    bool marksUnsaved;
};

TEST_F(EditHistoryTest, EachKindOfEditAppliesUndoesAndRedoes) {
    // "remove scattered" passes {3, 0, 3, 9}: the repeated 3 and the out-of-range 9 remove nothing
    // extra, leaving b and c. "sort" uses a descending name sort to reverse the rows and, unlike
    // the other kinds, leaves the document saved.
    const std::vector<EditCase> cases = {
        {"add",
         [](const std::vector<Record>& rows) {
             return InsertRowsStep(rows, ProjectList::Slides, 1, {Slide("5", "x"), Slide("6", "y")},
                                   "Add");
         },
         {"a", "x", "y", "b", "c", "d"},
         true},
        {"remove scattered",
         [](const std::vector<Record>& rows) {
             return RemoveRowsStep(rows, ProjectList::Slides, {3, 0, 3, 9}, "Remove");
         },
         {"b", "c"},
         true},
        {"move down",
         [](const std::vector<Record>& rows) {
             return MoveRowStep(rows, ProjectList::Slides, 1, 1, "Move Down");
         },
         {"a", "c", "b", "d"},
         true},
        {"move up",
         [](const std::vector<Record>& rows) {
             return MoveRowStep(rows, ProjectList::Slides, 3, -1, "Move Up");
         },
         {"a", "b", "d", "c"},
         true},
        {"sort",
         [](const std::vector<Record>& rows) {
             return ReorderStep(rows, ProjectList::Slides,
                                SortedRows(rows, SortColumn::Name, false), EditKind::Sort, "Sort");
         },
         {"d", "c", "b", "a"},
         false},
        {"property",
         [](const std::vector<Record>& rows) {
             Record changed = rows[2];
             changed[1] = "renamed";
             return ChangeRowStep(rows, ProjectList::Slides, 2, changed, "Caption");
         },
         {"a", "b", "renamed", "d"},
         true},
    };
    for (const EditCase& edit : cases) {
        SCOPED_TRACE(edit.name);
        // SetUp runs again so each case starts from the four original slides. ProjectReplaced is
        // called on the history at the end of each pass, before the next case.
        SetUp();
        const std::vector<Record> before = slides();
        document.saved = true;
        history.Apply(edit.make(slides()));
        EXPECT_EQ(Names(slides()), edit.after);
        EXPECT_EQ(document.saved, !edit.marksUnsaved);
        ASSERT_TRUE(history.CanUndo());
        EXPECT_FALSE(history.CanRedo());
        history.Undo();
        // Undo must restore whole records, not just the names.
        EXPECT_EQ(slides(), before);
        EXPECT_TRUE(history.CanRedo());
        history.Redo();
        EXPECT_EQ(Names(slides()), edit.after);
        history.ProjectReplaced();
    }
}

TEST_F(EditHistoryTest, ListenersHearEverySpliceAroundTheChange) {
    // Removing rows 1 and 2 is announced as one splice: begin sees 4 slides and end sees 2. The
    // undo is one splice at the same place inserting 2 rows, going from 2 slides back to 4.
    history.Apply(RemoveRowsStep(slides(), ProjectList::Slides, {1, 2}, "Remove"));
    history.Undo();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"begin 1 -2 +0 size 4", "end size 2",
                                                        "begin 1 -0 +2 size 2", "end size 4"}));
}

TEST_F(EditHistoryTest, ANewEditDropsTheRedoStepsAndNamesTheUndo) {
    // The move is undone, so it waits on the redo side. Applying the removal drops it, so after
    // the removal is undone there is nothing left to undo and the rows are a to d again.
    history.Apply(MoveRowStep(slides(), ProjectList::Slides, 0, 1, "Move Down"));
    history.Undo();
    history.Apply(RemoveRowsStep(slides(), ProjectList::Slides, {0}, "Remove Slides"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoName(), "Remove Slides");
    history.Undo();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(Names(slides()), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(EditHistoryTest, AStepThatNoLongerFitsChangesNothing) {
    // The step is built against row 3 of four rows, then the list is cut to 2. Apply throws
    // out_of_range, and neither the rows nor the undo stack change.
    EditStep stale = RemoveRowsStep(slides(), ProjectList::Slides, {3}, "Remove");
    slides().resize(2);
    EXPECT_THROW(history.Apply(stale), std::out_of_range);
    EXPECT_EQ(slides().size(), 2u);
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(EditHistoryTest, EditsThatChangeNothingAreNotRecorded) {
    // Moving row 0 up, renumbering rows already numbered 1 to 4 in order, and removing the missing
    // row 7 each leave the rows as they were. So no step is pushed and document.saved stays true.
    history.Apply(MoveRowStep(slides(), ProjectList::Slides, 0, -1, "Move Up"));
    history.Apply(ReorderStep(slides(), ProjectList::Slides, RenumberedRows(slides()),
                              EditKind::Sort, "Re-order"));
    history.Apply(RemoveRowsStep(slides(), ProjectList::Slides, {7}, "Remove"));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(document.saved);
}

TEST_F(EditHistoryTest, TypingWithOneMergeKeyIsOneUndoStepUntilTheKeyChanges) {
    // Changes one row's message field through ChangeRowStep and sets the merge key before
    // applying, as an editor would while typing.
    auto type = [&](std::size_t row, const std::string& text, const std::string& key) {
        Record changed = slides()[row];
        changed[kSlideMessage] = text;
        EditStep step = ChangeRowStep(slides(), ProjectList::Slides, row, changed, "Caption");
        step.mergeKey = key;
        history.Apply(std::move(step));
    };
    // The three caption#1 edits on row 1 fold into one step that ends at "Hi!". "Hi! Yo" carries a
    // new key and starts a second step, and the row 2 edit is a third step even though its key
    // matches. Undoing therefore clears row 2, then returns row 1 to "Hi!", then to empty.
    type(1, "H", "caption#1");
    type(1, "Hi", "caption#1");
    type(1, "Hi!", "caption#1");
    type(1, "Hi! Yo", "caption#2");     // after a pause
    type(2, "other row", "caption#2");  // another row never merges
    EXPECT_EQ(slides()[1][kSlideMessage], "Hi! Yo");
    history.Undo();
    EXPECT_EQ(slides()[2][kSlideMessage], "");
    history.Undo();
    EXPECT_EQ(slides()[1][kSlideMessage], "Hi!");
    history.Undo();
    EXPECT_EQ(slides()[1][kSlideMessage], "");
    EXPECT_FALSE(history.CanUndo());
    history.Redo();
    EXPECT_EQ(slides()[1][kSlideMessage], "Hi!");
    // After an undo the step on top is no longer the last typed one: typing starts a new step.
    history.Undo();
    // These two edits merge into a single step, so one undo clears the row and leaves nothing to
    // undo.
    type(1, "A", "caption#1");
    type(1, "AB", "caption#1");
    history.Undo();
    EXPECT_EQ(slides()[1][kSlideMessage], "");
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(EditHistoryTest, AnOptionsChangeIsOneUndoStepWithTheRowsUntouched) {
    // The options start with an empty owner so that the undo can be checked to restore it.
    document.options.OptionsOwner = "";
    ProjectOptions changed = document.options;
    changed.Name = "Beach";
    changed.Address = "1 Road\r\nTown";
    changed.LoadRealPlayer = false;
    changed.OptionsOwner = "unknown";
    const std::vector<Record> rows = slides();
    // Applying replaces the options as a whole and clears saved, but leaves every row unchanged.
    history.Apply(ChangeOptionsStep(document.options, changed, "Options"));
    EXPECT_TRUE(SameOptions(document.options, changed));
    EXPECT_FALSE(document.saved);
    EXPECT_EQ(history.UndoName(), "Options");
    // Typing merges never swallow an options step.
    Record typed = slides()[0];
    typed[kSlideMessage] = "x";
    // This typing step has a merge key, but the step on top is an options step. So it is pushed on
    // its own, and the first undo removes only the caption.
    EditStep typing = ChangeRowStep(slides(), ProjectList::Slides, 0, typed, "Caption");
    typing.mergeKey = "caption#1";
    history.Apply(std::move(typing));
    history.Undo();
    EXPECT_EQ(slides(), rows);
    EXPECT_EQ(document.options.Name, "Beach");
    history.Undo();
    EXPECT_EQ(document.options.Name, "");
    EXPECT_EQ(document.options.OptionsOwner, "");
    EXPECT_TRUE(document.options.LoadRealPlayer);
    EXPECT_FALSE(history.CanUndo());
    history.Redo();
    EXPECT_EQ(document.options.Address, "1 Road\r\nTown");
    // The same options again are no step at all.
    EXPECT_FALSE(ChangeOptionsStep(document.options, document.options, "Options").options);
}

TEST(ListSortTest, NumbersAndSizesCompareAsNumbersTextWithoutCase) {
    std::vector<Record> rows;
    // Field 0 is the number, 1 the name and 4 the size. The numbers 9, 10, 11 and the sizes 1000,
    // 900, 80 are compared as numbers, so "10" does not sort before "9".
    for (auto [number, name, sizeValue] :
         {std::tuple{"10", "beta", "900"}, std::tuple{"9", "Alpha", "1000"},
          std::tuple{"11", "alpha", "80"}}) {
        Record row = MakeSlideRecord();
        row[0] = number;
        row[1] = name;
        row[4] = sizeValue;
        rows.push_back(row);
    }
    // Ascending by number gives 9, 10, 11 and descending by size gives 1000, 900, 80; both come
    // out as Alpha, beta, alpha.
    EXPECT_EQ(Names(SortedRows(rows, SortColumn::Number, true)),
              (std::vector<std::string>{"Alpha", "beta", "alpha"}));
    EXPECT_EQ(Names(SortedRows(rows, SortColumn::Size, false)),
              (std::vector<std::string>{"Alpha", "beta", "alpha"}));
    // Equal names keep their order.
    EXPECT_EQ(Names(SortedRows(rows, SortColumn::Name, true)),
              (std::vector<std::string>{"Alpha", "alpha", "beta"}));
    // RenumberedRows writes each row's 1-based position into field 0, so the third row gets "3".
    const std::vector<Record> renumbered = RenumberedRows(rows);
    EXPECT_EQ(renumbered[2][0], "3");
}

TEST(ListSortTest, NumbersShowPlainDatesSortAsDatesAndTheMarkToggles) {
    std::vector<Record> rows;
    // Dates come in two forms: month/day/year with a 12-hour clock, and year-month-day with a
    // 24-hour clock. "not a date" cannot be read.
    for (auto [number, modified] :
         {std::pair{"12", "1/2/2024 1:00:00 PM"}, std::pair{"", "2023-12-31 23:59:59"},
          std::pair{"2", "1/2/2024 9:00:00 AM"}, std::pair{"007", "not a date"},
          std::pair{"1", "2024-01-02 12:30:00"}}) {
        Record row = MakeSlideRecord();
        row[kSlideNumber] = number;
        row[kSlideName] = std::string("n") + number;
        row[kSlideModified] = modified;
        rows.push_back(row);
    }
    std::vector<std::string> numbers;
    for (const Record& row : SortedRows(rows, SortColumn::Number, true))
        numbers.push_back(row[kSlideNumber]);
    // An empty "#" sorts as 0 and stays empty; "007" shows as 7; 12 comes after 2.
    EXPECT_EQ(numbers, (std::vector<std::string>{"", "1", "2", "7", "12"}));

    // Sorting by date also rewrites the text into year-month-day with a 24-hour clock, so
    // "1/2/2024 1:00:00 PM" comes back as "2024-01-02 13:00:00". The unreadable text sorts first
    // and is kept as is.
    std::vector<std::string> dates;
    for (const Record& row : SortedRows(rows, SortColumn::Modified, true))
        dates.push_back(row[kSlideModified]);
    EXPECT_EQ(dates,
              (std::vector<std::string>{"not a date", "2023-12-31 23:59:59", "2024-01-02 09:00:00",
                                        "2024-01-02 12:30:00", "2024-01-02 13:00:00"}));
    // SortableDate puts the year first and reads the month before the day, so 12/1/2024 is the
    // first of December, and 12 AM becomes hour 00. A month of 13 or an empty text gives no value.
    EXPECT_EQ(SortableDate("12/1/2024 12:05:09 AM"), "2024 12 01 00:05:09");
    EXPECT_EQ(SortableDate("2024-13-01"), std::nullopt);
    EXPECT_EQ(SortableDate(""), std::nullopt);

    // Size sorts by the byte count but marks the Size header; clicking toggles the order.
    EXPECT_EQ(HeaderOf(SortColumn::Size), 4);
    EXPECT_EQ(ColumnOfHeader(4), SortColumn::Size);
    // Header 5 maps to no SortColumn.
    EXPECT_EQ(ColumnOfHeader(5), std::nullopt);
    EXPECT_EQ(ColumnOfHeader(6), SortColumn::Modified);
    // A mark is {header, order}. The first click on a header gives order 1, repeat clicks on the
    // same header toggle between 2 and 1, and a click on another header starts at 1.
    SortMark mark = ClickedMark({}, 4);
    EXPECT_EQ(mark, (SortMark{4, 1}));
    mark = ClickedMark(mark, 4);
    EXPECT_EQ(mark, (SortMark{4, 2}));
    EXPECT_EQ(ClickedMark(mark, 4), (SortMark{4, 1}));
    EXPECT_EQ(ClickedMark(mark, 2), (SortMark{2, 1}));
}

}  // namespace
}  // namespace tess::maker
