/*
 * Builds three editable folder rows and three disabled output rows in one grid. Each editable row
 * opens a folder picker through Prompts, and the reset button can refill the editable boxes from
 * ResetDefaultFolders. Load and Folders move the three paths in and out in one order: projects,
 * slides, sound files. The output boxes copy the projects box on every change, including the
 * setText done by Load.
 */
#include "maker/ui/dialogs/options/folders_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "maker/ui/dialogs/prompts.h"

namespace tess::maker {

FoldersPage::FoldersPage(Prompts& prompts, UserFolders userFolders, QWidget* parent)
    : QWidget(parent), prompts_(prompts), userFolders_(std::move(userFolders)) {
    auto* grid = new QGridLayout(this);
    const char* captions[3] = {"&Projects (tvp)", "Sli&des", "Sou&nd files"};
    const char* names[3] = {"txtProjects", "txtSlides", "txtMusic"};
    // The row counter keeps counting through the second loop. So the output rows are 3 to 5, the
    // reset button sits on row 6, and row 7 takes the spare height.
    int row = 0;
    for (std::size_t i = 0; i < 3; ++i, ++row) {
        auto* label = new QLabel(captions[i], this);
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(names[i]);
        label->setBuddy(boxes_[i]);
        auto* browse = new QPushButton("...", this);
        // Named cmdDirectory0 to cmdDirectory2, after the box each one fills.
        browse->setObjectName(QString("cmdDirectory%1").arg(i));
        // Not an auto-default button, so pressing Enter in the dialog does not open a picker.
        browse->setAutoDefault(false);
        browse->setFixedWidth(40);
        grid->addWidget(label, row, 0);
        grid->addWidget(boxes_[i], row, 1);
        grid->addWidget(browse, row, 2);
        // The index is copied into the lambda, so each button browses its own box.
        const int index = static_cast<int>(i);
        connect(browse, &QPushButton::clicked, this, [this, index] { Browse(index); });
    }
    const char* outputCaptions[3] = {"Sc&reensavers (scr)", "Slidesho&ws (exe)",
                                     "S&elf-Extracting EXE"};
    for (std::size_t i = 0; i < 3; ++i, ++row) {
        auto* label = new QLabel(outputCaptions[i], this);
        outputs_[i] = new QLineEdit(this);
        outputs_[i]->setEnabled(false);
        label->setBuddy(outputs_[i]);
        grid->addWidget(label, row, 0);
        grid->addWidget(outputs_[i], row, 1);
    }
    auto* reset = new QPushButton("Reset Default Folders", this);
    reset->setObjectName("cmdResetFolders");
    reset->setAutoDefault(false);
    grid->addWidget(reset, row++, 1, Qt::AlignRight);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    connect(reset, &QPushButton::clicked, this, &FoldersPage::ResetFolders);
    // The built files land in the projects folder.
    connect(boxes_[0], &QLineEdit::textChanged, this, [this](const QString& text) {
        for (QLineEdit* output : outputs_)
            output->setText(text);
    });
}

void FoldersPage::Load(const std::array<QString, 3>& folders) {
    for (std::size_t i = 0; i < 3; ++i)
        boxes_[i]->setText(folders[i]);
}

std::array<QString, 3> FoldersPage::Folders() const {
    // Trimmed, so a path typed with spaces around it is compared and stored without them.
    return {boxes_[0]->text().trimmed(), boxes_[1]->text().trimmed(), boxes_[2]->text().trimmed()};
}

void FoldersPage::Browse(int index) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(index)];
    const QString chosen = prompts_.FolderName(window(), "Tessavue - Select a folder", box->text());
    // An empty answer, as from a cancelled picker, leaves the box unchanged.
    if (!chosen.isEmpty())
        box->setText(chosen);
}

void FoldersPage::ResetFolders() {
    const DefaultFolders made = ResetDefaultFolders(userFolders_);
    for (std::size_t i = 0; i < 3; ++i) {
        // A folder the reset could not supply comes back empty and leaves its box as typed.
        if (!made[i].empty())
            boxes_[i]->setText(QString::fromStdString(made[i]));
    }
}

}  // namespace tess::maker
