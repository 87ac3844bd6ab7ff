// The options dialog's "Contact Info" page: the screensaver creator's title, organisation, web
// site, e-mail, phone, address and additional information.
#pragma once

#include <QWidget>

#include "common/project_model.h"

class QLineEdit;
class QPlainTextEdit;

namespace tess::maker {

class ContactPage : public QWidget {
    Q_OBJECT

  public:
    explicit ContactPage(QWidget* parent = nullptr);

    void Load(const ProjectOptions& options);
    // Writes the seven fields as typed (line breaks of the two multi-line boxes as LF).
    void Fill(ProjectOptions& options) const;

    QLineEdit* Title() const { return title_; }
    QPlainTextEdit* Address() const { return address_; }
    QPlainTextEdit* AdditionalInfo() const { return additionalInfo_; }

  private:
    QLineEdit* title_;
    QLineEdit* business_;
    QLineEdit* webSite_;
    QLineEdit* email_;
    QLineEdit* phone_;
    QPlainTextEdit* address_;
    QPlainTextEdit* additionalInfo_;
};

}  // namespace tess::maker
