/*
 * Saves and restores the main window's layout in the settings store under the maker's section.
 * Every pixel length is converted to twips using the window's logical DPI, so the stored numbers
 * do not depend on screen density. Toggle actions are found through the command table's settings
 * keys. Splitters are stored as first-pane sizes, except the slide/music split, which is stored as
 * a fraction. RestoreWindowState sets the geometry and column layout; RestoreSplitters is separate
 * because it divides the splitters' current sizes.
 */
#include "maker/ui/window/window_state.h"

#include <QAction>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QStringList>
#include <QTreeView>

#include "common/maker_settings.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/actions/command_table.h"

namespace tess::maker {

namespace {

// Only the first seven columns of each list get width keys, numbered 1 to 7 after the list name.
constexpr int kStoredColumns = 7;

std::string Key(const QString& key) {
    return key.toStdString();
}

QString Read(SettingsStore& store, const QString& key, const QString& fallback = {}) {
    return QString::fromStdString(
        store.Read(kMakerSettingsApp, kMainWindowSection, Key(key), fallback.toStdString()));
}

void Write(SettingsStore& store, const QString& key, const QString& value) {
    store.Write(kMakerSettingsApp, kMainWindowSection, Key(key), value.toStdString());
}

// A key counts as present only when its stored text is non-empty, so an empty value behaves like a
// missing one.
bool Has(SettingsStore& store, const QString& key) {
    return !Read(store, key).isEmpty();
}

// Writes widths as name1 to name7 in twips, and the visual order as comma-separated logical
// indexes; for example "0,2,1" means logical column 2 is shown second.
void SaveColumns(SettingsStore& store, const QString& name, QTreeView* view, double twips) {
    QHeaderView* header = view->header();
    QStringList order;
    for (int visual = 0; visual < header->count(); ++visual)
        order << QString::number(header->logicalIndex(visual));
    for (int column = 0; column < kStoredColumns && column < header->count(); ++column) {
        // A hidden column keeps the width it had when shown.
        const int width = header->isSectionHidden(column) ? header->defaultSectionSize()
                                                          : header->sectionSize(column);
        // Widths go out in twips; for example 52 pixels at 15 twips per pixel is stored as 780.
        Write(store, name + QString::number(column + 1), QString::number(qRound(width * twips)));
    }
    Write(store, name + "Position", order.join(','));
}

void RestoreColumns(SettingsStore& store, const QString& name, QTreeView* view, double twips) {
    QHeaderView* header = view->header();
    for (int column = 0; column < kStoredColumns && column < header->count(); ++column) {
        // Missing widths fall back to 780 twips for the first slide column, 850 for the first
        // music column and 1440 for the others; 780 at 96 DPI becomes 52 pixels.
        const QString fallback = column == 0 ? (name == "lstView" ? "780" : "850") : "1440";
        const int stored = Read(store, name + QString::number(column + 1), fallback).toInt();
        // A zero or non-numeric value leaves that column's current width.
        if (stored > 0)
            header->resizeSection(column, qRound(stored / twips));
    }
    const QStringList order = Read(store, name + "Position").split(',', Qt::SkipEmptyParts);
    // An order whose count differs from the header's column count is ignored as a whole; a missing
    // key splits to no items and lands here.
    if (order.size() != header->count())
        return;
    // Moving each logical column into position visual, in turn, builds the order from left to
    // right. A bad entry stops midway and keeps the moves already made.
    for (int visual = 0; visual < order.size(); ++visual) {
        bool ok = false;
        const int logical = order[visual].toInt(&ok);
        if (!ok || logical < 0 || logical >= header->count())
            return;
        header->moveSection(header->visualIndex(logical), visual);
    }
}

}  // namespace

// 1440 twips per inch divided by the DPI: 96 gives 15 and 120 gives 12; a DPI of zero or less
// falls back to 15.
double TwipsPerPixel(const QMainWindow* window) {
    const double dpi = window->logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void StoreToggle(SettingsStore& store, const QString& key, bool on) {
    Write(store, key, on ? "True" : "False");
}

void RestoreToggles(SettingsStore& store, CommandSet& commands) {
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.settingsKey.empty())
            continue;
        QAction* action = commands.Action(
            QString::fromUtf8(entry.key.data(), static_cast<qsizetype>(entry.key.size())));
        const QString key = QString::fromUtf8(entry.settingsKey.data(),
                                              static_cast<qsizetype>(entry.settingsKey.size()));
        // View toggles start shown; text labels and tool options start off.
        const bool onByDefault = key.startsWith("mnuView") && !key.endsWith("Text");
        // The comparison ignores case, so "true" reads as checked and any other text reads as
        // unchecked.
        const QString stored = Read(store, key, onByDefault ? "True" : "False");
        action->setChecked(stored.compare("True", Qt::CaseInsensitive) == 0);
    }
}

