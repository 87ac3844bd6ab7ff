// Keeps a recovery copy of the project while it has unsaved changes: written every minute (not
// more often than the project changes), removed once the project is saved or the maker exits
// cleanly.
#pragma once

#include <QObject>
#include <QTimer>

#include "maker/core/recovery.h"

namespace tess::maker {

class ProjectContext;

class RecoveryKeeper : public QObject {
    Q_OBJECT

  public:
    RecoveryKeeper(ProjectContext& context, RecoveryStore store, int intervalMs = 60000,
                   QObject* parent = nullptr);

    const RecoveryStore& Store() const { return store_; }
    // Writes the copy now when something is unsaved; true when a copy was written.
    bool WriteNow();
    // A clean exit: the copy is not needed any more.
    void Discard();

  private:
    ProjectContext& context_;
    RecoveryStore store_;
    QTimer timer_;
    bool changedSinceCopy_ = false;
};

}  // namespace tess::maker
