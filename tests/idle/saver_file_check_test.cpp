/*
 * Checks the messages SaverFileProblem gives for paths that are not screensavers built by
 * PayloadWriter, and the text and lifetime of the autostart entry. The one passing file is built
 * with the writer's steps: template bytes, then an index text with the options marker, then it is
 * made executable. Every other case is a path, file or folder that one of the messages has to
 * name.
 */
#include "idle/saver_file_check.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/records.h"
#include "idle/autostart_entry.h"
#include "player/payload/payload_text.h"
#include "player/payload/payload_writer.h"
#include "tests/support/scratch_folder.h"

namespace tess::idle {
namespace {

// Writes the text as raw bytes, then sets the mode; the stream is a temporary, so it is closed
// before chmod runs.
void WriteText(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

TEST(SaverFileCheckTest, OnlyOurBuiltScreensaversPass) {
    ScratchFolder scratch;
    const std::string ours = scratch / "Show.scr";
    {
        PayloadWriter writer(ours);
        writer.WriteTemplateBytes("#!/bin/sh\nexit 0\n");
        PayloadIndexLines index;
        index.OptionsBlock = std::string(kOptionsMarker) + "\r\n";
        writer.Finish(ComposeIndexText(index));
    }
    ::chmod(ours.c_str(), 0755);
    EXPECT_EQ(SaverFileProblem(ours), std::nullopt);

    const std::string foreign = scratch / "foreign.scr";
    WriteText(foreign, "#!/bin/sh\necho not ours\n", 0755);
    const std::string notExecutable = scratch / "plain.scr";
    WriteText(notExecutable, "", 0644);
    const std::string slideshow = scratch / "Show.EXE";
    // A byte-for-byte copy of the passing file, so only the .EXE name sets it apart.
    std::filesystem::copy_file(ours, slideshow);

    struct Case {
        std::string path;
        std::string says;
    };
    for (const Case& c :
         {Case{"", "no screensaver is selected"}, Case{"Show.scr", "not an absolute path"},
          Case{scratch / "gone.scr", "does not exist"},
          Case{notExecutable, "not an executable file"},
          Case{foreign, "is not a Tessavue screensaver"},
          Case{slideshow, "a slideshow, not a screensaver"},
          Case{scratch.Path(), "not an executable file"}}) {
        std::optional<std::string> problem = SaverFileProblem(c.path);
        ASSERT_TRUE(problem) << c.path;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
}

TEST(AutostartEntryTest, ExecQuotesThePathAndTheFileComesAndGoes) {
    std::string text = AutostartText("/opt/my $dir/100%/tessidle");
    // The C++ literal puts two backslashes before $ in the file, and % is doubled.
    EXPECT_NE(text.find("Exec=\"/opt/my \\\\$dir/100%%/tessidle\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos);

    ScratchFolder scratch;
    const std::string path = scratch / "config/autostart/tessidle.desktop";
    // Writes into folders below the scratch folder; removing it then deletes the file again.
    ASSERT_TRUE(WriteAutostart(path, "/usr/bin/tessidle"));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(RemoveAutostart(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tess::idle
