/*
 * Builds the generator's dialog and carries out its steps. Adding a file copies its content into
 * the work file at once and records its bare name and copied size; selecting a list row picks the
 * run name; Create writes the archive from the work file and the recorded entries. Warnings and
 * the file chooser go through the replaceable warn_ and chooseFile_ callbacks. The work file is
 * removed when the dialog is left, either by Create or by reject.
 */
#include "pack/pack_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/error_report.h"
#include "common/text.h"
#include "pack/archive_writer.h"
#include "pack/pack_command.h"

namespace tess::pack {

namespace {

// QFile::encodeName gives the path in the local 8-bit file-name encoding that the
// std::string-based pack code takes.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

PackDialog::PackDialog(std::span<const unsigned char> stubBlock, const QString& startFolder,
                       QWidget* parent)
    : QDialog(parent), stubBlock_(stubBlock), work_(LocalPath(startFolder)) {
    setWindowTitle("Self Extractor Generator");
    // These are the defaults. SetWarn and SetChooseFile can replace them only after construction,
    // so the work-file warning at the end of this constructor always uses a message box.
    warn_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };
    chooseFile_ = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), "All (*)");
    };

    auto* instructions = new QLabel(
        "Choose the files you wish include in the self extractor then select which of those "
        "files you will to run upon extraction.");
    instructions->setWordWrap(true);
    lblRunFile_ = new QLabel;
    lblRunFile_->setObjectName("lblRunFile");
    lstFiles_ = new QListWidget;
    lstFiles_->setObjectName("lstFiles");
    // The list sorts its rows, so the row order may differ from entries_, which keeps the adding
    // order. Only the selected row's text is used.
    lstFiles_->setSortingEnabled(true);
    auto* cmdAddFile = new QPushButton("Add File");
    cmdAddFile->setObjectName("cmdAddFile");
    cmdAddFile->setAutoDefault(false);
    txtFolder_ = new QLineEdit("/tmp");
    txtFolder_->setObjectName("txtFolder");
    chkUseTemp_ = new QCheckBox("Use Windows Temp Directory");
    chkUseTemp_->setObjectName("chkUseTemp");
    txtOutput_ = new QLineEdit("runme.exe");
    txtOutput_->setObjectName("txtOutput");
    auto* cmdCreate = new QPushButton("Create Self Extractor");
    cmdCreate->setObjectName("cmdCreate");
    cmdCreate->setDefault(true);
    auto* cmdExit = new QPushButton("Exit");
    cmdExit->setObjectName("cmdExit");
    cmdExit->setAutoDefault(false);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(lstFiles_, 1);
    auto* addColumn = new QVBoxLayout;
    addColumn->addWidget(cmdAddFile);
    addColumn->addStretch();
    listRow->addLayout(addColumn);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Extraction Directory"), 0, 0);
    fields->addWidget(txtFolder_, 0, 1);
    fields->addWidget(chkUseTemp_, 1, 1);
    fields->addWidget(new QLabel("File to produce"), 2, 0);
    fields->addWidget(txtOutput_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCreate);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addWidget(lblRunFile_);
    layout->addLayout(listRow, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // 245 x 225 dialog units of an 8-point dialog font.
    resize(368, 366);

    connect(cmdAddFile, &QPushButton::clicked, this, [this] { OnAddFile(); });
    connect(lstFiles_, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    // Checking the temp box disables the folder field, and OnCreate then ignores its text.
    connect(chkUseTemp_, &QCheckBox::toggled, txtFolder_, &QLineEdit::setDisabled);
    connect(cmdCreate, &QPushButton::clicked, this, [this] { OnCreate(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });

    // The dialog still opens when the work file could not be created; Append then copies nothing.
    if (!work_.IsOpen()) {
        warn_(kFileErrorTitle, QString::fromStdString(CouldNotOpenText(work_.Path())));
    }
}

PackDialog::~PackDialog() = default;

void PackDialog::OnAddFile() {
    // An empty path means the chooser was cancelled.
    QString path = chooseFile_();
    if (!path.isEmpty()) {
        AddFile(path);
    }
}

void PackDialog::AddFile(const QString& path) {
    std::string local = LocalPath(path);
    std::string name = BareName(local);
    // The check uses the bare name of the local path, which is the same name stored in entries_
    // and written into the directory.
    if (!IsStorableEntryName(name)) {
        warn_(kFileErrorTitle, QString::fromStdString(CannotStoreNameText(local)));
        return;
    }
    // Append returns 0 when either the work file or the chosen file cannot be read, and the entry
    // is still recorded with that size. The list shows Qt's file name of the same path.
    entries_.push_back({name, work_.Append(local)});
    lstFiles_->addItem(QFileInfo(path).fileName());
}

void PackDialog::OnSelectionChanged() {
    QList<QListWidgetItem*> selected = lstFiles_->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    // QListWidget selects a single row by default, so front() is the row just chosen. An emptied
    // selection keeps the earlier run name.
    runName_ = selected.front()->text();
    lblRunFile_->setText(runName_ + " will be executed on extraction");
}

void PackDialog::OnCreate() {
    if (runName_.isEmpty()) {
        warn_("User Error",
              "You have not selected which file you wish to execute. Please go back and select "
              "one of the files in the list box before trying to create self extractor");
        return;
    }
    // This is the folder line written when the temp box is checked.
    QString folder = "~";
    if (!chkUseTemp_->isChecked()) {
        folder = txtFolder_->text();
        // A missing trailing slash is added, so "/tmp" becomes "/tmp/". An empty field stays empty
        // and is then refused by RequireStorableLine.
        if (!folder.isEmpty() && !folder.endsWith('/')) {
            folder += '/';
        }
    }
    // WriteArchive shows its own failures, so the work file is removed and the dialog accepted
    // whether or not the archive was written.
    WriteArchive(txtOutput_->text(), folder);
    work_.Remove();
    accept();
}

void PackDialog::WriteArchive(const QString& output, const QString& folder) {
    try {
        // The inner handler hands any exception to RethrowChained with this class and step. The
        // outer one catches a TessError and shows its report text in a warning box, so a TessError
        // does not leave the slot.
        try {
            std::string runName = LocalPath(runName_);
            std::string folderLine = LocalPath(folder);
            RequireStorableLine(runName, "run name");
            RequireStorableLine(folderLine, "extraction folder");
            // The writer is created only after both lines pass, so a refused run name or folder
            // never opens the output.
            ArchiveWriter writer(LocalPath(output), stubBlock_);
            // The sizes in entries_ add up to the bytes the work file holds, because Append counts
            // only bytes that were actually written to it.
            work_.CopyInto(writer);
            writer.Commit(DirectoryText(runName, folderLine, entries_));
        } catch (...) {
            RethrowChained("PackDialog", "Create");
        }
    } catch (const TessError& error) {
        warn_(QString::fromUtf8(kErrorReportTitle.data(), kErrorReportTitle.size()),
              QString::fromStdString(ErrorReportText(error, "PackDialog - Create Self Extractor")));
    }
}

void PackDialog::reject() {
    // The work file is removed before closing, so Escape and the window's close button clean up as
    // Exit does.
    work_.Remove();
    QDialog::reject();
}

}  // namespace tess::pack
