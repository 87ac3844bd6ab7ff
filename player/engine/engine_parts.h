// The collaborators the slideshow engine and its music step work with, handed in by the window
// that owns them (or by a test).
#pragma once

#include "common/mci.h"
#include "common/settings_store.h"
#include "player/engine/clock.h"
#include "player/engine/media_source.h"
#include "player/engine/random_source.h"
#include "player/engine/slideshow_view.h"
#include "player/payload/payload_tables.h"

namespace tess {

struct EngineParts {
    PayloadTables& Tables;  // the engine normalises fields and sets failure marks in it
    SlideshowView& View;
    MediaSource& Media;
    Mci& Music;
    const Clock& Time;
    SettingsStore& Settings;
    RandomSource& Random;
    // Lets pending window messages run (key and mouse handlers may run inside it), then
    // returns true when Stopping is set.
    YieldFunction Yield;
    // The process-wide Stopping flag: set once when the show ends, never cleared in a run.
    bool& Stopping;
};

}  // namespace tess
