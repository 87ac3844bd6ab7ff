#include "platform/mci/playbin_device.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/mci/audio_output.h"
#include "platform/mci/gstreamer_mci.h"

namespace tess {

namespace {

// Without a main loop nothing else empties the bus, so only the messages this class reads are
// queued; everything else (tags, buffering, children's state changes) would pile up for as long
// as a song plays. A dropped message is the handler's to unref.
GstBusSyncReply KeepWhatMatters(GstBus*, GstMessage* message, gpointer pipeline) {
    const GstMessageType type = GST_MESSAGE_TYPE(message);
    const bool wanted =
        type == GST_MESSAGE_ERROR || type == GST_MESSAGE_EOS ||
        (type == GST_MESSAGE_STATE_CHANGED && GST_MESSAGE_SRC(message) == GST_OBJECT(pipeline));
    if (wanted)
        return GST_BUS_PASS;
    gst_message_unref(message);
    return GST_BUS_DROP;
}

int CodeOf(const GError* error) {
    if (error->domain == GST_STREAM_ERROR)
        return mciErrInvalidFile;
    if (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN)
        return mciErrInvalidFile;
    return mciErrCannotPlay;
}

// The error's text; `code` receives its MciError.
std::string ReadError(GstMessage* message, int* code) {
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    std::string text = error && error->message ? error->message : "Unknown GStreamer error";
    *code = error ? CodeOf(error) : mciErrCannotPlay;
    if (error)
        g_error_free(error);
    return text;
}

bool IsReadableFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored) && access(path.c_str(), R_OK) == 0;
}

double WholeMilliseconds(gint64 nanoseconds) {
    return static_cast<double>(nanoseconds / GST_MSECOND);
}

// Under playbin, GStreamer 1.22's aiffparse often stops at the start with "not-linked" and
// playbin never reports it, so the open times out; libav's AIFF demuxer plays the same files
// every time. Ranked just below it, aiffparse is still used where libav is missing.
void PreferReliableDemuxers() {
    static std::once_flag once;
    std::call_once(once, [] {
        GstElementFactory* libav = gst_element_factory_find("avdemux_aiff");
        GstElementFactory* aiffparse = gst_element_factory_find("aiffparse");
        if (libav && aiffparse) {
            guint below = gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(libav)) - 1;
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(aiffparse), below);
        }
        if (libav)
            gst_object_unref(libav);
        if (aiffparse)
            gst_object_unref(aiffparse);
    });
}

constexpr auto kLengthWait = std::chrono::seconds(1);

}  // namespace

PlaybinDevice::~PlaybinDevice() {
    if (pipeline_)
        gst_element_set_state(pipeline_, GST_STATE_NULL);
    // Queued messages hold references to the pipeline, which holds the bus: flush them, or the
    // whole pipeline outlives its song.
    if (bus_) {
        gst_bus_set_flushing(bus_, TRUE);
        gst_object_unref(bus_);
    }
    if (pipeline_)
        gst_object_unref(pipeline_);
}

int PlaybinDevice::Fail(int code, std::string text) {
    errorText_ = std::move(text);
    return code;
}

int PlaybinDevice::OpenAndPlay(const std::string& path, const std::string& sinkDescription,
                               std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        std::string text = error ? error->message : "GStreamer could not start";
        g_clear_error(&error);
        return Fail(mciErrCannotLoadDriver, text);
    }
    if (!IsReadableFile(path))
        return Fail(mciErrFileNotFound, "Cannot read the file " + path);
    PreferReliableDemuxers();

    gchar* uri = gst_filename_to_uri(path.c_str(), &error);
    if (!uri) {
        g_clear_error(&error);
        return Fail(mciErrFileNotFound, "Cannot make a URI of " + path);
    }

    pipeline_ = gst_element_factory_make("playbin", nullptr);
    if (!pipeline_) {
        g_free(uri);
        return Fail(mciErrCannotLoadDriver, "GStreamer has no playbin");
    }
    gst_object_ref_sink(pipeline_);
    g_object_set(pipeline_, "uri", uri, nullptr);
    g_free(uri);
    // Songs are heard, never seen: video and subtitles in a song file are not decoded.
    gst_util_set_object_arg(G_OBJECT(pipeline_), "flags", "audio+soft-volume");

    if (!sinkDescription.empty()) {
        std::string text;
        GstElement* sink = MakeAudioSink(sinkDescription, &text);
        if (!sink)
            return Fail(mciErrCannotLoadDriver, text);
        g_object_set(pipeline_, "audio-sink", sink, nullptr);
    }

    bus_ = gst_element_get_bus(pipeline_);
    gst_bus_set_sync_handler(bus_, KeepWhatMatters, pipeline_, nullptr);
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        int code = mciErrCannotPlay;
        std::string text = "The pipeline refused to play";
        if (GstMessage* message = gst_bus_pop_filtered(bus_, GST_MESSAGE_ERROR)) {
            text = ReadError(message, &code);
            gst_message_unref(message);
        }
        return Fail(code, text);
    }
    int code = WaitUntilPlaying(deadline);
    if (code == 0 && !ended_)
        WaitForLength(deadline);
    return code;
}

