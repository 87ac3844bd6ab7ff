// The window `frmMessage` of the Caption menu's "&Message...": the caption's text in a larger
// box, at most 255 characters.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace tess::maker {

class MessageWindow : public QDialog {
    Q_OBJECT

  public:
    MessageWindow(const QString& text, QWidget* owner);
    QString Text() const;

  private:
    QPlainTextEdit* text_;
};

}  // namespace tess::maker
