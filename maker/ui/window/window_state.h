// The main window's layout kept under settings section "frmMain": view and tool toggles
// ("True"/"False"), splitter positions, column widths (twips) and order of both lists, the
// display size and the window's place.
#pragma once

#include <QString>

#include "common/settings_store.h"

class QMainWindow;
class QSplitter;
class QTreeView;

namespace tess::maker {

class CommandSet;

struct WindowParts {
    QMainWindow* window = nullptr;
    CommandSet* commands = nullptr;
    QSplitter* previewSplit = nullptr;     // "cbpLineV": lists | preview
    QSplitter* propertiesSplit = nullptr;  // "cbpLineH": panes / properties
    QSplitter* listSplit = nullptr;        // "mdblLineH": slides / music, as a fraction
    QTreeView* slides = nullptr;           // "lstView"
    QTreeView* music = nullptr;            // "lstMusic"
};

// Twips per screen pixel (15 at 96 DPI).
double TwipsPerPixel(const QMainWindow* window);

void StoreToggle(SettingsStore& store, const QString& key, bool on);
// The check options and view toggles of the command table, read back ("True" unless stored
// otherwise for the views, "False" for the rest).
void RestoreToggles(SettingsStore& store, CommandSet& commands);

void SaveWindowState(SettingsStore& store, const WindowParts& parts);
// Applies what is stored; what is missing keeps the window's own layout.
void RestoreWindowState(SettingsStore& store, const WindowParts& parts);
// The splitter positions, once the window is laid out (they are positions within it).
void RestoreSplitters(SettingsStore& store, const WindowParts& parts);

}  // namespace tess::maker
