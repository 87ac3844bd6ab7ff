// The generator's pure rules: splitting a command line, the request it gives, the directory
// text, bare names and the names an archive can carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pack/archive_layout.h"
#include "pack/command_line.h"

namespace tess::pack {
namespace {

using Arguments = std::vector<std::string>;

// Leading blanks and tabs give nothing, and text of only blanks gives no arguments at all; an
// unclosed quote runs to the end, and an empty quoted pair still makes an argument.
TEST(SplitCommandLine, SplitsAtBlanksAndTabsWithQuotedArguments) {
    const struct {
        std::string text;
        Arguments arguments;
    } cases[] = {
        {"out.exe setup.sh ~ a b", {"out.exe", "setup.sh", "~", "a", "b"}},
        {"  out.exe\t\tsetup.sh  ", {"out.exe", "setup.sh", ""}},  // trailing blanks: one empty
        {"\"/my dir/out.exe\" run \"~\"", {"/my dir/out.exe", "run", "~"}},
        {"\"unterminated quote runs on", {"unterminated quote runs on"}},
        {"\"a b\"c d", {"a b", "c", "d"}},     // the closing quote ends the argument
        {"a\"b c\" d", {"a\"b", "c\"", "d"}},  // only a leading quote opens one
        {"one \"\" three", {"one", "", "three"}},
        {"", {}},
        {" \t ", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.text), c.arguments) << c.text;
    }
}

TEST(RequestFromArguments, TakesOutputRunNameFolderThenFiles) {
    // Positional: the first three arguments are output, run name and folder, and all the rest are
    // files, even an empty one.
    PackRequest request = RequestFromArguments({"out.exe", "setup.sh", "~", "/p/a", "b", ""});
    EXPECT_EQ(request.output, "out.exe");
    EXPECT_EQ(request.runName, "setup.sh");
    EXPECT_EQ(request.folder, "~");
    EXPECT_EQ(request.files, (Arguments{"/p/a", "b", ""}));

    // Output, run name and folder keep at most 1023 characters, so each 1500-character value here
    // is cut to its first 1023.
    const std::string longText(1500, 'x');
    request = RequestFromArguments({longText, longText, longText, longText});
    EXPECT_EQ(request.output.size(), 1023u);
    EXPECT_EQ(request.runName.size(), 1023u);
    EXPECT_EQ(request.folder.size(), 1023u);
    EXPECT_EQ(request.files.front().size(), 1500u);  // a path to open is never cut

    // Missing arguments leave the fields empty rather than failing.
    request = RequestFromArguments({"only.exe"});
    EXPECT_EQ(request.runName, "");
    EXPECT_TRUE(request.files.empty());
}

TEST(DirectoryText, ListsEveryEntryBetweenTheMarkers) {
    // Names keep their case as given, a zero-size entry is still listed, and with no files only
    // the markers, run name and folder remain.
    EXPECT_EQ(DirectoryText("SETUP.EXE", "/opt/x/", {{"setup.exe", 120}, {"empty", 0}}),
              "[EXTRACTOR]\nSETUP.EXE\n/opt/x/\nsetup.exe\n120\nempty\n0\n[END]\n");
    EXPECT_EQ(DirectoryText("r", "~", {}), "[EXTRACTOR]\nr\n~\n[END]\n");
}

TEST(BareName, KeepsThePartAfterTheLastSeparator) {
    // Either slash or backslash counts as a separator, and a path ending in one gives an empty
    // name.
    const std::pair<std::string, std::string> cases[] = {
        {"/home/u/setup.sh", "setup.sh"}, {"setup.sh", "setup.sh"}, {"dir\\win.exe", "win.exe"},
        {"a/b\\c/d.txt", "d.txt"},        {"folder/", ""},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(BareName(path), name) << path;
    }
}

TEST(IsStorableEntryName, RefusesNamesTheStubWouldMisreadOrFollowOut) {
    // Accepted names have 1 to 255 characters, no leading blank or tab, no line break, carriage
    // return, NUL or slash, and are not "[END]", "." or ".."; a name merely starting with two dots
    // passes.
    const std::pair<std::string, bool> cases[] = {
        {"setup.sh", true},
        {"name with blanks.txt", true},
        {std::string(255, 'n'), true},
        {std::string(256, 'n'), false},
        {"", false},
        {" leading", false},
        {"\tleading", false},
        {"two\nlines", false},
        {"carriage\rreturn", false},
        {std::string("nul\0byte", 8), false},
        {"[END]", false},
        {"sub/name", false},
        {".", false},
        {"..", false},
        {"..hidden", true},
    };
    for (const auto& [name, storable] : cases) {
        EXPECT_EQ(IsStorableEntryName(name), storable) << name;
    }
    // IsStorableLine is looser, letting the folder line hold slashes and even equal the end
    // marker.
    EXPECT_TRUE(IsStorableLine("/opt/with/slash/"));
    EXPECT_TRUE(IsStorableLine("[END]"));
}

}  // namespace
}  // namespace tess::pack
