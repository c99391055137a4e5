/*
 * The part of the inspection programs' main window that both programs share. The constructor makes
 * the data class, voucher and result pages and connects their barcode buttons and row requests.
 * The builders supply the pieces each program uses for its own pages, and addPages puts all six
 * pages in order. held_ keeps the barcode and buzzer records the dialogs edit: common() starts
 * from it and lays the widgets' values over it, and fillCommon replaces it and fills the widgets.
 * The checks refuse at the first problem, with the page and the field to show.
 */
#include "addins/common/inspectionform.h"

#include "addins/common/dataclasspage.h"
#include "addins/common/enternext.h"
#include "addins/common/filenameedit.h"
#include "addins/common/formrows.h"
#include "addins/common/paratextedit.h"
#include "addins/common/resultfilegroup.h"
#include "addins/common/saverows.h"
#include "addins/common/signalrows.h"
#include "addins/common/voucherclassgroup.h"
#include "common/nedit.h"
#include "common/ui/gamenpanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool emptyOrZero(const QString &typed) {
    // "0", "00" and text that is no number all count as missing, since toInt gives 0 for them.
    return typed.isEmpty() || typed.toInt() == 0;
}

DataClassPage::Options dataClassOptions(const TInspectionForm::Variant &v) {
    DataClassPage::Options o;
    o.limits = dataclass::kDigits;
    o.masterCaption = v.masterBox;
    o.masterFileCaption = v.masterFile;
    o.masterErrCaption = u"ﾏｽﾀｰﾃﾞｰﾀにない場合ｴﾗｰ"_qs;
    return o;
}

} // namespace

TInspectionForm::TInspectionForm(const AddinProgram &program, const Variant &variant, HandshakeKeyOpener open,
                                 QWidget *parent)
    : TAddinMainForm(program, std::move(open), parent), variant_(variant),
      dataClass_(new ::DataClassPage(dataClassOptions(variant))),
      voucher_(new VoucherClassGroup), result_(new ResultFileGroup(variant.rowPrefix)), TermPanel(new GamenPanel) {
    TermPanel->setObjectName(u"TermPanel"_qs);
    // Fixed to its size hint so that the page layout cannot stretch the preview.
    TermPanel->setFixedSize(TermPanel->sizeHint());
    // 'D' and 'N' are the SetBarType letters that editBar maps to the data class and voucher class
    // records.
    connect(dataClass_, &::DataClassPage::barcodeClicked, this, [this] { editBar(u'D'); });
    connect(voucher_, &VoucherClassGroup::barcodeClicked, this, [this] { editBar(u'N'); });
    // The result page asks for its rows, and the program's current fields are offered again.
    connect(result_, &ResultFileGroup::rowsWanted, this, &TInspectionForm::SetSaveField);
    enterMovesOn(this);
    setFixedSize(700, 560);
}

void TInspectionForm::addPages(QWidget *mode, QWidget *master, QWidget *screen) {
    // The order follows the Page enum, so page(MasterPage) is the master page; until this is
    // called, pages_ holds null pointers.
    pages_ = {mode, dataClass_, voucher_, master, screen, result_};
    for (QWidget *p : pages_) {
        addPage(p);
        watchChanges(p);
    }
}

// ---- Pieces ----

QGroupBox *TInspectionForm::modeGroup() {
    auto *ModeRG = new QGroupBox(u"動作モード"_qs);
    ModeRG->setObjectName(u"ModeRG"_qs);
    firstMode_ = new QRadioButton(variant_.firstMode);
    secondMode_ = new QRadioButton(variant_.secondMode);
    auto *modes = new QHBoxLayout(ModeRG);
    modes->addWidget(firstMode_);
    modes->addWidget(secondMode_);
    connect(firstMode_, &QRadioButton::toggled, this, [this] {
        if (SetFlag)
            return;   // filling: fill applies the texts itself
        // A switch made by the user marks the job changed and applies the new mode's texts.
        changed();
        SetPKDsp();
    });
    return ModeRG;
}

QGroupBox *TInspectionForm::infoFileGroup(QWidget *fields) {
    MstFileGB = new QGroupBox(u"検品情報ファイル"_qs);
    MstFileGB->setObjectName(u"MstFileGB"_qs);
    PKMstFileNameSE = new FileNameEdit(FileNameRules::ShortName, 12);
    PKMstFileNameSE->setObjectName(u"PKMstFileNameSE"_qs);
    PKMstFileNameSE->setFixedWidth(110);
    auto *file = new QGridLayout(MstFileGB);
    file->addWidget(new QLabel(u"ファイル名"_qs), 0, 0);
    file->addWidget(PKMstFileNameSE, 0, 1);
    file->addWidget(fields, 1, 0, 1, 3);
    file->setColumnStretch(2, 1);
    return MstFileGB;
}

QGroupBox *TInspectionForm::productGroup() {
    SCBarBtn = formrows::button(u"SCBarBtn"_qs, u"バーコード読取設定"_qs);
    auto *product = new QGroupBox(u"商品コード"_qs);
    (new QHBoxLayout(product))->addWidget(SCBarBtn, 0, Qt::AlignLeft);
    // The product code barcode goes under the letter the program chose, and editBar sends it to
    // SCBarDat.
    connect(SCBarBtn, &QPushButton::clicked, this, [this] { editBar(variant_.productTarget); });
    return product;
}

