// The numbered media-control routine shared by the player's music and the maker's music
// preview. One device per alias "CV" + number; every implementation keeps these command
// numbers and results.
#pragma once

#include <string>

namespace tess {

enum MciCommand : int {
    mciOpenAndPlay = 0,  // result: the error code of the play (0 = success)
    mciStop = 1,
    mciResume = 3,  // a song held by mciStop goes on from where it stands; result: 0 or an error
    mciStopAndClose = 2,
    mciClose = 5,
    mciCloseAll = 6,
    mciPosition = 7,  // result: position in milliseconds
    mciLength = 8,    // result: length in milliseconds
};

class Mci {
  public:
    virtual ~Mci() = default;
    // Acts only when the command is mciClose or mciCloseAll, or the trimmed path is not empty,
    // or the alias is not 0; otherwise returns 0. `stepMs` is unused by the commands above and
    // kept for callers that pass it.
    virtual double Send(int command, const std::string& path, int alias, int stepMs = 0) = 0;
};

}  // namespace tess
