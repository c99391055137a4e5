/*
 * The stock receiving and shipping settings window, built on TInspectionFormOf with its captions
 * and the free functions of stockiopara. The constructor builds three pages. setting() gathers the
 * base settings and this form's widgets into a TStockIOSetting, and fillOwn writes one back.
 * refreshPage recomputes the visible length rows or the location group and terminal preview each
 * time a page is shown. CheckData validates before saving. The location length has two edits, one
 * on the master page and one on the screen page, kept equal by mutual textEdited connections.
 */
#include "addins/StockIO1300/mainform.h"

#include "addins/common/inspectionscreen.h"
#include "addins/common/signalrows.h"
#include "addins/common/formrows.h"
#include "addins/common/saverows.h"
#include "common/ui/gamenpanel.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stockio {

namespace {

using formrows::number;

TInspectionForm::Variant variant() {
    return {inspectionbar::Form::StockIO, u"情報表示マスターファイルを使用する"_qs, u"情報ﾏｽﾀｰﾌｧｲﾙ"_qs, u"入庫検品"_qs,
            u"出庫検品"_qs, u'S', u"保存ファイル名を入力してください。"_qs, u"Save"_qs};
}

// Bundles defaults, readPara, buildPara and GetSaveFDef with the set count of 2, so that the base
// form can load and save without knowing this setting type.
InspectionCodec<TStockIOSetting> codec() {
    return {defaults, readPara, stockio::buildPara, GetSaveFDef, kSetCount};
}

} // namespace

TMainForm::TMainForm(HandshakeKeyOpener open, QWidget *parent)
    : TInspectionFormOf(addinprograms::stockIO(), variant(), codec(), std::move(open), parent) {
    setObjectName(u"StockIO1300"_qs);
    // In this order: the screen page links to the master page's edits.
    QWidget *mode = buildModePage();
    // Both pages are built into locals first because the order in which C++ evaluates function
    // arguments is unspecified. buildScreenPage thus runs only after LocLenNE exists.
    QWidget *master = buildMasterPage();
    addPages(mode, master, buildScreenPage());
    // Relabels the form and shows or hides LocCmp when location display is toggled, but not while
    // settings are being loaded (SetFlag).
    connect(LocChk, &QCheckBox::toggled, this, [this] {
        if (!SetFlag)
            SetPKDsp();
    });
}

// ---- Building ----

QWidget *TMainForm::buildModePage() {
    auto *page = new QWidget;
    LocChk = box(u"LocChk"_qs, u"ロケーション表示"_qs);
    LocCmp = box(u"LocCmp"_qs, u"ロケーション照合"_qs);
    LocCmp->setVisible(false);   // shown in shipping with LocChk
    DspMsgChk = box(u"DspMsgChk"_qs, u"商品情報表示"_qs);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(modeGroup());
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
    DpLenNE = number(u"DpLenNE"_qs, 20);
    LocLenNE = number(u"LocLenNE"_qs, 20, formrows::ZeroKept);
    SCLenNE = number(u"SCLenNE"_qs, 40);
    SCInfoLenNE = number(u"SCInfoLenNE"_qs, 120);
    PKDnLenNE = number(u"PKDnLenNE"_qs, 6);
    PKCnLenNE = number(u"PKCnLenNE"_qs, 6);
    // The order of this table is also the order of shown[] in layOutLengths, so the two must
    // change together.
    const std::array<std::pair<QString, TNEdit *>, 6> rows = {{{u"伝票区分"_qs, DpLenNE},
                                                               {u"ロケーション"_qs, LocLenNE},
                                                               {u"商品コード（検索キー）"_qs, SCLenNE},
                                                               {u"商品情報"_qs, SCInfoLenNE},
                                                               {u"収容数"_qs, PKDnLenNE},
                                                               {u"箱数"_qs, PKCnLenNE}}};
    auto *fields = new QGroupBox(u"フィールド設定"_qs);
    auto *grid = new QGridLayout(fields);
    for (int i = 0; i < int(rows.size()); ++i) {
        // Keeping the label, edit and unit together lets layOutLengths hide a whole row at once.
        lengthRows_[i] = {new QLabel(rows[i].first), rows[i].second, new QLabel(u"桁"_qs)};
        grid->addWidget(lengthRows_[i].label, i, 0);
        grid->addWidget(lengthRows_[i].edit, i, 1);
        grid->addWidget(lengthRows_[i].unit, i, 2);
    }
    // Stretching the empty fourth column keeps the three used columns packed to the left.
    grid->setColumnStretch(3, 1);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(infoFileGroup(fields));
    layout->addStretch();
    return page;
}

