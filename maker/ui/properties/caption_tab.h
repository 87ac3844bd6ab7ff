// The "&Caption" tab (`ApplyCaption`): the message with its scrolling, the caption's font,
// colours and styles, and its position with Bring to Front. Every change writes the whole
// section; typing writes at every key but makes one undo step per pause.
#pragma once

#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/project_model.h"
#include "maker/core/apply_to_all.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace tess::maker {

class ColourButton;
class PositionFrame;
class Prompts;
class SlideEditor;

// The caption's font as the font controls hold it.
struct CaptionFont {
    QString name;
    QString size;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    long long foreColour = 0;
    bool transparent = true;
    long long backColour = 0;
};

class CaptionTab : public QWidget {
    Q_OBJECT

  public:
    // The system font dialog; tests replace it. nullopt when cancelled.
    using FontChooser = std::function<std::optional<QFont>(QWidget* owner, const QFont& current)>;
    static void SetFontChooser(FontChooser chooser);

    CaptionTab(SlideEditor& editor, Prompts& prompts, QWidget* parent = nullptr);

    // `ApplyCaption` with retrieve: the controls from the row, nothing written.
    void Load(const Record& row);
    void SetNarrow(bool narrow);
    void SetPositionMenu(QMenu* menu) { positionMenu_ = menu; }

    CaptionValues Values() const;
    CaptionFont Font() const;
    // Copies the font window's values into the font controls and applies the caption.
    void SetFont(const CaptionFont& font);
    QStringList FontSizes() const;

    // What the Caption menu and the keyboard toggles do.
    QString Message() const;
    void SetMessage(const QString& text);
    void ChooseScrolling(int entry);
    void SetScrollRate(int rate);
    enum Style { Bold, Italic, Underline, Strikeout };
    void ToggleStyle(Style style);
    void OpenFontDialog();
    void OpenFontWindow();
    void ChoosePosition(int entry);
    void SetCustomPosition(int x, int y);
    // `mode` 0 message, 1 font, 2 caption position: the window `frmApplyToAll`.
    void ApplyToAll(int mode);

  signals:
    // The style boxes changed (the menu's check marks follow them).
    void styleChanged(bool bold, bool italic, bool underline, bool strikeout);

  private:
    void BuildMessage(QGroupBox* frame);
    void BuildFont(QGroupBox* frame);
    void ApplyCaption(bool typing = false);
    void ConnectApply(QWidget* control);

    SlideEditor& editor_;
    Prompts& prompts_;
    bool loading_ = false;  // the caption's guard flag
    QMenu* positionMenu_ = nullptr;
    QGroupBox* fontFrame_ = nullptr;
    PositionFrame* positionFrame_ = nullptr;
    QPushButton* fontButton_ = nullptr;
    QPushButton* positionButton_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    QComboBox* scrolling_ = nullptr;
    QSpinBox* rate_ = nullptr;
    QComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QToolButton* styles_[4] = {};
    ColourButton* foreColour_ = nullptr;
    ColourButton* backColour_ = nullptr;
    QButtonGroup* background_ = nullptr;
};

}  // namespace tess::maker
