/*
 * Edits the result file settings. A check box shows or hides the settings group, which holds the
 * file name, the field count, the save condition, and kRows rows scrolled over fields_. DspTop is
 * the 1-based number of the field in the first row. fields_ is the model: row edits write into
 * field DspTop-1+r, and showRows redraws the rows from it. Allowed codes are asked of allowed_
 * each time they are needed, refresh normalises every field against them, and every user change is
 * reported through changed_.
 */
#include "addins/ScanMatch1300/savepage.h"

#include "addins/ScanMatch1300/formparts.h"
#include "addins/ScanMatch1300/scanbardat.h"
#include "addins/common/filenameedit.h"
#include "addins/common/formrows.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scanmatch {

SavePage::SavePage(std::function<SaveFieldList()> allowed, std::function<void()> changed, QWidget *parent)
    : QWidget(parent), DSaveChk(new QCheckBox(u"照合結果を保存する"_qs)),
      SaveFileSE(new FileNameEdit(FileNameRules::ShortName, 12)),
      SaveFieldsNE(numberEdit(u"SaveFieldsNE"_qs, kMaxSaveFields, 1)), SaveTypeCB(new QComboBox),
      allowed_(std::move(allowed)), changed_(std::move(changed)), group_(new QWidget) {
    DSaveChk->setObjectName(u"DSaveChk"_qs);
    SaveFileSE->setObjectName(u"SaveFileSE"_qs);
    SaveTypeCB->setObjectName(u"SaveTypeCB"_qs);
    SaveTypeCB->addItems({u"照合ＯＫ"_qs, u"照合ＮＧ"_qs, u"照合OK/NG"_qs});

    auto *grid = new QGridLayout(group_);
    grid->addWidget(new QLabel(u"保存ﾌｧｲﾙ名"_qs), 0, 0);
    grid->addWidget(SaveFileSE, 0, 1, 1, 2);
    grid->addWidget(new QLabel(u"保存ﾌｨｰﾙﾄﾞ数"_qs), 1, 0);
    grid->addWidget(SaveFieldsNE, 1, 1);
    grid->addWidget(new QLabel(u"保存条件"_qs), 2, 0);
    grid->addWidget(SaveTypeCB, 2, 1, 1, 2);
    auto *UpBtn = new QPushButton(u"▲"_qs);
    auto *DownBtn = new QPushButton(u"▼"_qs);
    UpBtn->setObjectName(u"UpBtn"_qs);
    DownBtn->setObjectName(u"DownBtn"_qs);
    for (QPushButton *b : {UpBtn, DownBtn}) {
        b->setAutoDefault(false);
        b->setFixedWidth(32);
    }
    grid->addWidget(UpBtn, 3, 3);
    // Each row's controls are made once and reused; scrolling only changes which field a row
    // shows.
    for (int r = 0; r < kRows; ++r) {
        Row &row = rows_[r];
        row.no = new QLabel;
        row.no->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.type = new QComboBox;
        row.type->setMinimumWidth(190);
        row.type->setObjectName(u"SField"_qs + QString::number(r + 1) + u"CB"_qs);
        // Positions use the filtered position edit; lengths are capped at the digit limit.
        row.top = positionEdit(u"F"_qs + QString::number(r + 1) + u"TopNE"_qs);
        row.len = numberEdit(u"F"_qs + QString::number(r + 1) + u"LenNE"_qs, bardat::kDigitLimit);
        grid->addWidget(row.no, 4 + r, 0);
        grid->addWidget(row.type, 4 + r, 1);
        grid->addWidget(formrows::row({row.top, new QLabel(u"桁目から"_qs), row.len, new QLabel(u"桁"_qs)}), 4 + r, 2);
        connect(row.type, &QComboBox::activated, this, [this, r](int index) { typeChosen(r, index); });
        connect(row.top, &QLineEdit::textEdited, this, [this, r](const QString &t) {
            // An emptied position is stored as 1. An emptied length reads as 0 through toInt.
            fields_[DspTop - 1 + r].SDTop = t.isEmpty() ? 1 : t.toInt();
            changed_();
        });
        connect(row.len, &QLineEdit::textEdited, this, [this, r](const QString &t) {
            fields_[DspTop - 1 + r].SDLen = t.toInt();
            changed_();
        });
        // A finished number is held to its code's rule (HtNo up to 8, nothing past 3500).
        for (TNEdit *edit : {row.top, row.len})
            connect(edit, &QLineEdit::editingFinished, this, [this, r] {
                // Redrawing after normalising shows the adjusted number in place of the typed one.
                TSaveDat &f = fields_[DspTop - 1 + r];
                f = normalised(allowed_(), f);
                showRows();
            });
    }
    grid->addWidget(DownBtn, 4 + kRows, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DSaveChk);
    layout->addWidget(group_);
    layout->addStretch();

    connect(DSaveChk, &QCheckBox::toggled, this, [this](bool on) {
        group_->setVisible(on);
        changed_();
    });
    // A new count scrolls back to the first field, so no row keeps pointing past a shortened list.
    connect(SaveFieldsNE, &QLineEdit::textEdited, this, [this] {
        DspTop = 1;
        showRows();
        changed_();
    });
    connect(UpBtn, &QPushButton::clicked, this, &SavePage::UpBtnClick);
    connect(DownBtn, &QPushButton::clicked, this, &SavePage::DownBtnClick);
}

