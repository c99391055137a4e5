/*
 * Shows a job's record layout as a read-only two-row grid: field names above, byte widths below,
 * with a fixed caption column on the left. The columns come from dialogrules::sendDataColumns. The
 * field count and total record length are shown below the grid in red when they exceed the limits
 * dialogrules defines. The only button closes the dialog with accept.
 */
#include "manager/editor/dspsenddata.h"

#include "common/ui/fonts.h"
#include "manager/editor/dialogrules.h"
#include "manager/editor/editwidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

void setRed(QLabel *label, bool red) {
    // An empty style sheet restores the default colour.
    label->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
}

} // namespace

TSendDataForm::TSendDataForm(const TGyData &job, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TSendDataForm"));
    setWindowTitle(job.GyName + QStringLiteral(" 送信データレイアウト (") + job.FName + QLatin1Char(')'));
    setFont(ui::japaneseFont(9));
    setFixedSize(560, 150);

    const QList<dialogrules::SendDataColumn> columns = dialogrules::sendDataColumns(job);
    // One extra column holds the row captions at index 0, so field i is shown in column i + 1.
    DataStrGrid = new QTableWidget(2, int(columns.size()) + 1, this);
    DataStrGrid->setObjectName(QStringLiteral("DataStrGrid"));
    DataStrGrid->setGeometry(10, 10, 540, 72);
    DataStrGrid->horizontalHeader()->hide();
    DataStrGrid->verticalHeader()->hide();
    DataStrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataStrGrid->verticalHeader()->setDefaultSectionSize(22);
    auto cell = [this](int row, int column, const QString &text, bool fixed) {
        auto *item = new QTableWidgetItem(text);
        // The caption cells use the button background to set them apart from the data cells.
        if (fixed)
            item->setBackground(palette().button());
        DataStrGrid->setItem(row, column, item);
    };
    DataStrGrid->setColumnWidth(0, 80);
    cell(0, 0, QStringLiteral("ﾌｨｰﾙﾄﾞ項目"), true);
    cell(1, 0, QStringLiteral("桁数(ﾊﾞｲﾄ数)"), true);
    for (int i = 0; i < columns.size(); ++i) {
        // Each column takes the pixel width sendDataColumns chose: 40 for the handheld number, 120
        // otherwise.
        DataStrGrid->setColumnWidth(i + 1, columns[i].pixels);
        cell(0, i + 1, columns[i].name, false);
        cell(1, i + 1, QString::number(columns[i].bytes), false);
    }

    // The field count comes from the layout itself, not from the number of grid columns.
    const int count = job.TermFileFld.Count;
    // The sum of the column byte widths; widths 10, 8 and 19 give 37.
    const int length = dialogrules::recordLength(columns);
    editui::label(this, QStringLiteral("ﾌｨｰﾙﾄﾞ数"), {10, 92, 70, 20});
    CountLbl = editui::label(this, QString::number(count), {84, 92, 50, 20});
    CountLbl->setObjectName(QStringLiteral("CountLbl"));
    // Red only above kMaxSendFields, so exactly 254 fields still shows normally.
    setRed(CountLbl, count > dialogrules::kMaxSendFields);
    editui::label(this, QStringLiteral("１レコード長"), {150, 92, 80, 20});
    LengthLbl = editui::label(this, QString::number(length), {234, 92, 60, 20});
    LengthLbl->setObjectName(QStringLiteral("LengthLbl"));
    LengthLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Red only above kMaxRecordLength, so a length of 65535 still shows normally.
    setRed(LengthLbl, length > dialogrules::kMaxRecordLength);
    editui::label(this, QStringLiteral("バイト"), {298, 92, 50, 20});

    EndBtn = editui::button(this, QStringLiteral("EndBtn"), QStringLiteral("終了"), {462, 114, 88, 26});
    connect(EndBtn, &QPushButton::clicked, this, &TSendDataForm::accept);
}
