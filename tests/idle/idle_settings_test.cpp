/*
 * Checks tessidle's settings, its idle-time override and its command-line parsing. Settings are
 * written to and read back from an in-memory store. The override test shows how a minute count
 * becomes seconds. The command test gives each command its kind and value, and each bad command
 * line an error.
 */
#include "idle/idle_settings.h"

#include <gtest/gtest.h>

#include "idle/idle_command.h"

namespace tess::idle {
namespace {

TEST(IdleSettingsTest, RoundTripAndDamagedMinutes) {
    auto store = MakeMemorySettingsStore();
    // An empty store gives no saver, the default minutes and the switch off.
    IdleSettings empty = ReadIdleSettings(*store);
    EXPECT_EQ(empty.Saver, "");
    EXPECT_EQ(empty.Minutes, kDefaultMinutes);
    EXPECT_FALSE(empty.Enabled);

    WriteIdleSettings(*store, {"/home/ann/Show.scr", 3, true});
    IdleSettings read = ReadIdleSettings(*store);
    EXPECT_EQ(read.Saver, "/home/ann/Show.scr");
    EXPECT_EQ(read.Minutes, 3);
    EXPECT_TRUE(read.Enabled);
    // The switch is stored as the text "1".
    EXPECT_EQ(store->Read("tessidle", "Settings", "Enabled"), "1");

    // Each damaged value falls back to the default minutes. The values are empty, zero, negative,
    // followed by text, too large, or 1441, which lies above the accepted range.
    for (const char* damaged : {"", "0", "-5", "2x", "99999999999", "1441"}) {
        store->Write("tessidle", "Settings", "Minutes", damaged);
        EXPECT_EQ(ReadIdleSettings(*store).Minutes, kDefaultMinutes) << damaged;
    }
}

TEST(IdleSettingsTest, TheTestOverrideReplacesTheMinutesOnlyWhenValid) {
    // Without an override, 2 minutes become 120 seconds. A positive number replaces the result
    // outright, while "0" and non-numbers are ignored.
    EXPECT_DOUBLE_EQ(IdleSecondsFor(2, nullptr), 120);
    EXPECT_DOUBLE_EQ(IdleSecondsFor(2, "3"), 3);
    EXPECT_DOUBLE_EQ(IdleSecondsFor(2, "0"), 120);
    EXPECT_DOUBLE_EQ(IdleSecondsFor(2, "fast"), 120);
}

TEST(IdleCommandTest, CommandsAndTheirErrors) {
    struct Case {
        std::vector<std::string> arguments;
        IdleCommandKind kind;
        std::string value;
    };
    // Each case gives an argument list, the command kind it parses to, and the value taken from
    // the argument after the option, if any.
    for (const Case& c :
         {Case{{}, IdleCommandKind::Watch, ""}, Case{{"--status"}, IdleCommandKind::Status, ""},
          Case{{"--select", "a.scr"}, IdleCommandKind::Select, "a.scr"},
          Case{{"--minutes", "5"}, IdleCommandKind::Minutes, "5"},
          Case{{"--on"}, IdleCommandKind::On, ""}, Case{{"--off"}, IdleCommandKind::Off, ""}}) {
        IdleCommand command = ParseIdleCommand(c.arguments);
        EXPECT_EQ(command.Kind, c.kind);
        EXPECT_EQ(command.Value, c.value);
    }
    // A missing value, an unknown option and two commands at once each throw. The first argument
    // names the case when one fails.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--select"}, {"--minutes"}, {"--bogus"}, {"--on", "--off"}}) {
        EXPECT_THROW(ParseIdleCommand(bad), IdleCommandError) << bad.front();
    }
}

}  // namespace
}  // namespace tess::idle
