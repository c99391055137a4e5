/*
 * Builds the result file part of a page: the save box, and a group shown only while the box is
 * checked, holding the file name, the row count and saverows::kRows field rows. codes_ keeps one
 * field code per row. SetSaveField maps the codes to the list's entries and refills each row's
 * list and length, and rowChosen records a user pick. Toggling the box or choosing a count only
 * emits rowsWanted; row visibility changes when SetSaveField runs next.
 */
#include "addins/common/resultfilegroup.h"

#include "addins/common/filenameedit.h"
#include "addins/common/saverows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ResultFileGroup::ResultFileGroup(const QString &prefix, QWidget *parent)
    : QWidget(parent), fileEdit(new FileNameEdit(FileNameRules::ShortName, 12)),
      fileBox(new QCheckBox(u"処理結果を保存する"_qs)), group_(new QGroupBox), countList_(new QComboBox),
      codes_(saverows::kRows, "H") {
    fileEdit->setObjectName(prefix + u"FileSE"_qs);
    fileBox->setObjectName(prefix + u"FileChk"_qs);
    countList_->setObjectName(prefix + u"FieldsCB"_qs);
    fileEdit->setFixedWidth(110);
    // The entries are 1..kRows, so index i means i+1 rows; count() adds the 1 back.
    for (int n = 1; n <= saverows::kRows; ++n)
        countList_->addItem(QString::number(n));

    auto *grid = new QGridLayout(group_);
    grid->addWidget(new QLabel(u"ファイル名"_qs), 0, 0);
    grid->addWidget(fileEdit, 0, 1);
    grid->addWidget(new QLabel(u"フィールド数"_qs), 1, 0);
    grid->addWidget(countList_, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(u"フィールドデータ"_qs), 2, 1);
    grid->addWidget(new QLabel(u"フィールド長（ﾊﾞｲﾄ）"_qs), 2, 2);
    for (int i = 0; i < saverows::kRows; ++i) {
        Row &r = rows_[i];
        r.index = new QLabel(QString::number(i + 1));
        r.index->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.field = new QComboBox;
        // The row lists are named without the prefix: SField1CB, SField2CB, and so on.
        r.field->setObjectName(u"SField"_qs + QString::number(i + 1) + u"CB"_qs);
        r.field->setMinimumWidth(170);
        r.length = new QLabel;
        r.length->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(r.index, 3 + i, 0);
        grid->addWidget(r.field, 3 + i, 1);
        grid->addWidget(r.length, 3 + i, 2);
        // activated fires only on a user choice, so the clear and refill in SetSaveField never
        // reach rowChosen.
        connect(r.field, &QComboBox::activated, this, [this, i](int entry) { rowChosen(i, entry); });
    }
    grid->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileBox);
    layout->addWidget(group_);
    layout->addStretch();

    // setChecked in fill also emits toggled. filling_ keeps rowsWanted quiet then, while the
    // group's visibility still follows.
    connect(fileBox, &QCheckBox::toggled, this, [this](bool on) {
        group_->setVisible(on);
        if (!filling_)
            emit rowsWanted();
    });
    connect(countList_, &QComboBox::activated, this, &ResultFileGroup::rowsWanted);
    group_->setVisible(false);
}

bool ResultFileGroup::saving() const {
    return fileBox->isChecked();
}

QString ResultFileGroup::fileName() const {
    return fileEdit->text();
}

int ResultFileGroup::count() const {
    return countList_->currentIndex() + 1;
}

QList<QByteArray> ResultFileGroup::codes() const {
    return codes_;
}

void ResultFileGroup::fill(bool saving, const QString &fileName, int countIndex, const QList<QByteArray> &codes) {
    filling_ = true;
    fileBox->setChecked(saving);
    group_->setVisible(saving);
    fileEdit->setText(fileName);
    // A stored index outside the list is pulled in; for example, -1 becomes the first entry.
    countList_->setCurrentIndex(std::clamp(countIndex, 0, saverows::kRows - 1));
    codes_ = codes;
    // resize pads with empty codes or drops extras, leaving exactly kRows codes for the row
    // indexing.
    codes_.resize(saverows::kRows);
    filling_ = false;
}

void ResultFileGroup::SetSaveField(const SaveFieldList &list) {
    list_ = list;
    // The codes are filtered before the loop, so every row looks up an allowed code.
    codes_ = saverows::allowedCodes(list, codes_);
    const QStringList names = list.names();
    for (int i = 0; i < saverows::kRows; ++i) {
        Row &r = rows_[i];
        // A code not in the list gives -1, which leaves the row's list unselected and its length
        // blank.
        const int entry = list.indexOf(codes_[i]);
        r.field->clear();
        r.field->addItems(names);
        r.field->setCurrentIndex(entry);
        r.length->setText(entry >= 0 ? QString::number(list.at(entry).length) : QString());
        // Only the first count() rows are shown; for example, index 2 shows rows 1 to 3.
        const bool shown = i < count();
        r.index->setVisible(shown);
        r.field->setVisible(shown);
        r.length->setVisible(shown);
    }
}

void ResultFileGroup::rowChosen(int row, int entry) {
    // An entry outside list_ is ignored, leaving the row's code and length as they were.
    if (entry < 0 || entry >= list_.size())
        return;
    codes_[row] = list_.at(entry).code;
    rows_[row].length->setText(QString::number(list_.at(entry).length));
}
