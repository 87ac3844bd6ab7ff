/*
 * Batch-builds a list of saved projects from a modal dialog, one project after another on the
 * dialog's own thread. Rows hold a project name and its absolute folder, and a project's path is
 * rebuilt from the two. CreateAll settles the open project's unsaved changes first, then calls
 * BuildSavedProject for each row. One BarProgress drives the current bar, and the overall bar
 * counts rows. While running_ is set, Close reads Stop and reject only raises stopping_. Both the
 * row loop and each build's stop checks read that flag. Failures are gathered as one line per
 * project and shown in a single message at the end.
 */
#include "maker/ui/dialogs/builder/rebuild_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "maker/core/save_question.h"
#include "maker/saver_build/batch_command.h"
#include "maker/saver_build/build_texts.h"
#include "maker/saver_build/saved_project_build.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/project_commands.h"
#include "platform/yield_to_events.h"

namespace tess::maker {

namespace {

// The current build's bar: its range follows the build's, and every stop check lets the
// window repaint and take the Close button.
class BarProgress : public BuildProgress {
  public:
    // Holds a reference to the window's stop flag rather than a copy, so a Stop pressed during a
    // build is seen at the next check.
    BarProgress(QProgressBar* bar, const bool& stopping) : bar_(bar), stopping_(stopping) {}
    void SetProgressMaximum(int maximum) override { bar_->setRange(0, maximum); }
    void ShowProgressBar() override { bar_->setValue(0); }
    void SetProgressValue(int value) override { bar_->setValue(value); }
    // Hands the window's flag to YieldToEvents, and the build takes its result as the answer to
    // whether to stop.
    bool StopRequested() override { return YieldToEvents(stopping_); }

  private:
    QProgressBar* bar_;
    const bool& stopping_;
};

// Every option box made here starts ticked.
QCheckBox* Check(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

}  // namespace

RebuildWindow::RebuildWindow(RebuildSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)) {
    setObjectName("frmRebuild");
    setWindowTitle("Enterprise Project Builder");
    setModal(true);

    list_ = new QTreeWidget(this);
    list_->setObjectName("lstProjects");
    list_->setHeaderLabels({"Project", "Folder"});
    list_->setRootIsDecorated(false);
    // Extended selection lets RemoveSelected delete several rows at once.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 180);

    add_ = new QPushButton("&Add...", this);
    add_->setObjectName("cmdAdd");
    remove_ = new QPushButton("&Remove", this);
    remove_->setObjectName("cmdRemove");
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(add_);
    listButtons->addWidget(remove_);
    listButtons->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_, 1);
    listRow->addLayout(listButtons);

    auto* options = new QGroupBox("Options", this);
    options->setObjectName("fraOptions");
    screensaver_ = new QRadioButton("Screensaver", options);
    screensaver_->setObjectName("optScreensaver");
    screensaver_->setChecked(true);
    selfExtracting_ = new QRadioButton("Self-Extracting EXE", options);
    selfExtracting_->setObjectName("optSelfEXE");
    overwrite_ = Check("&If file exists, overwrite without prompting", "chkOverwrite", options);
    includeFlash_ = Check("I&nclude Flash\u2122 components if needed.", "chkIncludeFlash", options);
    continueAnyway_ =
        Check("If Folder contains files, continue anyway", "chkContinueAnyway", options);
    // The box stays hidden, but CreateAll still reads it, and since it starts ticked every request
    // gets true for it.
    continueAnyway_->hide();
    auto* optionsLayout = new QVBoxLayout(options);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(screensaver_);
    kinds->addWidget(selfExtracting_);
    kinds->addStretch(1);
    optionsLayout->addLayout(kinds);
    optionsLayout->addWidget(overwrite_);
    optionsLayout->addWidget(includeFlash_);
    optionsLayout->addWidget(continueAnyway_);

    overall_ = new QProgressBar(this);
    overall_->setObjectName("prgOverall");
    current_ = new QProgressBar(this);
    current_->setObjectName("prgCurrent");
    // Both bars start at 0 of 100; CreateAll gives the overall bar the row count as its range, and
    // each build sets the current bar's range.
    for (QProgressBar* bar : {overall_, current_}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    status_ = new QLabel(this);
    status_->setObjectName("lblStatus");

    create_ = new QPushButton("&Create", this);
    create_->setObjectName("cmdCreate");
    create_->setDefault(true);
    close_ = new QPushButton("Close", this);
    close_->setObjectName("cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(create_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listRow, 1);
    layout->addWidget(options);
    layout->addWidget(overall_);
    layout->addWidget(current_);
    layout->addLayout(buttons);

    connect(add_, &QPushButton::clicked, this, &RebuildWindow::Add);
    connect(remove_, &QPushButton::clicked, this, &RebuildWindow::RemoveSelected);
    connect(create_, &QPushButton::clicked, this, &RebuildWindow::CreateAll);
    // Close goes through reject, so while a batch runs it only asks the builds to stop.
    connect(close_, &QPushButton::clicked, this, &RebuildWindow::reject);
    resize(560, 420);
    // With an empty list this leaves Create and Remove disabled.
    UpdateControls();
}

QStringList RebuildWindow::Projects() const {
    QStringList paths;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        // For example, Folder "C:/Work" and Project "Demo" give "C:/Work/Demo.tvp".
        paths << item->text(1) + "/" + item->text(0) + ".tvp";
    }
    return paths;
}

void RebuildWindow::AddProjects(const QStringList& paths) {
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // The Folder column holds the absolute folder, and the tooltip shows it in full when the
        // column is too narrow.
        const QString name = QString::fromStdString(ProjectName(path.toStdString()));
        auto* item = new QTreeWidgetItem(list_, {name, info.absolutePath()});
        item->setToolTip(1, info.absolutePath());
    }
    UpdateControls();
}

