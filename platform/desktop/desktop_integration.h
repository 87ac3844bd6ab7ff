// Registers the project file type with the desktop for the current user: the MIME type
// application/x-tessavue-project (*.tvp, any case), the maker's .desktop file that opens it and
// the icons, written into $XDG_DATA_HOME, then update-mime-database and xdg-mime default.
#pragma once

#include <QByteArray>
#include <QString>

namespace tess {

inline constexpr char kProjectMimeType[] = "application/x-tessavue-project";
inline constexpr char kMakerDesktopFile[] = "tessmaker.desktop";

struct DesktopFiles {
    QByteArray mimeXml;       // shared-mime-info package
    QByteArray desktopEntry;  // "Exec=tessmaker %f"
    QByteArray appIcon;       // SVG
    QByteArray projectIcon;   // SVG
};

// $XDG_DATA_HOME, else ~/.local/share.
QString UserDataHome();

// The desktop entry with its Exec line pointing at `program` when "tessmaker" on the PATH is
// not this program (a maker run from its build folder).
QByteArray DesktopEntryFor(const QByteArray& entry, const QString& program);

// True when every file was written and the MIME database and the default were updated;
// `problem` says what failed otherwise.
bool RegisterProjectFileType(const DesktopFiles& files, const QString& dataHome,
                             QString* problem = nullptr);

}  // namespace tess
