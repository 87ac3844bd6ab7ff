/*
 * Drives the real configure dialog offscreen against a player process built from test content,
 * checking which frame, tabs and logo it shows, how it sizes the logo, and how its check boxes
 * read and write the saver's stored settings. Each test builds a process with the fixture's
 * Process from content and a file name, then constructs the dialog with an optional RunningShow,
 * which the dialog tells when it opens or closes and when mute changes. Settings are kept per
 * saver name, so "Show.scr" uses section "Show" and a copy under another file name starts from its
 * own values.
 */
#include "player/configure/configure_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include "platform/screen_metrics.h"
#include "tests/player/app/player_process_fixture.h"
#include "tests/support/offscreen_app.h"

namespace tess {
namespace {

using testing::PngBytes;
using testing::Scratch;
using testing::ShowContent;

// Keeps only the last configure-open and mute states the dialog reported, so a test can check that
// the dialog keeps the running show informed.
class RecordingShow : public RunningShow {
  public:
    void SetConfigureOpen(bool open) override { configureOpen = open; }
    void SetMuted(bool on) override { muted = on; }
    bool configureOpen = false;
    bool muted = false;
};

class Configure : public ::testing::Test {
  protected:
    // The offscreen application has to exist before any widget is constructed.
    void SetUp() override { testing::OffscreenApp(); }

