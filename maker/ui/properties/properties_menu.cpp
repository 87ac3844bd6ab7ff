/*
 * Connects the Properties menu's command actions to the panel tabs. The constructor wires each
 * fixed action by key through Wire. It builds the list entries (positions, shapes, picture
 * positions, scrolling, caption positions, effects) with AddList or its own loop, and every built
 * entry takes its enabled state from the "&Center" action. Prompted items go through Ask and a
 * parse function, and call the tab only when the parse yields a value. Sync copies the panel's
 * style, mirror and proportional states onto the checkable actions and also runs whenever the
 * caption tab reports a style change.
 */
#include "maker/ui/properties/properties_menu.h"

#include <QAction>
#include <QMenu>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/records.h"
#include "maker/core/property_codes.h"
#include "maker/core/property_inputs.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/properties/background_tab.h"
#include "maker/ui/properties/caption_tab.h"
#include "maker/ui/properties/message_window.h"
#include "maker/ui/properties/size_position_tab.h"
#include "maker/ui/properties/transition_tab.h"

namespace tess::maker {

namespace {

std::string Text(const QString& text) {
    return text.toStdString();
}

}  // namespace

PropertiesMenu::PropertiesMenu(CommandSet& commands, Prompts& prompts, PanelTabs tabs,
                               QWidget* owner)
    : QObject(owner), commands_(commands), prompts_(prompts), tabs_(tabs), owner_(owner) {
    SizePositionTab* size = tabs.sizePosition;
    Wire("properties.originalsize", [size] { size->ChooseSize(SizePositionTab::Original); });
    Wire("properties.tile", [size] { size->ChooseSize(SizePositionTab::Tile); });
    Wire("properties.stretch", [size] { size->SetStretch(100); });
    Wire("properties.stretch75", [size] { size->SetStretch(75); });
    Wire("properties.stretch50", [size] { size->SetStretch(50); });
    Wire("properties.stretch25", [size] { size->SetStretch(25); });
    // The box starts with the slider's current value, for example "75%". A cancelled or blank
    // answer makes Ask return nothing, and the chain then yields nullopt, as does any text
    // ParsePercentAnswer rejects; in those cases SetStretch is never called.
    Wire("properties.stretchcustom", [this, size] {
        const auto answer = Ask(StretchPrompt(), QString::number(size->StretchPercent()) + "%");
        if (const auto percent = answer ? ParsePercentAnswer(Text(*answer)) : std::nullopt)
            size->SetStretch(*percent);
    });
    Wire("properties.keepproportional", [size] { size->ToggleProportional(); });
    // The box starts as width, " x ", height, for example "640 x 480" for a 640 by 480 custom
    // size. The parsed pair is narrowed to int before it reaches the tab.
    Wire("properties.customsize", [this, size] {
        const auto answer = Ask(SizePrompt(), QString::number(size->CustomWidth()) + " x " +
                                                  QString::number(size->CustomHeight()));
        if (const auto pair = answer ? ParseSizeAnswer(Text(*answer)) : std::nullopt)
            size->SetCustomSize(static_cast<int>(pair->first), static_cast<int>(pair->second));
    });
    Wire("properties.size.applytoall", [size] { size->ApplySizeToAll(); });

    // The position entries stand around "&Center" (Ctrl+J), which is the list's default entry.
    QMenu* position = commands.Menu("properties.position");
    QAction* center = commands.Action("properties.center");
    const auto& places = SlidePositionEntries();
    // Index 5 of SlidePositionEntries is served by the existing "&Center" action (wired below with
    // ChoosePosition(kCenterEntry)), so the loop skips it rather than add a second entry for the
    // same place.
    constexpr int kCenterEntry = 5;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        if (i == kCenterEntry)
            continue;
        QString caption = QString::fromStdString(places[static_cast<std::size_t>(i)]);
        auto* entry = new QAction(caption, this);
        entry->setObjectName("properties.position" + QString::number(i));
        // Entries below 5 go above "&Center", and later entries go above the custom position item,
        // so the menu keeps the list's order. For example, entry 3 lands before Center and entry 7
        // before custom position.
        QAction* before = i < kCenterEntry ? center : commands.Action("properties.customposition");
        position->insertAction(before, entry);
        // `i` is captured by value, so each entry passes its own list index to ChoosePosition.
        connect(entry, &QAction::triggered, this, [size, i] { size->ChoosePosition(i); });
        FollowEnableRule(entry);
    }
    // The separator goes after the last list entry, just above the custom position item.
    position->insertSeparator(commands.Action("properties.customposition"));
    Wire("properties.center", [size] { size->ChoosePosition(kCenterEntry); });
    Wire("properties.customposition", [this, size] {
        const auto answer = Ask(SlidePositionPrompt(), QString::number(size->PositionX()) + ", " +
                                                           QString::number(size->PositionY()));
        if (const auto pair = answer ? ParsePositionAnswer(Text(*answer)) : std::nullopt)
            size->SetCustomPosition(static_cast<int>(pair->first), static_cast<int>(pair->second));
    });
    Wire("properties.bringtofront", [size] { size->SetSlideInFront(true); });
    Wire("properties.sendtoback", [size] { size->SetSlideInFront(false); });
    Wire("properties.position.applytoall", [size] { size->ApplyPositionToAll(); });