QWidget *TMainForm::buildScreenPage() {
    auto *page = new QWidget;
    DspInfoCB = new QComboBox;
    DspInfoCB->setObjectName(u"DspInfoCB"_qs);
    // Index 0 is 箱数 and index 1 is 商品数; setting() and fillOwn map index 1 to byProducts.
    DspInfoCB->addItems({u"箱数"_qs, u"商品数"_qs});
    InpCountChk = box(u"InpCountChk"_qs, u"箱数入力"_qs);
    LocGB = new QGroupBox(u"ロケーション"_qs);
    LocGB->setObjectName(u"LocGB"_qs);
    // A second edit for the location length, the one shown on the screen page.
    LocInpNE = number(u"LocInpNE"_qs, 20, formrows::ZeroKept);
    LocBarBtn = formrows::button(u"LocBarBtn"_qs, u"バーコード読取設定"_qs);
    auto *loc = new QHBoxLayout(LocGB);
    loc->addWidget(new QLabel(u"入力桁数"_qs));
    loc->addWidget(LocInpNE);
    loc->addWidget(LocBarBtn);
    loc->addStretch();

    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(u"検品状況表示"_qs));
    status->addWidget(DspInfoCB);
    status->addStretch();
    auto *left = new QVBoxLayout;
    left->addLayout(status);
    left->addWidget(InpCountChk);
    left->addWidget(LocGB);
    left->addWidget(productGroup());
    left->addWidget(signalRows());
    left->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(TermPanel, 0, Qt::AlignTop);

    // These two redraw the terminal preview at once; other changes show in it when the screen page
    // is next refreshed.
    connect(InpCountChk, &QCheckBox::toggled, this, &TMainForm::DspTermGamen);
    connect(DspInfoCB, &QComboBox::activated, this, &TMainForm::DspTermGamen);
    // textEdited fires only on typing, not on setText, so this two-way sync cannot loop.
    connect(LocLenNE, &QLineEdit::textEdited, LocInpNE, &QLineEdit::setText);
    connect(LocInpNE, &QLineEdit::textEdited, LocLenNE, &QLineEdit::setText);
    connect(LocBarBtn, &QPushButton::clicked, this, [this] { editBar(u'L'); });
    return page;
}

// ---- Settings ----

TStockIOSetting TMainForm::setting() const {
    TStockIOSetting s;
    // Assigning through the base reference copies only the InspectionSetting part, leaving the
    // fields below to this form.
    static_cast<InspectionSetting &>(s) = common();
    s.shipping = secondMode();
    s.location = LocChk->isChecked();
    s.locationCompare = LocCmp->isChecked();
    s.productInfo = DspMsgChk->isChecked();
    s.voucherLen = DpLenNE->text();
    s.locationLen = LocLenNE->text();
    s.productLen = SCLenNE->text();
    s.infoLen = SCInfoLenNE->text();
    s.perBoxLen = PKDnLenNE->text();
    s.boxesLen = PKCnLenNE->text();
    // The location barcode has no widget; it lives in LocBarDat and is edited through the barcode
    // dialog.
    s.LocBarDat = LocBarDat;
    s.boxInput = InpCountChk->isChecked();
    s.byProducts = DspInfoCB->currentIndex() == 1;
    return s;
}

void TMainForm::fillOwn(const TStockIOSetting &s) {
    setSecondMode(s.shipping);
    LocChk->setChecked(s.location);
    LocCmp->setChecked(s.locationCompare);
    DspMsgChk->setChecked(s.productInfo);
    DpLenNE->setText(s.voucherLen);
    LocLenNE->setText(s.locationLen);
    // Both length edits receive the loaded value so that they start equal.
    LocInpNE->setText(s.locationLen);
    SCLenNE->setText(s.productLen);
    SCInfoLenNE->setText(s.infoLen);
    PKDnLenNE->setText(s.perBoxLen);
    PKCnLenNE->setText(s.boxesLen);
    LocBarDat = s.LocBarDat;
    InpCountChk->setChecked(s.boxInput);
    DspInfoCB->setCurrentIndex(s.byProducts ? 1 : 0);
}

// ---- Display ----

