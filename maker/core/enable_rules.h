// When a command of the main window can run: the rules of the command table, over a snapshot of
// what the window shows.
#pragma once

namespace tess::maker {

enum class EnableRule {
    Always,
    SlidePaneShown,   // Add File, Add Blank
    SlideRows,        // list commands: the pane shown and the list not empty
    SlideCurrentRow,  // row commands: ... and a current row
    MusicPaneShown,
    MusicRows,
    MusicCurrentRow,
    OneSlideSelected,  // the slide's properties
    CanUndo,
    CanRedo,
    HasRows,  // a build or test run needs something to show
};

struct CommandState {
    bool slidePaneShown = true;
    bool musicPaneShown = true;
    int slideRows = 0;
    int musicRows = 0;
    bool slideCurrentRow = false;
    bool musicCurrentRow = false;
    int selectedSlides = 0;
    bool canUndo = false;
    bool canRedo = false;
};

bool RuleHolds(EnableRule rule, const CommandState& state);

}  // namespace tess::maker
