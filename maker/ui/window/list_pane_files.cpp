// ListPane: adding files to the list from the open dialog and from file-manager drops. Every
// add is one edit step, so one Undo takes back all the files of a dialog or a drop.
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>
#include <optional>

#include "common/maker_settings.h"
#include "maker/core/add_file_filters.h"
#include "maker/core/new_rows.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/file_facts.h"
#include "maker/ui/window/list_pane.h"

namespace tess::maker {

namespace {

// Shows the busy cursor for as long as an instance lives, so the normal cursor comes back on every
// way out of the scope. Copying is deleted, so each override has exactly one restore.
class WaitCursor {
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The music list always checks against the fixed music extensions. The slide list's extensions
// follow the context's file type, so they change when a component reload changes which kinds
// exist.
QString ListPane::SupportedExtensions() const {
    if (list_ == ProjectList::Songs)
        return Q(std::string(kDefaultMusicExt));
    return Q(BuildSlideFilter(context_.FileType()).defaultExt);
}

// A folder remembered in this session comes first, then this list's stored default. An empty
// stored value falls through to the installation folder.
QString ListPane::StartFolder() const {
    if (!startFolder_.isEmpty())
        return startFolder_;
    QString folder = Q(context_.Store().Read(kMakerSettingsApp, kDefaultOptionsSection,
                                             list_ == ProjectList::Slides ? "Slides" : "Music"));
    return folder.isEmpty() ? Q(context_.InstallFolder()) : folder;
}

void ListPane::AddFiles(bool locate) {
    const bool slides = list_ == ProjectList::Slides;
    startFolder_ = StartFolder();
    const std::string filter =
        slides ? BuildSlideFilter(context_.FileType()).fileExtension : MusicFilter();
    QStringList entries;
    for (const std::string& entry : FileDialogFilters(filter))
        entries << Q(entry);
    // Preselects the filter at position kPreselectedFilterEntry counting from 1, capped at the
    // last entry. With no entries, value(-1) gives an empty string.
    const QString preselected =
        entries.value(std::min<int>(kPreselectedFilterEntry, static_cast<int>(entries.size())) - 1);
    const int row = CurrentRow();
    // Locating needs a row to re-point, so with no current row the dialog only adds files.
    locate = locate && row >= 0;
    const QString title =
        locate ? "Tessavue - Locate File"
               : "Tessavue - Select one or more files to be added to your Screensaver";
    const QStringList chosen = prompts_.OpenFileNames(window(), title, startFolder_,
                                                      entries.join(";;"), preselected, !locate);
    // Nothing was chosen, so there is no edit step and startFolder_ keeps the folder resolved
    // above.
    if (chosen.isEmpty())
        return;
    WaitCursor wait;
    if (locate) {
        const auto& items = context_.History().List(list_);
        const auto at = static_cast<std::size_t>(row);
        // Only the first chosen file is used. RelocatedRow builds the replacement from the old row
        // and the file's facts, and the change is one undoable step.
        context_.Apply(ChangeRowStep(items, list_, at,
                                     RelocatedRow(items[at], FactsOfFile(chosen.front(), true)),
                                     "Locate File"));
    } else {
        AddPaths(chosen, true);
    }
    // The next dialog opens in the folder of the first chosen file.
    startFolder_ = QFileInfo(chosen.front()).absolutePath();
}

std::size_t ListPane::AddPaths(const QStringList& paths, bool describeType) {
    const auto& items = context_.History().List(list_);
    std::vector<Record> rows;
    rows.reserve(static_cast<std::size_t>(paths.size()));
    QStringList missing;
    for (const QString& path : paths) {
        // A file that went away after it was chosen would only be a broken row.
        if (!QFileInfo(path).isFile()) {
            missing << QDir::toNativeSeparators(path);
            continue;
        }
        // The number counts on from the existing rows. With 4 rows and three files, the files get
        // 5, 6 and 7, and a missing file takes no number.
        rows.push_back(
            NewFileRow(list_, FactsOfFile(path, describeType), items.size() + rows.size() + 1));
    }
    const std::size_t added = rows.size();
    // When every file was missing, no empty edit step is made, so the Undo text stays as it was.
    if (added > 0) {
        AppendRows(std::move(rows), list_ == ProjectList::Slides ? "Add Slides" : "Add Music");
    }
    if (!missing.isEmpty()) {
        // At most ten paths are listed. With 12 missing files, the message shows the first 10 and
        // then a line with "...".
        prompts_.Tell(this, "Tessavue",
                      "These files could not be opened and were not added:\n\n" +
                          missing.mid(0, 10).join("\n") +
                          (missing.size() > 10 ? QString("\n...") : QString()),
                      PromptIcon::Warning);
    }
    return added;
}

void ListPane::DropFiles(const QMimeData& data) {
    QStringList paths;
    // A drop with no URLs is refused with the same message as a folder or a non-local address.
    bool usable = data.hasUrls() && !data.urls().isEmpty();
    for (const QUrl& url : data.urls()) {
        // Only files that lie on this machine can become rows; a folder or a web address
        // refuses the whole drop. A file that cannot be opened is left out when adding.
        if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir()) {
            usable = false;
            break;
        }
        paths << url.toLocalFile();
    }
    if (!usable) {
        prompts_.Tell(this, "Tessavue", "Could not complete operation, the data is unrecognized.",
                      PromptIcon::Warning);
        return;
    }
    // A cancelled question drops everything. Otherwise the kept files get the extension-based Type
    // text, and any that cannot be opened are reported by AddPaths.
    if (KeepUnsupported(paths))
        AddPaths(paths, false);
}

bool ListPane::KeepUnsupported(QStringList& paths) {
    const std::string extensions = SupportedExtensions().toStdString();
    // Set once the user ticks the box; every later unsupported file in this drop then gets that
    // answer without a question.
    std::optional<Answer> remembered;
    QStringList kept;
    for (const QString& path : paths) {
        if (IsSupportedExtension(QFileInfo(path).fileName().toStdString(), extensions)) {
            kept << path;
            continue;
        }
        Answer answer = Answer::Yes;
        if (remembered) {
            answer = *remembered;
        } else {
            Question question;
            question.text = "File '" + QDir::toNativeSeparators(path) +
                            "' is an unsupported format. Do you want to add it anyway?";
            question.icon = PromptIcon::Warning;
            question.withCancel = true;
            question.preselected = Answer::Yes;
            // The box is offered only when the drop holds more than one path, counting supported
            // ones too.
            question.dontShowAgainBox = paths.size() > 1;
            question.checkBoxText =
                list_ == ProjectList::Slides
                    ? "If more files are like this, then apply the same setting without asking."
                    : "If more files are like this, apply the same setting without asking again.";
            const Reply reply = prompts_.Ask(this, question);
            // Cancel stops the whole drop: false is returned and paths is left as it came.
            if (reply.answer == Answer::Cancel)
                return false;
            answer = reply.answer;
            if (reply.dontShowAgain)
                remembered = answer;
        }
        if (answer == Answer::Yes)
            kept << path;
    }
    // Kept files stay in their dropped order.
    paths = kept;
    return true;
}

bool ListPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_->viewport())
        return PaneFrame::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // Accepting only URL data lets a drop reach the Drop case, and returning true keeps
            // the view from handling the drag itself.
            if (drag->mimeData()->hasUrls())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // The drop is accepted before its contents are checked, so a refusal comes as a
            // message from DropFiles rather than as a rejected drag.
            drop->acceptProposedAction();
            DropFiles(*drop->mimeData());
            return true;
        }
        default:
            return PaneFrame::eventFilter(watched, event);
    }
}

}  // namespace tess::maker
