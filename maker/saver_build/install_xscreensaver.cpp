/*
 * Edits the text of ~/.xscreensaver so that XScreenSaver runs a built saver, and removes that
 * saver again. The text is split into physical lines, and SplitLines and JoinLines keep whether
 * the last line ended in a newline. Resources groups the lines into resources by following
 * backslash continuations. Entries cuts the "programs" resource into its "\n"-separated entries
 * and records the lines each one spans, and ProgramOf finds the path an entry runs, so the saver's
 * entry is matched by its path. RegisterWithXScreenSaver and RemoveFromXScreenSaver rewrite only
 * the lines they must. XScreenSaverInstaller reads the files, applies the edit and writes the
 * result back.
 */
#include "maker/saver_build/install_xscreensaver.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "common/atomic_file.h"
#include "common/error_report.h"
#include "common/file_bytes.h"
#include "common/text.h"

namespace tess {

namespace {

// Characters that a shell reads as part of a plain word.
bool IsPlainPathCharacter(unsigned char c) {
    // The set holds no space, quote, backslash or shell metacharacter, so a path made only of
    // these characters needs no quoting.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:@%=").find(static_cast<char>(c)) != std::string_view::npos;
}

// finalNewline lets JoinLines give back the same bytes. An empty text keeps the default of true
// and has no lines.
struct Lines {
    std::vector<std::string> lines;
    bool finalNewline = true;
};

Lines SplitLines(std::string_view text) {
    Lines result;
    if (text.empty())
        return result;
    // For "a\nb\n" the pieces are "a", "b" and "", and the last one is dropped. For "a\nb" both
    // pieces stay and finalNewline is false.
    result.lines = SplitText(text, "\n");
    result.finalNewline = text.back() == '\n';
    if (result.finalNewline)
        result.lines.pop_back();  // the empty piece after the last line end
    return result;
}

std::string JoinLines(const Lines& text) {
    std::string joined;
    for (const std::string& line : text.lines) {
        joined += line;
        joined += '\n';
    }
    // This drops the '\n' added after the last line when the original text had none. With no lines
    // there is nothing to drop.
    if (!text.finalNewline && !joined.empty())
        joined.pop_back();
    return joined;
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    // Lines split on '\n' keep the '\r' of CRLF files. It is looked past here but left in the
    // stored line, so lines that are not edited are written back unchanged.
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// A line ending in an odd number of backslashes goes on in the next line.
bool Continues(std::string_view line) {
    line = WithoutCarriageReturn(line);
    size_t count = 0;
    // A line ending in one backslash continues, a line ending in two (an escaped backslash) does
    // not, and a line ending in three continues again.
    while (count < line.size() && line[line.size() - 1 - count] == '\\')
        ++count;
    return count % 2 == 1;
}

bool IsBlank(std::string_view line) {
    return TrimBlanks(WithoutCarriageReturn(line)).empty();
}

struct Resource {
    std::string key;
    // These are indexes into the physical lines, and last equals first for a resource on one line.
    size_t first = 0;  // physical lines
    size_t last = 0;
};

// The resource name of a line that starts one: without a leading "*" or class name, so that
// the app-defaults form "*programs:" reads as "programs".
std::optional<std::string> ResourceKey(std::string_view line) {
    std::string_view trimmed = TrimBlanks(line);
    // Blank lines and lines starting with "!" or "#" are comments in a resource file and start no
    // resource.
    if (trimmed.empty() || trimmed[0] == '!' || trimmed[0] == '#')
        return std::nullopt;
    size_t colon = trimmed.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view key = TrimBlanks(trimmed.substr(0, colon));
    // For "XScreenSaver.programs" or "*programs", only the part after the last "*" or "." is kept,
    // which gives "programs".
    size_t separator = key.find_last_of("*.");
    if (separator != std::string_view::npos)
        key = key.substr(separator + 1);
    return std::string(key);
}

std::vector<Resource> Resources(const std::vector<std::string>& lines) {
    std::vector<Resource> resources;
    bool continuation = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line that follows a continued line belongs to the resource above it, even if it looks
        // like "name: value", so it only moves that resource's last line. Continuation lines
        // before any resource are skipped.
        if (continuation) {
            if (!resources.empty())
                resources.back().last = i;
        } else if (std::optional<std::string> key = ResourceKey(lines[i])) {
            resources.push_back({*key, i, i});
        }
        continuation = Continues(lines[i]);
    }
    return resources;
}

const Resource* FindResource(const std::vector<Resource>& resources, std::string_view key) {
    // The first resource with the key is returned, so a later duplicate is neither found nor
    // changed.
    for (const Resource& resource : resources) {
        if (resource.key == key)
            return &resource;
    }
    return nullptr;
}

struct Entry {
    std::string text;
    // These are the physical line of the entry's first non-blank character and the line on which
    // its "\n" ended it.
    size_t firstLine = 0;
    size_t lastLine = 0;
};

// The entries of a "programs" resource and the physical lines each one spans.
std::vector<Entry> Entries(const std::vector<std::string>& lines, const Resource& resource) {
    std::vector<Entry> entries;
    Entry current;
    bool started = false;
    // This ends the entry at a "\n" or at the end of the resource. An entry made only of blanks,
    // such as the piece after the last "\n", is dropped and not counted.
    auto finish = [&](size_t line) {
        if (!IsBlank(current.text)) {
            current.lastLine = line;
            current.text = std::string(TrimBlanks(current.text));
            entries.push_back(current);
        }
        current = Entry{};
        started = false;
    };
    for (size_t i = resource.first; i <= resource.last; ++i) {
        std::string_view content = WithoutCarriageReturn(lines[i]);
        // On the resource's first line, only the text after the colon belongs to the value.
        if (i == resource.first)
            content = content.substr(content.find(':') + 1);
        // The continuation backslash is cut here so that it does not become part of the command.
        if (Continues(lines[i]))
            content.remove_suffix(1);
        for (size_t at = 0; at < content.size(); ++at) {
            // A backslash followed by n ends an entry, and this line becomes its lastLine. So when
            // two entries sit on one physical line, the first one's lastLine equals the next one's
            // firstLine.
            if (content[at] == '\\' && at + 1 < content.size() && content[at + 1] == 'n') {
                finish(i);
                ++at;
                continue;
            }
            if (!started && content[at] != ' ' && content[at] != '\t') {
                current.firstLine = i;
                started = true;
            }
            current.text += content[at];
        }
        if (started)
            current.text += ' ';  // a command may go on in the next physical line
    }
    finish(resource.last);
    return entries;
}

// The program an entry runs: after the "-" that disables it, a visual ("GL:") and a quoted
// name, the first word, unquoted.
std::string ProgramOf(std::string_view entry) {
    // Worked case: for - GL: "My saver" '/opt/s s' --root, the "-" goes, "GL:" is skipped, the
    // double-quoted name is skipped, and the single-quoted word gives /opt/s s.
    std::string_view rest = TrimBlanks(entry);
    if (!rest.empty() && rest[0] == '-')
        rest = TrimBlanks(rest.substr(1));
    size_t word = rest.find_first_of(" \t");
    // word > 1 requires at least one character before the colon. A first word holding a quote or a
    // slash, such as "/usr/bin/x:", is taken as the program and not as a visual.
    if (word != std::string_view::npos && word > 1 && rest[word - 1] == ':' &&
        rest.substr(0, word).find_first_of("\"'/") == std::string_view::npos)
        rest = TrimBlanks(rest.substr(word));
    if (!rest.empty() && rest[0] == '"') {
        size_t close = rest.find('"', 1);
        // An unclosed double quote leaves nothing, so the entry matches no saver path.
        rest = close == std::string_view::npos ? std::string_view()
                                               : TrimBlanks(rest.substr(close + 1));
    }
    if (!rest.empty() && rest[0] == '\'') {
        size_t close = rest.find('\'', 1);
        return std::string(
            rest.substr(1, close == std::string_view::npos ? rest.size() : close - 1));
    }
    return std::string(rest.substr(0, rest.find_first_of(" \t")));
}

std::string EntryLine(std::string_view command, bool continues) {
    // For "/a/s --root" this gives two spaces, the command, " \n" as a literal backslash-n, and a
    // trailing backslash when continues is true.
    return "  " + std::string(command) + " \\n" + (continues ? "\\" : "");
}

std::vector<std::string> ProgramsBlock(const std::vector<std::string>& entries) {
    // Every entry line continues, and the empty line pushed last closes the resource.
    std::vector<std::string> block = {"programs:\t\\"};
    for (const std::string& entry : entries)
        block.push_back(EntryLine(entry, true));
    block.push_back("");
    return block;
}

void SetResource(Lines& text, std::string_view key, std::string_view value) {
    std::vector<Resource> resources = Resources(text.lines);
    // For key "selected" and value "3" the line is "selected:" followed by two tabs and "3".
    std::string line = std::string(key) + ":\t\t" + std::string(value);
    if (const Resource* resource = FindResource(resources, key)) {
        // The continuation lines of the old value are removed and its first line is replaced, so a
        // value spread over several lines becomes one line. A missing resource is appended at the
        // end, and the text then ends in a newline.
        text.lines.erase(text.lines.begin() + static_cast<long>(resource->first) + 1,
                         text.lines.begin() + static_cast<long>(resource->last) + 1);
        text.lines[resource->first] = line;
        return;
    }
    text.lines.push_back(line);
    text.finalNewline = true;
}

// Adds the entry after the last one of the block, changing no other line but, when the block
// ends in an entry line without a continuation, that line's end.
void AppendEntry(Lines& text, const Resource& programs, std::string_view command) {
    auto at = [&](size_t index) { return text.lines.begin() + static_cast<long>(index); };
    size_t last = programs.last;
    // If the block's last line continues, the new entry goes after it without a continuation and
    // ends the resource. If that line is a blank line closing the block, as ProgramsBlock writes
    // it, the entry goes before the blank line and continues onto it.
    if (Continues(text.lines[last])) {
        text.lines.insert(at(last + 1), EntryLine(command, false));
    } else if (last != programs.first && IsBlank(text.lines[last])) {
        text.lines.insert(at(last), EntryLine(command, true));
    } else {
        // Otherwise the last line is an entry with no continuation. It gets " \n" unless it
        // already ends in one or holds no entry (as "programs:" alone), then a backslash placed
        // before any '\r'. So "  foo" becomes "  foo \n\" and the new entry follows it.
        std::string& line = text.lines[last];
        std::string_view value = WithoutCarriageReturn(line);
        if (last == programs.first)
            value = value.substr(value.find(':') + 1);
        std::string_view trimmed = TrimBlanks(value);
        bool carriageReturn = line.size() != WithoutCarriageReturn(line).size();
        if (carriageReturn)
            line.pop_back();
        if (!trimmed.empty() && !trimmed.ends_with("\\n"))
            line += " \\n";
        line += carriageReturn ? "\\\r" : "\\";
        text.lines.insert(at(last + 1), EntryLine(command, false));
    }
}

}  // namespace

std::optional<std::string> SaverCommand(std::string_view saverPath) {
    if (saverPath.empty() || saverPath[0] != '/')
        return std::nullopt;
    bool plain = true;
    for (unsigned char c : saverPath) {
        // Quotes and backslashes are refused outright rather than escaped, because the path must
        // fit inside single quotes.
        if (c < 0x20 || c == 0x7f || c == '\'' || c == '\\' || c == '"')
            return std::nullopt;
        plain = plain && IsPlainPathCharacter(c);
    }
    std::string path(saverPath);
    // For /opt/my saver the space makes the path not plain, which gives '/opt/my saver' --root. A
    // path like /opt/s.bin stays unquoted.
    return (plain ? path : "'" + path + "'") + " --root";
}

XScreenSaverEdit RegisterWithXScreenSaver(std::string_view userText, std::string_view systemText,
                                          std::string_view saverPath, std::string_view command) {
    Lines text = SplitLines(userText);
    XScreenSaverEdit edit;
    std::vector<Resource> resources = Resources(text.lines);
    // The saver's entry is found by the path it runs, so an entry for the same file with a "-" or
    // other arguments is rewritten rather than a second one added.
    if (const Resource* programs = FindResource(resources, "programs")) {
        std::vector<Entry> entries = Entries(text.lines, *programs);
        size_t index = 0;
        // When nothing matches, index ends at entries.size(), which is exactly the position the
        // appended entry takes. So selected is right in both cases.
        while (index < entries.size() && ProgramOf(entries[index].text) != saverPath)
            ++index;
        edit.selected = static_cast<int>(index);
        if (index == entries.size()) {
            AppendEntry(text, *programs, command);
        } else {
            const Entry& ours = entries[index];
            // An entry shares lines when the previous entry ended on its first line, the next one
            // begins on its last line, or it starts on the "programs:" line itself. Replacing only
            // its own lines would then also delete a neighbour or the resource name.
            bool sharesLines =
                (index > 0 && entries[index - 1].lastLine == ours.firstLine) ||
                (index + 1 < entries.size() && entries[index + 1].firstLine == ours.lastLine) ||
                ours.firstLine == programs->first;
            if (sharesLines) {
                // Entries packed into shared lines: the block is written anew, one entry a line.
                std::vector<std::string> texts;
                for (const Entry& entry : entries)
                    texts.push_back(&entry == &ours ? std::string(command) : entry.text);
                std::vector<std::string> block = ProgramsBlock(texts);
                text.lines.erase(text.lines.begin() + static_cast<long>(programs->first),
                                 text.lines.begin() + static_cast<long>(programs->last) + 1);
                text.lines.insert(text.lines.begin() + static_cast<long>(programs->first),
                                  block.begin(), block.end());
            } else {
                // Only its own lines change: the first is replaced by the new command and the rest
                // are removed. The continuation state is kept so the lines below still belong to
                // the resource.
                bool continues = Continues(text.lines[ours.lastLine]);
                text.lines.erase(text.lines.begin() + static_cast<long>(ours.firstLine) + 1,
                                 text.lines.begin() + static_cast<long>(ours.lastLine) + 1);
                text.lines[ours.firstLine] = EntryLine(command, continues);
            }
        }
    } else {
        Lines system = SplitLines(systemText);
        std::vector<std::string> texts;
        std::vector<Resource> systemResources = Resources(system.lines);
        if (const Resource* programs = FindResource(systemResources, "programs")) {
            for (const Entry& entry : Entries(system.lines, *programs))
                texts.push_back(entry.text);
        }
        // The new entry comes after every system entry, so its index is their count. With no
        // system file or no list there, the index is 0.
        edit.selected = static_cast<int>(texts.size());
        texts.emplace_back(command);
        std::vector<std::string> block = ProgramsBlock(texts);
        text.lines.insert(text.lines.end(), block.begin(), block.end());
        text.finalNewline = true;
    }
    // Both resources are set after the list edit, and SetResource locates them again each time
    // because the edit shifted the line indexes.
    SetResource(text, "mode", "one");
    SetResource(text, "selected", std::to_string(edit.selected));
    edit.text = JoinLines(text);
    return edit;
}

std::optional<std::string> FindProgramInPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to a fixed list. Empty parts of PATH are skipped rather than read
    // as the current folder.
    for (const std::string& folder : SplitText(path ? path : "/usr/local/bin:/usr/bin:/bin", ":")) {
        if (folder.empty())
            continue;
        std::string candidate = folder + "/" + std::string(program);
        struct stat info {};
        // Only regular files that can be executed count, so a folder with the program's name is
        // passed over.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

void StartDetached(const std::string& programPath) {
    // The middle process ends at once, so the program is nobody's child and never a zombie.
    std::vector<char> path(programPath.begin(), programPath.end());
    path.push_back('\0');
    char* argv[] = {path.data(), nullptr};
    pid_t middle = ::fork();
    if (middle < 0)
        return;
    if (middle == 0) {
        ::setsid();
        if (::fork() == 0)
            ::execv(argv[0], argv);
        ::_exit(0);
    }
    ::waitpid(middle, nullptr, 0);
}

XScreenSaverInstaller::XScreenSaverInstaller(XScreenSaverPlaces places, ProgramFinder findProgram,
                                             ProgramStarter startProgram)
    : places_(std::move(places)),
      findProgram_(std::move(findProgram)),
      startProgram_(std::move(startProgram)) {}

InstallResult XScreenSaverInstaller::Install(const std::string& saverPath) {
    if (!findProgram_("xscreensaver"))
        return {false, std::string(kNoXScreenSaver)};
    std::optional<std::string> command = SaverCommand(saverPath);
    if (!command)
        return {false, std::string(kUnsafeSaverPath)};
    // A TessError thrown while reading, editing or writing comes back as the result's problem
    // text, with installed false.
    try {
        std::string userText, systemText;
        // Only FileReadResult::Failed stops the install, and other results go on with userText as
        // read. The system file is used only when it was actually Read.
        if (ReadWholeFile(places_.userFile, userText) == FileReadResult::Failed)
            throw TessError(errPathFileAccess,
                            "Path/File access error (read " + places_.userFile + ")");
        if (ReadWholeFile(places_.systemDefaults, systemText) != FileReadResult::Read)
            systemText.clear();
        XScreenSaverEdit edit = RegisterWithXScreenSaver(userText, systemText, saverPath, *command);
        ReplaceFileBytes(places_.userFile, edit.text);
        return {true, ""};
    } catch (const TessError& error) {
        return {false, error.Description()};
    }
}

void XScreenSaverInstaller::OpenSettings() {
    if (std::optional<std::string> settings = findProgram_("xscreensaver-settings"))
        startProgram_(*settings);
}

XScreenSaverPlaces DefaultXScreenSaverPlaces() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the home folder in the password entry. If both fail,
    // the path is "/.xscreensaver".
    std::string folder = home && *home ? home : "";
    if (folder.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()))
            folder = user->pw_dir;
    }
    return XScreenSaverPlaces{folder + "/.xscreensaver"};
}

