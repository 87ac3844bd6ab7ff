/*
 * Drives a modeless Find dialog for whichever list is bound to it. The editable combo holds the
 * search history, which is loaded from settings and saved after each search and on destruction.
 * RunSearch turns the controls into a FindRequest and runs the target's find cycle through a
 * Listener. That Listener forwards row reads to the target, and status, progress and questions to
 * the dialog. Bind switches targets and clears the old one's found mark. FillFromCurrentRow
 * pre-fills the text from the current row until the user types. Cancel and the close box hide the
 * dialog and clear the mark.
 */
#include "maker/ui/dialogs/find_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "maker/core/find_history.h"
#include "maker/ui/dialogs/prompts.h"

namespace tess::maker {

namespace {

// "Look in" entries and the field each searches; entry 1 is "Slide" or "Order".
constexpr int kLookInFields[] = {kFindAllFields, 0, 1, 2, 3, 5, 6};

// Converts a std::string to a QString.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The cycle's questions and messages go to the dialog; its rows come from the bound list.
class Listener : public FindListener {
  public:
    Listener(FindTarget& target, Prompts& prompts, QWidget* owner, QLabel* status,
             QProgressBar* progress, bool autoPreview)
        : target_(target),
          prompts_(prompts),
          owner_(owner),
          status_(status),
          progress_(progress),
          autoPreview_(autoPreview) {}

    int RowCount() const override { return target_.RowCount(); }
    std::string FieldText(int row, int field) const override {
        return target_.FieldText(row, field);
    }
    int CurrentRow() const override { return target_.CurrentRow(); }
    std::string ListStamp() const override { return target_.ListStamp(); }
    void ShowStatus(const std::string& text) override { status_->setText(Q(text)); }
    // A negative percent hides the bar; otherwise the bar shows the value.
    void ShowProgress(int percent) override {
        progress_->setVisible(percent >= 0);
        if (percent >= 0)
            progress_->setValue(percent);
    }
    void ShowInformation(const std::string& text) override {
        prompts_.Tell(owner_, "Tessavue", Q(text), PromptIcon::Information);
    }
    // The wrap question has no Cancel button and preselects Yes; any answer other than Yes ends
    // the search.
    bool AskToWrap(const std::string& question) override {
        Question ask;
        ask.text = Q(question);
        ask.withCancel = false;
        ask.preselected = Answer::Yes;
        return prompts_.Ask(owner_, ask).answer == Answer::Yes;
    }
    // The auto-preview choice is captured when the search starts.
    void ShowFound(int previous, int row) override {
        target_.ShowFound(previous, row, autoPreview_);
    }

  private:
    FindTarget& target_;
    Prompts& prompts_;
    QWidget* owner_;
    QLabel* status_;
    QProgressBar* progress_;
    bool autoPreview_;
};

QComboBox* Choices(QWidget* parent, const char* name, const QStringList& entries) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    return box;
}

}  // namespace

FindDialog::FindDialog(SettingsStore& store, Prompts& prompts, QWidget* parent)
    : QDialog(parent), store_(store), prompts_(prompts) {
    setObjectName("frmFind");
    setWindowTitle("Find");
    setModal(false);

    findWhat_ = new QComboBox(this);
    findWhat_->setObjectName("cboFind");
    findWhat_->setEditable(true);
    // NoInsert keeps the combo from adding typed text itself; RunSearch rebuilds the entries from
    // the history.
    findWhat_->setInsertPolicy(QComboBox::NoInsert);
    findWhat_->setMinimumContentsLength(28);
    lookIn_ = Choices(this, "cboLookIn",
                      {"All Fields", "Slide", "Name", "Folder", "Size", "Modified", "Type"});
    match_ = Choices(this, "cboMatch", {"Any part of field", "Whole field", "Start of field"});
    direction_ = Choices(this, "cboDirection", {"Down", "Up", "All"});
    matchCase_ = new QCheckBox("Match Ca&se", this);
    matchCase_->setObjectName("chkMatchCase");
    autoPreview_ = new QCheckBox("&Auto-preview", this);
    autoPreview_->setObjectName("chkAutoPreview");
    autoPreview_->setToolTip("Auto-preview slide");
    findNext_ = new QPushButton("Find &Next", this);
    findNext_->setObjectName("cmdFind");
    findNext_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");

    auto* form = new QFormLayout;
    form->addRow("&Find what:", findWhat_);
    form->addRow("&Look in:", lookIn_);
    form->addRow("Matc&h:", match_);
    form->addRow("&Direction:", direction_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(matchCase_);
    checks->addWidget(autoPreview_);
    checks->addStretch();
    form->addRow(checks);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(buttons);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("sBar");
    bar->setSizeGripEnabled(false);
    status_ = new QLabel(bar);
    progress_ = new QProgressBar(bar);
    progress_->setObjectName("pBar");
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(120);
    progress_->hide();
    bar->addWidget(status_, 1);
    bar->addPermanentWidget(progress_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    lookIn_->setCurrentIndex(0);
    // Index 2 is "All", so searches start in both directions by default.
    direction_->setCurrentIndex(2);
    match_->setCurrentIndex(0);
    history_ = LoadFindHistory(store_);
    for (const std::string& text : history_)
        findWhat_->addItem(Q(text));
    // Index -1 leaves the text empty, which is why Find Next starts disabled.
    findWhat_->setCurrentIndex(-1);
    findNext_->setEnabled(false);

    // filling_ separates the dialog's own text changes from typing; only typing sets typed_.
    connect(findWhat_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!filling_)
            typed_ = true;
        findNext_->setEnabled(!text.isEmpty());
    });
    // A new Look in choice refills the text from the current row's new field, unless the user
    // typed, already searched since the dialog was shown, or no row above 0 is current.
    connect(lookIn_, &QComboBox::currentIndexChanged, this, [this] {
        if (!typed_ && !searchedSinceShown_ && target_ && target_->CurrentRow() > 0)
            FillFromCurrentRow();
    });
    connect(findNext_, &QPushButton::clicked, this, &FindDialog::RunSearch);
    connect(cancel, &QPushButton::clicked, this, &FindDialog::Cancel);
}

