/*
 * Writes the unsaved project to a RecoveryStore on a timer and removes the copy once the project
 * counts as saved. An edit sets changedSinceCopy_. Each timer tick writes only while that flag is
 * set, and a successful write clears it, so an idle project is not rewritten. A project
 * replacement clears the flag; both a replacement and a file-name change remove the copy when the
 * document is saved.
 */
#include "maker/ui/window/recovery_keeper.h"

#include "common/maker_settings.h"
#include "common/project_file.h"
#include "common/trace_log.h"
#include "maker/ui/models/project_context.h"

namespace tess::maker {

RecoveryKeeper::RecoveryKeeper(ProjectContext& context, RecoveryStore store, int intervalMs,
                               QObject* parent)
    : QObject(parent), context_(context), store_(std::move(store)) {
    connect(&context, &ProjectContext::edited, this, [this] { changedSinceCopy_ = true; });
    connect(&context, &ProjectContext::replaced, this, [this] {
        changedSinceCopy_ = false;
        if (context_.Document().saved)
            store_.Remove();
    });
    connect(&context, &ProjectContext::fileNameChanged, this, [this] {
        if (context_.Document().saved)
            store_.Remove();
    });
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (changedSinceCopy_)
            WriteNow();
    });
    timer_.start(intervalMs);
}

bool RecoveryKeeper::WriteNow() {
    const ProjectDocument& document = context_.Document();
    if (document.saved)
        return false;
    try {
        const std::string text = ProjectFileText(document, context_.FileEnv());
        if (!store_.Write(text, document.fileSavedName))
            return false;
        changedSinceCopy_ = false;
        return true;
    } catch (...) {
        TraceCaughtError("RecoveryKeeper::WriteNow");
        return false;
    }
}

void RecoveryKeeper::Discard() {
    store_.Remove();
}

}  // namespace tess::maker
