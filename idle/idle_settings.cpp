/*
 * Reads and writes three keys under tessidle's own application name and section, and parses the
 * digit-only numbers used for the minutes and the test override.
 */
#include "idle/idle_settings.h"

namespace tess::idle {

namespace {

const std::string kApp(kIdleAppName);
const std::string kSection(kIdleSection);

// A whole number of 1 to `limit` written with digits only; -1 otherwise.
long long BoundedNumber(std::string_view text, long long limit) {
    // At most 9 digits keeps the value below one billion, so the sum cannot overflow.
    if (text.empty() || text.size() > 9)
        return -1;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    // For minutes, "0", "+5", "5 " and "1441" all give -1.
    return value >= 1 && value <= limit ? value : -1;
}

}  // namespace

IdleSettings ReadIdleSettings(const SettingsStore& store) {
    IdleSettings settings;
    settings.Saver = store.Read(kApp, kSection, "Saver");
    int minutes = ParseMinutes(store.Read(kApp, kSection, "Minutes"));
    // A missing or bad value falls back to 10 minutes.
    settings.Minutes = minutes > 0 ? minutes : kDefaultMinutes;
    // Anything but exactly "1", including a missing key, means off.
    settings.Enabled = store.Read(kApp, kSection, "Enabled", "0") == "1";
    return settings;
}

void WriteIdleSettings(SettingsStore& store, const IdleSettings& settings) {
    store.Write(kApp, kSection, "Saver", settings.Saver);
    store.Write(kApp, kSection, "Minutes", std::to_string(settings.Minutes));
    store.Write(kApp, kSection, "Enabled", settings.Enabled ? "1" : "0");
}

int ParseMinutes(std::string_view text) {
    return static_cast<int>(BoundedNumber(text, kLongestMinutes));
}

double IdleSecondsFor(int minutes, const char* overrideText) {
    if (overrideText) {
        // The override is capped at one day. For example, "30" gives 30 s whatever the minutes
        // say, and "abc" with 10 minutes gives 600 s.
        long long seconds = BoundedNumber(overrideText, 24LL * 3600);
        if (seconds > 0)
            return static_cast<double>(seconds);
    }
    return minutes * 60.0;
}

}  // namespace tess::idle
