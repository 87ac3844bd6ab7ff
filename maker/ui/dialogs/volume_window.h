// The volume window: a small pop-up with the maker's playback volume (0 to 100) and a mute box,
// opened under the toolbar's volume button and kept inside the screen. The value is kept in the
// settings ("frmMain", "Volume" and "Mute") and handed to whatever plays in the maker.
#pragma once

#include <QFrame>

#include "common/settings_store.h"

class QCheckBox;
class QSlider;

namespace tess::maker {

class VolumeWindow : public QFrame {
    Q_OBJECT

  public:
    VolumeWindow(SettingsStore& store, QWidget* parent = nullptr);

    int Volume() const;  // 0 when muted
    // Shows the window with its top left corner at `place`, moved inside the screen.
    void PopUpAt(const QPoint& place);

  signals:
    void volumeChanged(int volume);

  private:
    void Store();

    SettingsStore& store_;
    QSlider* slider_;
    QCheckBox* mute_;
};

}  // namespace tess::maker
