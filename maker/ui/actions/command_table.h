// The main window's commands, declared once: key (the QAction's objectName), menu path, caption,
// shortcut, toolbar button and enable rule. Menus, toolbars, their "more" menus and shortcuts
// are all made from this table.
#pragma once

#include <string_view>
#include <vector>

#include "maker/core/enable_rules.h"

namespace tess::maker {

struct CommandEntry {
    std::string_view key;      // objectName of the action; "-" is a separator in `menu`
    std::string_view menu;     // menu path, "File", "View/Toolbars"; empty: toolbar only
    std::string_view caption;  // with its "&" letter
    std::string_view shortcut = {};
    std::string_view description = {};  // toolbar text and "more" menu caption
    EnableRule rule = EnableRule::Always;
    bool checkable = false;
    std::string_view settingsKey = {};  // check options stored under "frmMain"
};

const std::vector<CommandEntry>& CommandTable();

// One toolbar: button keys in order, each naming a command ("|" a separator).
struct ToolbarEntry {
    std::string_view objectName;  // "tbMain", "tbList", "tbMusic"
    std::vector<std::string_view> commands;
};

const std::vector<ToolbarEntry>& ToolbarTable();

// The keys that the music list takes over while it has the focus.
const std::vector<std::string_view>& MusicRoutedShortcuts();

}  // namespace tess::maker