std::string RemoveFromXScreenSaver(std::string_view userText, std::string_view saverPath) {
    Lines text = SplitLines(userText);
    std::vector<Resource> resources = Resources(text.lines);
    const Resource* programs = FindResource(resources, "programs");
    if (!programs)
        return std::string(userText);
    std::vector<Entry> entries = Entries(text.lines, *programs);
    std::vector<std::string> kept;
    std::optional<size_t> removed;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Every entry that runs the saver is removed, and removed keeps the index of the first
        // one, which the selection is compared with.
        if (ProgramOf(entries[i].text) == saverPath)
            removed = removed.value_or(i);
        else
            kept.push_back(entries[i].text);
    }
    if (!removed)
        return std::string(userText);
    // The block is written anew even when the saver was the only entry, which leaves a "programs:"
    // resource with no entries.
    std::vector<std::string> block = ProgramsBlock(kept);
    text.lines.erase(text.lines.begin() + static_cast<long>(programs->first),
                     text.lines.begin() + static_cast<long>(programs->last) + 1);
    text.lines.insert(text.lines.begin() + static_cast<long>(programs->first), block.begin(),
                      block.end());
    // The selection keeps pointing at the same saver; one that pointed at ours goes to the first.
    if (const Resource* selected = FindResource(Resources(text.lines), "selected")) {
        std::string_view line = WithoutCarriageReturn(text.lines[selected->first]);
        // Worked case: with entries A, saver, B, removing index 1 turns "selected: 2" (B) into 1
        // and "selected: 1" into 0, and leaves 0 as it is.
        long long index = LenientInteger(TrimBlanks(line.substr(line.find(':') + 1)));
        if (index == static_cast<long long>(*removed))
            SetResource(text, "selected", "0");
        else if (index > static_cast<long long>(*removed))
            SetResource(text, "selected", std::to_string(index - 1));
    }
    return JoinLines(text);
}

}  // namespace tess
