// Whether the machine has an audio output, for the player's NoSoundDevice: with none, no song
// is extracted or opened at all.
#pragma once

namespace tess {

// The audio output devices GStreamer's device monitor reports ("Audio/Sink"); 0 when GStreamer
// cannot start or has no device provider.
int CountAudioSinkDevices();

// No device, unless an audio sink is set in $TESSAVUE_AUDIO_SINK: that sink is then the output,
// so that shows run their music on machines without a sound card.
bool DetectNoSoundDevice();

}  // namespace tess
