// The preview pane: a simulated screen of the chosen display size, one screen pixel per pixel,
// with scroll bars when it is larger than the pane. Showing slides on it, playing clips and the
// test runs come with the preview work and land in this class.
#pragma once

#include <QScrollArea>

#include "maker/core/display_size.h"

namespace tess::maker {

class CommandSet;
class Prompts;

class PreviewPane : public QScrollArea {
    Q_OBJECT

  public:
    PreviewPane(CommandSet& commands, Prompts& prompts, QWidget* parent = nullptr);

    void SetDisplaySize(const DisplaySize& size);
    DisplaySize CurrentDisplaySize() const { return size_; }
    QWidget* Screen() const { return screen_; }

  public slots:
    void NotAvailable(const QString& command);

  private:
    Prompts& prompts_;
    QWidget* screen_;
    DisplaySize size_;
};

}  // namespace tess::maker
