#include "addins/StockIO1300/mainform.h"

#include "addins/common/dataclassgroup.h"
#include "addins/common/filenameedit.h"
#include "addins/common/inspectionbar.h"
#include "addins/common/inspectionscreen.h"
#include "addins/common/pagewidgets.h"
#include "addins/common/paratextedit.h"
#include "addins/common/resultfilegroup.h"
#include "addins/common/saverows.h"
#include "addins/common/termpreview.h"
#include "addins/common/voucherclassgroup.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stockio {

namespace {

using pagewidgets::numberEdit;

using inspectionbar::Form;

const DigitLimits kDigits{80, 40};

bool emptyOrZero(const QString &typed) {
    return typed.isEmpty() || typed.toInt() == 0;
}

} // namespace

TMainForm::TMainForm(HandshakeKeyOpener open, QWidget *parent)
    : TAddinMainForm(addinprograms::stockIO(), std::move(open), parent),
      dataClass_(new DataClassGroup(DataTypeList::eleven(), kDigits,
                                    {u"情報表示マスターファイルを使用する"_qs, u"情報ﾏｽﾀｰﾌｧｲﾙ"_qs})),
      voucher_(new VoucherClassGroup), result_(new ResultFileGroup) {
    setObjectName(u"StockIO1300"_qs);
    pages_ = {buildModePage(), dataClass_, voucher_, buildMasterPage(), buildScreenPage(), result_};
    for (QWidget *p : pages_) {
        addPage(p);
        watchChanges(p);
    }
    connect(receiving_, &QRadioButton::toggled, this, [this] {
        changed();
        SetPKDsp();
    });
    connect(LocChk, &QCheckBox::toggled, this, &TMainForm::SetPKDsp);
    connect(dataClass_, &DataClassGroup::barcodeClicked, this, [this] { editBar(u'D'); });
    connect(voucher_, &VoucherClassGroup::barcodeClicked, this, [this] { editBar(u'N'); });
    connect(result_, &ResultFileGroup::rowsWanted, this, &TMainForm::SetSaveField);
    setFixedSize(700, 560);
}

// ---- Building ----

QWidget *TMainForm::buildModePage() {
    auto *page = new QWidget;
    auto *ModeRG = new QGroupBox(u"動作モード"_qs);
    ModeRG->setObjectName(u"ModeRG"_qs);
    receiving_ = new QRadioButton(u"入庫検品"_qs);
    shipping_ = new QRadioButton(u"出庫検品"_qs);
    auto *modes = new QHBoxLayout(ModeRG);
    modes->addWidget(receiving_);
    modes->addWidget(shipping_);
    LocChk = pagewidgets::box(u"LocChk"_qs, u"ロケーション表示"_qs);
    LocCmp = pagewidgets::box(u"LocCmp"_qs, u"ロケーション照合"_qs);
    DspMsgChk = pagewidgets::box(u"DspMsgChk"_qs, u"商品情報表示"_qs);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(ModeRG);
    layout->addWidget(LocChk);
    auto *compare = new QHBoxLayout;
    compare->setContentsMargins(20, 0, 0, 0);
    compare->addWidget(LocCmp);
    layout->addLayout(compare);
    layout->addWidget(DspMsgChk);
    layout->addStretch();
    return page;
}

