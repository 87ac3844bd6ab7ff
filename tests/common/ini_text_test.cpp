/*
 * Checks escaping of INI names and values and its round trip: each escaped form must unescape back
 * to its text, unknown escapes pass through as written, and a document encodes to one line per
 * entry and parses back equal.
 */
#include "common/ini_text.h"

#include <gtest/gtest.h>

namespace tess {
namespace {

// Name fields turn =, [, ], ; and # into \x hex escapes, while values keep them. Both escape
// spaces at either end, backslash, CR, LF, tab and control bytes, and keep non-ASCII bytes as they
// are.
TEST(EscapeIniField, EscapesOnlyWhatWouldChangeTheLine) {
    struct Case {
        std::string text;
        IniField field;
        const char* escaped;
    } cases[] = {
        {"/tmp/Tessavue/Tessplay/CRV100.crv", IniField::Name, "/tmp/Tessavue/Tessplay/CRV100.crv"},
        {"a=b[c]d;e#f", IniField::Name, "a\\x3Db\\x5Bc\\x5Dd\\x3Be\\x23f"},
        {"a=b[c]d;e#f", IniField::Value, "a=b[c]d;e#f"},
        {" in the middle ", IniField::Value, "\\x20in the middle\\x20"},
        {"x\\y\r\n\t", IniField::Value, "x\\\\y\\r\\n\\t"},
        {std::string("\0\x1b\x7f", 3), IniField::Value, "\\x00\\x1B\\x7F"},
        {"Grüße", IniField::Name, "Grüße"},
        {"", IniField::Name, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeIniField(c.text, c.field), c.escaped) << c.escaped;
        EXPECT_EQ(UnescapeIniField(c.escaped), c.text) << c.escaped;
    }
}

TEST(UnescapeIniField, KeepsUnknownEscapesAsTheyStand) {
    for (const char* text : {"\\q", "\\x4", "\\xZZ", "trailing\\", "C:\\Temp"})
        EXPECT_EQ(UnescapeIniField(text), text);
}

TEST(EncodeIniText, WritesOneLinePerEntry) {
    const IniDocument document = {
        {"Thread", {{"Threads", "12;34;"}}},
        {"12", {{"/tmp/a b/CRV100.crv", "2024-05-01 10:00:00"}, {"", "empty key"}}},
        {"empty", {}},
    };
    const std::string text = EncodeIniText(document);
    EXPECT_NE(text.find("\n[Thread]\nThreads=12;34;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[12]\n/tmp/a b/CRV100.crv=2024-05-01 10:00:00\n=empty key\n"),
              std::string::npos)
        << text;
    // Parsing the encoded text must give back the same document, including the section with no
    // entries and the empty key.
    EXPECT_EQ(ParseIniText(text), document);
}

}  // namespace
}  // namespace tess
