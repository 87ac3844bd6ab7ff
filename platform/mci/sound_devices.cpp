/*
 * Counts audio outputs with a GStreamer device monitor filtered to Audio/Sink, and counts a sink
 * set in the environment as an output even when no device is found.
 */
#include "platform/mci/sound_devices.h"

#include <gst/gst.h>

#include "platform/mci/audio_output.h"

namespace tess {

int CountAudioSinkDevices() {
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return 0;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Sink", nullptr);
    int count = 0;
    // Devices are only listed while the monitor runs; if it cannot start, the count stays 0.
    if (gst_device_monitor_start(monitor)) {
        GList* devices = gst_device_monitor_get_devices(monitor);
        count = static_cast<int>(g_list_length(devices));
        g_list_free_full(devices, gst_object_unref);
        gst_device_monitor_stop(monitor);
    }
    gst_object_unref(monitor);
    return count;
}

bool DetectNoSoundDevice() {
    if (!AudioSinkFromEnvironment().empty())
        return false;
    return CountAudioSinkDevices() == 0;
}

}  // namespace tess
