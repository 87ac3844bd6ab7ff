/*
 * Holds the project document, its edit history and one selection per list, and turns their changes
 * into the signals the panels follow. Edits reach the document only through Apply or SetOptions,
 * which pass them to the history; the history's changed callback emits edited. Whole-document
 * loads and saves are announced through NotifyReplaced and NotifySaved.
 */
#include "maker/ui/models/project_context.h"

#include "maker/core/add_file_filters.h"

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

void ProjectContext::SetOptions(ProjectOptions options) {
    history_.Apply(ChangeOptionsStep(document_.options, std::move(options), "Options"));
}

const ListSelection& ProjectContext::Selection(ProjectList list) const {
    return list == ProjectList::Slides ? slideSelection_ : songSelection_;
}

void ProjectContext::SetSelection(ProjectList list, ListSelection selection) {
    ListSelection& kept = list == ProjectList::Slides ? slideSelection_ : songSelection_;
    // An unchanged selection emits nothing, so a list re-reporting the same rows starts no round
    // of updates.
    if (kept == selection)
        return;
    kept = std::move(selection);
    emit selectionChanged(list);
}

int ProjectContext::EditedSlide() const {
    // Rows {3} with current 3 gives 3; rows {2,3} or rows {3} with current 2 give -1.
    const bool one = slideSelection_.rows.size() == 1 &&
                     static_cast<int>(slideSelection_.rows.front()) == slideSelection_.current;
    return one ? slideSelection_.current : -1;
}

int ProjectContext::FileType() const {
    // -1 means no types were set yet, so the settings decide.
    return fileType_ >= 0 ? fileType_ : LoadedFileTypes(store_);
}

void ProjectContext::NotifyReplaced() {
    // The history is reset before the signals so listeners see the new project's fresh history.
    history_.ProjectReplaced();
    emit replaced();
    emit fileNameChanged();
}

void ProjectContext::NotifySaved() {
    emit fileNameChanged();
}

}  // namespace tess::maker
