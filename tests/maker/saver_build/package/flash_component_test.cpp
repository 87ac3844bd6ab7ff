// The Flash component's folder as a package carries it: which files, its version, and how two
// versions compare.
#include <gtest/gtest.h>

#include <filesystem>

#include "maker/saver_build/package/flash_component.h"
#include "tests/maker/saver_build/package/fake_flash_runtime.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// Only regular files lying directly in the folder count: sub/deep.js and the directory link are
// left out, and so are a link leading outside and a dangling one. A relative link to a file inside
// the folder is kept, under its own name.
TEST(FlashComponent, CarriesTheFolderFilesOnlyNothingBelowOrOutside) {
    ScratchFolder scratch;
    const testing::FakeFlashRuntime runtime = testing::MakeFakeFlashRuntime(scratch / "flash");
    fs::create_directory(scratch / "flash/sub");
    WriteTextFile(scratch / "flash/sub/deep.js", "below");
    WriteTextFile(scratch / "secret", "outside");
    fs::create_symlink(scratch / "secret", scratch / "flash/leak.js");
    fs::create_symlink("../flash/ruffle.js", scratch / "flash/alias.js");
    fs::create_symlink(scratch / "flash/sub", scratch / "flash/sublink");
    fs::create_symlink(scratch / "missing", scratch / "flash/dangling");

    std::vector<std::string> expected;
    for (const std::string& name : runtime.files)
        expected.push_back(scratch / ("flash/" + name));
    expected.push_back(scratch / "flash/alias.js");
    // The function returns full paths in sorted order, so the expected list is sorted the same
    // way.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FlashComponentFiles(scratch / "flash"), expected);
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(FlashComponentFiles(scratch / "nowhere").empty());
}

TEST(FlashComponent, VersionFromPackageJson) {
    ScratchFolder scratch;
    // Only a quoted string value is accepted. A missing key, a number, a cut-off string or a value
    // holding a comma or line break gives "?". The latter keeps the value from adding fields or
    // lines to the setup list's flash entry.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"name\":\"@ruffle-rs/ruffle\",\"version\":\"0.6.0\",\"main\":\"ruffle.js\"}", "0.6.0"},
        {"{\n  \"version\" : \"0.1.0-nightly.2024.3.5\"\n}", "0.1.0-nightly.2024.3.5"},
        {"{\"name\":\"x\"}", "?"},
        {"{\"version\":\"1,2\\r\\nFile3=@x\"}", "?"},
        {"{\"version\":12}", "?"},
        {"{\"version\":\"", "?"},
    };
    for (const auto& [json, version] : cases) {
        WriteTextFile(scratch / "package.json", json);
        EXPECT_EQ(FlashComponentVersion(scratch.Path()), version) << json;
    }
    fs::remove(scratch / "package.json");
    EXPECT_EQ(FlashComponentVersion(scratch.Path()), "?");
    // Without package.json: the script's build information.
    WriteTextFile(scratch / "ruffle.js", "const p={versionNumber:\"0.6.0\",versionName:\"x\"}");
    EXPECT_EQ(FlashComponentVersion(scratch.Path()), "0.6.0");
    WriteTextFile(scratch / "package.json", "{\"version\":\"0.7.0\"}");
    // Once package.json is present it takes precedence over the script.
    EXPECT_EQ(FlashComponentVersion(scratch.Path()), "0.7.0");
}

TEST(FlashComponent, VersionsCompareByPart) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Parts are compared as numbers: 10 beats 9, 007 equals 7, and the nightly date part 3 is less
    // than 12. A version with fewer parts, such as 0.6 against 0.6.1, comes first.
    const Case cases[] = {
        {"0.6.0", "0.6.0", 0},   {"0.10.0", "0.9.1", 1},
        {"0.6", "0.6.1", -1},    {"0.1.0-nightly.2024.3.5", "0.1.0-nightly.2024.12.1", -1},
        {"1.0.0", "0.99.99", 1}, {"007", "7", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
        // Swapping the arguments must negate the result in every case.
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.order) << c.b << " " << c.a;
    }
}

}  // namespace
}  // namespace tess
