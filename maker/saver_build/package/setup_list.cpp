/*
 * Writes the setup list that the setup program reads. It holds a bootstrap section with fixed
 * run-time entries, program-group sections for a slideshow only, the setup section, and the files
 * to install with their date, size and version. FactsOf and FactsOfFiles gather those facts from
 * the file system. SetupListText puts the lines together with CRLF endings, and CreateSetupList
 * writes them to setup.lst in the package folder.
 */
#include "maker/saver_build/package/setup_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "common/error_report.h"
#include "common/records.h"
#include "common/text.h"
#include "maker/saver_build/package/flash_component.h"
#include "maker/saver_build/package/package_names.h"

namespace tess {

namespace {

// The fixed facts of the run-time libraries that the bootstrap list names: the player's main
// run-time library and the setup toolkit's library of the Debian 12 build.
constexpr std::string_view kSetupToolkitLine =
    "File1=@libgcab-1.0.so.0,$(WinSysPathSysFile),,,1/5/23 12:00:00 AM,92200,1.5.0.0";
// Ends the bootstrap file list; the entries File2 to File6 that come between it and File1 are
// written inline in SetupListText.
constexpr std::string_view kMainRuntimeLine =
    "File7=@libQt6Core.so.6,$(WinSysPathSysFile),$(DLLSelfRegister),,2/27/23 12:00:00 AM,"
    "6243248,6.4.2.0";

std::string FactsText(const FileFacts& facts) {
    return facts.date + "," + std::to_string(facts.size) + "," + facts.version;
}

// Month, day and year are written without leading zeros, on a 12-hour clock: hour 0 shows as 12 AM
// and hour 13 as 1 PM, with minutes and seconds two digits each.
std::string DateText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec,
                  local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

}  // namespace

FileFacts FactsOf(const std::string& path) {
    FileFacts facts;
    struct stat info {};
    // A file that cannot be read leaves the facts at their defaults, and the version is never set
    // here.
    if (::stat(path.c_str(), &info) != 0)
        return facts;
    facts.size = static_cast<long long>(info.st_size);
    facts.date = DateText(info.st_mtime);
    return facts;
}

FileFacts FactsOfFiles(const std::vector<std::string>& paths, std::string version) {
    FileFacts facts;
    std::time_t newest = 0;
    for (const std::string& path : paths) {
        struct stat info {};
        // Files that cannot be read are skipped. The size is the sum of the others, and the date
        // is the newest modification time, left unset when none is found.
        if (::stat(path.c_str(), &info) != 0)
            continue;
        facts.size += static_cast<long long>(info.st_size);
        newest = std::max(newest, info.st_mtime);
    }
    if (newest > 0)
        facts.date = DateText(newest);
    facts.version = std::move(version);
    return facts;
}

std::string SetupListTitle(std::string_view title, std::string_view name) {
    // Line breaks become spaces so the title stays on its one line in every section: "My\r\nShow"
    // gives "My  Show". A blank title falls back to the name.
    std::string flat = ReplaceAll(ReplaceAll(title, "\r", " "), "\n", " ");
    std::string trimmed(TrimBlanks(flat));
    return trimmed.empty() ? std::string(name) : trimmed;
}

std::string SetupListText(const SetupListInput& input) {
    const std::string crlf(kCrLf);
    const std::string title = SetupListTitle(input.title, input.name);
    std::string text;
    auto line = [&](std::string_view value) { text += std::string(value) + crlf; };
    line("[Bootstrap]");
    line("SetupTitle=Install - Tessavue ");
    line("SetupText=Made with Tessavue -  Copying Files, please stand by.");
    line("CabFile=" + SetupListCabinet(input.cabFormat, input.name));
    line("Spawn=support.cv");
    line("Uninstal=st6unst.exe");
    line("TmpDir=msftqws.pdw");
    // A self-extracting package always declares one cabinet, whatever cabinetCount says.
    line("Cabs=" + std::to_string(input.cabFormat == kCabSelfExtracting ? 1 : input.cabinetCount));
    line("");
    line("[Bootstrap Files]");
    line(kSetupToolkitLine);
    line(
        "File2=@COMCAT.DLL,$(WinSysPathSysFile),$(DLLSelfRegister),,5/30/98 11:00:00 PM,22288,"
        "4.71.1460.1");
    line(
        "File3=@STDOLE2.TLB,$(WinSysPathSysFile),$(TLBRegister),,6/2/99 11:00:00 PM,17920,"
        "2.40.4275.1");
    line("File4=@ASYCFILT.DLL,$(WinSysPathSysFile),,,3/7/99 11:00:00 PM,147728,2.40.4275.1");
    line(
        "File5=@OLEPRO32.DLL,$(WinSysPathSysFile),$(DLLSelfRegister),,3/7/99 11:00:00 PM,"
        "164112,5.0.4275.1");
    line(
        "File6=@OLEAUT32.DLL,$(WinSysPathSysFile),$(DLLSelfRegister),,4/11/00 11:00:00 PM,"
        "598288,2.40.4275.1");
    line(kMainRuntimeLine);
    // Only a slideshow gets a program group named after the title, installs under $(ProgramFiles)
    // and puts its file in $(AppPath). A screensaver goes to $(WinSysPath).
    if (input.slideshow) {
        line("");
        line("[IconGroups]");
        line("Group0=" + title);
        line("PrivateGroup0 = 0");
        line("Parent0=$(Programs)");
        line("");
        line("[" + title + "]");
        line("Icon1 = " + input.file);
        line("Title1=" + title);
        line("StartIn1=$(AppPath)");
    }
    line("");
    line("[Setup]");
    line("Title=" + title);
    line(input.slideshow ? "DefaultDir=$(ProgramFiles)\\" + title : "DefaultDir=$(WinSysPath)");
    line("AppExe=" + input.file);
    line("AppToUninstall=" + input.file);
    line("");
    line("[Setup1 Files]");
    line("File1=@" + input.file + (input.slideshow ? ",$(AppPath),,," : ",$(WinSysPath),,,") +
         FactsText(input.built));
    if (input.flash) {
        // The Flash component is the runtime's folder: the name is its folder inside the
        // cabinet, the date its newest file's, the size all its files together and the version
        // Ruffle's own (package.json), "?" without one. The setup program installs the folder
        // for the user, shared by every show.
        line("File2=@" + std::string(kFlashComponentFolder) +
             ",$(WinSysPath),$(DLLSelfRegister),$(Shared)," +
             ReplaceAll(FactsText(*input.flash), ",", "."));
    }
    line("");
    line(
        "; The following lines may be deleted in order to obtain extra space for customizing "
        "this file on a full installation diskette.");
    line(";");
    // Writes 26 filler comment lines of 50 X each, the removable space that the comment line
    // before them speaks of.
    for (int i = 0; i < 26; ++i)
        line("; " + std::string(50, 'X'));
    return text;
}

void CreateSetupList(const std::string& packageFolder, const SetupListInput& input) {
    try {
        const std::string path = packageFolder + "/setup.lst";
        // An existing list is overwritten. The stream is checked after close, so a failed final
        // write is caught too.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << SetupListText(input);
        out.close();
        if (!out)
            throw TessError(errPathFileAccess, "The setup list " + path + " could not be written.");
    } catch (...) {
        // Every exception, including the one thrown just above, leaves through RethrowChained with
        // this routine's names.
        RethrowChained("frmMain", "CreateSetupList");
    }
}

}  // namespace tess
