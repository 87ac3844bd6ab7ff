/*
 * Presents one of the project's two record lists as a flat table, reading rows straight from the
 * context's current document on every call, so nothing is cached. The model stays registered with
 * the edit history for its whole life. Each splice notification arrives as a first row, a removed
 * count and an inserted count, and becomes Qt row removals or insertions for the difference plus a
 * data change for the overlap. A project replacement resets the whole model.
 */
#include "maker/ui/models/project_list_model.h"

#include "common/records.h"
#include "maker/core/row_icon.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/models/row_icons.h"

namespace tess::maker {

ProjectListModel::ProjectListModel(ProjectContext& context, ProjectList list, QObject* parent)
    : QAbstractTableModel(parent), context_(context), list_(list) {
    // Paired with the removal in the destructor, so the history never notifies a destroyed model.
    context_.History().AddListener(this);
}

ProjectListModel::~ProjectListModel() {
    context_.History().RemoveListener(this);
}

const std::vector<Record>& ProjectListModel::Rows() const {
    const Project& project = context_.Document().project;
    // The list is looked up afresh on each call, so after a replacement the model reads the new
    // project's list without holding any pointer into the old one.
    return list_ == ProjectList::Slides ? project.slides : project.songs;
}

int ProjectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Rows().size());
}

int ProjectListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes left over from before the list shrank, before the row is indexed.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Record& row = Rows()[static_cast<std::size_t>(index.row())];
    const auto field = static_cast<std::size_t>(index.column());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // Tooltips are given only for the Folder and Name columns; every other column answers
        // nothing for that role.
        if (role == Qt::ToolTipRole && index.column() != Folder && index.column() != Name)
            return {};
        // Short records show empty text for their missing trailing fields: a record with 3 fields
        // shows nothing in Size (column 3).
        return field < row.size() ? QString::fromStdString(row[field]) : QString();
    }
    if (role == Qt::DecorationRole && index.column() == Number)
        return RowIcon(RowIconKey(list_, row));
    if (role == Qt::TextAlignmentRole && (index.column() == Number || index.column() == Size))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Both lists take their column titles from kSlideFieldNames, indexed by section.
QVariant ProjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return QString::fromUtf8(kSlideFieldNames[static_cast<std::size_t>(section)].data(),
                             static_cast<qsizetype>(kSlideFieldNames[section].size()));
}

// Qt must hear the begin before the rows change. Only the difference in count is announced, placed
// after the overlapped rows: first 4, removed 2, inserted 5 overwrites rows 4 and 5 and inserts
// rows 6 to 8. With removed 5 and inserted 2, rows 6 to 8 are removed. Equal counts announce
// nothing here.
void ProjectListModel::SpliceBegins(ProjectList list, std::size_t first, std::size_t removed,
                                    std::size_t inserted) {
    if (list != list_)
        return;
    const int at = static_cast<int>(first);
    if (removed > inserted)
        beginRemoveRows({}, at + static_cast<int>(inserted), at + static_cast<int>(removed) - 1);
    else if (inserted > removed)
        beginInsertRows({}, at + static_cast<int>(removed), at + static_cast<int>(inserted) - 1);
}

void ProjectListModel::SpliceEnded(ProjectList list, std::size_t first, std::size_t removed,
                                   std::size_t inserted) {
    if (list != list_)
        return;
    // Uses the same comparison as SpliceBegins, so it closes exactly the begin that was opened.
    if (removed > inserted)
        endRemoveRows();
    else if (inserted > removed)
        endInsertRows();
    // The overlapped rows kept their places but may hold new contents. In the 4/2/5 example rows 4
    // and 5 are reported changed across all columns.
    const std::size_t changed = std::min(removed, inserted);
    if (changed > 0) {
        const int at = static_cast<int>(first);
        emit dataChanged(index(at, 0), index(at + static_cast<int>(changed) - 1, ColumnCount - 1));
    }
}

void ProjectListModel::ProjectReplaced() {
    // Nothing happens between begin and end because rows are read live from the replaced document.
    beginResetModel();
    endResetModel();
}

}  // namespace tess::maker
