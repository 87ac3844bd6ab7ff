/*
 * Reads the audio sink description from the environment and turns a description into one sink
 * element, with parse failures reported as text.
 */
#include "platform/mci/audio_output.h"

#include <gst/gst.h>

#include <cstdlib>

#include "common/text.h"

namespace tess {

std::string AudioSinkFromEnvironment() {
    const char* value = std::getenv(std::string(kAudioSinkVariable).c_str());
    return value ? std::string(TrimBlanks(value)) : std::string();
}

GstElement* MakeAudioSink(const std::string& description, std::string* error) {
    GError* parseError = nullptr;
    GstElement* sink = gst_parse_bin_from_description(description.c_str(), TRUE, &parseError);
    // The parser may return an element and an error together; either sign counts as failure, and
    // any element is ref-sunk and then unreffed so its floating reference is freed.
    if (parseError || !sink) {
        std::string text = "Bad audio output \"" + description + "\"";
        if (parseError)
            text += ": " + std::string(parseError->message);
        g_clear_error(&parseError);
        if (sink)
            gst_object_unref(gst_object_ref_sink(sink));
        if (error)
            *error = std::move(text);
        return nullptr;
    }
    return sink;
}

}  // namespace tess
