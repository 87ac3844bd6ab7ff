// The simulated screen `picMaster`: the chosen display size at one screen pixel per pixel. It
// holds the player's own slide area `picPreview` covering it (told the screen size, so that
// sizing and captions use that screen), the editor's failure label `lblPreview` and the
// manipulation layer above both.
#pragma once

#include <QWidget>
#include <memory>

#include "player/render/slide_area/slide_area.h"

class QLabel;

namespace tess::maker {

class ManipulationLayer;

class SimulatedScreen : public QWidget {
    Q_OBJECT

  public:
    // `components`: the hosts the maker loads at start-up (its Options dialog's choice).
    explicit SimulatedScreen(render::ComponentChoice components, QWidget* parent = nullptr);
    ~SimulatedScreen() override;

    const render::ComponentChoice& Components() const { return components_; }

    // A new display size: the slide area takes it (the slide is shown again by its owner).
    void SetScreenSize(QSize size);
    render::SlideArea& Area() const { return *area_; }
    ManipulationLayer& Layer() const { return *layer_; }

    // The failure texts: white bold on black, 100 twips from the top left, wrapped to the screen.
    void ShowFailure(const QString& text);
    void HideFailure();
    QLabel* FailureLabel() const { return label_; }

  signals:
    void screenResized();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    render::ComponentChoice components_;
    render::SlideArea* area_ = nullptr;
    QLabel* label_;
    ManipulationLayer* layer_;
};

}  // namespace tess::maker
