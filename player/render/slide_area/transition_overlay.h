// Shows a running transition's frames above the slide area (and below the command bar) on the
// window, so that slide effects can move the new slide over the old one anywhere.
#pragma once

#include <QWidget>

namespace tess::render {

class TransitionPlayer;

class TransitionOverlay : public QWidget {
  public:
    explicit TransitionOverlay(QWidget* window);
    void SetPlayer(TransitionPlayer* player) { player_ = player; }
    // True once the frame painted last was the end step.
    bool EndPainted() const { return endPainted_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TransitionPlayer* player_ = nullptr;
    bool endPainted_ = false;
};

}  // namespace tess::render
