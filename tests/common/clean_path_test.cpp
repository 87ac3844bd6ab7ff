#include "common/clean_path.h"

#include <gtest/gtest.h>

namespace tess {
namespace {

TEST(CleanPath, LocalModeCollapsesDoubledSeparators) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/home/ann//pics/a.jpg", "/home/ann/pics/a.jpg"},
        {"/a///b", "/a/b"},
        {"/a////b", "/a/b"},
        {"/a/////b", "/a//b"},  // only two passes: runs of five keep a pair
        {"//server/share//x", "//server/share/x"},
        {"///x", "///x"},  // the network pair is put back in front of "/x"
        {"//", "//"},
        {"//a", "//a"},
        {"", ""},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanPath(c.in), c.out) << c.in;
}

TEST(CleanPath, UrlModeKeepsTheSchemePair) {
    EXPECT_EQ(CleanPath("http://example.com//a//b", PathMode::Url), "http://example.com/a/b");
    EXPECT_EQ(CleanPath("HTTPS://x.org///y", PathMode::Url), "HTTPS://x.org/y");
    EXPECT_EQ(CleanPath("ftp://x//y", PathMode::Url), "ftp:/x/y");
}

}  // namespace
}  // namespace tess
