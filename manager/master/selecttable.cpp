/*
 * Runs the dialog that lets the user pick one table of the import source, map each master field to
 * a source column, and import the table's rows. The constructor builds the widgets, and FormCreate
 * then lists the tables and hides the field rows beyond the layout's FldCnt. ListBox1Click sets
 * clicked_ and fills FSDataType and the combo boxes from that table's columns. OkButtonClick reads
 * clicked_, the combo positions and FSDataType, and runs importTable with a progress callback. It
 * keeps the result and always accepts. chosen_ is set only when the import succeeded, and reject
 * clears it.
 */
#include "manager/master/selecttable.h"

#include "common/ui/fonts.h"
#include "common/ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

TSelectTableForm::TSelectTableForm(TableSource &source, const QStringList &tables,
                                   const master::TMasterLayout &layout, master::MasterStore &store, QWidget *parent)
    : QDialog(parent), source_(source), layout_(layout), store_(store) {
    setObjectName(QStringLiteral("TSelectTableForm"));
    setWindowTitle(QStringLiteral("テーブル選択と項目指定"));
    setFont(ui::japaneseFont(9));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // currentRowChanged also fires with -1 when no row is current, which ListBox1Click ignores.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TSelectTableForm::ListBox1Click);
    TableEdit = new QLineEdit(this);
    TableEdit->setObjectName(QStringLiteral("TableEdit"));
    TableEdit->setReadOnly(true);

    auto *memo = new QLabel(QStringLiteral("テーブルを選択して検索キー項目と参照データ項目を指定してください。"), this);
    memo->setWordWrap(true);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("テーブル"), this), 0, 0);
    fields->addWidget(TableEdit, 0, 1);
    // All MaxFields rows are built whatever the layout, and FormCreate later hides the unused
    // ones. Grid row f+1 is used because row 0 holds the table name.
    for (int f = 0; f < master::MaxFields; ++f) {
        const QString name = f == 0 ? QStringLiteral("検索キー") : master::fieldName(f);
        FldLB[size_t(f)] = new QLabel(name, this);
        FldCB[size_t(f)] = new QComboBox(this);
        FldCB[size_t(f)]->setObjectName(QStringLiteral("FldCB%1").arg(f));
        FldCB[size_t(f)]->setMinimumWidth(180);
        fields->addWidget(FldLB[size_t(f)], f + 1, 0);
        fields->addWidget(FldCB[size_t(f)], f + 1, 1);
    }
    // The stretch row after the last field row keeps the field rows packed at the top of the grid.
    fields->setRowStretch(master::MaxFields + 1, 1);

    auto *ok = new QPushButton(QStringLiteral("ｲﾝﾎﾟｰﾄ実行"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    auto *cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("CanButton"));
    connect(ok, &QPushButton::clicked, this, &TSelectTableForm::OkButtonClick);
    connect(cancel, &QPushButton::clicked, this, &TSelectTableForm::CanButtonClick);

    auto *columns = new QHBoxLayout;
    columns->addWidget(ListBox1, 1);
    columns->addLayout(fields, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *box = new QVBoxLayout(this);
    box->addWidget(memo);
    box->addLayout(columns, 1);
    box->addLayout(buttons);
    resize(520, 330);

    // This must run after the list and the field arrays exist, because FormCreate touches both.
    FormCreate(tables);
}

void TSelectTableForm::FormCreate(const QStringList &tables) {
    ListBox1->addItems(tables);
    // Leaving no row current means OK refuses until a table has been clicked.
    ListBox1->setCurrentRow(-1);
    for (int f = 0; f < master::MaxFields; ++f) {
        // For example, with FldCnt 3 the rows for fields 0 to 2 are shown and every later row is
        // hidden.
        FldLB[size_t(f)]->setVisible(f < layout_.FldCnt);
        FldCB[size_t(f)]->setVisible(f < layout_.FldCnt);
    }
}

void TSelectTableForm::error(const QString &caption, const QString &text, bool warning) {
    Messages::current()->show(this, caption, text, warning ? MsgIcon::Warning : MsgIcon::Stop);
}

void TSelectTableForm::ListBox1Click(int row) {
    if (row < 0)
        return;
    clicked_ = ListBox1->item(row)->text();
    TableEdit->setText(clicked_);
    // The previous table's column kinds and combo entries are cleared first, so a failed fetch
    // leaves empty combos. OK then refuses them, since their current index is -1.
    FSDataType.clear();
    for (int f = 0; f < layout_.FldCnt; ++f)
        FldCB[size_t(f)]->clear();
    QList<SourceColumn> columns;
    if (const QString why = guardSource([&] { columns = source_.columns(clicked_); }); !why.isEmpty()) {
        error(QStringLiteral("接続エラー"), why, false);
        return;
    }
    QStringList names;
    // Only the first MaxColumns columns are offered, so a table with 300 columns lists columns 0
    // to 255. FSDataType stays aligned position for position with the combo entries.
    for (const SourceColumn &c : columns.first(std::min<qsizetype>(columns.size(), MaxColumns))) {
        names << c.name;
        FSDataType << c.kind;
    }
    for (int f = 0; f < layout_.FldCnt; ++f) {
        FldCB[size_t(f)]->addItems(names);
        // No column is preselected, so the user must choose one for every shown field.
        FldCB[size_t(f)]->setCurrentIndex(-1);
    }
}

void TSelectTableForm::OkButtonClick() {
    bool complete = !clicked_.isEmpty() && ListBox1->currentRow() >= 0;
    for (int f = 0; f < layout_.FldCnt; ++f)
        complete = complete && FldCB[size_t(f)]->currentIndex() >= 0;
    if (!complete) {
        error(QStringLiteral("設定エラー"), QStringLiteral("テーブルまたは項目の設定エラーです。"), true);
        return;
    }
    QList<FieldSource> fields;
    for (int f = 0; f < layout_.FldCnt; ++f) {
        // A combo's position equals the column's position in the source, because the combos list
        // the columns in order. FSDataType.value gives a default kind for a position it lacks.
        const int column = FldCB[size_t(f)]->currentIndex();
        fields.append({column, FSDataType.value(column), FldCB[size_t(f)]->currentText()});
    }
    RecordMaker maker(layout_, fields);
    // A range of 0 to 0 shows a busy indicator instead of a percentage.
    QProgressDialog progress(QStringLiteral("インポート中…"), QStringLiteral("ｷｬﾝｾﾙ"), 0, 0, this);
    progress.setWindowTitle(QStringLiteral("データインポート"));
    progress.setWindowModality(Qt::WindowModal);
    // The callback receives the number of rows read so far. processEvents lets the Cancel click
    // register, and the callback returns false once it has.
    result_ = importTable(source_, clicked_, maker, store_, [&](qint64 rows) {
        progress.setLabelText(QStringLiteral("%1 件読み込みました").arg(rows));
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    // accept runs even after a failed import, so the caller reads result() to tell the cases
    // apart.
    if (result_.ok())
        chosen_ = clicked_;
    accept();
}

void TSelectTableForm::CanButtonClick() {
    reject();
}

void TSelectTableForm::reject() {
    chosen_.clear();
    QDialog::reject();
}
