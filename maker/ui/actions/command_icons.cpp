#include "maker/ui/actions/command_icons.h"

#include <QHash>
#include <QStyle>

namespace tess::maker {

namespace {

struct IconChoice {
    const char* theme;
    QStyle::StandardPixmap fallback;
};

// By the last part of the key, so that slide and music commands share their pictures.
const QHash<QString, IconChoice>& Icons() {
    static const QHash<QString, IconChoice> kIcons = {
        {"newproject", {"document-new", QStyle::SP_FileIcon}},
        {"open", {"document-open", QStyle::SP_DialogOpenButton}},
        {"saveproject", {"document-save", QStyle::SP_DialogSaveButton}},
        {"createscreensaverorslideshow", {"media-record", QStyle::SP_DriveHDIcon}},
        {"previewpane", {"view-preview", QStyle::SP_DesktopIcon}},
        {"slides", {"image-x-generic", QStyle::SP_FileDialogListView}},
        {"music", {"audio-x-generic", QStyle::SP_MediaVolume}},
        {"slideproperties", {"document-properties", QStyle::SP_FileDialogDetailedView}},
        {"display", {"video-display", QStyle::SP_ComputerIcon}},
        {"size", {"zoom-fit-best", QStyle::SP_TitleBarMaxButton}},
        {"position", {"format-justify-center", QStyle::SP_TitleBarNormalButton}},
        {"background", {"preferences-desktop-wallpaper", QStyle::SP_DesktopIcon}},
        {"caption", {"format-text-bold", QStyle::SP_FileDialogInfoView}},
        {"transition", {"media-seek-forward", QStyle::SP_MediaSeekForward}},
        {"previewslide", {"view-fullscreen", QStyle::SP_TitleBarMaxButton}},
        {"testscreensaver", {"media-playback-start", QStyle::SP_MediaPlay}},
        {"testslideshow", {"x-office-presentation", QStyle::SP_ArrowForward}},
        {"find", {"edit-find", QStyle::SP_FileDialogContentsView}},
        {"findnext", {"go-down-search", QStyle::SP_ArrowDown}},
        {"volume", {"audio-volume-high", QStyle::SP_MediaVolume}},
        {"options", {"preferences-system", QStyle::SP_FileDialogDetailedView}},
        {"contents", {"help-contents", QStyle::SP_DialogHelpButton}},
        {"addfile", {"list-add", QStyle::SP_FileDialogNewFolder}},
        {"addmusic", {"list-add", QStyle::SP_FileDialogNewFolder}},
        {"addblank", {"insert-image", QStyle::SP_FileIcon}},
        {"remove", {"list-remove", QStyle::SP_TrashIcon}},
        {"play", {"media-playback-start", QStyle::SP_MediaPlay}},
        {"pause", {"media-playback-pause", QStyle::SP_MediaPause}},
        {"stop", {"media-playback-stop", QStyle::SP_MediaStop}},
        {"moveup", {"go-up", QStyle::SP_ArrowUp}},
        {"movedown", {"go-down", QStyle::SP_ArrowDown}},
        {"sortascending", {"view-sort-ascending", QStyle::SP_ToolBarVerticalExtensionButton}},
        {"sortdescending", {"view-sort-descending", QStyle::SP_ToolBarVerticalExtensionButton}},
        {"re-order", {"view-refresh", QStyle::SP_BrowserReload}},
        {"refresh", {"view-refresh", QStyle::SP_BrowserReload}},
        {"views", {"view-list-details", QStyle::SP_FileDialogDetailedView}},
    };
    return kIcons;
}

}  // namespace

QIcon CommandIcon(const QString& key, const QStyle* style) {
    const auto it = Icons().constFind(key.section('.', -1));
    if (it == Icons().cend())
        return {};
    return QIcon::fromTheme(it->theme, style->standardIcon(it->fallback));
}

}  // namespace tess::maker