FindDialog::~FindDialog() {
    SaveFindHistory(store_, history_);
}

void FindDialog::Bind(FindTarget& target) {
    // The old target's visible mark is cleared and forgotten even when the same target is bound
    // again.
    if (target_ && target_->Cycle().ShownFound() != 0)
        target_->ClearFoundMark(target_->Cycle().ShownFound());
    if (target_)
        target_->Cycle().ForgetFoundMark();
    // Texts change only for a different target; a music target renames entry 1 "Order" and the
    // boxes "Auto-play".
    if (target_ != &target) {
        const bool music = target.IsMusic();
        lookIn_->setItemText(1, music ? "Order" : "Slide");
        setWindowTitle(music ? "Find: Music File" : "Find: Slide");
        autoPreview_->setText(music ? "&Auto-play" : "&Auto-preview");
        target_ = &target;
    }
}

void FindDialog::ShowFor(FindTarget& target) {
    Bind(target);
    FillFromCurrentRow();
    // Reset after the fill, so Look in changes may pre-fill again until the next search.
    searchedSinceShown_ = false;
    show();
    raise();
    activateWindow();
    findWhat_->setFocus();
}

void FindDialog::FillFromCurrentRow() {
    const int row = target_ ? target_->CurrentRow() : 0;
    // max(0, ...) maps an index of -1 to "All Fields", and "All Fields" pre-fills from the Name
    // field.
    int field = kLookInFields[std::max(0, lookIn_->currentIndex())];
    if (field == kFindAllFields)
        field = 1;  // Name
    filling_ = true;
    // With no target, or a current row of 0 or less, the text is cleared.
    findWhat_->setEditText(row > 0 ? Q(target_->FieldText(row, field)) : QString());
    filling_ = false;
    typed_ = false;
    findNext_->setEnabled(!findWhat_->currentText().isEmpty());
}

FindRequest FindDialog::Request() const {
    constexpr FindMatch kMatches[] = {FindMatch::AnyPart, FindMatch::WholeField,
                                      FindMatch::StartOfField};
    // The text is trimmed, and the direction combo's index is cast straight to FindDirection, so
    // the entries must stay in that enum's order.
    return FindRequest{
        .text = findWhat_->currentText().trimmed().toStdString(),
        .field = kLookInFields[std::max(0, lookIn_->currentIndex())],
        .match = kMatches[std::max(0, match_->currentIndex())],
        .matchCase = matchCase_->isChecked(),
        .direction = static_cast<FindDirection>(std::max(0, direction_->currentIndex())),
    };
}

int FindDialog::RunSearch() {
    if (!target_)
        return 0;
    const FindRequest request = Request();
    // Text that trims to nothing starts no search and returns 0.
    if (request.text.empty())
        return 0;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    PushFindHistory(history_, request.text);
    SaveFindHistory(store_, history_);
    // The combo is rebuilt from the updated history under filling_, so the refill does not count
    // as typing.
    filling_ = true;
    findWhat_->clear();
    for (const std::string& text : history_)
        findWhat_->addItem(Q(text));
    findWhat_->setCurrentIndex(0);
    filling_ = false;
    // Remembered so FindNext can repeat a search; FindNext still searches with the controls'
    // current text.
    remembered_ = request.text;
    searchedSinceShown_ = true;
    Listener listener(*target_, prompts_, this, status_, progress_, autoPreview_->isChecked());
    // The cycle's result is returned to the caller; a value above 0 counts as found.
    const int found = target_->Cycle().Find(request, listener);
    QGuiApplication::restoreOverrideCursor();
    // The dialog is activated again only after a match, with auto-preview ticked, while it is
    // visible.
    if (found > 0 && autoPreview_->isChecked() && isVisible())
        activateWindow();
    return found;
}

void FindDialog::FindNext(FindTarget& target) {
    // Nothing happens until a search has run at least once.
    if (remembered_.empty())
        return;
    if (target_ != &target)
        Bind(target);
    RunSearch();
    hide();
}

void FindDialog::Cancel() {
    hide();
    if (target_ && target_->Cycle().ShownFound() != 0) {
        target_->ClearFoundMark(target_->Cycle().ShownFound());
        target_->Cycle().ForgetFoundMark();
    }
}

// The close box behaves exactly as Cancel.
void FindDialog::closeEvent(QCloseEvent* event) {
    Cancel();
    event->accept();
}

}  // namespace tess::maker
