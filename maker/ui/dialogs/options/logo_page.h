// The options dialog's "Logo" page: the logo's path with its browse button and a preview that
// reads the picture already scaled to the box, so that a very large file is never held whole.
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tess::maker {

class Prompts;

class LogoPage : public QWidget {
    Q_OBJECT

  public:
    // `startFolder`: where the browse dialog opens (the slides folder box).
    LogoPage(Prompts& prompts, std::function<QString()> startFolder, QWidget* parent = nullptr);

    QString Logo() const;
    // Opening: the preview shows only when the path names an existing file.
    void Load(const QString& path);
    // A chosen path: previewed, or the "Invalid file..." text.
    void SetLogo(const QString& path);
    // Shows the preview of the path in the box, or the "Invalid file..." text.
    void RefreshPreview();
    void Browse();

    QLineEdit* PathBox() const { return path_; }
    QLabel* Preview() const { return preview_; }
    QLabel* InvalidText() const { return invalid_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Prompts& prompts_;
    std::function<QString()> startFolder_;
    QLineEdit* path_;
    QPushButton* browse_;
    QLabel* preview_;
    QLabel* invalid_;
};

// The box the preview starts in: 6000 by 3375 twips.
QSize LogoBoxPixels();

// The picture at `path` read no larger than the box; a null image when it is not a picture
// this machine can read.
QImage ReadLogoPreview(const QString& path, QSize box);

}  // namespace tess::maker
