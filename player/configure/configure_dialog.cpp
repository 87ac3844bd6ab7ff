/*
 * Builds and fills the configure dialog. Build creates every widget once, with all frames hidden.
 * FormLoad then reads the viewer's settings and the payload's options, extracts the logo, and lets
 * ChooseConfigureContent pick the frame, tabs, colours and compact form. ConfigureLayout gives
 * every place in twips, which TwipsToPixels converts. Over a running show the dialog is modal and
 * top-most, and it marks the show as having it open until it is destroyed. Every close passes
 * through done, which stops the owner watch and writes the four check boxes back to the settings
 * store.
 */
#include "player/configure/configure_dialog.h"

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "common/error_report.h"
#include "platform/message_box.h"
#include "platform/screen_metrics.h"
#include "platform/window_font.h"
#include "platform/x11_window.h"
#include "player/configure/player_settings.h"
#include "player/process/app_title.h"

namespace tess {

namespace {

// WatchOwner runs at this period and checks whether the watched owner window has become the active
// one.
constexpr int kWatchIntervalMs = 100;
const QColor kProductBackground(0x13, 0x3B, 0x6F);  // the stored colour 7289619

// Converts each of the four twip values on its own: Left and Top give the position, Width and
// Height the size.
QRect Pixels(const TwipRect& r) {
    return QRect(TwipsToPixels(r.Left), TwipsToPixels(r.Top), TwipsToPixels(r.Width),
                 TwipsToPixels(r.Height));
}

// The product's picture: a small mosaic of tiles.
QPixmap ProductPicture(int pixels) {
    QPixmap picture(pixels, pixels);
    // The transparent fill shows through the gaps between tiles and through any remainder when
    // `pixels` is not a multiple of 4.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor tiles[4] = {QColor(0xF2, 0xA9, 0x00), QColor(0x3F, 0x9B, 0xD8),
                             QColor(0x6C, 0xC2, 0x4A), QColor(0xE0, 0x4E, 0x39)};
    // The tile colour is (x + y) mod 4, so each diagonal shares a colour, and each tile is inset
    // one pixel on every side. For example, with 80 pixels the cell is 20, and tile (1,2) is drawn
    // at 21,41, 18 by 18, in tiles[3].
    const int cell = pixels / 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            painter.fillRect(x * cell + 1, y * cell + 1, cell - 2, cell - 2, tiles[(x + y) % 4]);
    return picture;
}

// The texts of boxes 0-6, in the order ContactTexts returns them. The ampersand marks the mnemonic
// key, and setBuddy in Build moves focus from the label to its box.
constexpr const char* kContactLabels[7] = {
    "&Title:", "&Business Name:", "&Web Site:",       "&Email:",
    "&Phone:", "&Address:",       "Additiona&l Info:"};

}  // namespace

