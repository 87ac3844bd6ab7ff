/*
 * Writes the MIME package, the desktop entry and two icons under a data-home folder, then runs the
 * desktop tools that refresh the MIME database and set the default handler. Each step stops at the
 * first failure and describes it in the optional problem text. DesktopEntryFor rewrites a desktop
 * entry's Exec lines to point at a given program path when the tessmaker found on the PATH is
 * another file.
 */
#include "platform/desktop/desktop_integration.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "common/trace_log.h"

namespace tess {

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes, QString* problem) {
    // The parent folders are created first; mkpath also succeeds when they already exist.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (problem)
            *problem = "cannot create the folder of " + path;
        return false;
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves any
    // earlier file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (problem)
            *problem = "cannot write " + path;
        return false;
    }
    return true;
}

// Runs a desktop tool by name (found on the PATH, never through a shell).
bool RunTool(const QString& tool, const QStringList& arguments, QString* problem) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        if (problem)
            *problem = tool + " is not installed";
        return false;
    }
    QProcess process;
    // The arguments go as a list, so no shell quoting is involved. A tool that runs over 30
    // seconds, crashes or exits non-zero counts as failed, and its standard error becomes the
    // problem text.
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (problem)
            *problem = tool + " failed: " + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

}  // namespace

QString UserDataHome() {
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require.
    if (!data.isEmpty() && QDir::isAbsolutePath(data))
        return data;
    return QDir::homePath() + "/.local/share";
}

QByteArray DesktopEntryFor(const QByteArray& entry, const QString& program) {
    const QString onPath = QStandardPaths::findExecutable("tessmaker");
    // Canonical paths resolve symbolic links, so a link on the PATH that points at this program
    // keeps the entry unchanged.
    if (!onPath.isEmpty() &&
        QFileInfo(onPath).canonicalFilePath() == QFileInfo(program).canonicalFilePath())
        return entry;
    // The Exec key's quoting: a path in double quotes with \, ", ` and $ escaped.
    QString quoted = program;
    // The backslash is escaped first so that the backslashes added for the other three characters
    // are not doubled. For example, /opt/a$b/tessmaker becomes "/opt/a\$b/tessmaker" inside the
    // quotes.
    for (const char* special : {"\\", "\"", "`", "$"})
        quoted.replace(special, QString("\\") + special);
    QByteArray result;
    // Every Exec line is replaced and every empty line is dropped. Each kept line ends with a
    // newline.
    for (const QByteArray& line : entry.split('\n')) {
        if (line.startsWith("Exec="))
            result += "Exec=\"" + quoted.toUtf8() + "\" %f\n";
        else if (!line.isEmpty())
            result += line + "\n";
    }
    return result;
}

bool RegisterProjectFileType(const DesktopFiles& files, const QString& dataHome, QString* problem) {
    const QDir data(dataHome);
    const QString mimeFolder = data.filePath("mime");
    const QString applications = data.filePath("applications");
    // The && chain stops at the first write that fails, so problem names that file and later files
    // are not written.
    const bool written =
        WriteFile(data.filePath("mime/packages/tessavue-project.xml"), files.mimeXml, problem) &&
        WriteFile(QDir(applications).filePath(kMakerDesktopFile), files.desktopEntry, problem) &&
        WriteFile(data.filePath("icons/hicolor/scalable/apps/tessavue.svg"), files.appIcon,
                  problem) &&
        WriteFile(data.filePath("icons/hicolor/scalable/mimetypes/"
                                "application-x-tessavue-project.svg"),
                  files.projectIcon, problem);
    if (!written)
        return false;
    if (!RunTool("update-mime-database", {mimeFolder}, problem))
        return false;
    // The desktop database only speeds up look-ups; xdg-mime works without it.
    QString ignored;
    // The separate ignored string keeps this tool's failure out of problem; the failure goes only
    // to the trace.
    if (!RunTool("update-desktop-database", {applications}, &ignored))
        TraceCaughtError("RegisterProjectFileType", ignored.toStdString());
    return RunTool("xdg-mime", {"default", kMakerDesktopFile, kProjectMimeType}, problem);
}

}  // namespace tess
