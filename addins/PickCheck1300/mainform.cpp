/*
 * PickCheck1300's window, built on the shared inspection form. The constructor builds the mode,
 * master and screen pages. setting() and fillOwn move values between the widgets and a
 * TPickCheckSetting, leaving the common part to the base. refreshPage updates the voucher row and
 * the terminal preview before the base's own refresh. codec() hands the base this program's
 * defaults, readers and writers.
 */
#include "addins/PickCheck1300/mainform.h"

#include "addins/common/inspectionscreen.h"
#include "addins/common/signalrows.h"
#include "addins/common/formrows.h"
#include "addins/common/saverows.h"
#include "common/ui/gamenpanel.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pickcheck {

namespace {

using formrows::number;

TInspectionForm::Variant variant() {
    // Includes the mode letter 'P', the same letter buildPara writes for picking.
    return {inspectionbar::Form::PickCheck, u"文字列表示マスターファイルを使用する"_qs, u"表示用ﾏｽﾀｰﾌｧｲﾙ"_qs,
            u"検品"_qs, u"ピッキング"_qs, u'P', u"送信ファイル名を入力してください。"_qs, u"Send"_qs};
}

InspectionCodec<TPickCheckSetting> codec() {
    // Passes the functions from pickcheckpara along with kSetCount.
    return {defaults, readPara, pickcheck::buildPara, GetSendFDef, kSetCount};
}

} // namespace

TMainForm::TMainForm(HandshakeKeyOpener open, QWidget *parent)
    : TInspectionFormOf(addinprograms::pickCheck(), variant(), codec(), std::move(open), parent) {
    setObjectName(u"PickCheck1300"_qs);
    // Built in the order of the tree.
    QWidget *mode = buildModePage();
    // C++ leaves the evaluation order of function arguments unspecified, so the first two pages go
    // into variables to keep them ahead of the screen page.
    QWidget *master = buildMasterPage();
    addPages(mode, master, buildScreenPage());
}

// ---- Building ----

QWidget *TMainForm::buildModePage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(modeGroup());
    layout->addStretch();
    return page;
}

QWidget *TMainForm::buildMasterPage() {
    // The limits 20, 40, 120 and 6 are the same upper bounds readPara applies to these lengths.
    DpLenNE = number(u"DpLenNE"_qs, 20);
    SCLenNE = number(u"SCLenNE"_qs, 40);
    SNameLenNE = number(u"SNameLenNE"_qs, 120);
    PKCountLenNE = number(u"PKCountLenNE"_qs, 6);
    voucherLabel_ = new QLabel(u"伝票区分"_qs);
    voucherUnit_ = new QLabel(u"桁"_qs);
    auto *fields = new QGroupBox(u"フィールド設定"_qs);
    auto *grid = new QGridLayout(fields);
    // The voucher row keeps its label and unit as members so refreshPage can rename and hide it.
    const std::pair<QLabel *, TNEdit *> rows[] = {{voucherLabel_, DpLenNE},
                                                  {new QLabel(u"商品コード（検索キー）"_qs), SCLenNE},
                                                  {new QLabel(u"商品情報"_qs), SNameLenNE},
                                                  {new QLabel(u"数量"_qs), PKCountLenNE}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(rows[i].first, i, 0);
        grid->addWidget(rows[i].second, i, 1);
        grid->addWidget(i == 0 ? voucherUnit_ : new QLabel(u"桁"_qs), i, 2);
    }
    // The empty fourth column takes the spare width, keeping the edits narrow.
    grid->setColumnStretch(3, 1);
    RemoteRcvChk = box(u"RemoteRcvChk"_qs, u"情報ﾌｧｲﾙをﾘﾓｰﾄ受信（VazRemoteCom.exeから受信）"_qs);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(infoFileGroup(fields));
    layout->addWidget(RemoteRcvChk);
    layout->addStretch();
    return page;
}

QWidget *TMainForm::buildScreenPage() {
    InpCountChk = box(u"InpCountChk"_qs, u"数量入力"_qs);
    auto *left = new QVBoxLayout;
    left->addWidget(InpCountChk);
    left->addWidget(productGroup());
    left->addWidget(signalRows());
    left->addStretch();
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(TermPanel, 0, Qt::AlignTop);
    // Toggling quantity input redraws the preview.
    connect(InpCountChk, &QCheckBox::toggled, this, &TMainForm::DspTermGamen);
    return page;
}

// ---- Settings ----

TPickCheckSetting TMainForm::setting() const {
    TPickCheckSetting s;
    // The shared part comes from the base; only this program's fields are filled here.
    static_cast<InspectionSetting &>(s) = common();
    s.picking = secondMode();
    s.voucherLen = DpLenNE->text();
    s.productLen = SCLenNE->text();
    s.infoLen = SNameLenNE->text();
    s.quantityLen = PKCountLenNE->text();
    s.remote = RemoteRcvChk->isChecked();
    s.quantityInput = InpCountChk->isChecked();
    return s;
}

void TMainForm::fillOwn(const TPickCheckSetting &s) {
    setSecondMode(s.picking);
    DpLenNE->setText(s.voucherLen);
    SCLenNE->setText(s.productLen);
    SNameLenNE->setText(s.infoLen);
    PKCountLenNE->setText(s.quantityLen);
    RemoteRcvChk->setChecked(s.remote);
    InpCountChk->setChecked(s.quantityInput);
}

// ---- Display ----

void TMainForm::SetPKDsp() {
    const bool picking = secondMode();
    // The tree items and the group title change with the mode.
    tree()->topLevelItem(MasterPage)->setText(0, picking ? u"ピッキング情報"_qs : u"検品情報"_qs);
    tree()->topLevelItem(ScreenPage)->setText(0, picking ? u"ピッキング画面"_qs : u"検品画面"_qs);
    MstFileGB->setTitle(picking ? u"ピッキング情報ファイル"_qs : u"検品情報ファイル"_qs);
}

void TMainForm::DspTermGamen() {
    const TPickCheckSetting s = setting();
    // lengthOf turns the length edits' text into numbers for the preview.
    TermPanel->setScreen(inspectionscreen::pickCheck({jobName(), s.picking, saverows::lengthOf(s.productLen),
                                                       s.quantityInput, saverows::lengthOf(s.quantityLen)}));
}

void TMainForm::refreshPage(int index) {
    if (index == MasterPage) {
        const VoucherClassSetting voucher = setting().voucher;
        // The voucher row shows only when the voucher class is used, and an empty name falls back
        // to the default label.
        voucherLabel_->setText(voucher.name.isEmpty() ? u"伝票区分"_qs : voucher.name);
        voucherLabel_->setVisible(voucher.used);
        DpLenNE->setVisible(voucher.used);
        voucherUnit_->setVisible(voucher.used);
    }
    if (index == ScreenPage)
        DspTermGamen();
    // The base refreshes after this page's own updates.
    TInspectionForm::refreshPage(index);
}

// ---- Validation ----

bool TMainForm::CheckData() {
    // The checks stop at the first failure: head first, then the four lengths, each with its own
    // message, then tail.
    return checkHead()
        && checkLengths({{DpLenNE, u"情報ファイルの伝票区分フィールド長を入力してください。"_qs},
                         {SCLenNE, u"情報ファイルの商品コードフィールド長を入力してください。"_qs},
                         {SNameLenNE, u"情報ファイルの商品名フィールド長を入力してください。"_qs},
                         {PKCountLenNE, u"情報ファイルの数量フィールド長を入力してください。"_qs}})
        && checkTail();
}

} // namespace pickcheck
