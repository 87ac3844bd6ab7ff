// Where everything the player plays is heard, the music and the sound of clips alike:
// GStreamer's default output, or the gst-launch description in $TESSAVUE_AUDIO_SINK, so that
// tests and machines without a sound card run the real pipelines in real time.
#pragma once

#include <string>
#include <string_view>

typedef struct _GstElement GstElement;

namespace tess {

// A gst-launch description of the audio output, e.g. "fakesink sync=true".
inline constexpr std::string_view kAudioSinkVariable = "TESSAVUE_AUDIO_SINK";

// $TESSAVUE_AUDIO_SINK without surrounding blanks; empty when it is not set or blank.
std::string AudioSinkFromEnvironment();

// The output described by `description` as one element for playbin's "audio-sink" (a bin whose
// unlinked pad becomes its sink pad), floating; nullptr with the reason in `error` when the
// description does not parse. GStreamer must be initialised.
GstElement* MakeAudioSink(const std::string& description, std::string* error);

}  // namespace tess
