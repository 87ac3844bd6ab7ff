/*
 * Runs the project wizard over a private ProjectContext, with its own slide, music and preview
 * panes wired to a hidden command set, and copies the result into the main window's context only
 * on Finish. The tab bar and the stacked step frames are kept together by SelectStep, which also
 * sets Back and Next, the status text and the title. Each edit of the private project reapplies
 * the wizard's choices to the slide rows and refreshes the Finish button, the blinking problem
 * lines and the summary. RunFinish appends the rows to the main project, saves through the setup,
 * then clears the form, opens the editor or builds, according to the chosen ending. Cancel may
 * offer to save first.
 */
#include "maker/ui/dialogs/wizard/project_wizard.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/error_report.h"
#include "maker/ui/actions/command_bar.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/preview/editor_music.h"
#include "maker/ui/properties/colour_button.h"
#include "maker/ui/window/music_pane.h"
#include "maker/ui/window/preview_pane.h"
#include "maker/ui/window/slide_pane.h"

namespace tess::maker {

namespace {

// kOwner names this form in chained errors and in the error report.
constexpr const char* kOwner = "frmWizard";
// The preview box: 3615 by 2685 twips.
constexpr int kPreviewWidth = 3615 / 15;
// The preview is 3615 / 15 = 241 by 2685 / 15 = 179 pixels.
constexpr int kPreviewHeight = 2685 / 15;

QString Q(std::string_view text) {
    // The text is converted with an explicit length, so the view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Shows the pane's list alone: the wizard has its own buttons.
void ListOnly(ListPane* pane) {
    // The caption bar is found by object name and hidden only if it exists.
    if (auto* bar = pane->findChild<QFrame*>("captionBar"))
        bar->hide();
    pane->Toolbar()->hide();
    pane->setFrameShape(QFrame::NoFrame);
}

}  // namespace

ProjectWizard::ProjectWizard(WizardSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)) {
    setObjectName("frmWizard");
    setModal(true);
    // own_ is parented to the wizard, so it is deleted with it. It shares the main context's
    // store, install folder and file type.
    own_ = new ProjectContext(setup_.main.Store(), setup_.main.InstallFolder(), this);
    own_->SetFileType(setup_.main.FileType());
    // The list panes wire themselves to a command set; the wizard's is private and silent, so
    // that none of the main window's shortcuts act inside the wizard.
    auto* hiddenMenus = new QMenuBar(this);
    hiddenMenus->hide();
    commands_ = new CommandSet(this, hiddenMenus);
    for (QAction* action : commands_->AllActions())
        action->setShortcuts({});
    slides_ = new SlidePane(*own_, *commands_, setup_.prompts, this);
    music_ = new MusicPane(*own_, *commands_, setup_.prompts, this);
    ListOnly(slides_);
    ListOnly(music_);
    music_->InformationPanel()->hide();
    // The wizard filters the slide list's keys so that Delete is handled in eventFilter.
    slides_->View()->installEventFilter(this);
    preview_ = new PreviewPane(*own_, *commands_, setup_.prompts, this);
    preview_->SetDisplaySize({kPreviewWidth, kPreviewHeight});
    preview_->SetTempFileMaker(setup_.makeTemp);
    // The fixed size adds the frame on both sides. With a frame width of 1 this gives 243 by 181.
    preview_->setFixedSize(kPreviewWidth + 2 * preview_->frameWidth(),
                           kPreviewHeight + 2 * preview_->frameWidth());
    preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    preview_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Navigation keys pressed in the slide list drive the preview.
    preview_->WatchNavigationKeys(slides_->View());

    auto* layout = new QVBoxLayout(this);
    auto* banner = new QLabel("Tessavue  -  Screensaver Wizard", this);
    banner->setObjectName("picBanner");
    QFont bannerFont = banner->font();
    bannerFont.setPointSize(bannerFont.pointSize() + 5);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    banner->setContentsMargins(12, 10, 12, 10);
    banner->setAutoFillBackground(true);
    QPalette bannerColours = banner->palette();
    bannerColours.setColor(QPalette::Window, QColor(24, 48, 96));
    bannerColours.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(bannerColours);
    layout->addWidget(banner);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName("tabSS");
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    frames_ = new QStackedWidget(this);
    using Maker = QWidget* (ProjectWizard::*)();
    // makers[i] builds the body of step i, in the same order as WizardStepTable. The frame object
    // names count from one, as fmeStep1 onward.
    const Maker makers[kWizardSteps] = {
        &ProjectWizard::MakeNameStep, &ProjectWizard::MakeSlidesStep, &ProjectWizard::MakeMusicStep,
        &ProjectWizard::MakeTransitionStep, &ProjectWizard::MakeCreateStep};
    for (int i = 0; i < kWizardSteps; ++i) {
        const WizardStepTexts& texts = WizardStepTable()[static_cast<std::size_t>(i)];
        tabs_->addTab(Q(texts.tab));
        tabs_->setTabToolTip(i, Q(texts.toolTip));
        auto* frame = new QGroupBox(Q(texts.caption), frames_);
        frame->setObjectName(QString("fmeStep%1").arg(i + 1));
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget((this->*makers[i])());
        frames_->addWidget(frame);
    }
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(tabs_);
    left->addWidget(frames_, 1);
    body->addLayout(left, 1);
    body->addWidget(MakeSide());
    layout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    back_ = new QPushButton("&Back", this);
    back_->setObjectName("cmdBack");
    next_ = new QPushButton("&Next", this);
    next_->setObjectName("cmdNext");
    finish_ = new QPushButton("&Finish", this);
    finish_->setObjectName("cmdFinish");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cmdCancel");
    for (QPushButton* button : {back_, next_, finish_, cancel_}) {
        // With auto-default off, Enter in the name or message field does not press any of these
        // buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);

    blink_ = new QTimer(this);
    // The problem lines blink every 500 ms while Finish is not allowed.
    blink_->setInterval(500);
    connect(blink_, &QTimer::timeout, this, &ProjectWizard::Blink);
    connect(back_, &QPushButton::clicked, this, &ProjectWizard::Back);
    connect(next_, &QPushButton::clicked, this, &ProjectWizard::Next);
    // Finish(false) saves and then carries out the chosen ending.
    connect(finish_, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(cancel_, &QPushButton::clicked, this, &ProjectWizard::reject);
    // Tab indexes count from zero, while steps count from one.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { SelectStep(index + 1); });
    // Added rows take the wizard's choices at once, so that the preview shows them so.
    connect(own_, &ProjectContext::edited, this, [this] {
        ApplyChoices();
        UpdateFinish();
    });

    // The opening title comes from WizardTitle(0), set after SelectStep so that it replaces the
    // title of step one.
    SelectStep(1);
    setWindowTitle(Q(WizardTitle(0)));
    name_->setFocus();
    resize(860, 560);
}

ProjectWizard::~ProjectWizard() = default;

void ProjectWizard::SelectStep(int step) {
    // A step out of range lands on the first or the last, so 0 becomes 1.
    step = std::clamp(step, 1, kWizardSteps);
    step_ = step;
    {
        // The blocker keeps the tab change from emitting currentChanged and calling SelectStep
        // again.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(step - 1);
    }
    frames_->setCurrentIndex(step - 1);
    status_->showMessage(Q(WizardStepTable()[static_cast<std::size_t>(step - 1)].status));
    const WizardNavigation navigation = NavigationOf(step);
    back_->setEnabled(navigation.back);
    next_->setEnabled(navigation.next);
    UpdateFinish();
    setWindowTitle(Q(WizardTitle(step)));
}

WizardChoices ProjectWizard::Choices() const {
    WizardChoices choices;
    choices.message = message_->toPlainText().toStdString();
    // An empty combo box reports -1, which is taken as 0.
    choices.size = static_cast<WizardSize>(std::max(0, size_->currentIndex()));
    choices.effect = effects_->currentText().toStdString();
    choices.colour = static_cast<std::uint32_t>(colour_->Colour());
    return choices;
}

void ProjectWizard::ApplyChoices() {
    // Apply emits edited, which calls ApplyChoices again. The flag stops that nested call.
    if (applyingChoices_)
        return;
    const std::vector<Record>& rows = own_->History().List(ProjectList::Slides);
    const WizardChoices choices = Choices();
    std::vector<Record> chosen;
    chosen.reserve(rows.size());
    for (const Record& row : rows)
        chosen.push_back(WizardSlideRow(row, choices));
    // When the choices change nothing, no edit is recorded. This also keeps each edit from leading
    // to another.
    if (chosen == rows)
        return;
    applyingChoices_ = true;
    // The rewritten rows replace the slide list as one undoable property edit named "Wizard
    // Choices".
    own_->Apply(ReorderStep(rows, ProjectList::Slides, std::move(chosen), EditKind::Property,
                            "Wizard Choices"));
    applyingChoices_ = false;
}

void ProjectWizard::UpdateSummary() {
    const ProjectDocument& document = own_->Document();
    summary_[0]->setText(Q(SummaryName(name_->text().toStdString())));
    summary_[1]->setText(Q(SummarySlides(document.project.slides.size())));
    summary_[2]->setText(Q(SummaryMusic(document.project.songs.size())));
    // The size line is rewritten only once a size beyond the first entry is chosen, or once the
    // line no longer reads "Size: ". The transition line below follows the same rule against
    // "Transition: None".
    if (size_->currentIndex() > 0 || summary_[3]->text() != "Size: ")
        summary_[3]->setText(Q(SummarySize(size_->currentText().toStdString())));
    if (effects_->currentIndex() > 0 || summary_[4]->text() != "Transition: None")
        summary_[4]->setText(Q(SummaryTransition(effects_->currentText().toStdString())));
    for (QLabel* line : summary_)
        line->setToolTip(line->text().trimmed());
}

void ProjectWizard::UpdateFinish() {
    const std::string name = name_->text().toStdString();
    const std::size_t slides = own_->Document().project.slides.size();
    const std::size_t songs = own_->Document().project.songs.size();
    const bool allowed = FinishAllowed(name, slides, songs);
    finish_->setEnabled(allowed);
    const std::vector<std::string> lines = ProblemLines(name, slides, songs);
    // At most two problem lines are shown. Further lines are dropped, and the unused labels are
    // hidden.
    for (std::size_t i = 0; i < 2; ++i) {
        problemLines_[i]->setText(i < lines.size() ? Q(lines[i]) : QString());
        problemLines_[i]->setVisible(i < lines.size());
    }
    problem_->setVisible(!allowed);
    // When Finish is allowed, the blinking stops and the dialog's colours come back. Otherwise the
    // timer starts only if it is idle, so repeated calls do not restart the blink.
    if (allowed) {
        blink_->stop();
        blinkRed_ = false;
        for (QLabel* line : problemLines_)
            line->setPalette(palette());
    } else if (!blink_->isActive()) {
        blink_->start();
    }
    // The remove and music buttons are enabled only while their list has rows.
    removeSlides_->setEnabled(slides > 0);
    removeMusic_->setEnabled(songs > 0);
    musicButtons_->setEnabled(songs > 0);
    UpdateSummary();
}

void ProjectWizard::Blink() {
    // Each tick switches the problem lines between red and the palette's ButtonText colour.
    blinkRed_ = !blinkRed_;
    for (QLabel* line : problemLines_) {
        QPalette colours = palette();
        if (blinkRed_)
            colours.setColor(QPalette::WindowText, Qt::red);
        else
            colours.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
        line->setPalette(colours);
    }
}

void ProjectWizard::ChooseName() {
    // The save dialog does not confirm an overwrite; Confirmed asks instead. Without a projectDir
    // callback it opens on an empty folder, and a cancel leaves the name as it was.
    const QString chosen = setup_.prompts.SaveFileName(
        this, "Save as - Tessavue", setup_.projectDir ? setup_.projectDir() : QString(),
        kProjectFilter);
    if (chosen.isEmpty())
        return;
    name_->setText(chosen);
    // The cursor goes to the end, so the end of a long path stays in view.
    name_->setCursorPosition(static_cast<int>(chosen.size()));
    UpdateFinish();
}

void ProjectWizard::LimitMessage() {
    const QString text = message_->toPlainText();
    if (text.size() <= kWizardMessageLength)
        return;
    // The blocker keeps the text change from re-entering through the text signal while the message
    // is cut to kWizardMessageLength. The cursor is then put at the end.
    const QSignalBlocker quiet(message_);
    message_->setPlainText(text.left(kWizardMessageLength));
    QTextCursor end = message_->textCursor();
    end.movePosition(QTextCursor::End);
    message_->setTextCursor(end);
}

void ProjectWizard::ChooseEnding(WizardEnding ending) {
    // The button group's ids are the WizardEnding values.
    endings_->button(static_cast<int>(ending))->setChecked(true);
}

WizardEnding ProjectWizard::Ending() const {
    // With no button checked, checkedId is -1, which is taken as 0, the first ending.
    return static_cast<WizardEnding>(std::max(0, endings_->checkedId()));
}

void ProjectWizard::ComponentsReloaded() {
    own_->SetFileType(setup_.main.FileType());
}

bool ProjectWizard::Confirmed(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    // A missing or empty file needs no question.
    if (!file.exists() || file.size() == 0)
        return true;
    Question question;
    question.text = "File name '" + QString::fromStdString(path) +
                    "' already exists. Do you want to overwrite the file?\r\nChoose No to "
                    "select a different file name.";
    question.icon = PromptIcon::Warning;
    question.preselected = Answer::No;
    const Answer answer = setup_.prompts.Ask(this, question).answer;
    // No reopens the save dialog and returns false, as Cancel does, so this Finish stops and the
    // user must press Finish again.
    if (answer == Answer::No)
        ChooseName();
    return answer == Answer::Yes;
}

void ProjectWizard::Finish(bool saveOnly) {
    try {
        // The inner handler passes any exception to RethrowChained with the form and method names.
        // The outer handler reports a TessError to the parent window, stops all media and closes
        // the wizard as Rejected.
        try {
            RunFinish(saveOnly);
        } catch (...) {
            RethrowChained(kOwner, "Finish");
        }
    } catch (const TessError& error) {
        // Rows already copied stay in the main window, which is not marked saved.
        setup_.prompts.Tell(
            parentWidget(), "Tessavue",
            QString::fromStdString(ErrorReportText(error, std::string(kOwner) + " - Finish")),
            PromptIcon::Warning);
        preview_->StopAllMedia();
        done(QDialog::Rejected);
    }
}

void ProjectWizard::RunFinish(bool saveOnly) {
    const std::string path =
        WizardProjectPath(name_->text().toStdString(),
                          setup_.projectDir ? setup_.projectDir().toStdString() : std::string(),
                          QDir::currentPath().toStdString());
    // An empty path skips the overwrite question.
    if (!path.empty() && !Confirmed(path))
        return;
    // The wizard is hidden and its media stopped before anything is copied or saved.
    hide();
    preview_->StopAllMedia();
    const Project& own = own_->Document().project;
    bool saved = true;
    // With neither slides nor songs, nothing is copied, saved stays true, and the main project is
    // only marked saved.
    if (!own.slides.empty() || !own.songs.empty()) {
        // The choices are applied once more, so the copied rows carry the latest settings.
        ApplyChoices();
        ProjectContext& main = setup_.main;
        const std::pair<ProjectList, const char*> lists[] = {{ProjectList::Slides, "Add Slides"},
                                                             {ProjectList::Songs, "Add Music"}};
        for (const auto& [list, name] : lists) {
            const std::vector<Record>& rows = own_->History().List(list);
            const std::vector<Record>& target = main.History().List(list);
            // Each list is appended after the main project's existing rows as one step, named "Add
            // Slides" or "Add Music".
            main.Apply(InsertRowsStep(target, list, target.size(), rows, name));
        }
        // The path is set and the main project marked unsaved before the save, so the save has a
        // target and, if it fails, the project stays unsaved.
        main.Document().fileSavedName = path;
        main.Document().saved = false;
        main.NotifySaved();
        // A save that failed has been reported; the rows stay in the main window, unsaved,
        // and nothing is built from a project that is not on disk.
        saved = setup_.saveProject && setup_.saveProject();
        // A save-only finish, reached from Cancel's Yes, clears the main form afterwards and
        // announces it as replaced.
        if (saved && saveOnly) {
            ClearForm(main.Document());
            main.NotifyReplaced();
        } else if (saved) {
            // SCRFile is the project path without its project extension.
            BuildRequest request;
            request.Title = main.Document().options.Name;
            request.Install = install_->isChecked();
            request.GenerateReport = true;
            request.SCRFile = WithoutProjectExtension(path);
            switch (Ending()) {
                // Edit opens the first slide and builds nothing.
                case WizardEnding::Edit:
                    if (setup_.editFirstSlide)
                        setup_.editFirstSlide();
                    break;
                case WizardEnding::Local:
                    // Local builds with CabFormat 1. Distribution builds with CabFormat 0 and a
                    // self-extracting name taken from the path.
                    request.CabFormat = 1;
                    if (setup_.build)
                        setup_.build(request);
                    break;
                case WizardEnding::Distribution:
                    request.Distribution = true;
                    request.CabFormat = 0;
                    request.SelfEXE = SelfExtractingName(path);
                    if (setup_.build)
                        setup_.build(request);
                    break;
            }
        }
    }
    // The main project is marked saved only when the save worked or nothing was copied. Every run
    // that gets this far closes as Accepted.
    if (saved) {
        setup_.main.Document().saved = true;
        setup_.main.NotifySaved();
    }
    done(QDialog::Accepted);
}

void ProjectWizard::reject() {
    // The save question is asked only while Finish is enabled. Cancel keeps the wizard open, Yes
    // runs a save-only finish, and No closes the wizard.
    if (finish_->isEnabled()) {
        Question question;
        question.text = "Do you want to save the project before exiting the wizard?";
        const Answer answer = setup_.prompts.Ask(this, question).answer;
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            Finish(true);
            return;
        }
    }
    CloseWizard();
}

void ProjectWizard::CloseWizard() {
    preview_->StopAllMedia();
    // The main document is marked saved and its listeners told before the wizard closes as
    // Rejected.
    setup_.main.Document().saved = true;
    setup_.main.NotifySaved();
    done(QDialog::Rejected);
}

bool ProjectWizard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == slides_->View() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        slides_->RemoveSelected();
        UpdateFinish();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tess::maker
