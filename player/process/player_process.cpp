/*
 * Asks the system about sound output at most once per process and keeps the answer.
 */
#include "player/process/player_process.h"

#include "platform/mci/sound_devices.h"

namespace tess {

bool NoSoundDevice(PlayerProcess& process) {
    if (!process.NoSoundDeviceAnswer)
        process.NoSoundDeviceAnswer = DetectNoSoundDevice();
    return *process.NoSoundDeviceAnswer;
}

}  // namespace tess
