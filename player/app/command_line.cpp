/*
 * Turns the host's argument list into a Windows-style switch line and that line into a RunPlan;
 * ParseWindowHandle reads window ids later, only when the chosen mode needs one. HostCommandLine
 * and IsRootForm share one window-id search, so they agree that the id form wins. Bad input is
 * reported by throwing TessError.
 */
#include "player/app/command_line.h"

#include <charconv>

#include "common/error_report.h"
#include "common/text.h"

namespace tess {

namespace {

constexpr int kErrOverflow = 6;

bool IsWindowIdSwitch(std::string_view argument) {
    return argument == "-window-id" || argument == "--window-id";
}

bool IsRootSwitch(std::string_view argument) {
    return argument == "-root" || argument == "--root";
}

std::optional<size_t> WindowIdIndex(const std::vector<std::string>& arguments) {
    for (size_t i = 0; i < arguments.size(); ++i)
        if (IsWindowIdSwitch(arguments[i]))
            return i;
    return std::nullopt;
}

}  // namespace

std::string HostCommandLine(const std::vector<std::string>& arguments) {
    // Example: {"-root", "-window-id", "42"} becomes "/p 42", because the id switch is looked for
    // first.
    if (std::optional<size_t> at = WindowIdIndex(arguments)) {
        // A missing id stays missing: "/p" alone is reported like a bad number.
        return *at + 1 < arguments.size() ? "/p " + arguments[*at + 1] : "/p";
    }
    if (IsRootForm(arguments))
        return "/s";
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += argument;
    }
    return line;
}

bool IsRootForm(const std::vector<std::string>& arguments) {
    if (WindowIdIndex(arguments))
        return false;
    for (const std::string& argument : arguments)
        if (IsRootSwitch(argument))
            return true;
    return false;
}

RunPlan SelectRunMode(std::string_view commandLine, std::string_view ownPath, bool flashVariant) {
    const std::string line = std::string(TrimBlanks(commandLine));
    const std::string lower = ToLowerAscii(line);
    // Only the first two characters choose the mode, so "/S", "/s:1" and "/scr" all select Run.
    std::string sw = lower.substr(0, 2);
    if (flashVariant && sw == "/d")
        sw.clear();

    RunPlan plan;
    // An ".exe" path outranks every switch but "/d"; the Flash variant has cleared "/d" above, so
    // there an ".exe" path is always a slideshow.
    if (EndsWithNoCase(ownPath, ".exe") && sw != "/d") {
        plan.Mode = RunMode::Slideshow;
        plan.ModeWord = "Slideshow mode";
    } else if (sw == "/a") {
        plan.Mode = RunMode::SetPassword;
        plan.ModeWord = "Set Password";
        plan.HandleText = line.size() > 2 ? line.substr(2) : "";
    } else if (sw == "/s") {
        plan.Mode = RunMode::Run;
        plan.ModeWord = "Run mode";
    } else if (sw == "/p") {
        plan.Mode = RunMode::Preview;
        plan.ModeWord = "Display Properties";
        plan.HandleText = line.size() > 2 ? line.substr(2) : "";
    } else if (sw == "/d") {
        plan.Mode = RunMode::Developer;
        plan.ModeWord = "Developer Mode";
    } else {
        plan.Mode = RunMode::Configure;
        plan.ModeWord = "Configure Screensaver";
        // Plain "/c" carries no handle; "/c:1234" gives HandleText "1234". Unknown switches and an
        // empty line also land here.
        if (sw == "/c" && lower.find("/c:") != std::string::npos)
            plan.HandleText = line.size() > 3 ? line.substr(3) : "";
    }
    return plan;
}

std::uint32_t ParseWindowHandle(std::string_view text) {
    std::string_view digits = TrimBlanks(text);
    int base = 10;
    // Longer than two, so "0x" alone is not stripped; from_chars then stops at 'x' and it is a
    // type mismatch.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    std::uint64_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    // A range error leaves stop at the end of the digits, so "4294967296" passes here and is
    // reported as Overflow, while "12ab" stops early and is a type mismatch.
    if (digits.empty() || stop != end || digits[0] == '+' || digits[0] == '-')
        throw TessError(errTypeMismatch, "Type mismatch");
    if (error == std::errc::result_out_of_range || value > 0xFFFFFFFFull)
        throw TessError(kErrOverflow, "Overflow");
    if (error != std::errc())
        throw TessError(errTypeMismatch, "Type mismatch");
    return static_cast<std::uint32_t>(value);
}

}  // namespace tess
