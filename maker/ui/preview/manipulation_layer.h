// The layer above the simulated screen that the mouse works on: the eight handles `pos` around
// the shown host, the grip `picMove` of clip hosts (their pictures take no mouse input in the
// original components), dragging the host, its edges and the caption, the pointer position and
// the right-click menus. A drag shows its place live and reports it once, at the release: the
// owner writes it as one edit.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

#include "maker/core/preview_drag.h"

namespace tess::maker {

enum class PreviewMenu { Size, Position, Caption };

class ManipulationLayer : public QWidget {
    Q_OBJECT

  public:
    explicit ManipulationLayer(QWidget* screen);

    // The host now showing the slide (none: no handles). Clip hosts get the grip; a tiled
    // picture cannot be moved or resized.
    void SetHost(QWidget* host, bool clipHost, bool tiled, double twipsPerPixel);
    // The caption's place in pixels and its widget when it stands in front (moved live).
    void SetCaption(QRect place, QWidget* frontCaption);
    void Clear();
    // A drag is under way: the slide is not loaded again until it ends.
    bool Dragging() const { return drag_ != Drag::None; }

    QRect HandleRect(Handle handle) const;
    QRect GripRect() const;
    QRect HostRect() const { return hostRect_; }

  signals:
    void hostMoved(QRect place);
    void hostResized(QRect place);
    void captionMoved(QPoint place);
    void menuRequested(tess::maker::PreviewMenu menu, QPoint globalPosition);
    // "x, y" in screen pixels while the pointer is over the screen, empty when it leaves.
    void pointerText(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    enum class Drag { None, Move, Resize, Caption };
    std::optional<Handle> HandleAt(QPoint point) const;
    void UpdateCursor(QPoint point);
    int HandleSide() const;

    QPointer<QWidget> host_;
    QPointer<QWidget> frontCaption_;
    bool clipHost_ = false;
    bool tiled_ = false;
    double twipsPerPixel_ = 15;
    QRect hostRect_;
    QRect captionRect_;

    Drag drag_ = Drag::None;
    Handle handle_ = Handle::TopLeft;
    QPoint pressAt_;
    QRect startRect_;
};

}  // namespace tess::maker
