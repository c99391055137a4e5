/*
 * Presents the document's current page as a fixed grid of PageRows rows: a record number column,
 * then one column per field. The model holds no data of its own. Reads go to the document's page,
 * and edits go to the document's type call. The document's reset and pageChanged signals become a
 * model reset or a refresh of every cell.
 */
#include "manager/master/mastermodel.h"

namespace master {

MasterModel::MasterModel(MasterDocument &document, QObject *parent) : QAbstractTableModel(parent), document_(document) {
    // A reset rebuilds rows and columns, since the column count follows the layout.
    connect(&document, &MasterDocument::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&document, &MasterDocument::pageChanged, this, [this] {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

int MasterModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !document_.isOpen() ? 0 : PageRows;
}

int MasterModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() || !document_.isOpen() ? 0 : document_.layout().FldCnt + 1;
}

QVariant MasterModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || !document_.isOpen())
        return {};
    const MasterPage &page = *document_.page();
    if (index.column() == 0)
        return index.row() <= page.DLineCnt ? QString::number(page.DTop + index.row()) : QString();
    return page.cell(index.row(), index.column() - 1);
}

bool MasterModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() < 1 || !document_.isOpen())
        return false;
    // A refused text is reported through refused. dataChanged is still emitted, so the view shows
    // whatever the document holds.
    if (!document_.type(index.row(), index.column() - 1, value.toString()))
        emit refused();
    emit dataChanged(index, index);
    return true;
}

QVariant MasterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !document_.isOpen())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("No");
    return columnHeader(section - 1, document_.layout().MstFld[size_t(section - 1)]);
}

Qt::ItemFlags MasterModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Column 0 cannot be selected or edited.
    return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace master
