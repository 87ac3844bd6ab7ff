// The window `frmApplyToAll`: which of the caption's values go into every slide. Three groups
// of check boxes (message, font, position) whose captions show the current values; the mode
// ticks one group at first.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "maker/core/apply_to_all.h"

class QCheckBox;
class QPushButton;

namespace tess::maker {

class ApplyToAllDialog : public QDialog {
    Q_OBJECT

  public:
    // Shows the window (`ShowME`); the ticked boxes on "&Yes", nullopt on "&No". Tests replace
    // the asking with SetAsker.
    using Asker = std::function<std::optional<CaptionItems>(QWidget* owner,
                                                            const CaptionValues& values, int mode)>;
    static std::optional<CaptionItems> Ask(QWidget* owner, const CaptionValues& values, int mode);
    static void SetAsker(Asker asker);

    ApplyToAllDialog(const CaptionValues& values, int mode, QWidget* parent = nullptr);

    CaptionItems Ticked() const;
    QCheckBox* Box(CaptionItem item) const { return boxes_[item]; }
    QPushButton* SelectAllButton() const { return selectAll_; }

  private:
    void SelectOrClearAll();

    QCheckBox* boxes_[kCaptionItemCount] = {};
    QPushButton* selectAll_ = nullptr;
};

}  // namespace tess::maker
