#pragma once
// TSelectTableForm "テーブル選択と項目指定": picks a table of the import source and, for each
// field of the master, the source column that fills it; "ｲﾝﾎﾟｰﾄ実行" appends every row of the
// table to the working copy as a record (all or nothing, see importTable).
#include "manager/master/import/masterimport.h"
#include "manager/master/import/tablesource.h"
#include "manager/master/masterlayout.h"
#include "manager/master/masterstore.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TSelectTableForm : public QDialog {
    Q_OBJECT
public:
    // Source columns offered per table.
    static constexpr int MaxColumns = 256;

    // tables: the source's tables, read when it was opened.
    TSelectTableForm(TableSource &source, const QStringList &tables, const master::TMasterLayout &layout,
                     master::MasterStore &store, QWidget *parent = nullptr);

    void ListBox1Click(int row);
    void OkButtonClick();
    void CanButtonClick();
    // Closing by the title bar cancels too: a table only clicked is never reported as imported.
    void reject() override;

    // The table imported from; empty unless "ｲﾝﾎﾟｰﾄ実行" completed an import.
    QString chosenTable() const { return chosen_; }
    const ImportResult &result() const { return result_; }

    QListWidget *tableList() const { return ListBox1; }
    QComboBox *fieldList(int field) const { return FldCB[size_t(field)]; }

private:
    void FormCreate(const QStringList &tables);
    void error(const QString &caption, const QString &text, bool warning);

    TableSource &source_;
    master::TMasterLayout layout_;
    master::MasterStore &store_;
    QListWidget *ListBox1;
    QLineEdit *TableEdit;
    std::array<QLabel *, master::MaxFields> FldLB{};
    std::array<QComboBox *, master::MaxFields> FldCB{};
    QList<ColumnKind> FSDataType;   // per source column of the clicked table
    QString clicked_;               // the table whose columns are listed
    QString chosen_;
    ImportResult result_;
};