ConfigureDialog::ConfigureDialog(PlayerProcess& process, RunningShow* show, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      process_(process),
      show_(show) {
    setObjectName("frmConfigure");
    // Only a dialog over a running show is modal and marks the show as open. The destructor clears
    // that mark under the same condition, so the two stay paired.
    if (show_) {
        setModal(true);
        // The show is top-most; the dialog over it must be as well.
        setWindowFlag(Qt::WindowStaysOnTopHint);
        show_->SetConfigureOpen(true);
    }
    // Build must run before FormLoad, because FormLoad reads and fills the widgets that Build
    // creates.
    Build();
    // Form_Load is the outermost handler of what goes wrong while loading: it reports.
    auto report = [this](const TessError& error) {
        ShowMessage(this, std::string(kErrorReportTitle),
                    ErrorReportText(error, "frmConfigure - Form_Load"), MessageIcon::Exclamation);
    };
    // A loading error does not stop construction. The dialog still opens with whatever FormLoad
    // set before the throw, and other exceptions are wrapped as errInvalidCall so that one report
    // path serves both kinds.
    try {
        FormLoad();
    } catch (const TessError& error) {
        report(error);
    } catch (const std::exception& error) {
        report(TessError(errInvalidCall, error.what()));
    }
    // The timer is always connected, but it is started only outside the Flash variant. If it is
    // never started, WatchOwner never runs.
    ownerWatch_.setInterval(kWatchIntervalMs);
    connect(&ownerWatch_, &QTimer::timeout, this, &ConfigureDialog::WatchOwner);
    // The Flash variant leaves the timer idle.
    if (!process_.FlashVariant)
        ownerWatch_.start();
}

ConfigureDialog::~ConfigureDialog() {
    if (show_)
        show_->SetConfigureOpen(false);
}

void ConfigureDialog::Build() {
    ApplyWindowFont(*this);
    tabButtons_[0] = new QPushButton("&Creator", this);
    tabButtons_[1] = new QPushButton("Contact &Information", this);
    // The buttons are checkable and auto-exclusive, so checking one unchecks the other. The lambda
    // captures i by value, so each button passes its own index to ClickTab.
    for (int i = 0; i < 2; ++i) {
        tabButtons_[i]->setCheckable(true);
        tabButtons_[i]->setAutoExclusive(true);
        tabButtons_[i]->setObjectName(QString("opt%1").arg(i));
        connect(tabButtons_[i], &QPushButton::clicked, this, [this, i] { ClickTab(i); });
    }
    tabButtons_[0]->setChecked(true);

    // Frame index i follows the order of ConfigureFrame (Creator, Contact, Product). ShowOnly and
    // ShownFrame depend on this because they cast between the two.
    const char* titles[3] = {" Creator ", " Contact Info ", " Tessavue "};
    for (int i = 0; i < 3; ++i) {
        frames_[i] = new QGroupBox(titles[i], this);
        frames_[i]->setObjectName(QString("fme%1").arg(i));
        // All three frames start hidden; ShowOnly later shows exactly one of them.
        frames_[i]->hide();
    }

    logo_ = new QLabel(frames_[0]);
    logo_->setObjectName("picLogo");
    // Scaled contents stretch the pixmap to the geometry that LoadImage derives from FitLogo, so a
    // large logo is drawn shrunk to that box.
    logo_->setScaledContents(true);
    // FormLoad hides this button again. ApplyGeometry still places it at the Creator frame's lower
    // right.
    contactButton_ = new QPushButton("Contact &Information", frames_[0]);
    contactButton_->setObjectName("cmdInfo");
    connect(contactButton_, &QPushButton::clicked, this,
            [this] { ShowOnly(ConfigureFrame::Contact); });

    const int labelWidth = TwipsToPixels(1500);
    const int boxLeft = TwipsToPixels(1700);
    const int boxWidth = TwipsToPixels(4000);
    // Boxes 0-5 start 360 twips apart. The address box (5) is 800 twips high and ends at 2900,
    // just above box 6 at 3000.
    const int tops[7] = {300, 660, 1020, 1380, 1740, 2100, 3000};
    const int heights[7] = {300, 300, 300, 300, 300, 800, 1200};
    for (int i = 0; i < 7; ++i) {
        auto* label = new QLabel(kContactLabels[i], frames_[1]);
        label->setGeometry(TwipsToPixels(120), TwipsToPixels(tops[i]), labelWidth,
                           TwipsToPixels(300));
        QWidget* box = nullptr;
        // Boxes 0-4 are single-line edits, and 5 and 6 are read-only plain-text boxes. Only box 6
        // shows a vertical scroll bar, and only when its text needs one.
        if (i < 5) {
            auto* line = new QLineEdit(frames_[1]);
            line->setReadOnly(true);
            box = line;
        } else {
            auto* text = new QPlainTextEdit(frames_[1]);
            text->setReadOnly(true);
            text->setVerticalScrollBarPolicy(i == 6 ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
            box = text;
        }
        // FormLoad and ContactText tell the two box kinds apart with qobject_cast on
        // contactFields_.
        box->setObjectName(QString("txtContactInfo%1").arg(i));
        box->setGeometry(boxLeft, TwipsToPixels(tops[i]), boxWidth, TwipsToPixels(heights[i]));
        label->setBuddy(box);
        contactFields_[i] = box;
    }

    auto* productPicture = new QLabel(frames_[2]);
    productPicture->setPixmap(ProductPicture(TwipsToPixels(1200)));
    productPicture->setGeometry(TwipsToPixels(300), TwipsToPixels(500), TwipsToPixels(1200),
                                TwipsToPixels(1200));
    auto* productText = new QLabel(frames_[2]);
    productText->setObjectName("lblProduct");
    productText->setWordWrap(true);
    // %1 appears twice in the template, and arg fills both with the product name. An empty
    // application version is shown as 0.1.
    productText->setText(QString("%1\nVersion %2\n\nMade with %1, the maker of screensavers and "
                                 "slideshows from pictures, animations, video and music.")
                             .arg(QString::fromUtf8(kProductName.data(), kProductName.size()))
                             .arg(QCoreApplication::applicationVersion().isEmpty()
                                      ? QString("0.1")
                                      : QCoreApplication::applicationVersion()));
    productText->setGeometry(TwipsToPixels(1800), TwipsToPixels(500), TwipsToPixels(3900),
                             TwipsToPixels(2400));

    failedControlsBox_ = new QCheckBox("&Don't show failed slides", this);
    muteBox_ = new QCheckBox("M&ute", this);
    shuffleSlidesBox_ = new QCheckBox("Shuffle Slides", this);
    shuffleMusicBox_ = new QCheckBox("Shuffle Music", this);
    failedControlsBox_->setObjectName("chkFailedControls");
    muteBox_->setObjectName("chkMute");
    shuffleSlidesBox_->setObjectName("chkShuffleSlides");
    shuffleMusicBox_->setObjectName("chkShuffleMusic");
    // Mute reaches the running show as soon as it is toggled, before OK is pressed. FormLoad's
    // setChecked also fires this when the stored value is true. In configure mode there is no
    // show, and only done stores the value.
    connect(muteBox_, &QCheckBox::toggled, this, [this](bool checked) {
        if (show_)
            show_->SetMuted(checked);
    });
    okButton_ = new QPushButton("&OK", this);
    okButton_->setObjectName("cmdOK");
    okButton_->setDefault(true);
    // OK goes through accept, which in turn reaches done.
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void ConfigureDialog::FormLoad() {
    setWindowTitle(QString::fromStdString(process_.Titles.AppTitle));

    const PlayerSettings settings = ReadPlayerSettings(*process_.Settings, process_.AppName);
    // Without tables, the options are the default SaverOptions value, and both shuffle boxes
    // depend on that value.
    const SaverOptions options = process_.Tables ? process_.Tables->Options : SaverOptions{};
    failedControlsBox_->setChecked(settings.DontDisplayFailedControls);
    muteBox_->setChecked(settings.Mute);
    // When there is no sound device, the box is disabled but still shows the stored setting.
    muteBox_->setEnabled(!NoSoundDevice(process_));
    // The shuffle boxes appear only when the payload's option equals exactly 1, and a stored check
    // counts only then. A hidden box is therefore unchecked, and StoreSettings writes 0 for it.
    shuffleSlidesBox_->setVisible(options.ShuffleSlides == 1);
    shuffleSlidesBox_->setChecked(options.ShuffleSlides == 1 && settings.ShuffleSlides);
    shuffleMusicBox_->setVisible(options.ShuffleMusic == 1);
    shuffleMusicBox_->setChecked(options.ShuffleMusic == 1 && settings.ShuffleMusic);

    std::string logoFile;
    // The logo is loaded only when the extractor, the tables and a logo are all present and
    // LoadLogo reports Loaded. Otherwise logoFile stays empty, and LoadImage hides the logo.
    if (process_.Extractor && process_.Tables && process_.Tables->HasLogo()) {
        if (process_.Extractor->LoadLogo() == LoadOutcome::Loaded)
            logoFile = process_.Extractor->LogoTempFile();
    }
    const std::array<std::string, 7> contact = ContactTexts(options);
    for (int i = 0; i < 7; ++i) {
        const QString text = QString::fromStdString(contact[i]);
        if (auto* line = qobject_cast<QLineEdit*>(contactFields_[i]))
            line->setText(text);
        else if (auto* box = qobject_cast<QPlainTextEdit*>(contactFields_[i]))
            box->setPlainText(text);
    }
    // hasInfo_ is judged from the texts after the line-break conversion, and ClickTab later
    // depends on it.
    hasInfo_ = ContactInfoPresent(contact);
    // LoadImage sets hasLogo_, which the choice below needs. It runs while compact_ is still
    // false, but the dialog width and the frame width and height it uses are the same in both
    // forms.
    LoadImage(logoFile);

    // For example, a logo without contact details gives the Creator frame, no tabs and the compact
    // form.
    const ConfigureChoice choice = ChooseConfigureContent(hasInfo_, hasLogo_);
    compact_ = choice.Compact;
    ApplyGeometry();
    ShowOnly(choice.Shown);
    SetColours(choice.ProductColours);
    tabButtons_[0]->setVisible(choice.TabsVisible);
    tabButtons_[1]->setVisible(choice.TabsVisible);
    // The second tab does what the button did.
    contactButton_->hide();

    // The dialog is centred on the primary screen's available area, but never above or to the left
    // of it. A dialog larger than the area therefore keeps its top-left corner on screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        place.moveTop(std::max(place.top(), screen->availableGeometry().top()));
        place.moveLeft(std::max(place.left(), screen->availableGeometry().left()));
        move(place.topLeft());
    }
}

void ConfigureDialog::LoadImage(const std::string& path) {
    const ConfigureGeometry g = ConfigureLayout(compact_);
    hasLogo_ = false;
    try {
        QImage image;
        // The reader decides the format from the file's content, not its extension. A missing file
        // leaves the image null.
        if (!path.empty() && std::filesystem::exists(path)) {
            QImageReader reader(QString::fromStdString(path));
            reader.setDecideFormatFromContent(true);
            image = reader.read();
        }
        // The extracted temporary file is removed whether or not it decoded.
        if (!path.empty())
            std::filesystem::remove(path);
        // A null image hides the logo and leaves hasLogo_ false.
        if (image.isNull()) {
            logo_->hide();
            return;
        }
        // The pixel size is turned into twips so FitLogo can compare it with the 6100 by 3000 twip
        // box. If TwipsPerPixel returns 15, a 500 by 300 image is 7500 by 4500 twips and is fitted
        // to 5000 by 3000.
        const double twips = TwipsPerPixel();
        const TwipSize logo = FitLogo(
            {static_cast<int>(image.width() * twips), static_cast<int>(image.height() * twips)},
            g.DialogWidth);
        const TwipRect place = PlaceLogo(logo, {g.Frame.Width, g.Frame.Height});
        logo_->setPixmap(QPixmap::fromImage(image));
        logo_->setGeometry(Pixels(place));
        logo_->show();
        hasLogo_ = true;
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        logo_->hide();
        RethrowChained("frmConfigure", "LoadImage");
    }
}

void ConfigureDialog::ApplyGeometry() {
    const ConfigureGeometry g = ConfigureLayout(compact_);
    // The size is fixed, so compact_ alone decides the height: 6480 twips normally, 5880 in the
    // compact form.
    setFixedSize(TwipsToPixels(g.DialogWidth), TwipsToPixels(g.DialogHeight));
    tabButtons_[0]->setGeometry(Pixels(g.FirstTab));
    tabButtons_[1]->setGeometry(Pixels(g.SecondTab));
    for (QGroupBox* frame : frames_)
        frame->setGeometry(Pixels(g.Frame));
    failedControlsBox_->setGeometry(Pixels(g.FailedControls));
    muteBox_->setGeometry(Pixels(g.Mute));
    shuffleSlidesBox_->setGeometry(Pixels(g.ShuffleSlides));
    shuffleMusicBox_->setGeometry(Pixels(g.ShuffleMusic));
    okButton_->setGeometry(Pixels(g.Ok));
    // The button is a child of the Creator frame, so these coordinates are relative to that frame.
    // With the frame's 5940 by 4380 twips, it sits at 3640,3880.
    contactButton_->setGeometry(TwipsToPixels(g.Frame.Width - 2300),
                                TwipsToPixels(g.Frame.Height - 500), TwipsToPixels(2100),
                                TwipsToPixels(375));
}

void ConfigureDialog::ShowOnly(ConfigureFrame frame) {
    for (QGroupBox* box : frames_)
        box->hide();
    // The enum value indexes frames_ directly, which relies on the order used in Build.
    frames_[static_cast<int>(frame)]->show();
}

ConfigureFrame ConfigureDialog::ShownFrame() const {
    // isHidden checks each frame's own flag, so the answer is right even before the dialog is
    // shown. Product is returned when no frame is shown.
    for (int i = 0; i < 3; ++i)
        if (!frames_[i]->isHidden())
            return static_cast<ConfigureFrame>(i);
    return ConfigureFrame::Product;
}

bool ConfigureDialog::TabsShown() const {
    // Both tabs are always shown or hidden together, so the first one stands for both.
    return !tabButtons_[0]->isHidden();
}

// `box` must be in 0-6. A widget of any other kind gives an empty string.
QString ConfigureDialog::ContactText(int box) const {
    if (auto* line = qobject_cast<QLineEdit*>(contactFields_[box]))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(contactFields_[box]))
        return text->toPlainText();
    return {};
}

void ConfigureDialog::SetColours(bool product) {
    // Each call starts from the application palette, so a call with `product` false undoes the
    // product colours. The check boxes get the palette explicitly.
    QPalette colours = QApplication::palette(this);
    if (product) {
        colours.setColor(QPalette::Window, kProductBackground);
        colours.setColor(QPalette::WindowText, Qt::white);
    }
    setAutoFillBackground(true);
    setPalette(colours);
    for (QCheckBox* box : {failedControlsBox_, muteBox_, shuffleSlidesBox_, shuffleMusicBox_})
        box->setPalette(colours);
}

void ConfigureDialog::ClickTab(int tab) {
    tabButtons_[tab]->setChecked(true);
    if (tab == 0) {
        // Tab 0 shows the Contact frame instead of Creator when there is contact information but
        // no logo.
        ShowOnly(hasInfo_ && !hasLogo_ ? ConfigureFrame::Contact : ConfigureFrame::Creator);
        SetColours(false);
    } else if (tabButtons_[1]->text() == "Contact &Information") {
        ShowOnly(ConfigureFrame::Contact);
    } else {
        ShowOnly(ConfigureFrame::Product);
        SetColours(true);
    }
}

void ConfigureDialog::SetParentHwnd(std::uint32_t window) {
    // 0 turns the watch off. Any other value is replaced by what ParentOrSelf returns for it, and
    // that window is the one compared in WatchOwner.
    parentHwnd_ = window == 0 ? 0 : ParentOrSelf(window);
}

void ConfigureDialog::WatchOwner() {
    // When the watched owner becomes the active window, the dialog raises and activates itself and
    // beeps, so the owner stays behind it.
    if (parentHwnd_ == 0 || ActiveX11Window() != parentHwnd_)
        return;
    raise();
    activateWindow();
    QApplication::beep();
}

void ConfigureDialog::StoreSettings() {
    // All four values are written on every close, including hidden shuffle boxes, which are
    // unchecked.
    PlayerSettings settings;
    settings.DontDisplayFailedControls = failedControlsBox_->isChecked();
    settings.Mute = muteBox_->isChecked();
    settings.ShuffleSlides = shuffleSlidesBox_->isChecked();
    settings.ShuffleMusic = shuffleMusicBox_->isChecked();
    WritePlayerSettings(*process_.Settings, process_.AppName, settings);
}

void ConfigureDialog::done(int result) {
    // OK, Escape and the close button all reach done, so settings are stored on cancel as well.
    // The timer stops first so that WatchOwner cannot raise a dialog that is closing.
    ownerWatch_.stop();
    StoreSettings();
    QDialog::done(result);
}

}  // namespace tess
