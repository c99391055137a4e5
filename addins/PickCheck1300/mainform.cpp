#include "addins/PickCheck1300/mainform.h"

#include "addins/common/dataclassgroup.h"
#include "addins/common/filenameedit.h"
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

namespace pickcheck {

namespace {

using inspectionbar::Form;
using pagewidgets::numberEdit;

const DigitLimits kDigits{80, 40};

bool emptyOrZero(const QString &typed) {
    return typed.isEmpty() || typed.toInt() == 0;
}

} // namespace

TMainForm::TMainForm(HandshakeKeyOpener open, QWidget *parent)
    : TAddinMainForm(addinprograms::pickCheck(), std::move(open), parent),
      dataClass_(new DataClassGroup(DataTypeList::eleven(), kDigits,
                                    {u"文字列表示マスターファイルを使用する"_qs, u"表示用ﾏｽﾀｰﾌｧｲﾙ"_qs})),
      voucher_(new VoucherClassGroup), result_(new ResultFileGroup) {
    setObjectName(u"PickCheck1300"_qs);
    pages_ = {buildModePage(), dataClass_, voucher_, buildMasterPage(), buildScreenPage(), result_};
    for (QWidget *p : pages_) {
        addPage(p);
        watchChanges(p);
    }
    connect(inspection_, &QRadioButton::toggled, this, [this] {
        changed();
        SetPKDsp();
    });
    connect(dataClass_, &DataClassGroup::barcodeClicked, this, [this] { editBar(u'D'); });
    connect(voucher_, &VoucherClassGroup::barcodeClicked, this, [this] { editBar(u'N'); });
    connect(result_, &ResultFileGroup::rowsWanted, this, &TMainForm::SetSendField);
    setFixedSize(700, 560);
}

// ---- Building ----

QWidget *TMainForm::buildModePage() {
    auto *page = new QWidget;
    auto *ModeRG = new QGroupBox(u"動作モード"_qs);
    ModeRG->setObjectName(u"ModeRG"_qs);
    inspection_ = new QRadioButton(u"検品"_qs);
    picking_ = new QRadioButton(u"ピッキング"_qs);
    auto *modes = new QHBoxLayout(ModeRG);
    modes->addWidget(inspection_);
    modes->addWidget(picking_);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(ModeRG);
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
    DpLenNE = numberEdit(u"DpLenNE"_qs, 20);
    SCLenNE = numberEdit(u"SCLenNE"_qs, 40);
    SNameLenNE = numberEdit(u"SNameLenNE"_qs, 120);
    PKCountLenNE = numberEdit(u"PKCountLenNE"_qs, 6);
    voucherLabel_ = new QLabel(u"伝票区分"_qs);
    voucherUnit_ = new QLabel(u"桁"_qs);

    auto *fields = new QGroupBox(u"フィールド設定"_qs);
    auto *grid = new QGridLayout(fields);
    const std::pair<QLabel *, TNEdit *> rows[] = {{voucherLabel_, DpLenNE},
                                                  {new QLabel(u"商品コード（検索キー）"_qs), SCLenNE},
                                                  {new QLabel(u"商品情報"_qs), SNameLenNE},
                                                  {new QLabel(u"数量"_qs), PKCountLenNE}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(rows[i].first, i, 0);
        grid->addWidget(rows[i].second, i, 1);
        grid->addWidget(i == 0 ? voucherUnit_ : new QLabel(u"桁"_qs), i, 2);
    }
    grid->setColumnStretch(3, 1);
    auto *file = new QGridLayout(MstFileGB);
    file->addWidget(new QLabel(u"ファイル名"_qs), 0, 0);
    file->addWidget(PKMstFileNameSE, 0, 1);
    file->addWidget(fields, 1, 0, 1, 3);
    file->setColumnStretch(2, 1);

    RemoteRcvChk = pagewidgets::box(u"RemoteRcvChk"_qs, u"情報ﾌｧｲﾙをﾘﾓｰﾄ受信（VazRemoteCom.exeから受信）"_qs);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(MstFileGB);
    layout->addWidget(RemoteRcvChk);
    layout->addStretch();
    return page;
}

QWidget *TMainForm::buildScreenPage() {
    auto *page = new QWidget;
    InpCountChk = pagewidgets::box(u"InpCountChk"_qs, u"数量入力"_qs);
    SCBarBtn = pagewidgets::button(u"SCBarBtn"_qs, u"バーコード読取設定"_qs);
    auto *product = new QGroupBox(u"商品コード"_qs);
    (new QHBoxLayout(product))->addWidget(SCBarBtn, 0, Qt::AlignLeft);
    const pagewidgets::BuzzerRows buzzers = pagewidgets::buzzerRows();
    OkDspTimeNE = buzzers.OkDspTimeNE;
    NgDspTimeNE = buzzers.NgDspTimeNE;

    auto *left = new QVBoxLayout;
    left->addWidget(InpCountChk);
    left->addWidget(product);
    left->addLayout(buzzers.layout);
    left->addStretch();
    TermPanel = new TermPreview;
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(TermPanel, 0, Qt::AlignTop);

    connect(InpCountChk, &QCheckBox::toggled, this, &TMainForm::DspTermGamen);
    connect(SCBarBtn, &QPushButton::clicked, this, [this] { editBar(u'P'); });
    connect(buzzers.OkBzBtn, &QPushButton::clicked, this, [this] { editBuzzer(u'O', held_.ok.bz); });
    connect(buzzers.NgBzBtn, &QPushButton::clicked, this, [this] { editBuzzer(u'N', held_.ng.bz); });
    return page;
}

// ---- Settings ----

TPickCheckSetting TMainForm::setting() const {
    TPickCheckSetting s = held_;
    s.picking = picking_->isChecked();
    s.dataClass = dataClass_->setting();
    s.voucher = voucher_->setting();
    s.infoFile = PKMstFileNameSE->text();
    s.voucherLen = DpLenNE->text();
    s.productLen = SCLenNE->text();
    s.infoLen = SNameLenNE->text();
    s.quantityLen = PKCountLenNE->text();
    s.remote = RemoteRcvChk->isChecked();
    s.quantityInput = InpCountChk->isChecked();
    s.ok.dspTime = pagewidgets::dspTimeOf(OkDspTimeNE);
    s.ng.dspTime = pagewidgets::dspTimeOf(NgDspTimeNE);
    s.saving = result_->saving();
    s.sendFile = result_->fileName();
    s.countIndex = result_->count() - 1;
    s.sendDat = result_->codes();
    return s;
}

void TMainForm::fill(const TPickCheckSetting &s) {
    const bool wasSet = SetFlag;
    SetFlag = true;
    held_ = s;
    (s.picking ? picking_ : inspection_)->setChecked(true);
    dataClass_->fill(s.dataClass);
    voucher_->fill(s.voucher);
    PKMstFileNameSE->setText(s.infoFile);
    DpLenNE->setText(s.voucherLen);
    SCLenNE->setText(s.productLen);
    SNameLenNE->setText(s.infoLen);
    PKCountLenNE->setText(s.quantityLen);
    RemoteRcvChk->setChecked(s.remote);
    InpCountChk->setChecked(s.quantityInput);
    OkDspTimeNE->setText(QString::number(s.ok.dspTime));
    NgDspTimeNE->setText(QString::number(s.ng.dspTime));
    result_->fill(s.saving, s.sendFile, s.countIndex, s.sendDat);
    SetPKDsp();
    SetSendField();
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
    return {kSetCount, pickcheck::buildPara(setting()).value_or(QList<QByteArray>())};
}

// ---- Display ----

void TMainForm::SetPKDsp() {
    const bool picking = picking_->isChecked();
    tree()->topLevelItem(MasterPage)->setText(0, picking ? u"ピッキング情報"_qs : u"検品情報"_qs);
    tree()->topLevelItem(ScreenPage)->setText(0, picking ? u"ピッキング画面"_qs : u"検品画面"_qs);
    MstFileGB->setTitle(picking ? u"ピッキング情報ファイル"_qs : u"検品情報ファイル"_qs);
}

void TMainForm::DspTermGamen() {
    const TPickCheckSetting s = setting();
    TermPanel->setPicture(inspectionscreen::pickCheck({jobName(), s.picking, saverows::lengthOf(s.productLen),
                                                       s.quantityInput, saverows::lengthOf(s.quantityLen)}));
}

void TMainForm::SetSendField() {
    result_->SetSaveField(GetSendFDef(setting()));
}

void TMainForm::refreshPage(int index) {
    switch (index) {
    case DataClassPage:
        if (dataClass_->used())
            dataClass_->DspDkDat();
        break;
    case MasterPage: {
        const VoucherClassSetting voucher = voucher_->setting();
        voucherLabel_->setText(voucher.name.isEmpty() ? u"伝票区分"_qs : voucher.name);
        for (QWidget *w : {static_cast<QWidget *>(voucherLabel_), static_cast<QWidget *>(DpLenNE),
                           static_cast<QWidget *>(voucherUnit_)})
            w->setVisible(voucher.used);
        break;
    }
    case ScreenPage: DspTermGamen(); break;
    case ResultPage:
        if (result_->saving())
            SetSendField();
        break;
    default: break;
    }
}

void TMainForm::editBar(QChar SetBarType) {
    switch (SetBarType.unicode()) {
    case u'D': editBarcode(SetBarType, held_.DKBarDat, dataClass_->name()); break;
    case u'N': editBarcode(SetBarType, held_.DpBarDat, voucher_->DpNameSE->text()); break;
    default: editBarcode(SetBarType, held_.SCBarDat, u"商品コード"_qs); break;
    }
}

// ---- Validation ----

bool TMainForm::CheckData() {
    const TPickCheckSetting s = setting();
    if (const auto p = checkClassPages(Form::PickCheck, kDigits, *dataClass_, s.DKBarDat, *voucher_, s.DpBarDat))
        return refuse(p->page, p->field, p->text);
    if (s.infoFile.isEmpty())
        return refuse(page(MasterPage), PKMstFileNameSE, u"情報ファイル名を入力してください。"_qs);
    const std::pair<TNEdit *, QString> lengths[] = {
        {DpLenNE, u"情報ファイルの伝票区分フィールド長を入力してください。"_qs},
        {SCLenNE, u"情報ファイルの商品コードフィールド長を入力してください。"_qs},
        {SNameLenNE, u"情報ファイルの商品名フィールド長を入力してください。"_qs},
        {PKCountLenNE, u"情報ファイルの数量フィールド長を入力してください。"_qs},
    };
    for (const auto &[edit, text] : lengths)
        if (emptyOrZero(edit->text()))
            return refuse(page(MasterPage), edit, text);
    if (const auto p = inspectionbar::CheckBarDat(Form::PickCheck, s.SCBarDat))
        return refuse(page(ScreenPage), SCBarBtn, *p);
    if (s.saving && s.sendFile.isEmpty())
        return refuse(page(ResultPage), result_->SaveFileSE, u"送信ファイル名を入力してください。"_qs);
    // A row whose field the settings stopped offering would be written without its length.
    if (s.saving && saverows::firstRefused(GetSendFDef(s), s.sendDat, s.countIndex + 1) >= 0)
        return refuse(page(ResultPage), result_->SaveFileSE, u"フィールド設定を確認してください。"_qs);
    return true;
}

} // namespace pickcheck
