/*
 * Builds the three option pages as columns of check boxes and copies their states to and from the
 * project options, the component switches and the warning switches. Each constructor adds its
 * boxes through AddBox, which parents each box to the page and appends it to the layout, then adds
 * a stretch so that any footnote sits at the bottom. Load sets the boxes from stored values, and
 * Fill or Switches reads them back. The pages keep no state but the box pointers, so Load must run
 * before the page is shown, and the values are read back afterwards.
 */
#include "maker/ui/dialogs/options/switch_pages.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tess::maker {

namespace {

// The box is parented to the page, so the page's widget tree deletes it. The object name lets
// findChild reach the box, and an empty name leaves it unnamed. A disabled box can still be
// checked and read from code.
QCheckBox* AddBox(QWidget* page, QVBoxLayout* layout, const QString& caption,
                  const QString& objectName, bool enabled = true) {
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(objectName);
    box->setEnabled(enabled);
    layout->addWidget(box);
    return box;
}

// Word wrap lets a long note break onto more lines at the page's width instead of widening the
// page.
QLabel* AddNote(QWidget* page, QVBoxLayout* layout, const QString& text) {
    auto* note = new QLabel(text, page);
    note->setWordWrap(true);
    layout->addWidget(note);
    return note;
}

}  // namespace

ScreensaverOptionsPage::ScreensaverOptionsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    AddNote(this, layout, "Allow Screensaver users to:");
    shuffleSlides_ = AddBox(this, layout, "S&huffle Slides", "chkShuffleSlides");
    shuffleMusic_ = AddBox(this, layout, "Shuffle Sou&nd Files", "chkShuffleMusic");
    // A doubled ampersand shows one literal "&", because a single one marks the mnemonic letter.
    // The box is disabled for the user, but Load and Fill still set and read it.
    scrolling_ = AddBox(this, layout, "Sc&roll thru Slides using keyboard (Up && Down)",
                        "chkAllowScrolling", false);
    scrollingMusic_ =
        AddBox(this, layout, "Scroll thru Sound Files using &keyboard (Left && Right)",
               "chkAllowScrollingMusic", false);
    // These choices have no field and no stored pointer, so Load and Fill never touch them and
    // they stay unchecked and disabled.
    for (const char* caption : {"Change Transition &Effects", "Change &Transition Time",
                                "Resi&ze Slides", "&Disable Caption Messages",
                                "Interact &with Screensaver (User must press \"Esc\" to exit)"})
        AddBox(this, layout, caption, {}, false);
    layout->addStretch(1);
    AddNote(this, layout,
            "* These options will be available to users in the Settings section of your "
            "Screensaver.");
}

void ScreensaverOptionsPage::Load(const ProjectOptions& options) {
    // The options hold integers and any non-zero value counts as checked. Fill writes back only 0
    // or 1, so a stored 2 comes back as 1.
    shuffleSlides_->setChecked(options.ShuffleSlides != 0);
    shuffleMusic_->setChecked(options.ShuffleMusic != 0);
    scrolling_->setChecked(options.AllowScrolling != 0);
    scrollingMusic_->setChecked(options.AllowScrollingMusic != 0);
}

void ScreensaverOptionsPage::Fill(ProjectOptions& options) const {
    options.ShuffleSlides = shuffleSlides_->isChecked() ? 1 : 0;
    options.ShuffleMusic = shuffleMusic_->isChecked() ? 1 : 0;
    options.AllowScrolling = scrolling_->isChecked() ? 1 : 0;
    options.AllowScrollingMusic = scrollingMusic_->isChecked() ? 1 : 0;
}

ComponentsPage::ComponentsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // One caption per component index, in the same order as the entries of ComponentSwitches.
    const char* captions[kComponentCount] = {
        "Loa&d Macromedia Flash component at start up",
        "Load &Real Player component at start up",
        "Load &Windows Media Player component at start up",
        "Load &Internet Explorer Web Browser component at start up",
        "Load Apple &Quicktime component at start up",
        "Load Ado&be component at start up"};
    for (int i = 0; i < kComponentCount; ++i) {
        // Only indexes 1 and 2 are enabled. Index 0 and indexes 3 onward are shown but cannot be
        // changed by the user. The object names follow the index, from chkLoadControls0 upward.
        const bool offered = i == 1 || i == 2;
        boxes_[static_cast<std::size_t>(i)] =
            AddBox(this, layout, captions[i], QString("chkLoadControls%1").arg(i), offered);
    }
    layout->addStretch(1);
    AddNote(this, layout, "* Application restart required for these settings to take effect.");
}

void ComponentsPage::Load(const ComponentSwitches& switches) {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setChecked(switches[i]);
    // Index 0 is checked whatever the stored switch says, and its box is disabled, so it always
    // shows as on.
    boxes_[0]->setChecked(true);
}

ComponentSwitches ComponentsPage::Switches() const {
    ComponentSwitches switches{};
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        switches[i] = boxes_[i]->isChecked();
    // Index 0 is forced on again when read back, so a stored false for it is never returned.
    switches[0] = true;
    return switches;
}

WarningsPage::WarningsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // Each box takes its matching key from kWarningKeys as its object name, so box i, key i and
    // entry i of WarningSwitches all line up.
    const char* captions[kWarningKeys.size()] = {
        "&Don't show failed controls at start up", "Do&n't prompt to hide 'View' window",
        "Don'&t prompt to save project before compiling Screensaver",
        "Don't s&how 'New Project' window at start up"};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // The key is converted with an explicit length, because a string_view's data need not end
        // in a null character.
        boxes_[i] = AddBox(this, layout, captions[i],
                           QString::fromUtf8(kWarningKeys[i].data(),
                                             static_cast<qsizetype>(kWarningKeys[i].size())));
    }
    layout->addStretch(1);
}

void WarningsPage::Load(const WarningSwitches& switches) {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setChecked(switches[i]);
}

WarningSwitches WarningsPage::Switches() const {
    WarningSwitches switches{};
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        switches[i] = boxes_[i]->isChecked();
    return switches;
}

}  // namespace tess::maker
