// The about box: program name, version and what the program is for.
#pragma once

#include <QDialog>

namespace tess::maker {

class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace tess::maker
