/*
 * Checks the text helpers against literal inputs and expected results. The number readers read the
 * longest leading number and never fail. Splitting keeps empty pieces. Replacement scans once from
 * left to right. Case handling folds ASCII letters only. Line decoding keeps valid UTF-8 and
 * converts any other byte from Windows-1252.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace tess {
namespace {

TEST(LenientNumber, TakesTheLongestLeadingNumber) {
    // Each case pairs an input with the value expected from it. Leading spaces are skipped. A sign
    // needs digits right after it, so "- 5" gives 0. An exponent without digits is not taken, so
    // "1e" gives 1. An exponent too large for a double gives the largest finite double, not
    // infinity.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},          {"abc", 0},     {"12abc", 12},   {"  42", 42},
        {"-7", -7},       {"+3", 3},      {"3.25x", 3.25}, {".5", 0.5},
        {"-", 0},         {"1e3", 1000},  {"1e", 1},       {"2E-1;", 0.2},
        {"65536", 65536}, {"1.2.3", 1.2}, {"- 5", 0},      {"1e999999", 1.7976931348623157e308},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LenientNumber(c.text), c.value) << c.text;
}

TEST(LenientInteger, RoundsAndNeverOverflows) {
    // 2.5 goes down to 2 and 3.5 goes up to 4, so a tie rounds to the even neighbour.
    EXPECT_EQ(LenientInteger("2.5"), 2);  // half to even, as the system rounds
    EXPECT_EQ(LenientInteger("3.5"), 4);
    EXPECT_EQ(LenientInteger("-1"), -1);
    // Values beyond the 64-bit range only have to land near its ends, so they saturate instead of
    // wrapping.
    EXPECT_GT(LenientInteger("99999999999999999999999"), 9'000'000'000'000'000'000LL);
    EXPECT_LT(LenientInteger("-1e300"), -9'000'000'000'000'000'000LL);
}

TEST(SplitText, KeepsEmptyPieces) {
    EXPECT_EQ(SplitText("a;b;", ";"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(SplitText(";;", ";"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(SplitText("x", ";"), (std::vector<std::string>{"x"}));
    // The separator may be longer than one character; CR LF splits as a single unit.
    EXPECT_EQ(SplitText("a\r\nb", "\r\n"), (std::vector<std::string>{"a", "b"}));
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
    // After a match the scan goes on past it, so "aaa" gives one "b" followed by the leftover "a".
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    // Replacement text that contains the pattern is not scanned again.
    EXPECT_EQ(ReplaceAll("a&b&", "&", "&&"), "a&&b&&");
    // An empty pattern leaves the text as it is.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(CaseInsensitive, ComparesAsciiOnly) {
    EXPECT_TRUE(EndsWithNoCase("Demo.TVP", ".tvp"));
    EXPECT_FALSE(EndsWithNoCase("tvp", ".tvp"));
    EXPECT_TRUE(StartsWithNoCase("APP.PATH/Samples", "app.path"));
    EXPECT_TRUE(EqualsNoCase("LoadFlash", "loadflash"));
    // The two bytes of the non-ASCII letter are kept; only the ASCII letters are lowered.
    EXPECT_EQ(ToLowerAscii("ÄBC"), "Äbc");
}

TEST(DecodeLine, KeepsUtf8AndConvertsWindows1252) {
    EXPECT_EQ(DecodeLine("caf\xc3\xa9"), "caf\xc3\xa9");
    // A lone byte that is not valid UTF-8 is read as Windows-1252 and written out as its two-byte
    // UTF-8 form.
    EXPECT_EQ(DecodeLine("caf\xe9"), "caf\xc3\xa9");
    EXPECT_EQ(DecodeLine("\x80 5"), "\xe2\x82\xac 5");
    EXPECT_EQ(DecodeLine("\xc3"), "\xc3\x83");  // a cut-off sequence is not UTF-8
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));  // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));      // an overlong form
}

}  // namespace
}  // namespace tess
