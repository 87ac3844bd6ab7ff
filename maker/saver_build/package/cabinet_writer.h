// Writing an MS-CAB cabinet with MSZIP compression in this process (libgcab), while the caller
// watches it grow: the cabinet is written on a worker thread and the calling thread polls its
// size, so progress follows the bytes really written and a stop request is honoured at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tess {

struct CabinetItem {
    std::string path;  // the file to carry
    std::string name;  // its name inside the cabinet (a bare file name)
};

struct CabinetWatch {
    // Called on every poll with the bytes of the cabinet written so far.
    std::function<void(long long cabinetBytes)> progress;
    // Polled as often; true ends the write and removes the partial cabinet.
    std::function<bool()> stopRequested;
    int pollMilliseconds = 250;
};

enum class CabinetStatus { Written, Stopped, Failed };

struct CabinetOutcome {
    CabinetStatus status = CabinetStatus::Failed;
    std::string problem;  // when Failed: what went wrong, for the user
};

// Writes the items, in order, into one folder of `cabinetPath`. The cabinet is written under a
// temporary name beside it and takes its name only when complete, so nothing half-written ever
// carries the cabinet's name.
CabinetOutcome WriteCabinet(const std::vector<CabinetItem>& items, const std::string& cabinetPath,
                            const CabinetWatch& watch = {});

// The name the cabinet has while it is written.
std::string PartialCabinetPath(const std::string& cabinetPath);

}  // namespace tess
