#pragma once
// The page of a MasterDocument as a table: the record number, then one column per field. Text
// put into a cell goes through the page's rules (CP932, cut to the width); a refused text leaves
// the cell as it was and is reported by refused().
#include "manager/master/masterdocument.h"

#include <QAbstractTableModel>

namespace master {

class MasterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MasterModel(MasterDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void refused();

private:
    MasterDocument &document_;
};

} // namespace master
