/*
 * Builds the modal start dialog: a tab bar switches a stacked pair of lists, an icon list of ways
 * to begin and a two-column tree of recent projects. ShowMe calls Fill, which rebuilds both lists
 * from the settings store each time, then opens the dialog without blocking. The Open button and
 * item activation lead to OpenSelection, which hides the page, calls the matching action from
 * StartPageActions and closes with Accepted. Every close, Cancel included, passes through done,
 * which writes the check box back to the store. An action left empty is simply skipped.
 */
#include "maker/ui/dialogs/start_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "maker/core/start_page_entries.h"
#include "maker/ui/dialogs/prompts.h"

namespace tess::maker {

namespace {

// kKeyRole holds a new-list item's key ("new", "newwizard" or "open"). kPathRole holds a recent
// row's full path in column 0. Both start at Qt::UserRole so they stay clear of Qt's own roles.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;
// In the reduced form the width is 6180 / 15 = 412 pixels, and the height is kept.
constexpr int kReducedWidthTwips = 6180;
constexpr int kTwipsPerPixel = 15;

QIcon StandardIcon(QStyle::StandardPixmap pixmap) {
    // The icons come from the application's current style, so they follow the platform look.
    return QApplication::style()->standardIcon(pixmap);
}

}  // namespace

StartPage::StartPage(SettingsStore& store, Prompts& prompts, StartPageActions actions,
                     QWidget* parent)
    : QDialog(parent), store_(store), prompts_(prompts), actions_(std::move(actions)) {
    setObjectName("frmStart");
    setWindowTitle("Tessavue - Project");
    setModal(true);

    auto* banner = new QLabel("Tessavue", this);
    banner->setObjectName("banner");
    QFont big = banner->font();
    // The banner font is twice the default point size, in bold.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    banner->setFont(big);
    banner->setContentsMargins(12, 8, 12, 8);
    banner->setAutoFillBackground(true);
    banner->setBackgroundRole(QPalette::Base);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName("tabStart");
    tabs_->addTab("&New");
    tabs_->setTabToolTip(0, "New Project");
    tabs_->addTab("&Recent");
    tabs_->setTabToolTip(1, "Open Recent Project");

    newList_ = new QListWidget(this);
    newList_->setObjectName("lstNew");
    newList_->setViewMode(QListView::IconMode);
    newList_->setIconSize(QSize(48, 48));
    newList_->setGridSize(QSize(150, 90));
    newList_->setMovement(QListView::Static);
    newList_->setFlow(QListView::LeftToRight);
    newList_->setWordWrap(true);
    recentList_ = new QTreeWidget(this);
    recentList_->setObjectName("lstRecent");
    recentList_->setHeaderLabels({"Name", "Folder"});
    recentList_->setRootIsDecorated(false);
    recentList_->header()->setStretchLastSection(true);
    recentList_->setColumnWidth(0, 180);
    // Stack page 0 is the new list and page 1 the recent tree, matching the tab indexes that the
    // connection below relies on.
    lists_ = new QStackedWidget(this);
    lists_->addWidget(newList_);
    lists_->addWidget(recentList_);

    dontShow_ = new QCheckBox("&Don't show this window at start up", this);
    dontShow_->setObjectName("chkDontShow");
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton("&Open", QDialogButtonBox::AcceptRole);
    open->setObjectName("cmdOpen");
    // As the default button, Open is pressed by Enter.
    open->setDefault(true);
    QPushButton* cancel = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cmdCancel");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(dontShow_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 0, 10, 0);
    body->addWidget(tabs_);
    body->addWidget(lists_, 1);
    body->addLayout(bottom);
    layout->addLayout(body, 1);
    resize(520, 340);

    // Switching tabs flips the stacked page. Fill also sets both indexes directly, because setting
    // an index that is already current emits no signal.
    connect(tabs_, &QTabBar::currentChanged, lists_, &QStackedWidget::setCurrentIndex);
    connect(open, &QPushButton::clicked, this, &StartPage::OpenSelection);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Activating an item in either list acts like Open.
    connect(newList_, &QListWidget::itemActivated, this, &StartPage::OpenSelection);
    connect(recentList_, &QTreeWidget::itemActivated, this, &StartPage::OpenSelection);
}

void StartPage::Fill(Form form) {
    form_ = form;
    // The check box is reloaded from the store on each Fill, so it reflects the last saved choice.
    dontShow_->setChecked(StartPageSwitchedOff(store_));
    newList_->clear();
    recentList_->clear();
    // The NewProject form hides the check box and the Recent tab and narrows the window.
    const bool reduced = form == Form::NewProject;
    dontShow_->setVisible(!reduced);
    tabs_->setTabVisible(1, !reduced);
    if (reduced)
        resize(kReducedWidthTwips / kTwipsPerPixel, height());
    // Each new-list item carries its key in kKeyRole for OpenSelection to read.
    auto addNew = [this](const char* key, const QString& text, QStyle::StandardPixmap icon) {
        auto* item = new QListWidgetItem(StandardIcon(icon), text, newList_);
        item->setData(kKeyRole, QString(key));
    };
    // The "new" key has no action: choosing it only hides the page and closes it with Accepted.
    addNew("new", "Screensaver", QStyle::SP_FileIcon);
    addNew("newwizard", "Screensaver Wizard", QStyle::SP_FileDialogDetailedView);
    if (!reduced) {
        // Recent rows are added only in the full form. Each row shows the name and folder and
        // keeps its full path under kPathRole.
        for (const RecentEntry& entry : RecentStartEntries(store_)) {
            auto* row = new QTreeWidgetItem(recentList_, {QString::fromStdString(entry.name),
                                                          QString::fromStdString(entry.folder)});
            row->setIcon(0, StandardIcon(QStyle::SP_FileIcon));
            row->setData(0, kPathRole, QString::fromStdString(entry.path));
        }
        // In the full form, "open" is the last entry of the new list.
        addNew("open", "Open Existing Project", QStyle::SP_DialogOpenButton);
    }
    // The first item is selected and the New page shown, so Open works at once.
    newList_->setCurrentRow(0);
    tabs_->setCurrentIndex(0);
    lists_->setCurrentIndex(0);
}

void StartPage::ShowMe(Form form) {
    Fill(form);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    // Modal over the maker, without a nested event loop: the choice arrives through the buttons.
    open();
}

void StartPage::OpenSelection() {
    // On the Recent tab the tree, not the icon list, supplies the choice.
    if (tabs_->currentIndex() == 1) {
        OpenRecent();
        return;
    }
    QListWidgetItem* item = newList_->currentItem();
    // With no current, selected item, Open does nothing and the page stays open.
    if (!item || !item->isSelected())
        return;
    const QString key = item->data(kKeyRole).toString();
    // The page is hidden before the action runs, so it is out of the way of whatever window the
    // action opens. done follows only after the action returns.
    hide();
    if (key == "newwizard" && actions_.openWizard)
        actions_.openWizard();
    else if (key == "open" && actions_.openProject)
        actions_.openProject();
    done(QDialog::Accepted);
}

void StartPage::OpenRecent() {
    QTreeWidgetItem* row = recentList_->currentItem();
    if (!row || !row->isSelected())
        return;
    const QString path = row->data(0, kPathRole).toString();
    // For a missing file the page warns, removes the row from the tree, drops the entry from the
    // store and tells the main window, then stays open for another choice.
    if (!QFileInfo::exists(path)) {
        prompts_.Tell(this, "Tessavue", "File '" + path + "' not found.", PromptIcon::Warning);
        // Deleting a tree item takes it out of its tree.
        delete row;
        ForgetRecentProject(store_, path.toStdString());
        if (actions_.recentProjectsChanged)
            actions_.recentProjectsChanged();
        return;
    }
    hide();
    if (actions_.loadProject)
        actions_.loadProject(path);
    done(QDialog::Accepted);
}

void StartPage::done(int result) {
    // However the page closes, the check box's word holds for the next start.
    SwitchStartPageOff(store_, dontShow_->isChecked());
    QDialog::done(result);
}

}  // namespace tess::maker
