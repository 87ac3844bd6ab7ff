// A button showing a record colour as a swatch; clicking it opens the colour dialog on the
// current colour. The chosen colour is reported as the record's number (red + green * 256 +
// blue * 65536); cancelling the dialog changes nothing.
#pragma once

#include <QPushButton>
#include <functional>
#include <optional>

namespace tess::maker {

class ColourButton : public QPushButton {
    Q_OBJECT

  public:
    // The dialog the buttons open; tests replace it. nullopt when cancelled.
    using Chooser = std::function<std::optional<long long>(QWidget* owner, long long current)>;
    static void SetChooser(Chooser chooser);
    static std::optional<long long> Choose(QWidget* owner, long long current);

    explicit ColourButton(QWidget* parent = nullptr);

    long long Colour() const { return colour_; }
    // Shows the colour without telling anyone (loading a row).
    void SetColour(long long colour);
    // Opens the dialog; on OK the colour is shown and `colourChosen` raised.
    void ChooseColour();

  signals:
    void colourChosen(long long colour);

  private:
    long long colour_ = 0;
};

}  // namespace tess::maker
