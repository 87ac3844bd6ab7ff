/*
 * Gives the base progress a real wait: Pause blocks the calling thread.
 */
#include "maker/saver_build/build_progress.h"

#include <chrono>
#include <thread>

namespace tess {

void BuildProgress::Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tess