void TMainForm::SetPKDsp() {
    // secondMode() is the shipping mode, as setting() stores it. The tree nodes, LocChk and the
    // master file group are relabelled for receiving or shipping. LocCmp appears only when
    // shipping with LocChk checked.
    const bool out = secondMode();
    tree()->topLevelItem(MasterPage)->setText(0, out ? u"出庫情報"_qs : u"入庫情報"_qs);
    tree()->topLevelItem(ScreenPage)->setText(0, out ? u"出庫検品画面"_qs : u"入庫検品画面"_qs);
    LocChk->setText(out ? u"ロケーション表示"_qs : u"ロケーション入力"_qs);
    LocCmp->setVisible(out && LocChk->isChecked());
    MstFileGB->setTitle(out ? u"出庫情報ファイル"_qs : u"入庫情報ファイル"_qs);
}

void TMainForm::layOutLengths() {
    // Each entry matches a row of the table in buildMasterPage. Voucher shows when the voucher is
    // used, location only when shipping with LocChk, and product information only with DspMsgChk.
    // Code, 収容数 and 箱数 always show.
    const bool shown[] = {setting().voucher.used, secondMode() && LocChk->isChecked(), true, DspMsgChk->isChecked(),
                          true, true};
    for (int i = 0; i < int(lengthRows_.size()); ++i) {
        lengthRows_[i].label->setVisible(shown[i]);
        lengthRows_[i].edit->setVisible(shown[i]);
        lengthRows_[i].unit->setVisible(shown[i]);
    }
}

void TMainForm::DspTermGamen() {
    const TStockIOSetting s = setting();
    using saverows::lengthOf;
    // The preview is drawn from the widgets' current values, not from the loaded settings.
    TermPanel->setScreen(inspectionscreen::stockIO({jobName(), s.shipping, s.location, lengthOf(s.locationLen),
                                                     lengthOf(s.productLen), lengthOf(s.perBoxLen), s.boxInput,
                                                     lengthOf(s.boxesLen), s.byProducts}));
}

void TMainForm::refreshPage(int index) {
    if (index == MasterPage)
        layOutLengths();
    if (index == ScreenPage) {
        const bool out = secondMode();
        // The location group shows when location is on and the mode is receiving, or shipping with
        // comparison. For example, shipping with LocChk on and LocCmp off hides it. When shipping,
        // the length is not editable here because it comes from the master page.
        LocGB->setVisible(LocChk->isChecked() && (!out || LocCmp->isChecked()));
        LocInpNE->setEnabled(!out);
        DspTermGamen();
    }
    TInspectionForm::refreshPage(index);
}

// SetBarType is ignored; this form has only the location barcode of its own.
void TMainForm::editOwnBar(QChar SetBarType) {
    editBarcode(SetBarType, LocBarDat, u"ロケーション"_qs);
}

// ---- Validation ----

bool TMainForm::CheckData() {
    // Checks run in order and the first failure stops the rest. The location length is not in this
    // list because it is required only when location is on.
    if (!checkHead()
        || !checkLengths({{DpLenNE, u"情報ファイルの伝票区分フィールド長を入力してください。"_qs},
                          {SCLenNE, u"情報ファイルの商品コードフィールド長を入力してください。"_qs},
                          {SCInfoLenNE, u"情報ファイルの商品名フィールド長を入力してください。"_qs},
                          {PKDnLenNE, u"情報ファイルの収容数フィールド長を入力してください。"_qs},
                          {PKCnLenNE, u"情報ファイルの箱数フィールド長を入力してください。"_qs}}))
        return false;
    // The location's length and barcode go to the terminal whenever it takes a location.
    const TStockIOSetting s = setting();
    // toInt() gives 0 for "0" and for text that is not a number. The refusal goes to the edit on
    // the page where the length is editable in that mode; both edits hold the same text.
    if (s.location && (s.locationLen.isEmpty() || s.locationLen.toInt() == 0)) {
        if (s.shipping)
            return refuse(page(MasterPage), LocLenNE, u"情報ファイルのロケーションフィールド長を入力してください。"_qs);
        return refuse(page(ScreenPage), LocInpNE, u"ロケーションの入力桁数を入力してください。"_qs);
    }
    // This is the same condition under which LocGB is shown, so the button the refusal focuses is
    // visible.
    if (s.location && (!s.shipping || s.locationCompare)) {
        if (const auto p = inspectionbar::CheckBarDat(inspectionbar::Form::StockIO, LocBarDat))
            return refuse(page(ScreenPage), LocBarBtn, *p);
    }
    return checkTail();
}

} // namespace stockio
