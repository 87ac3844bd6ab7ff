#include "maker/ui/window/preview_pane.h"

#include <QAction>
#include <QPaintEvent>
#include <QPainter>

#include "maker/ui/actions/command_set.h"
#include "maker/ui/dialogs/prompts.h"

namespace tess::maker {

namespace {

// The screen the show will run on: black until a slide is shown on it.
class SimulatedScreen : public QWidget {
  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
    }
};

}  // namespace

PreviewPane::PreviewPane(CommandSet& commands, Prompts& prompts, QWidget* parent)
    : QScrollArea(parent), prompts_(prompts) {
    setObjectName("picPreview");
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    screen_ = new SimulatedScreen;
    screen_->setObjectName("picScreen");
    setWidget(screen_);
    SetDisplaySize(size_);

    for (const char* key : {"slides.play", "slides.pause", "slides.stop", "music.play",
                            "music.pause", "music.stop"}) {
        if (QAction* action = commands.Action(key)) {
            connect(action, &QAction::triggered, this,
                    [this, action] { NotAvailable(action->text()); });
        }
    }
}

void PreviewPane::SetDisplaySize(const DisplaySize& size) {
    size_ = size;
    screen_->setFixedSize(size.width, size.height);
}

void PreviewPane::NotAvailable(const QString& command) {
    TellNotAvailable(prompts_, this, command);
}

}  // namespace tess::maker
