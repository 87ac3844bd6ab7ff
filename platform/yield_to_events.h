// The one way the system yields: let pending window messages run, then tell whether the show
// is stopping, so that a long step (a copy, a change loop) can end early.
#pragma once

namespace tess {

bool YieldToEvents(const bool& stopping);

}  // namespace tess
