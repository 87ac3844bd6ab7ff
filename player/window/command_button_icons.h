// The pictures of the command bar's six buttons, drawn rather than stored.
#pragma once

#include <QIcon>

namespace tess {

enum class CommandIcon { Play, Pause, Previous, Next, About, Close };

// A picture of `pixels` x `pixels` in dark grey on a transparent ground.
QIcon DrawCommandIcon(CommandIcon icon, int pixels);

}  // namespace tess
