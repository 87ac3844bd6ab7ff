/*
 * Reads and shows the logo preview. ReadLogoPreview decodes a picture no larger than a given box.
 * LogoPage keeps a path box, a browse button, the preview label and the invalid-file text in step
 * with that reader. Load previews a path only when it names an existing file. SetLogo, Browse and
 * Enter in the path box all go through RefreshPreview, which shows either the picture or the
 * invalid text, never both.
 */
#include "maker/ui/dialogs/options/logo_page.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "common/clean_path.h"
#include "maker/core/add_file_filters.h"
#include "maker/ui/dialogs/prompts.h"
#include "player/configure/configure_layout.h"

namespace tess::maker {

namespace {

constexpr const char* kInvalidText =
    "Invalid file. Please check that the file exists, or that it is the proper format.";
constexpr const char* kLogoFilter =
    "All supported image files (*.bmp;*.jpg;*.jpeg;*.gif;*.dib; "
    "*.ico;*.wmf;*.emf;*.cur)|*.bmp;*.jpg;*.jpeg;*.gif;*.dib; *.ico;*.wmf;*.emf;*.cur|All "
    "files(*.*)|*.*";
// The box in twips. LogoBoxPixels divides each side by 15, giving 400 by 225 pixels.
constexpr int kBoxWidthTwips = 6000;
constexpr int kBoxHeightTwips = 3375;
// A reader that cannot scale while reading would decode the whole picture first: refuse
// pictures above this many pixels from such readers.
constexpr qint64 kMostUnscaledPixels = 40'000'000;

}  // namespace

QSize LogoBoxPixels() {
    return {kBoxWidthTwips / 15, kBoxHeightTwips / 15};
}

QImage ReadLogoPreview(const QString& path, QSize box) {
    QImageReader reader(path);
    // The format is taken from the file's bytes, so a wrong extension does not stop the read.
    reader.setDecideFormatFromContent(true);
    // QImageReader gets the size without decoding the picture. A file it cannot read gives an
    // invalid size, and the function returns a null image.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    const TwipSize fitted = FitInBox({size.width(), size.height()}, {box.width(), box.height()});
    if (fitted.Width <= 0 || fitted.Height <= 0)
        return {};
    // Only a picture whose fitted size differs from its own is read scaled. Take a reader that
    // cannot scale while reading: 8000 by 6000 is 48 million pixels, which is over the limit, so
    // it is refused. 4000 by 3000 is 12 million, so the reader decodes it whole and then scales
    // it.
    if (fitted.Width != size.width() || fitted.Height != size.height()) {
        if (!reader.supportsOption(QImageIOHandler::ScaledSize) &&
            qint64(size.width()) * size.height() > kMostUnscaledPixels)
            return {};
        reader.setScaledSize(QSize(fitted.Width, fitted.Height));
    }
    return reader.read();
}

LogoPage::LogoPage(Prompts& prompts, std::function<QString()> startFolder, QWidget* parent)
    : QWidget(parent), prompts_(prompts), startFolder_(std::move(startFolder)) {
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel("Lo&go", this);
    path_ = new QLineEdit(this);
    path_->setObjectName("txtLogo");
    label->setBuddy(path_);
    // The page watches the path box's key presses so that it can catch Enter.
    path_->installEventFilter(this);
    browse_ = new QPushButton("&...", this);
    browse_->setObjectName("cmdLogo");
    browse_->setAutoDefault(false);
    browse_->setFixedWidth(40);
    grid->addWidget(label, 0, 0);
    grid->addWidget(path_, 0, 1);
    grid->addWidget(browse_, 0, 2);
    preview_ = new QLabel(this);
    preview_->setObjectName("picLogo");
    preview_->setFixedSize(LogoBoxPixels());
    preview_->setFrameShape(QFrame::StyledPanel);
    // Hidden until a picture has been read.
    preview_->hide();
    invalid_ = new QLabel(kInvalidText, this);
    invalid_->setObjectName("lblInvalid");
    invalid_->setWordWrap(true);
    invalid_->hide();
    grid->addWidget(preview_, 1, 0, 1, 3, Qt::AlignHCenter | Qt::AlignTop);
    grid->addWidget(invalid_, 2, 0, 1, 3);
    auto* note = new QLabel(
        "Maximum logo size is 275 x 425 pixels (Height x Width), larger pictures are "
        "proportionally reduced to fit.",
        this);
    note->setWordWrap(true);
    grid->addWidget(note, 3, 0, 1, 3);
    grid->setRowStretch(1, 1);
    connect(browse_, &QPushButton::clicked, this, &LogoPage::Browse);
}

QString LogoPage::Logo() const {
    return path_->text();
}

void LogoPage::SetLogo(const QString& path) {
    path_->setText(path);
    RefreshPreview();
}

void LogoPage::Load(const QString& path) {
    path_->setText(path);
    // Load starts from a blank preview, so a picture or invalid text from an earlier path does not
    // linger.
    preview_->clear();
    preview_->hide();
    invalid_->hide();
    const QString clean = QString::fromStdString(CleanPath(path.trimmed().toStdString()));
    // A missing or empty path leaves both the preview and the invalid text hidden, unlike
    // RefreshPreview, which shows the invalid text.
    if (!clean.isEmpty() && QFileInfo(clean).isFile())
        RefreshPreview();
}

void LogoPage::RefreshPreview() {
    const QString path = QString::fromStdString(CleanPath(path_->text().trimmed().toStdString()));
    QImage picture;
    if (!path.isEmpty() && QFileInfo(path).isFile())
        picture = ReadLogoPreview(path, LogoBoxPixels());
    if (picture.isNull()) {
        preview_->clear();
        preview_->hide();
        invalid_->show();
        return;
    }
    invalid_->hide();
    // The label takes the picture's own size, so a small logo is shown at its real size rather
    // than stretched.
    preview_->setFixedSize(picture.size());
    preview_->setPixmap(QPixmap::fromImage(picture));
    preview_->show();
}

void LogoPage::Browse() {
    QStringList entries;
    for (const std::string& entry : FileDialogFilters(kLogoFilter))
        entries << QString::fromStdString(entry);
    const QString chosen =
        prompts_.OpenFileName(window(), "Tessavue - Select Logo file",
                              startFolder_ ? startFolder_() : QString(), entries.join(";;"));
    if (chosen.isEmpty())
        return;
    SetLogo(chosen);
}

bool LogoPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == path_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter refreshes the preview instead of closing the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RefreshPreview();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tess::maker
