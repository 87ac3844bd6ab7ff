// Recovery copies: while a project has unsaved changes the maker writes it every minute to a
// copy under $XDG_STATE_HOME/Tessavue/, beside a note naming the project file. A clean exit
// removes both, so a copy found at start means the maker did not exit cleanly.
#pragma once

#include <optional>
#include <string>

namespace tess::maker {

// $XDG_STATE_HOME/Tessavue, or ~/.local/state/Tessavue.
std::string DefaultRecoveryFolder();

class RecoveryStore {
  public:
    // `slot` keeps the copies of makers on different displays apart.
    RecoveryStore(std::string folder, std::string slot);

    std::string CopyPath() const;  // <folder>/<slot>-recovery.tvp
    std::string NotePath() const;  // <folder>/<slot>-recovery.txt: the project's path

    // Writes both files atomically; false when the folder or a file cannot be written.
    bool Write(const std::string& projectText, const std::string& projectPath) const;

    struct Found {
        std::string copyPath;
        std::string projectPath;  // empty for a project that was never saved
    };
    // The copy left by a maker that did not exit cleanly, unless the project file was saved
    // after it (then the copy holds nothing newer).
    std::optional<Found> FindLeftCopy() const;

    void Remove() const;

  private:
    std::string folder_;
    std::string slot_;
};

}  // namespace tess::maker
