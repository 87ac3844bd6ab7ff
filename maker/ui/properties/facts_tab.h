// The "P&roperties" tab: what the slide's file is (name, location, size, modification date,
// type) and what the preview measured (dimensions, length). Read only.
#pragma once

#include <QWidget>

#include "common/project_model.h"

class QLabel;

namespace tess::maker {

class FactsTab : public QWidget {
    Q_OBJECT

  public:
    explicit FactsTab(QWidget* parent = nullptr);

    void Load(const Record& row);
    void Clear();
    // Filled by the preview once it has loaded the slide.
    void SetMeasured(const QString& dimensions, const QString& length);
    // What the preview measured, each as it arrives.
    void SetDimensions(const QString& dimensions);
    void SetLength(const QString& length);

  private:
    QLabel* name_;
    QLabel* folder_;
    QLabel* size_;
    QLabel* modified_;
    QLabel* type_;
    QLabel* dimensions_;
    QLabel* length_;
};

}  // namespace tess::maker
