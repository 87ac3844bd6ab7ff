// One list of the project (slides or songs) as a table for a QTreeView. It reads the project's
// rows in place, so there is no second copy, and the view asks only for the rows it paints.
// It follows the edit history: every splice becomes the matching row insertion, removal or
// change, so the view keeps its selection and scroll position.
#pragma once

#include <QAbstractTableModel>

#include "common/project_lists.h"
#include "maker/core/project_edit.h"

namespace tess::maker {

class ProjectContext;

class ProjectListModel : public QAbstractTableModel, private EditListener {
    Q_OBJECT

  public:
    // The columns shown: "#", Name, Folder, Size, SizeValue (hidden), Modified, Type.
    enum Column { Number, Name, Folder, Size, SizeValue, Modified, Type, ColumnCount };

    ProjectListModel(ProjectContext& context, ProjectList list, QObject* parent = nullptr);
    ~ProjectListModel() override;

    ProjectList List() const { return list_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void SpliceBegins(ProjectList list, std::size_t first, std::size_t removed,
                      std::size_t inserted) override;
    void SpliceEnded(ProjectList list, std::size_t first, std::size_t removed,
                     std::size_t inserted) override;
    void ProjectReplaced() override;
    const std::vector<Record>& Rows() const;

    ProjectContext& context_;
    ProjectList list_;
};

}  // namespace tess::maker