void SaveWindowState(SettingsStore& store, const WindowParts& parts) {
    const double twips = TwipsPerPixel(parts.window);
    // Every command with a settings key is stored, checked or not, so a restore finds a value for
    // each one.
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.settingsKey.empty())
            continue;
        QAction* action = parts.commands->Action(
            QString::fromUtf8(entry.key.data(), static_cast<qsizetype>(entry.key.size())));
        StoreToggle(store,
                    QString::fromUtf8(entry.settingsKey.data(),
                                      static_cast<qsizetype>(entry.settingsKey.size())),
                    action->isChecked());
    }
    const QList<int> preview = parts.previewSplit->sizes();
    const QList<int> properties = parts.propertiesSplit->sizes();
    const QList<int> lists = parts.listSplit->sizes();
    // A position is stored only for a two-pane splitter whose first pane is visible, so a
    // collapsed pane does not overwrite the last good value.
    if (preview.size() == 2 && preview[0] > 0)
        Write(store, "cbpLineV", QString::number(qRound(preview[0] * twips)));
    if (properties.size() == 2 && properties[0] > 0)
        Write(store, "cbpLineH", QString::number(qRound(properties[0] * twips)));
    // The slide/music split is stored as the first pane's share, and only when both panes are
    // visible; for example 300 and 100 pixels give 0.75.
    if (lists.size() == 2 && lists[0] + lists[1] > 0 && lists[0] > 0 && lists[1] > 0)
        Write(store, "mdblLineH", QString::number(double(lists[0]) / (lists[0] + lists[1])));
    SaveColumns(store, "lstView", parts.slides, twips);
    SaveColumns(store, "lstMusic", parts.music, twips);

    // For a maximized window the normal geometry holds the unmaximized place; the maximized flag
    // is recorded separately as Windowstate "2".
    const QRect normal = parts.window->normalGeometry().isValid() ? parts.window->normalGeometry()
                                                                  : parts.window->geometry();
    Write(store, "Windowstate", parts.window->isMaximized() ? "2" : "0");
    Write(store, "Left", QString::number(qRound(normal.x() * twips)));
    Write(store, "Top", QString::number(qRound(normal.y() * twips)));
    Write(store, "Width", QString::number(qRound(normal.width() * twips)));
    Write(store, "Height", QString::number(qRound(normal.height() * twips)));
}

void RestoreWindowState(SettingsStore& store, const WindowParts& parts) {
    const double twips = TwipsPerPixel(parts.window);
    // Left and Top may be absent; they then read as empty text and convert to 0.
    if (Has(store, "Width") && Has(store, "Height")) {
        QRect place(qRound(Read(store, "Left").toInt() / twips),
                    qRound(Read(store, "Top").toInt() / twips),
                    qRound(Read(store, "Width").toInt() / twips),
                    qRound(Read(store, "Height").toInt() / twips));
        // Keep the window on a screen that exists now.
        if (QScreen* screen = parts.window->screen()) {
            const QRect available = screen->availableGeometry();
            // The size is capped at the available screen area and raised to at least 400×300. A
            // window lying wholly off the screen is moved 30 pixels in from the top-left of the
            // available area.
            place.setSize(place.size().boundedTo(available.size()).expandedTo({400, 300}));
            if (!available.intersects(place))
                place.moveTopLeft(available.topLeft() + QPoint(30, 30));
        }
        parts.window->setGeometry(place);
    }
    // Only "2" maximizes; "0" or a missing value keeps the geometry just set.
    if (Read(store, "Windowstate") == "2")
        parts.window->setWindowState(Qt::WindowMaximized);
    RestoreColumns(store, "lstView", parts.slides, twips);
    RestoreColumns(store, "lstMusic", parts.music, twips);
}

void RestoreSplitters(SettingsStore& store, const WindowParts& parts) {
    const double twips = TwipsPerPixel(parts.window);
    // Turns a stored twips length into pixels for the first pane and gives the remainder to the
    // second. For example, 3000 twips at 15 is 200 pixels, and with 800 pixels in all the sizes
    // become 200 and 600. When the total is not larger than that, both panes get the stored size.
    auto restoreSplit = [&](QSplitter* split, const QString& key) {
        if (!Has(store, key))
            return;
        const int first = qRound(Read(store, key).toInt() / twips);
        const QList<int> sizes = split->sizes();
        const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
        if (first > 0 && total > first)
            split->setSizes({first, total - first});
        else if (first > 0)
            split->setSizes({first, first});
    };
    restoreSplit(parts.previewSplit, "cbpLineV");
    restoreSplit(parts.propertiesSplit, "cbpLineH");
    if (Has(store, "mdblLineH")) {
        const double share = Read(store, "mdblLineH").toDouble();
        const QList<int> sizes = parts.listSplit->sizes();
        // A total under 100 pixels, or a splitter without two panes, uses 100, so the share still
        // yields proportions; for example a share of 0.75 gives 75 and 25.
        const int total = sizes.size() == 2 ? std::max(sizes[0] + sizes[1], 100) : 100;
        // Shares of 0 or less, or 1 or more, are ignored; this includes unparsable text, which
        // reads as 0.
        if (share > 0.0 && share < 1.0)
            parts.listSplit->setSizes({qRound(total * share), total - qRound(total * share)});
    }
}

}  // namespace tess::maker