void SavePage::fill(const SaveSettings &save) {
    // The blocker keeps the toggled handler from reporting a change while loading, so the group's
    // visibility is set by hand.
    const QSignalBlocker quiet(DSaveChk);
    DSaveChk->setChecked(save.on);
    group_->setVisible(save.on);
    SaveFileSE->setText(save.file);
    SaveFieldsNE->setText(save.count);
    SaveTypeCB->setCurrentIndex(conditionIndex(save.condition));
    fields_ = save.fields;
    DspTop = 1;
    // refresh normalises the loaded fields against the current codes and refills the code lists
    // before the rows are drawn.
    refresh();
}

SaveSettings SavePage::read() const {
    return {DSaveChk->isChecked(), SaveFileSE->text(), SaveFieldsNE->text(), conditionLetter(SaveTypeCB->currentIndex()),
            fields_};
}

int SavePage::count() const {
    // The count comes from the edit as typed, clamped to 0-36, not from the size of fields_.
    return fieldCount(read());
}

void SavePage::refresh() {
    const SaveFieldList allowed = allowed_();
    for (TSaveDat &field : fields_)
        field = normalised(allowed, field);
    for (Row &row : rows_) {
        // Refilling each list resets its selection; showRows sets it again from the field's code.
        row.type->clear();
        row.type->addItems(allowed.names());
    }
    showRows();
}

void SavePage::showRows() {
    const SaveFieldList allowed = allowed_();
    for (int r = 0; r < kRows; ++r) {
        const Row &row = rows_[r];
        const int n = DspTop - 1 + r;
        // Rows past the count hide: with count 3 and DspTop 1, only the rows for fields 1-3 show.
        const bool shown = n < count();
        for (QWidget *w : {static_cast<QWidget *>(row.no), static_cast<QWidget *>(row.type),
                           static_cast<QWidget *>(row.top), static_cast<QWidget *>(row.len)})
            w->setVisible(shown);
        if (!shown)
            continue;
        const TSaveDat &f = fields_[n];
        row.no->setText(QString::number(n + 1));
        // A code no longer allowed shows as the first entry, "HtNo", until one is chosen.
        row.type->setCurrentIndex(std::max(0, allowed.indexOf(f.SDType)));
        const SaveEditable editable = scanmatch::editable(allowed, f.SDType);
        row.top->setEnabled(editable.position);
        row.len->setEnabled(editable.length);
        row.top->setText(QString::number(f.SDTop));
        row.len->setText(QString::number(f.SDLen));
    }
}

void SavePage::typeChosen(int row, int index) {
    const SaveFieldList allowed = allowed_();
    TSaveDat &f = fields_[DspTop - 1 + row];
    // The list index is clamped so a stale index still picks an existing code.
    f.SDType = allowed.at(std::clamp(index, 0, allowed.size() - 1)).code;
    // Normalising at once gives a code with a fixed rule its position and length before the row is
    // redrawn.
    f = normalised(allowed, f);
    showRows();
    changed_();
}

void SavePage::UpBtnClick() {
    if (DspTop > 1) {
        --DspTop;
        showRows();
    }
}

void SavePage::DownBtnClick() {
    // Scrolls down only while the field after the last shown one, field DspTop+kRows, still lies
    // within the count.
    if (DspTop + kRows - 1 < count()) {
        ++DspTop;
        showRows();
    }
}

QWidget *SavePage::fieldEdit(int index, Column column) {
    // For a field outside the shown rows, DspTop is moved to put it first. The clamp keeps the
    // window from running past the last counted field, or holds it at 1 when the count is under
    // kRows.
    if (index < DspTop - 1 || index >= DspTop - 1 + kRows) {
        DspTop = std::clamp(index + 1, 1, std::max(1, count() - kRows + 1));
        showRows();
    }
    // The row index is clamped into the row window. A field at or past the count lands on a row
    // that showRows has hidden.
    const Row &row = rows_[std::clamp(index - (DspTop - 1), 0, kRows - 1)];
    if (column == Column::Type)
        return row.type;
    return column == Column::Len ? static_cast<QWidget *>(row.len) : row.top;
}

} // namespace scanmatch
