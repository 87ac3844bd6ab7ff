/*
 * A push button that shows a packed record colour as a swatch and opens a colour chooser when
 * clicked. Red sits in the low byte, green in the next and blue in the third; ToQColor unpacks
 * them and ColourValue packs the dialog's result. The chooser is a replaceable static shared by
 * all buttons. On OK the button shows the new colour and emits colourChosen; Cancel leaves both
 * alone.
 */
#include "maker/ui/properties/colour_button.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include "maker/core/property_codes.h"

namespace tess::maker {

namespace {

// For example, 65280 (0xFF00) gives red 0, green 255, blue 0.
QColor ToQColor(long long colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

ColourButton::Chooser& CurrentChooser() {
    static ColourButton::Chooser chooser = [](QWidget* owner,
                                              long long current) -> std::optional<long long> {
        const QColor chosen = QColorDialog::getColor(ToQColor(current), owner, "Color");
        if (!chosen.isValid())
            return std::nullopt;
        return ColourValue(chosen.red(), chosen.green(), chosen.blue());
    };
    return chooser;
}

}  // namespace

void ColourButton::SetChooser(Chooser chooser) {
    CurrentChooser() = std::move(chooser);
}

std::optional<long long> ColourButton::Choose(QWidget* owner, long long current) {
    return CurrentChooser()(owner, current);
}

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {
    setIconSize(QSize(28, 12));
    connect(this, &QPushButton::clicked, this, &ColourButton::ChooseColour);
    SetColour(0);
}

// Repaints the swatch at icon size with a one-pixel border in the palette's Mid colour, and sets
// the tooltip to the colour's name. It emits nothing.
void ColourButton::SetColour(long long colour) {
    colour_ = colour;
    QPixmap swatch(iconSize());
    swatch.fill(ToQColor(colour));
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
    setToolTip(QString::fromStdString(ColourName(colour)));
}

// The dialog is owned by the top-level window and opens on the current colour.
void ColourButton::ChooseColour() {
    const std::optional<long long> chosen = Choose(window(), colour_);
    if (!chosen)
        return;
    SetColour(*chosen);
    emit colourChosen(*chosen);
}

}  // namespace tess::maker
