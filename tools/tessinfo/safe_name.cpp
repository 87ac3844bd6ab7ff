/*
 * Makes stored item names usable as file names inside the extraction folder and keeps them
 * distinct. SafeBaseName works on one name at a time. FreeNames then checks each name against a
 * test the caller supplies and numbers duplicates, remembering for each name the next number to
 * try. Both use the same extension rule, so shortening and numbering keep the extension at the
 * end.
 */
#include "tools/tessinfo/safe_name.h"

#include <utility>

namespace tess::info {

namespace {

constexpr size_t kLongestName = 200;
constexpr size_t kLongestExtension = 20;

// Where the extension starts: the last "." that is not the first character.
size_t ExtensionStart(std::string_view name) {
    size_t dot = name.find_last_of('.');
    // A leading dot, as in ".hidden", counts as no extension and gives name.size(). The extension
    // includes its dot; e.g. "a.b.jpg" gives the position of ".jpg".
    return dot == std::string_view::npos || dot == 0 ? name.size() : dot;
}

// Cuts before a UTF-8 continuation byte never.
size_t CharacterBoundary(std::string_view text, size_t at) {
    // Steps back over bytes of the form 10xxxxxx, so the cut lands on the first byte of a
    // character; it stops at 0.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

}  // namespace

std::string SafeBaseName(std::string_view stored, std::string_view fallback) {
    size_t separator = stored.find_last_of("/\\");
    std::string name(separator == std::string_view::npos ? stored : stored.substr(separator + 1));
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = fallback;
    if (name.size() > kLongestName) {
        size_t dot = ExtensionStart(name);
        // An extension longer than 20 bytes is dropped. E.g. a 250-byte name ending in ".jpeg"
        // keeps at most 195 bytes of stem plus ".jpeg".
        std::string extension = name.size() - dot <= kLongestExtension ? name.substr(dot) : "";
        size_t keep = CharacterBoundary(name, kLongestName - extension.size());
        name = name.substr(0, keep) + extension;
    }
    return name;
}

FreeNames::FreeNames(std::function<bool(const std::string&)> taken) : taken_(std::move(taken)) {}

std::string FreeNames::Next(const std::string& name) {
    if (!taken_(name))
        return name;
    size_t dot = ExtensionStart(name);
    // The counter starts at 2 and is kept for each name, so the third request for photo.jpg tries
    // "photo (3).jpg" first.
    int& n = nextNumber_.try_emplace(name, 2).first->second;
    for (;; ++n) {
        std::string candidate =
            name.substr(0, dot) + " (" + std::to_string(n) + ")" + name.substr(dot);
        if (!taken_(candidate)) {
            // Moves past the number just handed out, because the caller creates that file and the
            // next call need not test it again.
            ++n;  // the caller takes it
            return candidate;
        }
    }
}

}  // namespace tess::info
