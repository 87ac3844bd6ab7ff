// The slideshow's command bar `picCMD`: six buttons of 345 x 345 twips in a row (play and pause
// as a toggle pair, previous, next, about, close) above the label box `picLblCMD` with the three
// lines `lblCMD`. The bar can be dragged by its body, its label box or a label, and stays inside
// its parent window.
#pragma once

#include <array>

#include <QFrame>
#include <QPoint>

class QLabel;
class QToolButton;

namespace tess {

class CommandBarWidget : public QFrame {
    Q_OBJECT

  public:
    explicit CommandBarWidget(QWidget* parent);

    void SetLine(int line, const QString& text);
    QString Line(int line) const;
    // All three lines, or only the buttons and the status line.
    void Expand();
    void Shrink();
    void SetPlaying(bool playing);
    bool Playing() const;

    QToolButton* PlayButton() const { return buttons_[0]; }
    QToolButton* PauseButton() const { return buttons_[1]; }
    QToolButton* PreviousButton() const { return buttons_[2]; }
    QToolButton* NextButton() const { return buttons_[3]; }
    QToolButton* AboutButton() const { return buttons_[4]; }
    QToolButton* CloseButton() const { return buttons_[5]; }

  signals:
    void PlayPressed();
    void PausePressed();
    void PreviousPressed();
    void NextPressed();
    void NavigationReleased();
    void AboutPressed();
    void ClosePressed();
    // The user dragged the bar to a new place (parent coordinates).
    void Moved(QPoint place);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int FullHeight() const;
    int ShrunkHeight() const;

    std::array<QToolButton*, 6> buttons_{};
    QFrame* labelBox_ = nullptr;
    std::array<QLabel*, 3> labels_{};
    QPoint grab_;
    bool dragging_ = false;
};

}  // namespace tess
