// Reading the index of a built screensaver or slideshow: the text section found through the
// trailer, split into the tables and the options record. Media bytes are not read here (see
// MediaExtractor).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/settings_store.h"
#include "player/payload/payload_tables.h"

namespace tess {

// The player's reading steps at start: locate the text section through the trailer, split it,
// read the options and, unless `configureOnly`, fill the slide, song and background tables.
// nullopt when the file holds no payload (no trailer, a trailer that points outside the file).
// A file that cannot be opened or read, or a line with too few fields, throws TessError chained
// as "Error in Decompiler::StartSaver : ...".
std::optional<PayloadTables> ReadPayload(const std::string& path, bool configureOnly);

// The same on the text section itself (without the trailer and the end of the end line).
// Throws TessError (not chained) for a line with too few fields.
PayloadTables ParsePayloadText(std::string_view text, bool configureOnly);

// The path the player reads when none is given: the program's folder + "/" + its file name
// without extension + ".scr", cleaned with CleanPath.
std::string DefaultSaverPath(const std::string& programPath);

// The program file name without folder and extension: the settings' application name.
std::string ProgramAppName(const std::string& programPath);

struct ShuffleFlags {
    bool ShuffleSlidesOn = false;
    bool ShuffleMusicOn = false;
};

// Shuffling is on when the build allows it ("shuffleslides"/"shufflemusic" is 1) and the user
// switched it on in the configure dialog (section "frmConfigure", "ShuffleSlides"/"ShuffleMusic"
// of application `app`, default "0").
ShuffleFlags ReadShuffleFlags(const SaverOptions& options, const SettingsStore& store,
                              const std::string& app);

}  // namespace tess