QWidget *TMainForm::buildMasterPage() {
    auto *page = new QWidget;
    MstFileGB = new QGroupBox(u"検品情報ファイル"_qs);
    MstFileGB->setObjectName(u"MstFileGB"_qs);
    PKMstFileNameSE = new FileNameEdit(FileNameRules::ShortName, 12);
    PKMstFileNameSE->setObjectName(u"PKMstFileNameSE"_qs);
    PKMstFileNameSE->setFixedWidth(110);
    auto *file = new QGridLayout(MstFileGB);
    file->addWidget(new QLabel(u"ファイル名"_qs), 0, 0);
    file->addWidget(PKMstFileNameSE, 0, 1);

    DpLenNE = numberEdit(u"DpLenNE"_qs, 20);
    LocLenNE = numberEdit(u"LocLenNE"_qs, 20, false);
    SCLenNE = numberEdit(u"SCLenNE"_qs, 40);
    SCInfoLenNE = numberEdit(u"SCInfoLenNE"_qs, 120);
    PKDnLenNE = numberEdit(u"PKDnLenNE"_qs, 6);
    PKCnLenNE = numberEdit(u"PKCnLenNE"_qs, 6);
    const std::array<std::pair<QString, TNEdit *>, 6> rows = {{{u"伝票区分"_qs, DpLenNE},
                                                               {u"ロケーション"_qs, LocLenNE},
                                                               {u"商品コード（検索キー）"_qs, SCLenNE},
                                                               {u"商品情報"_qs, SCInfoLenNE},
                                                               {u"収容数"_qs, PKDnLenNE},
                                                               {u"箱数"_qs, PKCnLenNE}}};
    auto *fields = new QGroupBox(u"フィールド設定"_qs);
    auto *grid = new QGridLayout(fields);
    for (int i = 0; i < int(rows.size()); ++i) {
        lengthRows_[i] = {new QLabel(rows[i].first), rows[i].second, new QLabel(u"桁"_qs)};
        grid->addWidget(lengthRows_[i].label, i, 0);
        grid->addWidget(lengthRows_[i].edit, i, 1);
        grid->addWidget(lengthRows_[i].unit, i, 2);
    }
    grid->setColumnStretch(3, 1);
    file->addWidget(fields, 1, 0, 1, 3);
    file->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(MstFileGB);
    layout->addStretch();
    return page;
}

QWidget *TMainForm::buildScreenPage() {
    auto *page = new QWidget;
    DspInfoCB = new QComboBox;
    DspInfoCB->setObjectName(u"DspInfoCB"_qs);
    DspInfoCB->addItems({u"箱数"_qs, u"商品数"_qs});
    InpCountChk = pagewidgets::box(u"InpCountChk"_qs, u"箱数入力"_qs);
    SCBarBtn = pagewidgets::button(u"SCBarBtn"_qs, u"バーコード読取設定"_qs);
    LocGB = new QGroupBox(u"ロケーション"_qs);
    LocGB->setObjectName(u"LocGB"_qs);
    LocInpNE = numberEdit(u"LocInpNE"_qs, 20, false);
    LocBarBtn = pagewidgets::button(u"LocBarBtn"_qs, u"バーコード読取設定"_qs);
    auto *loc = new QHBoxLayout(LocGB);
    loc->addWidget(new QLabel(u"入力桁数"_qs));
    loc->addWidget(LocInpNE);
    loc->addWidget(LocBarBtn);
    loc->addStretch();
    auto *product = new QGroupBox(u"商品コード"_qs);
    (new QHBoxLayout(product))->addWidget(SCBarBtn, 0, Qt::AlignLeft);

    const pagewidgets::BuzzerRows buzzers = pagewidgets::buzzerRows();
    OkDspTimeNE = buzzers.OkDspTimeNE;
    NgDspTimeNE = buzzers.NgDspTimeNE;

    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(u"検品状況表示"_qs));
    status->addWidget(DspInfoCB);
    status->addStretch();
    auto *left = new QVBoxLayout;
    left->addLayout(status);
    left->addWidget(InpCountChk);
    left->addWidget(LocGB);
    left->addWidget(product);
    left->addLayout(buzzers.layout);
    left->addStretch();
    TermPanel = new TermPreview;
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(TermPanel, 0, Qt::AlignTop);

    connect(InpCountChk, &QCheckBox::toggled, this, &TMainForm::DspTermGamen);
    connect(DspInfoCB, &QComboBox::activated, this, &TMainForm::DspTermGamen);
    connect(LocLenNE, &QLineEdit::textEdited, LocInpNE, &QLineEdit::setText);
    connect(LocInpNE, &QLineEdit::textEdited, LocLenNE, &QLineEdit::setText);
    connect(SCBarBtn, &QPushButton::clicked, this, [this] { editBar(u'S'); });
    connect(LocBarBtn, &QPushButton::clicked, this, [this] { editBar(u'L'); });
    connect(buzzers.OkBzBtn, &QPushButton::clicked, this, [this] { editBuzzer(u'O', held_.ok.bz); });
    connect(buzzers.NgBzBtn, &QPushButton::clicked, this, [this] { editBuzzer(u'N', held_.ng.bz); });
    return page;
}