QCheckBox *TInspectionForm::box(const QString &name, const QString &caption) {
    auto *b = new QCheckBox(caption);
    b->setObjectName(name);
    return b;
}

SignalRows *TInspectionForm::signalRows() {
    signals_ = new SignalRows;
    // The buzzer dialogs edit the copies in held_; the rows read their other values themselves in
    // read.
    connect(signals_, &SignalRows::okBuzzerClicked, this, [this] { editBuzzer(u'O', held_.ok.bz); });
    connect(signals_, &SignalRows::ngBuzzerClicked, this, [this] { editBuzzer(u'N', held_.ng.bz); });
    return signals_;
}

// ---- Settings ----

bool TInspectionForm::secondMode() const {
    return secondMode_->isChecked();
}

void TInspectionForm::setSecondMode(bool on) {
    (on ? secondMode_ : firstMode_)->setChecked(true);
}

InspectionSetting TInspectionForm::common() const {
    // Starting from held_ carries over the barcode records and anything else that no widget shows.
    InspectionSetting s = held_;
    s.dataClass = dataClass_->input();
    s.voucher = voucher_->setting();
    s.infoFile = PKMstFileNameSE->text();
    signals_->read(s.ok, s.ng);
    s.saving = result_->saving();
    s.resultFile = result_->fileName();
    // The stored index counts from 0 while the result page counts from 1, so a count of 3 is
    // stored as 2.
    s.countIndex = result_->count() - 1;
    s.rows = result_->codes();
    return s;
}

void TInspectionForm::fillCommon(const InspectionSetting &s) {
    // held_ is replaced first, so dialogs opened after a fill edit the loaded records.
    held_ = s;
    dataClass_->setInput(s.dataClass);
    voucher_->fill(s.voucher);
    PKMstFileNameSE->setText(s.infoFile);
    signals_->fill(s.ok, s.ng);
    result_->fill(s.saving, s.resultFile, s.countIndex, s.rows);
}

// ---- Display ----

void TInspectionForm::refreshPage(int index) {
    // The rows are offered again each time the result page is shown while saving, because settings
    // on the other pages can change which fields exist.
    if (index == ResultPage && result_->saving())
        SetSaveField();
}

void TInspectionForm::SetSaveField() {
    result_->SetSaveField(rowFields());
}

void TInspectionForm::editBar(QChar SetBarType) {
    // Each record is edited in place in held_, with the current name as its caption; a letter that
    // is none of these goes to the program's editOwnBar, which by default does nothing.
    if (SetBarType == u'D')
        editBarcode(SetBarType, held_.DKBarDat, dataClass_->input().name);
    else if (SetBarType == u'N')
        editBarcode(SetBarType, held_.DpBarDat, voucher_->DpNameSE->text());
    else if (SetBarType == variant_.productTarget)
        editBarcode(SetBarType, held_.SCBarDat, u"商品コード"_qs);
    else
        editOwnBar(SetBarType);
}

// ---- Validation ----

bool TInspectionForm::checkHead() {
    // The data class barcode's own check is passed in, so dataclass::check reports it among the
    // class's problems and names the field to focus.
    const auto dk = dataclass::check(dataClass_->input(), dataclass::kDigits, inspectionclass::messages(),
                                     inspectionbar::CheckBarDat(variant_.barForm, held_.DKBarDat));
    if (dk)
        return refuse(dataClass_, dataClass_->field(dk->field), dk->text);
    const VoucherClassSetting vc = voucher_->setting();
    if (vc.used && vc.name.isEmpty())
        return refuse(voucher_, voucher_->DpNameSE, u"伝票区分項目名を入力してください。"_qs);
    // The voucher barcode is checked only when the class is used and read by barcode.
    if (vc.used && vc.barcode) {
        if (const auto p = inspectionbar::CheckBarDat(variant_.barForm, held_.DpBarDat))
            return refuse(voucher_, voucher_->DpBarBtn, *p);
    }
    if (PKMstFileNameSE->text().isEmpty())
        return refuse(page(MasterPage), PKMstFileNameSE, u"情報ファイル名を入力してください。"_qs);
    return true;
}

bool TInspectionForm::checkLengths(std::initializer_list<std::pair<TNEdit *, QString>> lengths) {
    // The edits are checked in the order given, and the first empty or zero one is refused.
    for (const auto &[edit, text] : lengths)
        if (emptyOrZero(edit->text()))
            return refuse(page(MasterPage), edit, text);
    return true;
}

bool TInspectionForm::checkTail() {
    // The product code barcode is always checked; no flag turns it off.
    if (const auto p = inspectionbar::CheckBarDat(variant_.barForm, held_.SCBarDat))
        return refuse(page(ScreenPage), SCBarBtn, *p);
    // A result file name is needed only while saving.
    if (result_->saving() && result_->fileName().isEmpty())
        return refuse(page(ResultPage), result_->fileEdit, variant_.resultFileMissing);
    // A row whose field the settings stopped offering would be written without its length.
    if (result_->saving() && saverows::firstRefused(rowFields(), result_->codes(), result_->count()) >= 0)
        return refuse(page(ResultPage), result_->fileEdit, u"フィールド設定を確認してください。"_qs);
    return true;
}
