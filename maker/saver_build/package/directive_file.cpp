/*
 * Builds the text of the package's directive files line by line with CRLF endings, and parses such
 * text back into a Directive. DirectiveText and SecondDirectiveText share the head, compression
 * and switch-on blocks, so both files carry the same settings in the same order. ReadDirective
 * keeps only the cabinet name, the disk directory and the quoted file lines.
 */
#include "maker/saver_build/package/directive_file.h"

#include "common/records.h"
#include "common/text.h"
#include "maker/saver_build/package/package_names.h"

namespace tess {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Formats 0 to 2 all get the CDROM size, and the four listed disk sizes are written as their byte
// count. Any other value yields an empty text, which DirectiveText leaves out, while
// CabinetNameTemplate still gives it the name + "*.CAB" pattern.
std::string MaxDiskSizeLine(int cabFormat) {
    switch (cabFormat) {
        case kCabSelfExtracting:
        case kCabCdRom:
        case kCabSingle:
            return ".Set MaxDiskSize=CDROM";
        case 730112:
        case 1213952:
        case 1457664:
        case 2915328:
            return ".Set MaxDiskSize=" + std::to_string(cabFormat);
        default:
            return "";
    }
}

// Lines 5 to 9, shared by both directive files.
std::string CompressionLines() {
    const std::string crlf(kCrLf);
    return ".Set ReservePerCabinetSize=6144" + crlf + ".Set DiskDirectoryTemplate=" + Quoted("..") +
           crlf + ".Set CompressionType=MSZIP" + crlf + ".Set CompressionLevel=7" + crlf +
           ".Set CompressionMemory=21" + crlf;
}

// The head switches cabinet and compression off. SwitchOnLines turns them on again only after all
// the settings, right before the quoted file lines.
std::string HeadLines() {
    const std::string crlf(kCrLf);
    return ".Option EXPLICIT" + crlf + ".Set Cabinet=off" + crlf + ".Set Compress=off" + crlf;
}

std::string SwitchOnLines() {
    const std::string crlf(kCrLf);
    return ".Set Cabinet=on" + crlf + ".Set Compress=on" + crlf;
}

// The value of a ".Set Key=value" line without its quotes; nullopt-like empty when not that key.
bool SetValue(std::string_view line, std::string_view key, std::string& value) {
    // The key is matched without regard to case. On no match the value is left untouched. For
    // example, '.Set CabinetNameTemplate="Show.CAB "' gives "Show.CAB", because blanks are trimmed
    // again inside the quotes.
    const std::string prefix = ".Set " + std::string(key) + "=";
    if (!StartsWithNoCase(line, prefix))
        return false;
    std::string_view rest = TrimBlanks(line.substr(prefix.size()));
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    value = std::string(TrimBlanks(rest));
    return true;
}

}  // namespace

std::string DirectiveText(int cabFormat, std::string_view name,
                          const std::vector<std::string>& files) {
    const std::string crlf(kCrLf);
    std::string text = HeadLines();
    const std::string diskSize = MaxDiskSizeLine(cabFormat);
    if (!diskSize.empty())
        text += diskSize + crlf;
    text += CompressionLines();
    text += ".Set CabinetNameTemplate=" + Quoted(CabinetNameTemplate(cabFormat, name)) + crlf;
    text += SwitchOnLines();
    for (const std::string& file : files)
        text += Quoted(file) + crlf;
    return text;
}

// The single-cabinet form's second pass lists, by full path under packageFolder, the setup list,
// the setup program and name + "2.CAB" (the cabinet that DirectiveText names for kCabSingle). Its
// size is always CDROM.
std::string SecondDirectiveText(std::string_view name, std::string_view packageFolder) {
    const std::string crlf(kCrLf);
    const std::string folder(packageFolder);
    return HeadLines() + ".Set MaxDiskSize=CDROM" + crlf + CompressionLines() +
           ".Set CabinetNameTemplate=" + Quoted(std::string(name) + ".CAB ") + crlf +
           SwitchOnLines() + Quoted(folder + "/setup.lst") + crlf + Quoted(folder + "/setup.exe") +
           crlf + Quoted(folder + "/" + std::string(name) + "2.CAB") + crlf;
}

Directive ReadDirective(std::string_view text) {
    Directive directive;
    for (const std::string& raw : SplitText(text, "\n")) {
        std::string_view line = TrimBlanks(raw);
        // The lines written above end in CRLF, and splitting at "\n" leaves the "\r", so it is cut
        // and the rest trimmed again.
        if (line.ends_with('\r'))
            line = TrimBlanks(line.substr(0, line.size() - 1));
        if (line.empty())
            continue;
        if (line.front() == '.') {
            // The || stops at the first key that matches. A later line with the same key
            // overwrites an earlier value, and every other dot line is skipped.
            SetValue(line, "CabinetNameTemplate", directive.cabinetName) ||
                SetValue(line, "DiskDirectoryTemplate", directive.diskDirectory);
            continue;
        }
        // Only fully quoted lines count as files; they are kept in order with the quotes removed,
        // and an unquoted line is dropped.
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
            directive.files.emplace_back(line.substr(1, line.size() - 2));
    }
    return directive;
}

}  // namespace tess
