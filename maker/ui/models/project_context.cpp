#include "maker/ui/models/project_context.h"

namespace tess::maker {

ProjectContext::ProjectContext(SettingsStore& store, std::string installFolder, QObject* parent)
    : QObject(parent),
      store_(store),
      installFolder_(std::move(installFolder)),
      history_(document_) {
    history_.changed = [this] { emit edited(); };
}

ProjectFileEnv ProjectContext::FileEnv(ProjectProgress* progress) const {
    return ProjectFileEnv{store_, installFolder_, progress};
}

void ProjectContext::Apply(EditStep step) {
    history_.Apply(std::move(step));
}

void ProjectContext::NotifyReplaced() {
    history_.ProjectReplaced();
    emit replaced();
    emit fileNameChanged();
}

void ProjectContext::NotifySaved() {
    emit fileNameChanged();
}

}  // namespace tess::maker
