/*
 * Collapses doubled slashes by repeated replacement, keeping the leading "//" of a network path in
 * Local mode, and in Url mode the "//" after http: or https:, which is swapped for a placeholder
 * pair during the passes and restored afterwards.
 */
#include "common/clean_path.h"

#include "common/text.h"

namespace tess {

namespace {

std::string CollapseDoubledSlashes(std::string_view text) {
    return ReplaceAll(ReplaceAll(text, "//", "/"), "//", "/");
}

// Stands in for a protected "//" while the passes run; it cannot occur in a path.
constexpr std::string_view kProtectedPair = "\x01\x02";

std::string ProtectSchemes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        for (std::string_view scheme : {std::string_view("https:"), std::string_view("http:")}) {
            if (StartsWithNoCase(text.substr(i), scheme) &&
                text.substr(i + scheme.size(), 2) == "//") {
                out.append(text.substr(i, scheme.size()));
                out.append(kProtectedPair);
                i += scheme.size() + 2;
                matched = true;
                break;
            }
        }
        if (!matched)
            out += text[i++];
    }
    return out;
}

}  // namespace

std::string CleanPath(std::string_view path, PathMode mode) {
    if (mode == PathMode::Url) {
        // Text already holding the placeholder is returned unchanged; otherwise the final replace
        // would turn those characters into "//".
        if (path.find(kProtectedPair) != std::string_view::npos)
            return std::string(path);
        return ReplaceAll(CollapseDoubledSlashes(ProtectSchemes(path)), kProtectedPair, "//");
    }
    if (path.substr(0, 2) == "//") {
        // A path that is exactly "//" is returned as is; "//srv//a" becomes "//srv/a".
        if (path.size() < 3)
            return "//";
        return "//" + CollapseDoubledSlashes(path.substr(2));
    }
    return CollapseDoubledSlashes(path);
}

}  // namespace tess
