// The file types the maker offers when adding files: the slide dialog's filter string (one entry
// per host that loaded), the supported slide extensions, the music filter, and the test a dropped
// file's extension must pass. Filters are kept in the "Description|patterns|..." form the rest of
// the maker stores and compares; FileDialogFilters turns them into what a file dialog shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/settings_store.h"

namespace tess::maker {

// The supported music extensions, each a star-dot pattern followed by ";".
inline constexpr std::string_view kDefaultMusicExt =
    "*.snd;*.aifc;*.aiff;*.mid;*.rmi;*.midi;*.wm;*.wav;*.mp3;*.wma;*.mp2;*.aif;*.au";

struct SlideFilter {
    std::string fileExtension;  // the whole filter, "All files" first
    std::string defaultExt;     // every supported extension once, each followed by ";"
};

// The kinds the slide dialog offers: pictures and Flash always, RealPlayer and Media Player
// unless the settings "LoadControls1" and "LoadControls2" of "frmMain" turn them off ("1").
int LoadedFileTypes(const SettingsStore& store);

// `fileType` is the bit set of media kinds whose hosts exist (kindPicture always).
SlideFilter BuildSlideFilter(int fileType);

// Splits at ";", drops empty items and repeats, and writes each remaining item followed by ";".
std::string WithoutDuplicateExtensions(std::string_view extensions);

// The music dialog's filter.
std::string MusicFilter();

// The dialog opens on this entry (1-based): "All supported files".
inline constexpr int kPreselectedFilterEntry = 2;

// A dropped file is supported when it has an extension that occurs, lower-cased, anywhere in the
// lower-cased extension list.
bool IsSupportedExtension(std::string_view fileName, std::string_view extensionList);

// The "Description|patterns" pairs as file-dialog entries: the description up to its own
// pattern list, then the patterns separated by blanks. "*.*" becomes "*", since names without a
// dot are files as well.
std::vector<std::string> FileDialogFilters(std::string_view filter);

}  // namespace tess::maker
