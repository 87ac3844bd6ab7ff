// A toolbar of the main window ("tbMain", "tbList", "tbMusic"): one button per command of its
// toolbar table, optional text labels, and a "more" button whose menu lists the buttons that do
// not fit the toolbar's width, with their enabled and checked state.
#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QMenu;
class QToolButton;

namespace tess::maker {

class CommandSet;
struct ToolbarEntry;

class CommandBar : public QWidget {
    Q_OBJECT

  public:
    CommandBar(const ToolbarEntry& entry, const CommandSet& commands, QWidget* parent = nullptr);

    void SetTextLabels(bool shown);
    bool TextLabels() const { return textLabels_; }

    // The commands whose buttons the width hides, in toolbar order.
    QList<QAction*> OverflowActions() const;
    // The "more" menu as it pops up now.
    QMenu* MoreMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Arrange();
    void LoadIcons();

    QList<QWidget*> items_;        // buttons and separators in order
    QList<QAction*> itemActions_;  // nullptr for separators
    QToolButton* more_ = nullptr;
    QMenu* moreMenu_ = nullptr;
    bool textLabels_ = false;
    bool iconsPending_ = true;
};

}  // namespace tess::maker
