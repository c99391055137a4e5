/*
 * Edits a matching side's master lookup in a dialog: the master file, the search key field, which
 * barcode datum supplies the key, a display field, and up to kMasterData matching fields. The
 * record is turned into control texts by masterToInput. The controls are read back with input and
 * tested by checkMasterInput. Only input that passes is turned back with masterFromInput, which
 * sets Change. showFields hides what the check box and the count leave unused.
 */
#include "addins/DataMatch1300/setmaster.h"

#include "addins/DataMatch1300/dmwidgets.h"
#include "addins/common/filenameedit.h"
#include "addins/common/formrows.h"
#include "common/nedit.h"
#include "common/ui/combokeys.h"
#include "common/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace datamatch {

namespace {

TNEdit *fieldEdit(const QString &name) {
    // Field numbers take two digits from 1 to 30.
    return numberEdit(name, 2, 1, 30);
}

} // namespace

TSetMasterForm::TSetMasterForm(QChar side, int barData, const TMstDat &record, const QString &caption,
                               QWidget *parent)
    : QDialog(parent), record_(record), MstFileSE(new FileNameEdit(FileNameRules::MatchMaster, 15)),
      KeyFldNE(fieldEdit(u"KeyFldNE"_qs)), KeyDatCB(new QComboBox),
      KeyExistChk(new QCheckBox(u"検索データが存在しない場合エラー"_qs)),
      DspMdCHK(new QCheckBox(u"情報表示データ参照"_qs)), dspLabel_(new QLabel(u"表示データフィールドNo"_qs)),
      DspFldNE(fieldEdit(u"DspFldNE"_qs)), SdCnCB(new QComboBox) {
    setWindowTitle(caption);
    MstFileSE->setObjectName(u"MstFileSE"_qs);
    KeyDatCB->setObjectName(u"KeyDatCB"_qs);
    KeyExistChk->setObjectName(u"KeyExistChk"_qs);
    DspMdCHK->setObjectName(u"DspMdCHK"_qs);
    SdCnCB->setObjectName(u"SdCnCB"_qs);
    const QString data = side == u'M' ? u"照合元ﾃﾞｰﾀ"_qs : u"照合先ﾃﾞｰﾀ"_qs;
    // There is one key data entry per barcode datum, with barData clamped to 1 to kBarRows. With 3
    // data the entries end in A, B and C.
    for (int i = 0; i < std::clamp(barData, 1, kBarRows); ++i)
        KeyDatCB->addItem(data + QChar(u'A' + i));
    SdCnCB->addItems({u"0"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs});
    ui::comboTakesNoKeys(KeyDatCB);
    ui::comboTakesNoKeys(SdCnCB);

    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(u"マスターファイル"_qs), row, 0);
    grid->addWidget(MstFileSE, row++, 1, 1, 2);
    grid->addWidget(new QLabel(u"検索キーフィールドNo"_qs), row, 0);
    grid->addWidget(KeyFldNE, row++, 1);
    grid->addWidget(new QLabel(u"検索キーデータ"_qs), row, 0);
    grid->addWidget(KeyDatCB, row++, 1, 1, 2);
    grid->addWidget(KeyExistChk, row++, 0, 1, 3);
    grid->addWidget(DspMdCHK, row++, 0, 1, 3);
    grid->addWidget(dspLabel_, row, 0);
    grid->addWidget(DspFldNE, row++, 1);
    grid->addWidget(new QLabel(u"照合データ数"_qs), row, 0);
    grid->addWidget(SdCnCB, row++, 1);
    const QString letters = u"ＡＢＣＤE"_qs;
    for (int i = 0; i < kMasterData; ++i) {
        sdLabels_[i] = new QLabel(u"照合データ"_qs + letters[i]);
        SdNE[i] = fieldEdit(u"Sd"_qs + QChar(u'A' + i) + u"NE"_qs);
        grid->addWidget(sdLabels_[i], row, 0);
        grid->addWidget(SdNE[i], row++, 1);
    }
    grid->setColumnStretch(2, 1);
    QPushButton *EndBtn = nullptr;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(formrows::confirmButtons(this, &EndBtn));

    // Values are loaded after the layout is built and before the signals are connected, so loading
    // triggers no showFields calls. The single showFields call below then applies the loaded
    // state.
    const MasterInput in = masterToInput(record, barData);
    MstFileSE->setText(in.FName);
    KeyFldNE->setText(in.KeyFld);
    KeyDatCB->setCurrentIndex(in.KeyDat);
    KeyExistChk->setChecked(in.KeyChk);
    DspMdCHK->setChecked(in.display);
    DspFldNE->setText(in.DspFld);
    SdCnCB->setCurrentIndex(in.SdCn);
    for (int i = 0; i < kMasterData; ++i)
        SdNE[i]->setText(in.SdFld[i]);
    showFields();
    connect(DspMdCHK, &QCheckBox::toggled, this, &TSetMasterForm::showFields);
    connect(SdCnCB, &QComboBox::currentIndexChanged, this, &TSetMasterForm::showFields);
    connect(EndBtn, &QPushButton::clicked, this, &TSetMasterForm::EndBtnClick);
}

void TSetMasterForm::showFields() {
    dspLabel_->setVisible(DspMdCHK->isChecked());
    DspFldNE->setVisible(DspMdCHK->isChecked());
    for (int i = 0; i < kMasterData; ++i) {
        // The count selects how many matching fields show: count 2 shows fields A and B.
        sdLabels_[i]->setVisible(i < SdCnCB->currentIndex());
        SdNE[i]->setVisible(i < SdCnCB->currentIndex());
    }
}

// A list with no selection reads as 0.
MasterInput TSetMasterForm::input() const {
    MasterInput in;
    in.FName = MstFileSE->text();
    in.KeyFld = KeyFldNE->text();
    in.KeyDat = std::max(0, KeyDatCB->currentIndex());
    in.KeyChk = KeyExistChk->isChecked();
    in.display = DspMdCHK->isChecked();
    in.DspFld = DspFldNE->text();
    in.SdCn = std::max(0, SdCnCB->currentIndex());
    for (int i = 0; i < kMasterData; ++i)
        in.SdFld[i] = SdNE[i]->text();
    return in;
}

// On a problem, the focus goes to the control it names (a matching field by its index), a warning
// is shown, and the dialog stays open. Only valid input replaces the record, sets Change and
// accepts.
void TSetMasterForm::EndBtnClick() {
    const MasterInput in = input();
    if (const auto problem = checkMasterInput(in)) {
        QWidget *field = problem->field == MasterField::KeyFld   ? static_cast<QWidget *>(KeyFldNE)
                         : problem->field == MasterField::DspFld ? static_cast<QWidget *>(DspFldNE)
                                                                 : static_cast<QWidget *>(SdNE[problem->index]);
        field->setFocus();
        Messages::current()->show(this, u"入力エラー"_qs, problem->text, MsgIcon::Warning);
        return;
    }
    record_ = masterFromInput(in);
    Change = true;
    accept();
}

} // namespace datamatch
