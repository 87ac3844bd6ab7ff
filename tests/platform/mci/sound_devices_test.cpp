/*
 * These tests check the sound-device detection against the audio-sink environment variable and
 * against a GStreamer device provider that the test registers itself. The provider's probe builds
 * one made-up device whose class comes from g_deviceClass at probe time. Changing that global
 * between counts therefore turns the same device from a video source into an audio sink. The
 * counting test unsets the variable and calls gst_init before registering, so detection depends
 * only on the devices found.
 */
#include "platform/mci/sound_devices.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/mci/gstreamer_mci.h"

// A device provider registered by the test, so the count is checked against devices it knows.
struct TestDevice {
    GstDevice parent;
};
struct TestDeviceClass {
    GstDeviceClass parent_class;
};
G_DEFINE_TYPE(TestDevice, test_device, GST_TYPE_DEVICE)
static void test_device_init(TestDevice*) {}
static void test_device_class_init(TestDeviceClass*) {}

struct TestProvider {
    GstDeviceProvider parent;
};
struct TestProviderClass {
    GstDeviceProviderClass parent_class;
};
G_DEFINE_TYPE(TestProvider, test_provider, GST_TYPE_DEVICE_PROVIDER)
static void test_provider_init(TestProvider*) {}

// test_provider_probe reads this on every probe, and CountsAudioOutputsOnly changes it between
// counts.
static const char* g_deviceClass = "Audio/Sink";

static GList* test_provider_probe(GstDeviceProvider*) {
    GstCaps* caps = gst_caps_new_any();
    GstDevice* device =
        GST_DEVICE(g_object_new(test_device_get_type(), "display-name", "Test", "device-class",
                                g_deviceClass, "caps", caps, nullptr));
    gst_caps_unref(caps);
    // gst_object_ref_sink turns the new device's floating reference into one owned by the returned
    // list.
    return g_list_append(nullptr, gst_object_ref_sink(device));
}

static void test_provider_class_init(TestProviderClass* klass) {
    GstDeviceProviderClass* provider = GST_DEVICE_PROVIDER_CLASS(klass);
    // Probe is the only virtual this class sets, and each call builds a fresh one-device list.
    provider->probe = test_provider_probe;
    gst_device_provider_class_set_static_metadata(provider, "Test devices",
                                                  "Audio/Sink/Video/Source",
                                                  "Devices made up by a test", "Tessavue");
}

namespace tess {
namespace {

const std::string kVariable(kAudioSinkVariable);

TEST(SoundDevices, AnAudioSinkSetInTheEnvironmentIsTheOutput) {
    unsetenv(kVariable.c_str());
    // With no variable set, detection must match the device count: no sound device exactly when
    // none is counted.
    const bool none = CountAudioSinkDevices() == 0;
    EXPECT_EQ(DetectNoSoundDevice(), none);
    // A value made only of spaces counts as no value.
    setenv(kVariable.c_str(), "  ", 1);
    EXPECT_EQ(DetectNoSoundDevice(), none);
    // Any non-blank pipeline counts as an output, even when no device is present.
    setenv(kVariable.c_str(), "fakesink sync=true", 1);
    EXPECT_FALSE(DetectNoSoundDevice());
    unsetenv(kVariable.c_str());
}

TEST(SoundDevices, CountsAudioOutputsOnly) {
    unsetenv(kVariable.c_str());
    gst_init(nullptr, nullptr);
    const int before = CountAudioSinkDevices();
    // While it is registered as a video source, the made-up device must leave the audio count
    // unchanged.
    g_deviceClass = "Video/Source";
    ASSERT_TRUE(gst_device_provider_register(nullptr, "tesstestdevices", GST_RANK_PRIMARY,
                                             test_provider_get_type()));
    EXPECT_EQ(CountAudioSinkDevices(), before);
    g_deviceClass = "Audio/Sink";
    // Once the global says Audio/Sink, the same provider adds one audio sink, and detection then
    // reports a device.
    EXPECT_EQ(CountAudioSinkDevices(), before + 1);
    EXPECT_FALSE(DetectNoSoundDevice());
}

}  // namespace
}  // namespace tess
