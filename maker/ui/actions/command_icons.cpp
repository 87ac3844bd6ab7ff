/*
 * Maps a command key to a toolbar icon drawn from the Qt style's standard pixmaps. Only the text
 * after the key's last dot is looked up in a fixed table, and the table is built on the first
 * call. Each pixmap becomes a QIcon only once and is then reused from a function-local cache.
 */
#include "maker/ui/actions/command_icons.h"

#include <QHash>
#include <QStyle>

namespace tess::maker {

namespace {

// By the last part of the key, so that slide and music commands share their pictures.
const QHash<QString, QStyle::StandardPixmap>& Icons() {
    // The function-local static is built on the first call. C++ makes that construction happen
    // once even if several threads call at the same time.
    static const QHash<QString, QStyle::StandardPixmap> kIcons = {
        {"newproject", QStyle::SP_FileIcon},
        {"open", QStyle::SP_DialogOpenButton},
        {"saveproject", QStyle::SP_DialogSaveButton},
        {"createscreensaverorslideshow", QStyle::SP_DriveHDIcon},
        {"previewpane", QStyle::SP_DesktopIcon},
        {"slides", QStyle::SP_FileDialogListView},
        {"music", QStyle::SP_MediaVolume},
        {"slideproperties", QStyle::SP_FileDialogDetailedView},
        {"display", QStyle::SP_ComputerIcon},
        {"size", QStyle::SP_TitleBarMaxButton},
        {"position", QStyle::SP_TitleBarNormalButton},
        {"background", QStyle::SP_DesktopIcon},
        {"caption", QStyle::SP_FileDialogInfoView},
        {"transition", QStyle::SP_MediaSeekForward},
        {"previewslide", QStyle::SP_TitleBarMaxButton},
        {"testscreensaver", QStyle::SP_MediaPlay},
        {"testslideshow", QStyle::SP_ArrowForward},
        {"find", QStyle::SP_FileDialogContentsView},
        {"findnext", QStyle::SP_ArrowDown},
        {"volume", QStyle::SP_MediaVolume},
        {"options", QStyle::SP_FileDialogDetailedView},
        {"contents", QStyle::SP_DialogHelpButton},
        {"addfile", QStyle::SP_FileDialogNewFolder},
        {"addmusic", QStyle::SP_FileDialogNewFolder},
        {"addblank", QStyle::SP_FileIcon},
        {"remove", QStyle::SP_TrashIcon},
        {"play", QStyle::SP_MediaPlay},
        {"pause", QStyle::SP_MediaPause},
        {"stop", QStyle::SP_MediaStop},
        {"moveup", QStyle::SP_ArrowUp},
        {"movedown", QStyle::SP_ArrowDown},
        {"sortascending", QStyle::SP_ToolBarVerticalExtensionButton},
        {"sortdescending", QStyle::SP_ToolBarVerticalExtensionButton},
        {"re-order", QStyle::SP_BrowserReload},
        {"refresh", QStyle::SP_BrowserReload},
        {"views", QStyle::SP_FileDialogDetailedView},
    };
    return kIcons;
}

}  // namespace

QIcon CommandIcon(const QString& key, const QStyle* style) {
    // section('.', -1) takes the text after the last dot; for example "view.display" gives
    // "display", which maps to SP_ComputerIcon. A key without any dot is looked up whole.
    const auto it = Icons().constFind(key.section('.', -1));
    // An unknown key returns a null QIcon, and the style is not touched.
    if (it == Icons().cend())
        return {};
    // The style's own pictures, each made once: the style's standardIcon searches the desktop
    // icon theme's folders on every call, which took most of the maker's start-up.
    static QHash<int, QIcon> made;
    // The cache is keyed by the pixmap enum rather than by the command key. Keys that share a
    // picture, such as sortascending and sortdescending, therefore share one QIcon.
    auto icon = made.constFind(*it);
    if (icon == made.cend())
        icon = made.insert(*it, QIcon(style->standardPixmap(*it)));
    return *icon;
}

}  // namespace tess::maker
