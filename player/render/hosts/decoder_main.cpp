// The clip decoder: plays one clip with GStreamer for the player's video hosts and writes its
// pictures as BGRx frames to standard output (see decode_protocol.h). It runs as a child of
// the player, one per clip, so that a decoder that crashes or hangs on a damaged or exotic
// file takes down only that process. A built show carries it inside the player itself (the
// player started with kDecoderSwitch); `tessdecode` is the same code as a program of its own.
#include "player/render/hosts/decoder_main.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/mci/audio_output.h"
#include "player/render/hosts/decode_protocol.h"

namespace {

using tess::render::EncodeEnd;
using tess::render::EncodeError;
using tess::render::EncodeFrameHeader;
using tess::render::EncodeSize;

constexpr GstClockTime kPullWait = 50 * GST_MSECOND;
constexpr GstClockTime kPrerollWait = 10 * GST_SECOND;

bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Sends the sample's picture; false when the player has gone.
bool SendFrame(GstSample* sample, bool withSize) {
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!caps || !buffer)
        return true;
    const GstStructure* shape = gst_caps_get_structure(caps, 0);
    int width = 0;
    int height = 0;
    if (!gst_structure_get_int(shape, "width", &width) ||
        !gst_structure_get_int(shape, "height", &height) || width <= 0 || height <= 0 ||
        width > tess::render::kMaxDecodedSide || height > tess::render::kMaxDecodedSide)
        return true;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return true;
    const std::size_t row = 4 * static_cast<std::size_t>(width);
    // Rows may be padded to a stride; the stream carries them packed.
    const std::size_t stride = map.size / static_cast<std::size_t>(height);
    bool alive = true;
    if (stride >= row) {
        if (withSize)
            alive = WriteAll(EncodeSize(width, height));
        alive = alive && WriteAll(EncodeFrameHeader(width, height));
        for (int y = 0; alive && y < height; ++y)
            alive = WriteAll({reinterpret_cast<const char*>(map.data) + y * stride, row});
    }
    gst_buffer_unmap(buffer, &map);
    return alive;
}

int Fail(std::string_view text) {
    WriteAll(EncodeError(text));
    return 2;
}

std::string ErrorText(GstMessage* message) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    std::string text = error ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    g_free(debug);
    return text;
}

}  // namespace

namespace tess::render {

int RunDecoder(int argc, char** argv) {
    // The player's death ends the decoder too; a closed pipe is an ordinary end, not a signal.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::signal(SIGPIPE, SIG_IGN);
    bool mute = false;
    bool loop = false;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            file = i + 1 < argc ? argv[i + 1] : nullptr;
            break;
        }
        if (argument == "--mute")
            mute = true;
        else if (argument == "--loop")
            loop = true;
        else
            file = argv[i];
    }
    if (!file) {
        std::fputs("usage: tessdecode [--mute] [--loop] [--] FILE\n", stderr);
        return 64;
    }
    gst_init(nullptr, nullptr);
    GError* uriError = nullptr;
    gchar* uri = gst_filename_to_uri(file, &uriError);
    if (!uri) {
        if (uriError)
            g_error_free(uriError);
        return Fail("bad file name");
    }
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!playbin || !sink)
        return Fail("GStreamer playbin or appsink is missing");
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
    g_object_set(sink, "caps", caps, "max-buffers", 2u, "drop", TRUE, "sync", TRUE, nullptr);
    gst_caps_unref(caps);
    g_object_set(playbin, "uri", uri, "video-sink", sink, nullptr);
    g_free(uri);
    // Subtitles never show; a muted clip gets no sound device at all.
    g_object_set(playbin, "flags", 0x1 | 0x2 | 0x10 /* video, audio, soft volume */, nullptr);
    if (mute) {
        // Silent, yet in real time: a muted clip of sound alone still lasts as long as it plays.
        GstElement* silence = gst_element_factory_make("fakesink", nullptr);
        g_object_set(silence, "sync", TRUE, nullptr);
        g_object_set(playbin, "audio-sink", silence, "mute", TRUE, nullptr);
    } else if (const std::string output = tess::AudioSinkFromEnvironment(); !output.empty()) {
        // Heard where the music is heard.
        std::string error;
        GstElement* audioSink = tess::MakeAudioSink(output, &error);
        if (!audioSink)
            return Fail(error);
        g_object_set(playbin, "audio-sink", audioSink, nullptr);
    }
    GstBus* bus = gst_element_get_bus(playbin);

    gst_element_set_state(playbin, GST_STATE_PAUSED);
    GstMessage* ready = gst_bus_timed_pop_filtered(
        bus, kPrerollWait, static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    if (!ready)
        return Fail("the clip did not open in time");
    if (GST_MESSAGE_TYPE(ready) == GST_MESSAGE_ERROR) {
        const std::string text = ErrorText(ready);
        gst_message_unref(ready);
        return Fail(text);
    }
    gst_message_unref(ready);

    // The length, when the stream tells it, sent before the size, so that a
    // loaded host already knows it (the editor's Length text).
    gint64 duration = 0;
    if (gst_element_query_duration(playbin, GST_FORMAT_TIME, &duration) && duration > 0 &&
        !WriteAll(tess::render::EncodeLength(duration / GST_MSECOND)))
        return 0;
    gint videoStreams = 0;
    g_object_get(playbin, "n-video", &videoStreams, nullptr);
    bool sizeSent = false;
    if (videoStreams > 0) {
        if (GstSample* preroll = gst_app_sink_try_pull_preroll(GST_APP_SINK(sink), kPullWait)) {
            sizeSent = true;
            const bool alive = SendFrame(preroll, true);
            gst_sample_unref(preroll);
            if (!alive)
                return 0;
        }
    }
    if (!sizeSent && !WriteAll(EncodeSize(0, 0)))
        return 0;
    gst_element_set_state(playbin, GST_STATE_PLAYING);

    int exitCode = 0;
    for (bool running = true; running;) {
        if (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), kPullWait)) {
            const bool alive = SendFrame(sample, false);
            gst_sample_unref(sample);
            if (!alive)
                break;
        } else if (videoStreams == 0) {
            g_usleep(kPullWait / GST_USECOND);
        }
        while (GstMessage* message = gst_bus_pop(bus)) {
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
                if (loop) {
                    gst_element_seek_simple(
                        playbin, GST_FORMAT_TIME,
                        static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
                } else {
                    WriteAll(EncodeEnd());
                    running = false;
                }
            } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
                exitCode = Fail(ErrorText(message));
                running = false;
            }
            gst_message_unref(message);
        }
    }
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(playbin);
    return exitCode;
}

}  // namespace tess::render
