/*
 * Maps a row's icon key to an icon through a fixed table that gives each known key a desktop theme
 * icon name and a style fallback. Unknown keys use the "unknown" entry, and every result is cached
 * per key for the rest of the run.
 */
#include "maker/ui/models/row_icons.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace tess::maker {

namespace {

struct IconSource {
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

const QHash<QString, IconSource>& Sources() {
    static const QHash<QString, IconSource> kSources = {
        {"paint", {"image-x-generic", QStyle::SP_FileIcon}},
        {"mediaplayer", {"video-x-generic", QStyle::SP_MediaPlay}},
        {"ie", {"text-html", QStyle::SP_FileLinkIcon}},
        {"flash", {"application-x-shockwave-flash", QStyle::SP_MediaPlay}},
        {"adobe", {"image-svg+xml", QStyle::SP_FileIcon}},
        {"real", {"video-x-generic", QStyle::SP_MediaPlay}},
        {"quicktime", {"video-quicktime", QStyle::SP_MediaPlay}},
        {"logo", {"video-display", QStyle::SP_DesktopIcon}},
        {"music", {"audio-x-generic", QStyle::SP_MediaVolume}},
        {"unknown", {"unknown", QStyle::SP_MessageBoxQuestion}},
    };
    return kSources;
}

}  // namespace

QIcon RowIcon(const std::string& key) {
    // Filled once per distinct key and never cleared, so a later theme or style change is not
    // picked up.
    static QHash<QString, QIcon> cache;
    const QString name = QString::fromStdString(key);
    if (auto found = cache.constFind(name); found != cache.constEnd())
        return *found;
    // Any key missing from the table takes the "unknown" entry's theme name and fallback.
    const IconSource source = Sources().value(name, Sources().value("unknown"));
    QIcon icon = QIcon::fromTheme(source.themeName);
    // Used when the current theme has no icon of that name.
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(source.fallback);
    cache.insert(name, icon);
    return icon;
}

}  // namespace tess::maker
