/*
 * Turns the setup list text into nested maps of lower-cased section and key names, then fills a
 * SetupPlan from the [Bootstrap], [Setup], [IconGroups] and [Setup1 Files] sections. ReadSetupList
 * reports a problem and an empty plan when [Bootstrap] or [Setup] is missing. Otherwise it fills
 * the whole plan first and only then checks the cabinet and program names, so a caller gets the
 * read values even when a problem is set.
 */
#include "setup/setup_list_reader.h"

#include <map>

#include "common/text.h"
#include "maker/saver_build/package/cabinet_reader.h"
#include "maker/saver_build/package/flash_component.h"

namespace tess::setup {

namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// Sections and keys in lower case; comments (";") and lines without "=" are skipped.
Sections ParseSections(std::string_view text) {
    Sections sections;
    // Starts empty, so key lines before the first header land in a section named "", which no
    // lookup here reads.
    std::string current;
    for (const std::string& raw : SplitText(text, "\n")) {
        std::string_view line = TrimBlanks(raw);
        // Splitting on "\n" leaves the '\r' of a CRLF line end, so it is cut here and the rest
        // trimmed again.
        if (line.ends_with('\r'))
            line = TrimBlanks(line.substr(0, line.size() - 1));
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            current = ToLowerAscii(line.substr(1, line.size() - 2));
            // Creates the section even when no keys follow, so an empty "[Bootstrap]" still passes
            // the contains() check; a repeated header adds to the same map.
            sections[current];
            continue;
        }
        size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        // Splits at the first "=", so "a = b=c" gives key "a" and value "b=c"; a repeated key
        // keeps the last value, and values keep their case.
        sections[current][ToLowerAscii(TrimBlanks(line.substr(0, equals)))] =
            std::string(TrimBlanks(line.substr(equals + 1)));
    }
    return sections;
}

// Gives "" both for a missing section or key and for an empty value, so callers cannot tell them
// apart.
std::string Value(const Sections& sections, const std::string& section, const std::string& key) {
    auto found = sections.find(section);
    if (found == sections.end())
        return "";
    auto value = found->second.find(key);
    return value == found->second.end() ? "" : value->second;
}

// A file line of "[Setup1 Files]" naming the shared Flash component: "@flash,$(WinSysPath),
// $(DLLSelfRegister),$(Shared),..." (its facts follow with "." between them).
bool NamesFlashComponent(const Sections& sections) {
    auto files = sections.find("setup1 files");
    if (files == sections.end())
        return false;
    for (const auto& [key, value] : files->second) {
        const std::vector<std::string> fields = SplitText(value, ",");
        // Keys are already lower case, so "File3" matches "file"; any one matching line is enough,
        // whatever its key's order in the map.
        if (key.starts_with("file") && fields.size() >= 4 &&
            TrimBlanks(fields[0]) == "@" + std::string(kFlashComponentFolder) &&
            TrimBlanks(fields[3]) == "$(Shared)")
            return true;
    }
    return false;
}

}  // namespace

SetupListRead ReadSetupList(std::string_view text) {
    SetupListRead read;
    const Sections sections = ParseSections(DecodeLine(text));
    if (!sections.contains("bootstrap") || !sections.contains("setup")) {
        read.problem = "The setup list is damaged: its [Bootstrap] or [Setup] section is missing.";
        return read;
    }
    SetupPlan& plan = read.plan;
    plan.cabinet = Value(sections, "bootstrap", "cabfile");
    plan.program = Value(sections, "setup", "appexe");
    plan.title = Value(sections, "setup", "title");
    // DefaultDir is compared without regard to case, so "$(programfiles)\Show" also counts as a
    // slideshow.
    plan.slideshow = sections.contains("icongroups") ||
                     StartsWithNoCase(Value(sections, "setup", "defaultdir"), "$(ProgramFiles)");
    plan.flashComponent = NamesFlashComponent(sections);
    // Only the first failing name is reported, the cabinet before the program.
    if (!IsSafeCabinetName(plan.cabinet)) {
        read.problem =
            "The setup list is damaged: it names no usable cabinet (CabFile=" + plan.cabinet + ").";
    } else if (!IsSafeCabinetName(plan.program)) {
        read.problem =
            "The setup list is damaged: it names no usable program (AppExe=" + plan.program + ").";
    }
    // Runs even when a problem was set.
    if (plan.title.empty())
        plan.title = plan.program;
    return read;
}

}  // namespace tess::setup
