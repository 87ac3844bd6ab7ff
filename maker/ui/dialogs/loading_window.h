// The loading window shown while the maker starts: the program name and version, a progress
// text and a bar along its bottom edge filled to value / 145 of its width.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tess::maker {

inline constexpr int kLoadingFullValue = 145;

class LoadingWindow : public QWidget {
    Q_OBJECT

  public:
    LoadingWindow();

    // "Ready" and an empty text leave the previous text.
    void SetProgress(int value, const QString& text = {});
    int Value() const;
    QString Text() const;

  private:
    QLabel* text_;
    QProgressBar* bar_;
};

}  // namespace tess::maker