// ---- Settings ----

TStockIOSetting TMainForm::setting() const {
    TStockIOSetting s = held_;
    s.shipping = shipping_->isChecked();
    s.location = LocChk->isChecked();
    s.locationCompare = LocCmp->isChecked();
    s.productInfo = DspMsgChk->isChecked();
    s.dataClass = dataClass_->setting();
    s.voucher = voucher_->setting();
    s.infoFile = PKMstFileNameSE->text();
    s.voucherLen = DpLenNE->text();
    s.locationLen = LocLenNE->text();
    s.productLen = SCLenNE->text();
    s.infoLen = SCInfoLenNE->text();
    s.perBoxLen = PKDnLenNE->text();
    s.boxesLen = PKCnLenNE->text();
    s.boxInput = InpCountChk->isChecked();
    s.byProducts = DspInfoCB->currentIndex() == 1;
    s.ok.dspTime = pagewidgets::dspTimeOf(OkDspTimeNE);
    s.ng.dspTime = pagewidgets::dspTimeOf(NgDspTimeNE);
    s.saving = result_->saving();
    s.saveFile = result_->fileName();
    s.countIndex = result_->count() - 1;
    s.saveType = result_->codes();
    return s;
}

void TMainForm::fill(const TStockIOSetting &s) {
    const bool wasSet = SetFlag;
    SetFlag = true;
    held_ = s;
    (s.shipping ? shipping_ : receiving_)->setChecked(true);
    LocChk->setChecked(s.location);
    LocCmp->setChecked(s.locationCompare);
    DspMsgChk->setChecked(s.productInfo);
    dataClass_->fill(s.dataClass);
    voucher_->fill(s.voucher);
    PKMstFileNameSE->setText(s.infoFile);
    DpLenNE->setText(s.voucherLen);
    LocLenNE->setText(s.locationLen);
    LocInpNE->setText(s.locationLen);
    SCLenNE->setText(s.productLen);
    SCInfoLenNE->setText(s.infoLen);
    PKDnLenNE->setText(s.perBoxLen);
    PKCnLenNE->setText(s.boxesLen);
    InpCountChk->setChecked(s.boxInput);
    DspInfoCB->setCurrentIndex(s.byProducts ? 1 : 0);
    OkDspTimeNE->setText(QString::number(s.ok.dspTime));
    NgDspTimeNE->setText(QString::number(s.ng.dspTime));
    result_->fill(s.saving, s.saveFile, s.countIndex, s.saveType);
    SetPKDsp();
    SetSaveField();
    SetFlag = wasSet;
}

void TMainForm::setDefaults() {
    fill(defaults());
}

std::optional<QString> TMainForm::fillFrom(const LoadedPara &loaded) {
    fill(readPara(loaded.para.value(0), loaded.para.value(1)));
    return std::nullopt;
}

TAddinMainForm::ParaSet TMainForm::buildPara() const {
    return {kSetCount, stockio::buildPara(setting()).value_or(QList<QByteArray>())};
}

// ---- Display ----

void TMainForm::SetPKDsp() {
    const bool out = shipping_->isChecked();
    tree()->topLevelItem(MasterPage)->setText(0, out ? u"出庫情報"_qs : u"入庫情報"_qs);
    tree()->topLevelItem(ScreenPage)->setText(0, out ? u"出庫検品画面"_qs : u"入庫検品画面"_qs);
    LocChk->setText(out ? u"ロケーション表示"_qs : u"ロケーション入力"_qs);
    LocCmp->setVisible(out && LocChk->isChecked());
    MstFileGB->setTitle(out ? u"出庫情報ファイル"_qs : u"入庫情報ファイル"_qs);
}

void TMainForm::layOutLengths() {
    const bool shown[] = {voucher_->setting().used, shipping_->isChecked() && LocChk->isChecked(), true,
                          DspMsgChk->isChecked(), true, true};
    for (int i = 0; i < int(lengthRows_.size()); ++i) {
        lengthRows_[i].label->setVisible(shown[i]);
        lengthRows_[i].edit->setVisible(shown[i]);
        lengthRows_[i].unit->setVisible(shown[i]);
    }
}

