/*
 * Decides whether one command rule holds over a snapshot of the main window's state; every row
 * rule also requires its pane to be shown.
 */
#include "maker/core/enable_rules.h"

namespace tess::maker {

bool RuleHolds(EnableRule rule, const CommandState& state) {
    switch (rule) {
        case EnableRule::Always:
            return true;
        case EnableRule::SlidePaneShown:
            return state.slidePaneShown;
        case EnableRule::SlideRows:
            return state.slidePaneShown && state.slideRows > 0;
        case EnableRule::SlideCurrentRow:
            return state.slidePaneShown && state.slideRows > 0 && state.slideCurrentRow;
        case EnableRule::MusicPaneShown:
            return state.musicPaneShown;
        case EnableRule::MusicRows:
            return state.musicPaneShown && state.musicRows > 0;
        case EnableRule::MusicCurrentRow:
            return state.musicPaneShown && state.musicRows > 0 && state.musicCurrentRow;
        case EnableRule::OneSlideSelected:
            return state.slidePaneShown && state.selectedSlides == 1;
        case EnableRule::CanUndo:
            return state.canUndo;
        case EnableRule::CanRedo:
            return state.canRedo;
        // Counts rows in either list and ignores whether their panes are shown.
        case EnableRule::HasRows:
            return state.slideRows > 0 || state.musicRows > 0;
    }
    // Reached only for a value outside the enum's named rules.
    return false;
}

}  // namespace tess::maker