    std::unique_ptr<PlayerProcess> Process(const ShowContent& content, const std::string& name) {
        return testing::ProcessFor(scratch_, content, true, name);
    }
    // Holds the files every Process call of one test builds its player process from.
    Scratch scratch_;
};

TEST_F(Configure, ShowsWhatTheCreatorSupplied) {
    const std::vector<std::string> contact = {"Name:Ann Example", "Email:ann@example.org",
                                              "Address:1 Main St|*{!VBCRLF!}*|Springfield"};
    struct Case {
        const char* what;
        bool logo, info;
        ConfigureFrame frame;
        // Logo and contact together get tabs and the full-height form; a single one or neither
        // gets the compact form without tabs, and neither falls back to the product frame.
        bool tabs, compact;
    } cases[] = {
        {"logo and contact", true, true, ConfigureFrame::Creator, true, false},
        {"logo only", true, false, ConfigureFrame::Creator, false, true},
        {"contact only", false, true, ConfigureFrame::Contact, false, true},
        {"neither", false, false, ConfigureFrame::Product, false, true},
    };
    for (const Case& c : cases) {
        ShowContent content;
        if (c.logo)
            content.LogoPng = PngBytes(Qt::blue, 40, 30);
        if (c.info)
            content.OptionLines = contact;
        auto process = Process(content, "Show.scr");
        RecordingShow show;
        ConfigureDialog dialog(*process, &show, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.ShownFrame(), c.frame) << c.what;
        EXPECT_EQ(dialog.TabsShown(), c.tabs) << c.what;
        EXPECT_EQ(dialog.IsCompact(), c.compact) << c.what;
        // The logo label is visible only while the creator frame is shown, so the contact-only and
        // product frames hide it even when a logo exists.
        EXPECT_EQ(dialog.Logo()->isVisibleTo(&dialog), c.logo && c.frame == ConfigureFrame::Creator)
            << c.what;
        EXPECT_TRUE(show.configureOpen);
        if (c.info) {
            // Contact boxes are addressed by index: 0 is the name, 3 the email and 5 the address,
            // whose line-break marker comes back as a real newline.
            EXPECT_EQ(dialog.ContactText(0), "Ann Example");
            EXPECT_EQ(dialog.ContactText(3), "ann@example.org");
            EXPECT_EQ(dialog.ContactText(5), "1 Main St\nSpringfield");
        }
        if (c.tabs) {
            // Tab 1 switches to the contact frame and tab 0 back to the creator frame.
            dialog.ClickTab(1);
            EXPECT_EQ(dialog.ShownFrame(), ConfigureFrame::Contact);
            dialog.ClickTab(0);
            EXPECT_EQ(dialog.ShownFrame(), ConfigureFrame::Creator);
        }
        // The title is the file name less ".scr" plus the product name and the "[Test]" mode
        // label.
        EXPECT_EQ(dialog.windowTitle(), "Show - Tessavue [Test]");
    }
}

TEST_F(Configure, ScalesALargeLogoAndKeepsASmallOne) {
    struct Case {
        int width, height;
        bool scaled;
    } cases[] = {{40, 30, false}, {2000, 100, true}, {100, 900, true}};
    for (const Case& c : cases) {
        ShowContent content;
        content.LogoPng = PngBytes(Qt::red, c.width, c.height);
        auto process = Process(content, "Show.scr");
        ConfigureDialog dialog(*process, nullptr, nullptr);
        const QSize shown = dialog.Logo()->size();
        if (!c.scaled) {
            EXPECT_EQ(shown, QSize(c.width, c.height));
        } else {
            // Within the box (the dialog's width less 200 twips by 3000), proportions kept.
            EXPECT_LE(shown.width(), TwipsToPixels(6300 - 200) + 1);
            EXPECT_LE(shown.height(), TwipsToPixels(3000) + 1);
            EXPECT_NEAR(double(shown.width()) / shown.height(), double(c.width) / c.height,
                        0.05 * c.width / c.height);
        }
        // The extracted logo is not left behind.
        EXPECT_FALSE(std::filesystem::exists(process->Extractor->LogoTempFile()));
        dialog.close();
    }
}

TEST_F(Configure, BindsTheCheckBoxesToThisSaversSettings) {
    ShowContent content;
    content.OptionLines = {"ShuffleSlides:1", "ShuffleMusic:0"};
    auto process = Process(content, "Show.scr");
    // Values are stored before the dialog is built, because the dialog reads them when it is
    // constructed.
    process->Settings->Write("Show", "frmConfigure", "ShuffleMusic", "1");
    process->Settings->Write("Show", "frmConfigure", "Mute", "1");
    // With no sound device reported, the mute box shows the stored value but is disabled, so the
    // test enables it by hand before clicking.
    process->NoSoundDeviceAnswer = true;
    RecordingShow show;
    {
        ConfigureDialog dialog(*process, &show, nullptr);
        EXPECT_TRUE(dialog.MuteBox()->isChecked());
        EXPECT_FALSE(dialog.MuteBox()->isEnabled());
        EXPECT_TRUE(dialog.ShuffleSlidesBox()->isVisibleTo(&dialog));
        // Shuffling music is not allowed by this build: hidden and unchecked whatever is stored.
        EXPECT_FALSE(dialog.ShuffleMusicBox()->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.ShuffleMusicBox()->isChecked());
        dialog.MuteBox()->setEnabled(true);
        // The stored mute starts checked, so the first click unmutes and the second mutes again;
        // each click reaches the show at once, before accept.
        dialog.MuteBox()->click();
        EXPECT_FALSE(show.muted);
        dialog.MuteBox()->click();
        EXPECT_TRUE(show.muted);
        dialog.ShuffleSlidesBox()->click();
        dialog.FailedControlsBox()->click();
        // On accept the dialog writes all four boxes: ShuffleSlides and the failed-controls box
        // were clicked on, ShuffleMusic is written "0" over the stored "1", and Mute ends checked.
        dialog.accept();
    }
    // Leaving the block destroys the dialog, which must tell the show that configure is closed.
    EXPECT_FALSE(show.configureOpen);
    EXPECT_EQ(process->Settings->Read("Show", "frmConfigure", "ShuffleSlides"), "1");
    EXPECT_EQ(process->Settings->Read("Show", "frmConfigure", "ShuffleMusic"), "0");
    EXPECT_EQ(process->Settings->Read("Show", "frmConfigure", "DontDisplayFailedControls"), "1");
    EXPECT_EQ(process->Settings->Read("Show", "frmConfigure", "Mute"), "1");
    // A copy under another name has settings of its own.
    auto other = Process(content, "Other.scr");
    ConfigureDialog dialog(*other, &show, nullptr);
    EXPECT_FALSE(dialog.ShuffleSlidesBox()->isChecked());
}

}  // namespace
}  // namespace tess
