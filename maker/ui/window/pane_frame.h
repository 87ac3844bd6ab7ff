// A pane of the main window: a caption bar with the pane's name and a close box, and below it
// the pane's content. The close box only asks to be closed; the window decides.
#pragma once

#include <QFrame>

class QVBoxLayout;

namespace tess::maker {

class PaneFrame : public QFrame {
    Q_OBJECT

  public:
    PaneFrame(const QString& caption, QWidget* parent = nullptr);

    // Adds a row below the caption bar; the last one added with stretch takes the rest.
    void AddContent(QWidget* content, int stretch = 0);

  signals:
    void closeRequested();

  private:
    QVBoxLayout* layout_;
};

}  // namespace tess::maker