void TMainForm::DspTermGamen() {
    const TStockIOSetting s = setting();
    using saverows::lengthOf;
    TermPanel->setPicture(inspectionscreen::stockIO({jobName(), s.shipping, s.location, lengthOf(s.locationLen),
                                                     lengthOf(s.productLen), lengthOf(s.perBoxLen), s.boxInput,
                                                     lengthOf(s.boxesLen), s.productInfo, s.byProducts}));
}

void TMainForm::SetSaveField() {
    result_->SetSaveField(GetSaveFDef(setting()));
}

void TMainForm::refreshPage(int index) {
    switch (index) {
    case DataClassPage:
        if (dataClass_->used())
            dataClass_->DspDkDat();
        break;
    case MasterPage: layOutLengths(); break;
    case ScreenPage: {
        const bool out = shipping_->isChecked();
        const bool location = LocChk->isChecked();
        LocGB->setVisible(location && (!out || LocCmp->isChecked()));
        LocInpNE->setEnabled(!out);
        DspTermGamen();
        break;
    }
    case ResultPage:
        if (result_->saving())
            SetSaveField();
        break;
    default: break;
    }
}

void TMainForm::editBar(QChar SetBarType) {
    switch (SetBarType.unicode()) {
    case u'D': editBarcode(SetBarType, held_.DKBarDat, dataClass_->name()); break;
    case u'N': editBarcode(SetBarType, held_.DpBarDat, voucher_->DpNameSE->text()); break;
    case u'L': editBarcode(SetBarType, held_.LocBarDat, u"ロケーション"_qs); break;
    default: editBarcode(SetBarType, held_.SCBarDat, u"商品コード"_qs); break;
    }
}

// ---- Validation ----

bool TMainForm::CheckData() {
    const TStockIOSetting s = setting();
    if (const auto p = checkClassPages(Form::StockIO, kDigits, *dataClass_, s.DKBarDat, *voucher_, s.DpBarDat))
        return refuse(p->page, p->field, p->text);
    if (s.infoFile.isEmpty())
        return refuse(page(MasterPage), PKMstFileNameSE, u"情報ファイル名を入力してください。"_qs);
    const std::pair<TNEdit *, QString> lengths[] = {
        {DpLenNE, u"情報ファイルの伝票区分フィールド長を入力してください。"_qs},
        {SCLenNE, u"情報ファイルの商品コードフィールド長を入力してください。"_qs},
        {SCInfoLenNE, u"情報ファイルの商品名フィールド長を入力してください。"_qs},
        {PKDnLenNE, u"情報ファイルの収容数フィールド長を入力してください。"_qs},
        {PKCnLenNE, u"情報ファイルの箱数フィールド長を入力してください。"_qs},
    };
    for (const auto &[edit, text] : lengths)
        if (emptyOrZero(edit->text()))
            return refuse(page(MasterPage), edit, text);
    // The location's length and barcode go to the terminal whenever it takes a location.
    if (s.location && emptyOrZero(s.locationLen)) {
        if (s.shipping)
            return refuse(page(MasterPage), LocLenNE, u"情報ファイルのロケーションフィールド長を入力してください。"_qs);
        return refuse(page(ScreenPage), LocInpNE, u"ロケーションの入力桁数を入力してください。"_qs);
    }
    if (s.location && (!s.shipping || s.locationCompare)) {
        if (const auto p = inspectionbar::CheckBarDat(Form::StockIO, s.LocBarDat))
            return refuse(page(ScreenPage), LocBarBtn, *p);
    }
    if (const auto p = inspectionbar::CheckBarDat(Form::StockIO, s.SCBarDat))
        return refuse(page(ScreenPage), SCBarBtn, *p);
    if (s.saving && s.saveFile.isEmpty())
        return refuse(page(ResultPage), result_->SaveFileSE, u"保存ファイル名を入力してください。"_qs);
    if (s.saving && saverows::firstRefused(GetSaveFDef(s), s.saveType, s.countIndex + 1) >= 0)
        return refuse(page(ResultPage), result_->SaveFileSE, u"フィールド設定を確認してください。"_qs);
    return true;
}

} // namespace stockio
