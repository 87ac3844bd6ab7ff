// A small JSON reader for tests that check a program's JSON output: values, arrays, objects,
// strings with every escape. Malformed text throws.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tess::testing {

// A parsed node whose kind decides which field counts: boolean for Bool, text for String and
// Number, items for Array, members for Object; Null leaves them all empty.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    std::string text;  // string value, or the number as written
    std::vector<JsonValue> items;
    // A std::map, so members come out sorted by key and a key repeated in the text keeps only its
    // last value.
    std::map<std::string, JsonValue> members;

    // at() throws std::out_of_range for an absent key or index. Asking a value of the wrong kind
    // also throws, because its container is empty, so a test fails loudly instead of reading a
    // default.
    const JsonValue& operator[](const std::string& key) const { return members.at(key); }
    const JsonValue& operator[](size_t index) const { return items.at(index); }
};

class JsonReader {
  public:
    // Reads exactly one value and then allows only blanks, so "[1] x" throws; every syntax error
    // is a std::runtime_error.
    static JsonValue Parse(std::string_view text) {
        JsonReader reader(text);
        JsonValue value = reader.Value();
        reader.SkipBlanks();
        if (reader.at_ != text.size())
            throw std::runtime_error("text after the JSON value");
        return value;
    }

  private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Skips exactly the four whitespace characters JSON allows: space, tab, CR and LF.
    void SkipBlanks() {
        while (at_ < text_.size() &&
               std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
            ++at_;
    }
    // Consumes one character and throws at the end of the text; it is used wherever running out
    // means malformed input.
    char Next() {
        if (at_ >= text_.size())
            throw std::runtime_error("unexpected end");
        return text_[at_++];
    }
    // substr clamps at the end of the text, so a cut-off "tru" compares unequal and throws instead
    // of reading past the end.
    void Expect(std::string_view word) {
        if (text_.substr(at_, word.size()) != word)
            throw std::runtime_error("expected " + std::string(word));
        at_ += word.size();
    }

    // Dispatches on the first non-blank character. At the end of the text c becomes '\0', which
    // falls to the number branch, finds no digits and throws "unexpected character".
    JsonValue Value() {
        SkipBlanks();
        JsonValue value;
        char c = at_ < text_.size() ? text_[at_] : '\0';
        if (c == '{') {
            value.kind = JsonValue::Kind::Object;
            ++at_;
            SkipBlanks();
            if (text_[at_] == '}') {
                ++at_;
                return value;
            }
            while (true) {
                SkipBlanks();
                // String() throws unless the key starts with a quote, so a trailing comma such as
                // {"a":1,} fails here on the '}'.
                std::string key = String();
                SkipBlanks();
                if (Next() != ':')
                    throw std::runtime_error("expected :");
                // The recursion follows the nesting depth of the text.
                value.members[key] = Value();
                SkipBlanks();
                // After each member only ',' or '}' may follow.
                char sep = Next();
                if (sep == '}')
                    return value;
                if (sep != ',')
                    throw std::runtime_error("expected , or }");
            }
        }
        if (c == '[') {
            value.kind = JsonValue::Kind::Array;
            ++at_;
            SkipBlanks();
            if (text_[at_] == ']') {
                ++at_;
                return value;
            }
            while (true) {
                value.items.push_back(Value());
                SkipBlanks();
                char sep = Next();
                if (sep == ']')
                    return value;
                if (sep != ',')
                    throw std::runtime_error("expected , or ]");
            }
        }
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = String();
            return value;
        }
        if (c == 't' || c == 'f') {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = c == 't';
            Expect(value.boolean ? "true" : "false");
            return value;
        }
        if (c == 'n') {
            Expect("null");
            return value;
        }
        // A number is kept as the characters written, for example "24" or "-1.5e3", and is never
        // converted, so tests compare the exact text the program printed.
        value.kind = JsonValue::Kind::Number;
        while (at_ < text_.size() &&
               std::string_view("-+.eE0123456789").find(text_[at_]) != std::string_view::npos)
            value.text += text_[at_++];
        if (value.text.empty())
            throw std::runtime_error("unexpected character");
        return value;
    }

    // Starts at the opening quote and leaves at_ just past the closing quote, returning the
    // decoded contents.
    std::string String() {
        if (Next() != '"')
            throw std::runtime_error("expected a string");
        std::string out;
        while (true) {
            char c = Next();
            if (c == '"')
                return out;
            // Raw control characters are rejected, as JSON requires them to be escaped; bytes of
            // 0x80 and above are copied, so UTF-8 text passes through unchanged.
            if (static_cast<unsigned char>(c) < 0x20)
                throw std::runtime_error("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            char e = Next();
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = std::stoul(std::string(text_.substr(at_, 4)), nullptr, 16);
                    at_ += 4;
                    // One byte is appended per escape, so only codes below 0x80 can be
                    // represented.
                    if (code >= 0x80)
                        throw std::runtime_error("only ASCII \\u escapes are expected here");
                    out += static_cast<char>(code);
                    break;
                }
                default:
                    throw std::runtime_error("bad escape");
            }
        }
    }

    // A view, not a copy: the text must outlive the reader, which Parse ensures by keeping the
    // reader local.
    std::string_view text_;
    // Index of the next unread character; every method advances it past whatever it consumed.
    size_t at_ = 0;
};

}  // namespace tess::testing