    BackgroundTab* background = tabs.background;
    QMenu* backgroundMenu = commands.Menu("properties.background");
    // The shapes become an "S&hape" submenu inserted before Mirror. The picture position submenu
    // goes before the section's Apply to All, and its indices 0, 1 and 2 reach ChoosePictureSize
    // in the order Stretch, Center, Tile.
    AddList(backgroundMenu, commands.Action("properties.mirror"), "S&hape", ShapeEntries(),
            [background](int entry) { background->ChooseShape(entry); });
    AddList(backgroundMenu, commands.Action("properties.background.applytoall"),
            "Picture P&osition", {"&Stretch", "&Center", "&Tile"},
            [background](int option) { background->ChoosePictureSize(option); });
    Wire("properties.color", [background] { background->ChooseColour(1); });
    Wire("properties.color2", [background] { background->ChooseColour(2); });
    Wire("properties.mirror", [background] { background->ToggleMirror(); });
    Wire("properties.picture", [background] { background->BrowsePicture(); });
    Wire("properties.background.applytoall", [background] { background->ApplyToAll(); });

    CaptionTab* caption = tabs.caption;
    AddList(commands.Menu("properties.caption"), commands.Action("properties.scrollrate"),
            "&Scrolling", ScrollEntries(),
            [caption](int entry) { caption->ChooseScrolling(entry); });
    // The empty title makes AddList put the caption positions straight into the caption position
    // menu, before the custom position item and followed by a separator, instead of into a
    // submenu.
    AddList(commands.Menu("properties.caption.position"),
            commands.Action("properties.captioncustomposition"), "", CaptionPositionEntries(),
            [caption](int entry) { caption->ChoosePosition(entry); });
    // The window is a local modal dialog parented to the owner's top-level window. The message
    // changes only when it ends with OK; Cancel leaves it untouched.
    Wire("properties.message", [this, caption] {
        MessageWindow window(caption->Message(), owner_->window());
        if (window.exec() == QDialog::Accepted)
            caption->SetMessage(window.Text());
    });
    Wire("properties.scrollrate", [this, caption] {
        // The answer is parsed against kScrollRateRange. The box starts with the caption's current
        // rate.
        const auto answer = Ask(ScrollRatePrompt(), QString::number(caption->Values().scrollRate));
        if (const auto rate =
                answer ? ParseRangedAnswer(Text(*answer), kScrollRateRange) : std::nullopt)
            caption->SetScrollRate(*rate);
    });
    Wire("properties.bold", [caption] { caption->ToggleStyle(CaptionTab::Bold); });
    Wire("properties.italic", [caption] { caption->ToggleStyle(CaptionTab::Italic); });
    Wire("properties.underline", [caption] { caption->ToggleStyle(CaptionTab::Underline); });
    Wire("properties.strikethrough", [caption] { caption->ToggleStyle(CaptionTab::Strikeout); });
    Wire("properties.font", [caption] { caption->OpenFontDialog(); });
    // The argument selects the caption section to copy: 1 for the font item, 2 for caption
    // position and 0 for the caption item as a whole.
    Wire("properties.font.applytoall", [caption] { caption->ApplyToAll(1); });
    Wire("properties.captioncustomposition", [this, caption] {
        const CaptionValues values = caption->Values();
        const auto answer = Ask(CaptionPositionPrompt(), QString::number(values.positionX) + ", " +
                                                             QString::number(values.positionY));
        if (const auto pair = answer ? ParsePositionAnswer(Text(*answer)) : std::nullopt)
            caption->SetCustomPosition(static_cast<int>(pair->first),
                                       static_cast<int>(pair->second));
    });
    Wire("properties.captionposition.applytoall", [caption] { caption->ApplyToAll(2); });
    Wire("properties.caption.applytoall", [caption] { caption->ApplyToAll(0); });
    // A style change raised by the caption tab also refreshes every check mark Sync handles, not
    // only the style ones.
    connect(caption, &CaptionTab::styleChanged, this, [this] { Sync(); });

