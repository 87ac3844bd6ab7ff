/*
 * Checks how LoadControls turns two stored settings and the decoder flag into the supported file
 * kinds and a failure text. It also checks that ShowFailedControls shows that text once, with a
 * don't-show-again box, through scripted prompts and an in-memory settings store.
 */
#include "maker/ui/window/load_controls.h"

#include <gtest/gtest.h>

#include "common/maker_settings.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"

namespace tess::maker {
namespace {

TEST(LoadControlsTest, HostsThatExistDecideTheKindsAndFailuresAreListed) {
    struct Case {
        std::string realSetting, mediaSetting;
        bool decoder;
        int fileType;
        int failureLines;
    };
    // A value of "1" under LoadControls1 drops the RealPlayer kind, and under LoadControls2 it
    // drops the MediaPlayer kind. Picture and Flash stay in every row. Without the decoder, each
    // host not switched off by its setting counts as one failure, so the rows give 2, 1 and 0.
    const Case cases[] = {
        {"", "", true, kindPicture | kindFlash | kindRealPlayer | kindMediaPlayer, 0},
        {"1", "", true, kindPicture | kindFlash | kindMediaPlayer, 0},
        {"1", "1", true, kindPicture | kindFlash, 0},
        // Without the decoder neither clip host exists, and each one asked for says why.
        {"", "", false, kindPicture | kindFlash, 2},
        {"", "1", false, kindPicture | kindFlash, 1},
        {"1", "1", false, kindPicture | kindFlash, 0},
    };
    for (const Case& c : cases) {
        auto store = MakeMemorySettingsStore();
        store->Write(kMakerSettingsApp, kMainWindowSection, "LoadControls1", c.realSetting);
        store->Write(kMakerSettingsApp, kMainWindowSection, "LoadControls2", c.mediaSetting);
        const LoadedControls loaded = LoadControls(*store, c.decoder, "tessdecode is missing");
        EXPECT_EQ(loaded.fileType, c.fileType) << c.realSetting << c.mediaSetting << c.decoder;
        int lines = 0;
        // Counts CRLF pairs in the failure text. Each failed host adds two, so the row with both
        // settings empty and no decoder expects 4.
        for (std::size_t at = loaded.failedControls.find("\r\n"); at != std::string::npos;
             at = loaded.failedControls.find("\r\n", at + 2))
            ++lines;
        EXPECT_EQ(lines, c.failureLines * 2) << loaded.failedControls;  // name line, error line
    }
}

TEST(LoadControlsTest, TheFailureMessageCanBeSilencedForGood) {
    tess::testing::OffscreenApp();
    auto store = MakeMemorySettingsStore();
    testing::ScriptedPrompts prompts;
    const LoadedControls loaded = LoadControls(*store, false, "tessdecode is missing");
    // The reply is queued before the first call: Yes with the box ticked, which is what keeps the
    // second call below silent.
    prompts.replies.push_back({Answer::Yes, true});
    ShowFailedControls(loaded, *store, prompts, nullptr);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(prompts.asked[0].text.startsWith("Could not load the following controls:\r\n\r\n"));
    EXPECT_TRUE(prompts.asked[0].text.contains("tessdecode is missing"));
    EXPECT_TRUE(prompts.asked[0].okOnly);
    EXPECT_TRUE(prompts.asked[0].dontShowAgainBox);
    ShowFailedControls(loaded, *store, prompts, nullptr);
    EXPECT_EQ(prompts.asked.size(), 1u) << "ticked: not shown again";
    // A default LoadedControls is passed as well, and the prompt count must stay at one.
    ShowFailedControls(LoadedControls{}, *store, prompts, nullptr);
    EXPECT_EQ(prompts.asked.size(), 1u);
}

}  // namespace
}  // namespace tess::maker