int PlaybinDevice::WaitUntilPlaying(std::chrono::steady_clock::time_point deadline) {
    const auto wanted = static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS |
                                                    GST_MESSAGE_STATE_CHANGED);
    for (;;) {
        auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds(0))
            return Fail(mciErrCannotPlay, "Playback did not start in time");
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus_, std::chrono::duration_cast<std::chrono::nanoseconds>(left).count(), wanted);
        if (!message)
            continue;
        int code = 0;
        std::string text;
        GstState newState = GST_STATE_VOID_PENDING;
        switch (GST_MESSAGE_TYPE(message)) {
            case GST_MESSAGE_ERROR:
                text = ReadError(message, &code);
                break;
            case GST_MESSAGE_EOS:
                // A song too short to be seen playing has still played.
                ended_ = true;
                break;
            case GST_MESSAGE_STATE_CHANGED:
                gst_message_parse_state_changed(message, nullptr, &newState, nullptr);
                break;
            default:
                break;
        }
        gst_message_unref(message);
        if (code != 0)
            return Fail(code, text);
        if (ended_ || newState == GST_STATE_PLAYING)
            return 0;
    }
}

void PlaybinDevice::WaitForLength(std::chrono::steady_clock::time_point deadline) {
    // Parsers of streams without an index (MP3, MP2) estimate the length only after some frames,
    // often after playback has started; callers read the length right after opening and keep it.
    const auto limit = std::min(deadline, std::chrono::steady_clock::now() + kLengthWait);
    gint64 duration = 0;
    while (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) || duration <= 0) {
        if (std::chrono::steady_clock::now() >= limit)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void PlaybinDevice::Stop() {
    if (pipeline_)
        gst_element_set_state(pipeline_, GST_STATE_PAUSED);
}

int PlaybinDevice::Resume() {
    if (!pipeline_)
        return mciErrNotOpen;
    // An ended song stays at its end: its position keeps reading as its length.
    if (ended_)
        return 0;
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return Fail(mciErrCannotPlay, "The pipeline refused to play on");
    return 0;
}

void PlaybinDevice::DrainBus() {
    if (!bus_)
        return;
    while (GstMessage* message = gst_bus_pop(bus_)) {
        Note(message);
        gst_message_unref(message);
    }
}

void PlaybinDevice::Note(GstMessage* message) {
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        ended_ = true;
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        // A song that breaks while playing counts as ended, so the music goes on to the next.
        int ignored = 0;
        errorText_ = ReadError(message, &ignored);
        ended_ = true;
    }
}

double PlaybinDevice::PositionMs() {
    if (!pipeline_)
        return 0;
    DrainBus();
    if (ended_)
        return LengthMs();
    gint64 position = 0;
    if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &position) && position > 0)
        return WholeMilliseconds(position);
    return 0;
}

double PlaybinDevice::LengthMs() {
    if (!pipeline_)
        return 0;
    // The caller reads the length once and later compares the position with that figure, so a
    // refined estimate (variable bit rate) must not move it.
    if (!reportedLengthMs_) {
        gint64 duration = 0;
        bool known =
            gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) && duration > 0;
        reportedLengthMs_ = known ? WholeMilliseconds(duration) : 0.0;
    }
    return *reportedLengthMs_;
}

}  // namespace tess