    TransitionTab* transition = tabs.transition;
    // The transition names are copied into a vector because AddList takes
    // std::vector<std::string>; the entry index reaches ChooseEffect.
    std::vector<std::string> effects(kTransitionNames.begin(), kTransitionNames.end());
    AddList(commands.Menu("properties.transition"), commands.Action("properties.slidetiming"),
            "&Effect", effects, [transition](int entry) { transition->ChooseEffect(entry); });
    Wire("properties.slidetiming", [this, transition] {
        // The box starts with the tab's current seconds, and the answer is parsed against
        // kTransitionTimeRange.
        const auto answer = Ask(SlideTimingPrompt(), QString::number(transition->Seconds()));
        if (const auto seconds =
                answer ? ParseRangedAnswer(Text(*answer), kTransitionTimeRange) : std::nullopt)
            transition->SetSeconds(*seconds);
    });
    Wire("properties.finishclip", [transition] { transition->ChooseFinish(); });
    Wire("properties.transition.applytoall", [transition] { transition->ApplyToAll(); });
}

void PropertiesMenu::FollowEnableRule(QAction* entry) {
    // The list entries are made here, not by the command table; they share the rule of the
    // menu's table items (exactly one slide selected) through "&Center".
    QAction* rule = commands_.Action("properties.center");
    // The first setEnabled is needed because enabledChanged reports only later changes. With the
    // entry as the connection's context, the link ends when the entry is destroyed.
    entry->setEnabled(rule->isEnabled());
    connect(rule, &QAction::enabledChanged, entry, &QAction::setEnabled);
}

// An unknown key gives a null action, and the work is dropped without a connection, so that item
// does nothing. The lambda keeps its own copy of `work`, so the argument need not outlive the
// call.
void PropertiesMenu::Wire(const char* key, const std::function<void()>& work) {
    QAction* action = commands_.Action(key);
    if (!action)
        return;
    connect(action, &QAction::triggered, this, [work] { work(); });
}

// With a title, a new submenu owned by `menu` goes before `before` and the entries are appended
// inside it. Without a title, each entry is inserted directly before `before` in `menu`, which
// also keeps the order (0, 1, 2 each inserted before X gives 0, 1, 2, X), and a separator follows
// them. Returns the submenu, or `menu` itself.
QMenu* PropertiesMenu::AddList(QMenu* menu, QAction* before, const QString& title,
                               const std::vector<std::string>& entries,
                               const std::function<void(int)>& choose) {
    QMenu* list = menu;
    if (!title.isEmpty()) {
        list = new QMenu(title, menu);
        menu->insertMenu(before, list);
    }
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        auto* entry =
            new QAction(QString::fromStdString(entries[static_cast<std::size_t>(i)]), list);
        list->insertAction(title.isEmpty() ? before : nullptr, entry);
        connect(entry, &QAction::triggered, this, [choose, i] { choose(i); });
        FollowEnableRule(entry);
    }
    if (title.isEmpty())
        list->insertSeparator(before);
    return list;
}

// An answer made only of blanks counts as no answer, like Cancel. Any other answer is returned as
// typed, untrimmed.
std::optional<QString> PropertiesMenu::Ask(const std::string& prompt, const QString& initial) {
    const std::optional<QString> answer =
        prompts_.InputText(owner_->window(), "Tessavue", QString::fromStdString(prompt), initial);
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    return answer;
}

// Each call reads the panel's current state. A key whose action is missing is skipped.
void PropertiesMenu::Sync() {
    const CaptionFont font = tabs_.caption->Font();
    const std::pair<const char*, bool> marks[] = {
        {"properties.bold", font.bold},
        {"properties.italic", font.italic},
        {"properties.underline", font.underline},
        {"properties.strikethrough", font.strikeout},
        {"properties.mirror", tabs_.background->Mirror()},
        {"properties.keepproportional", tabs_.sizePosition->Proportional()},
    };
    for (const auto& [key, on] : marks) {
        if (QAction* action = commands_.Action(key))
            action->setChecked(on);
    }
}

}  // namespace tess::maker
