/*
 * Builds a fixed about box with the application's window icon beside a rich-text label. The label
 * gives the application version and the Qt version, and an OK button accepts the dialog.
 */
#include "maker/ui/dialogs/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tess::maker {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("About Tessavue");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // If the application has no window icon, the pixmap is null and the label shows nothing.
    icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(this);
    text->setObjectName("lblAbout");
    text->setTextFormat(Qt::RichText);
    // qVersion() is the Qt library version loaded at run time, not the one the program was
    // compiled against.
    text->setText("<h2>Tessavue</h2><p>Version " + QApplication::applicationVersion() +
                  "</p><p>Turns pictures, animations, video and music into screensavers and "
                  "slideshows.</p><p>Tessavue for Linux, built with Qt " +
                  qVersion() + ".</p>");
    text->setWordWrap(true);
    top->addWidget(text, 1);
    layout->addLayout(top);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

}  // namespace tess::maker
