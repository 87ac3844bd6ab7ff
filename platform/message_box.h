// Message boxes of player and maker. Every box is written to the trace log before it is shown,
// so that tests and problem reports see what the user was told.
#pragma once

#include <string>

class QWidget;

namespace tess {

enum class MessageIcon { Information, Exclamation };

// Modal; returns when the user closed the box.
void ShowMessage(QWidget* owner, const std::string& title, const std::string& text,
                 MessageIcon icon);

}  // namespace tess
