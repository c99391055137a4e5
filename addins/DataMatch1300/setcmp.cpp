/*
 * Edits the matching conditions in a dialog. The mode list picks how many conditions apply, from
 * one up to kConditions. Each condition row pairs a left list of source positions with a right
 * list of destination codes taken from cmpChoices. Only rows up to the mode are loaded and shown.
 * On confirm, a fresh TCmpDat is written to the caller's record.
 */
#include "addins/DataMatch1300/setcmp.h"

#include "addins/DataMatch1300/dmwidgets.h"
#include "addins/common/formrows.h"
#include "common/ui/combokeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace datamatch {

namespace {

// The mode index maps to its character: index 0 ("条件A" alone) is "*", and index 3 is "C".
const QByteArray kModes = "*ABCD";

// These lists take no keys, so typing cannot change a condition.
QComboBox *list(const QString &name, const QStringList &items) {
    QComboBox *combo = listBox(name, items);
    ui::comboTakesNoKeys(combo);
    return combo;
}

} // namespace

TSetCmpForm::TSetCmpForm(const TSide &source, const TSide &destination, TCmpDat &record, const QString &caption,
                         QWidget *parent)
    : QDialog(parent), record_(record), choices_(cmpChoices(source, destination)),
      CmpModeCB(list(u"CmpModeCB"_qs, {u"条件A"_qs, u"条件A AND 条件B"_qs, u"条件A AND 条件B AND 条件C"_qs,
                                        u"条件A AND 条件B AND 条件C AND 条件D"_qs,
                                        u"条件A AND 条件B AND 条件C AND 条件D AND 条件E"_qs})) {
    setWindowTitle(caption);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(u"照合条件"_qs), 0, 0);
    grid->addWidget(CmpModeCB, 0, 1, 1, 3);
    for (int i = 0; i < kConditions; ++i) {
        const QString letter(QChar(u'A' + i));
        Row &row = rows_[i];
        row.label = new QLabel(u"条件"_qs + letter);
        row.left = list(u"CmpLeft"_qs + letter + u"CB"_qs, choices_.left);
        row.equals = new QLabel(u"＝"_qs);
        row.right = list(u"CmpRight"_qs + letter + u"CB"_qs, choices_.right);
        grid->addWidget(row.label, i + 1, 0);
        grid->addWidget(row.left, i + 1, 1);
        grid->addWidget(row.equals, i + 1, 2);
        grid->addWidget(row.right, i + 1, 3);
    }
    QPushButton *EndBtn = nullptr;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(formrows::confirmButtons(this, &EndBtn));

    // A CmpMode character not in kModes gives index -1, which becomes mode 0. Only the rows in use
    // are loaded: the left index is clamped to the list size, and an unknown right code selects
    // the first entry.
    CmpModeCB->setCurrentIndex(std::max(0, int(kModes.indexOf(record.CmpMode))));
    for (int i = 0; i <= CmpModeCB->currentIndex(); ++i) {
        rows_[i].left->setCurrentIndex(std::clamp(record.Cmp1[i], 0, int(choices_.left.size()) - 1));
        rows_[i].right->setCurrentIndex(std::max(0, int(choices_.codes.indexOf(record.Cmp2[i]))));
    }
    showRows();
    connect(CmpModeCB, &QComboBox::currentIndexChanged, this, &TSetCmpForm::showRows);
    connect(EndBtn, &QPushButton::clicked, this, &TSetCmpForm::EndBtnClick);
}

void TSetCmpForm::showRows() {
    for (int i = 0; i < kConditions; ++i) {
        const bool shown = i <= CmpModeCB->currentIndex();
        for (QWidget *w : {static_cast<QWidget *>(rows_[i].label), static_cast<QWidget *>(rows_[i].left),
                           static_cast<QWidget *>(rows_[i].equals), static_cast<QWidget *>(rows_[i].right)})
            w->setVisible(shown);
    }
}

// Conditions past the mode keep TCmpDat's defaults. A right list with no valid selection stores
// code 0. The caller's record changes only here, before accept.
void TSetCmpForm::EndBtnClick() {
    const int mode = std::clamp(CmpModeCB->currentIndex(), 0, kConditions - 1);
    TCmpDat cmp;
    cmp.CmpMode = kModes[mode];
    for (int i = 0; i <= mode; ++i) {
        cmp.Cmp1[i] = std::max(0, rows_[i].left->currentIndex());
        const int right = rows_[i].right->currentIndex();
        cmp.Cmp2[i] = right >= 0 && right < choices_.codes.size() ? choices_.codes[right] : 0;
    }
    record_ = cmp;
    accept();
}

} // namespace datamatch