void RebuildWindow::Add() {
    // A cancelled chooser gives an empty list, so AddProjects adds no rows.
    const QStringList chosen = setup_.prompts.OpenFileNames(
        this, "Tessavue - Select one or more Screensaver projects to build",
        setup_.projects.ProjectDir(), kProjectFilter, kProjectFilter, true);
    AddProjects(chosen);
}

void RebuildWindow::RemoveSelected() {
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    for (QTreeWidgetItem* item : list_->selectedItems())
        delete item;
    UpdateControls();
}

void RebuildWindow::UpdateControls() {
    // While a batch runs, Add, Remove and Create are all disabled. The status label is left alone
    // so the per-project text stays visible.
    const bool hasItems = list_->topLevelItemCount() > 0;
    create_->setEnabled(hasItems && !running_);
    remove_->setEnabled(hasItems && !running_);
    add_->setEnabled(!running_);
    close_->setText(running_ ? "Stop" : "Close");
    if (!running_)
        status_->setText(QString("%1 projetc(s)").arg(list_->topLevelItemCount()));
}

void RebuildWindow::CreateAll() {
    // Guards against a second batch starting while events are processed during a build.
    if (running_ || list_->topLevelItemCount() == 0)
        return;
    // The open project's save question is settled first; a false result ends the call before
    // anything is built.
    const bool go = ResolveSaveQuestion(
        setup_.context.Document(),
        [this] {
            Question question;
            question.text = kSaveChangesQuestion;
            return setup_.prompts.Ask(this, question).answer;
        },
        [this] { setup_.projects.Save(); });
    if (!go)
        return;

    running_ = true;
    // The flag is cleared per batch, so a Stop from an earlier batch does not end this one at
    // once.
    stopping_ = false;
    UpdateControls();
    // One set of services is shared by every build of the batch, and it names this form.
    const SavedProjectServices services{setup_.context.Store(),
                                        setup_.services.findResource,
                                        setup_.services.installer.get(),
                                        setup_.context.InstallFolder(),
                                        setup_.services.makePackageStep,
                                        "frmRebuild",
                                        AutoConvertBitmaps(setup_.context.Store()),
                                        setup_.services.convertToJpeg};
    BarProgress progress(current_, stopping_);
    const int count = list_->topLevelItemCount();
    overall_->setRange(0, count);
    overall_->setValue(0);
    QString failures;
    const QString stopped =
        QString::fromUtf8(kBuildStopped.data(), qsizetype(kBuildStopped.size()));
    for (int row = 0; row < count; ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        const QString name = item->text(0);
        const QString folder = item->text(1);
        // A stop leaves the rest unbuilt, and the summary says so for each of them.
        if (stopping_) {
            failures += name + " - " + stopped + "\r\n";
            continue;
        }
        status_->setText(
            QString("Creating Screensaver %1 of %2 - %3").arg(row + 1).arg(count).arg(name));
        current_->setValue(0);
        // Only the self-extracting button is read; when it is off, the build is the screensaver
        // kind.
        const BuildRequest request = EnterpriseBuildRequest(
            folder.toStdString(), name.toStdString(), selfExtracting_->isChecked(),
            overwrite_->isChecked(), includeFlash_->isChecked(), continueAnyway_->isChecked());
        const SavedProjectResult result = BuildSavedProject(
            (folder + "/" + name + ".tvp").toStdString(), request, services, progress);
        // An empty failure text counts as success and adds no line.
        if (!result.failure.empty())
            failures += name + " - " + QString::fromStdString(result.failure) + "\r\n";
        overall_->setValue(row + 1);
    }
    // Clearing running_ re-enables the buttons and turns Stop back into Close before the summary
    // box appears.
    running_ = false;
    UpdateControls();
    if (failures.isEmpty()) {
        setup_.prompts.Tell(this, "Tessavue",
                            QString::fromUtf8(kBatchDone.data(), qsizetype(kBatchDone.size())),
                            PromptIcon::Information);
    } else {
        setup_.prompts.Tell(this, "Tessavue",
                            QString::fromUtf8(kBatchErrors.data(), qsizetype(kBatchErrors.size())) +
                                "\r\n\r\n" + failures,
                            PromptIcon::Warning);
    }
}

// Escape and the Close button both arrive here; during a batch they only set stopping_ and leave
// the dialog open.
void RebuildWindow::reject() {
    // Closing while the builds run stops them; the window closes once they have.
    if (running_) {
        stopping_ = true;
        return;
    }
    QDialog::reject();
}

}  // namespace tess::maker
