/*
 * Lays out the contact page as a form of five one-line boxes and two multi-line boxes. Load copies
 * a ProjectOptions into the boxes and Fill copies them back into one, and both touch the same
 * seven fields. On the way in, the two multi-line texts pass through EditorLineBreaks. On the way
 * out, they are taken as the editor holds them.
 */
#include "maker/ui/dialogs/options/contact_page.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "maker/core/options_rules.h"

namespace tess::maker {

namespace {

// Shorthand for turning the options' std::string fields into QString.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

ContactPage::ContactPage(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    // Each call adds a captioned one-line box whose label mnemonic moves focus to the box. It
    // returns the box so the constructor can keep it in its member.
    auto line = [&](const char* objectName, const QString& caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(objectName);
        // A pasted line break would otherwise end up inside a one-line option.
        edit->setMaxLength(32767);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    title_ = line("txtName", "Screensaver &Title");
    business_ = line("txtBusinessName", "Organi&zation");
    webSite_ = line("txtWebSite", "&Web Site");
    email_ = line("txtEmail", "&Email");
    phone_ = line("txtPhone", "&Phone");
    // With scrollBars the box does not wrap and is 90 pixels tall; without them it wraps at its
    // width and is 60 tall. So Address wraps, and Additional Info scrolls sideways.
    auto block = [&](const char* objectName, const QString& caption, bool scrollBars) {
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(objectName);
        // Tab moves focus to the next field instead of typing a tab character.
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode(scrollBars ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        edit->setFixedHeight(scrollBars ? 90 : 60);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    address_ = block("txtAddress", "A&ddress", false);
    additionalInfo_ = block("txtAdditionalInfo", "Additio&nal Info", true);
}

void ContactPage::Load(const ProjectOptions& options) {
    title_->setText(Q(options.Name));
    business_->setText(Q(options.BusinessName));
    webSite_->setText(Q(options.WebSite));
    email_->setText(Q(options.Email));
    phone_->setText(Q(options.Phone));
    address_->setPlainText(Q(EditorLineBreaks(options.Address)));
    additionalInfo_->setPlainText(Q(EditorLineBreaks(options.AdditionalInfo)));
}

void ContactPage::Fill(ProjectOptions& options) const {
    options.Name = title_->text().toStdString();
    options.BusinessName = business_->text().toStdString();
    options.WebSite = webSite_->text().toStdString();
    options.Email = email_->text().toStdString();
    options.Phone = phone_->text().toStdString();
    // QPlainTextEdit reports line breaks as LF, and that is what the option receives.
    options.Address = address_->toPlainText().toStdString();
    options.AdditionalInfo = additionalInfo_->toPlainText().toStdString();
}

}  // namespace tess::maker
