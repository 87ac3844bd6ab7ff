/*
 * Builds the modal Message window: a label, a plain text box seeded with the caption's current
 * text, and OK and Cancel buttons that end exec() with accept or reject. The caller reads Text()
 * only after an accepted exec.
 */
#include "maker/ui/properties/message_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "maker/core/property_inputs.h"

namespace tess::maker {

MessageWindow::MessageWindow(const QString& text, QWidget* owner) : QDialog(owner) {
    setObjectName("frmMessage");
    setWindowTitle("Message");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(text, this);
    text_->setObjectName("txtMessage");
    text_->setTabChangesFocus(true);
    auto* label = new QLabel("Enter desired message (maximum length is 255 characters):", this);
    label->setBuddy(text_);
    layout->addWidget(label);
    layout->addWidget(text_, 1);
    // Typed or pasted text past kCaptionMaxLength is cut back at once. setPlainText raises
    // textChanged again, but the shortened text no longer exceeds the limit, so the handler stops
    // there. moveCursor puts the caret after the kept text so typing goes on at its end.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        const QString typed = text_->toPlainText();
        if (typed.size() > kCaptionMaxLength) {
            text_->setPlainText(typed.left(kCaptionMaxLength));
            text_->moveCursor(QTextCursor::End);
        }
    });
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 220);
}

QString MessageWindow::Text() const {
    return text_->toPlainText();
}

}  // namespace tess::maker
