// Where the setup program installs, for the user running it: everything of a show lives in its
// own folder under the XDG data folder ($XDG_DATA_HOME/tessavue/shows/ID), its menu entries in
// $XDG_DATA_HOME/applications, and the record of what was installed beside the shows.
#pragma once

#include <string>
#include <string_view>

namespace tess::setup {

struct InstallPlaces {
    std::string dataHome;  // $XDG_DATA_HOME, else $HOME/.local/share
    std::string home;      // $HOME

    std::string Root() const { return dataHome + "/tessavue"; }
    std::string ShowFolder(const std::string& id) const { return Root() + "/shows/" + id; }
    std::string LogPath(const std::string& id) const {
        return Root() + "/installed/" + id + ".log";
    }
    std::string Applications() const { return dataHome + "/applications"; }
    std::string XScreenSaverFile() const { return home + "/.xscreensaver"; }
};

// From $XDG_DATA_HOME and $HOME (a relative $XDG_DATA_HOME is ignored, as the XDG rules say).
InstallPlaces PlacesFromEnvironment();

// A show's name for `--uninstall`: the program's name without extension, with every character
// but letters, digits, "-", "_" and "." made "_" (so it is safe as a file name and on a
// command line). Empty for a name that leaves nothing usable.
std::string InstallId(std::string_view program);

// True when `path`, taken lexically, lies inside `folder` (not the folder itself).
bool IsInside(std::string_view path, std::string_view folder);

}  // namespace tess::setup
