/*
 * Builds and runs the ScanMatch1300 settings window on the add-in frame. The constructor makes the
 * data class page, the match page and a SavePage. The save page draws its allowed codes from
 * saveDef(read()), so they follow the rest of the current settings. fill spreads a ScanMatchPara
 * over the controls and the dialog-held records, and read gathers them back. Loading goes through
 * SetPara. Saving goes through CheckData, which shows the first problem on its page and control,
 * and then buildPara, which turns read() into strings with GetPara.
 */
#include "addins/ScanMatch1300/mainform.h"

#include "addins/ScanMatch1300/formparts.h"
#include "addins/ScanMatch1300/itemgroup.h"
#include "addins/ScanMatch1300/savepage.h"
#include "addins/ScanMatch1300/setbar.h"
#include "addins/common/filenameedit.h"
#include "addins/common/formrows.h"
#include "addins/common/paratextedit.h"
#include "addins/common/setdmaster.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scanmatch {

using formrows::listBox;

namespace {

// Names on the match page take up to 20 bytes, against 16 for data class items.
constexpr int kNameBytes = 20;

QPushButton *button(const QString &name, const QString &text) {
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

ParaTextEdit *nameEdit(const QString &name) {
    auto *edit = new ParaTextEdit(kNameBytes);
    edit->setObjectName(name);
    return edit;
}

} // namespace

TScanMatchForm::TScanMatchForm(HandshakeKeyOpener open, QWidget *parent)
    : TAddinMainForm(addinprograms::scanMatch(), std::move(open), parent) {
    setObjectName(u"TScanMatchForm"_qs);
    pages_[0] = buildDataClassPage();
    pages_[1] = buildMatchPage();
    // The save page calls back into the form for the codes it may offer, reading the whole window
    // each time, and reports its own edits through changed().
    savePage_ = new SavePage([this] { return saveDef(read()); }, [this] { changed(); });
    pages_[2] = savePage_;
    // The order of pages_ is the page index pageOf returns: 0 data class, 1 match conditions, 2
    // save.
    for (QWidget *page : pages_) {
        addPage(page);
        watchChanges(page);
    }
    // SetFixedSize holds the window to its layout's size hint, so it follows items and save rows
    // as they are hidden or shown.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TScanMatchForm::buildDataClassPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // The chosen index is the item count itself: index 2 means items one and two are used.
    DKCnCB = listBox(u"DKCnCB"_qs, {u"０"_qs, u"１"_qs, u"２"_qs, u"３"_qs});
    layout->addWidget(formrows::row({new QLabel(u"データ区分項目数"_qs), DKCnCB}));
    for (int n = 0; n < kItems; ++n) {
        // Items are numbered from 1 for their titles, while items_ is 0-based.
        items_[n] = new ItemGroup(n + 1, [this] { changed(); });
        layout->addWidget(items_[n]);
    }
    layout->addStretch();
    // activated fires only on a user's choice, so fill's setCurrentIndex does not trigger this;
    // fill calls showItems itself.
    connect(DKCnCB, &QComboBox::activated, this, [this] { showItems(); });
    return page;
}

QWidget *TScanMatchForm::buildMatchPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    KKNameSE = nameEdit(u"KKNameSE"_qs);
    KKBarBtn = button(u"KKBarBtn"_qs, u"バーコード読取設定"_qs);
    KKMstFileSE = new FileNameEdit(FileNameRules::DisplayMaster, 15);
    KKMstFileSE->setObjectName(u"KKMstFileSE"_qs);
    // Key digits lie between 1 and the standard limit; choosing a display below clamps them
    // further.
    KKMaxNE = numberEdit(u"KKMaxNE"_qs, kKeyDigits.standard, 1);
    KKMinNE = numberEdit(u"KKMinNE"_qs, kKeyDigits.standard, 1);
    MaxCmpCntNE = numberEdit(u"MaxCmpCntNE"_qs, kMaxCmpCnt, 1);
    KKFontCB = listBox(u"KKFontCB"_qs, {u"標準"_qs, u"横倍"_qs});
    auto *key = new QGroupBox(u"検索キー入力"_qs);
    auto *keyGrid = new QGridLayout(key);
    keyGrid->addWidget(new QLabel(u"項目名"_qs), 0, 0);
    keyGrid->addWidget(KKNameSE, 0, 1);
    keyGrid->addWidget(KKBarBtn, 0, 2);
    keyGrid->addWidget(new QLabel(u"照合ﾏｽﾀｰﾌｧｲﾙ"_qs), 1, 0);
    keyGrid->addWidget(KKMstFileSE, 1, 1);
    keyGrid->addWidget(new QLabel(u"キー入力桁数"_qs), 2, 0);
    keyGrid->addWidget(formrows::row({new QLabel(u"最大"_qs), KKMaxNE, new QLabel(u"最小"_qs), KKMinNE}), 2, 1);
    keyGrid->addWidget(new QLabel(u"最大照合数"_qs), 3, 0);
    keyGrid->addWidget(MaxCmpCntNE, 3, 1);
    keyGrid->addWidget(new QLabel(u"データ表示"_qs), 4, 0);
    keyGrid->addWidget(KKFontCB, 4, 1);

    CKNameSE = nameEdit(u"CKNameSE"_qs);
    CKBarBtn = button(u"CKBarBtn"_qs, u"バーコード読取設定"_qs);
    CmpModeCB = listBox(u"CmpModeCB"_qs, {u"登録順"_qs, u"順不同"_qs});
    CKMstBtn = button(u"CKMstBtn"_qs, u"マスター参照情報表示"_qs);
    auto *matching = new QGroupBox(u"照合データ入力"_qs);
    auto *matchGrid = new QGridLayout(matching);
    matchGrid->addWidget(new QLabel(u"項目名"_qs), 0, 0);
    matchGrid->addWidget(CKNameSE, 0, 1);
    matchGrid->addWidget(CKBarBtn, 0, 2);
    matchGrid->addWidget(new QLabel(u"照合順番"_qs), 1, 0);
    matchGrid->addWidget(CmpModeCB, 1, 1);
    matchGrid->addWidget(CKMstBtn, 1, 2);

    auto *OkBzBtn = button(u"OkBzBtn"_qs, u"ＯＫブザー設定"_qs);
    auto *NgBzBtn = button(u"NgBzBtn"_qs, u"ＮＧブザー設定"_qs);
    // Display times take 0-99 tenths of a second, and with a minimum of 0 a typed zero is kept.
    OkDspTimeNE = numberEdit(u"OkDspTimeNE"_qs, 99);
    NgDspTimeNE = numberEdit(u"NgDspTimeNE"_qs, 99);
    auto *result = new QGroupBox(u"照合結果"_qs);
    auto *resultGrid = new QGridLayout(result);
    resultGrid->addWidget(OkBzBtn, 0, 0);
    resultGrid->addWidget(formrows::row({new QLabel(u"OK表示時間"_qs), OkDspTimeNE, new QLabel(u"1/10秒"_qs)}), 0, 1);
    resultGrid->addWidget(NgBzBtn, 1, 0);
    resultGrid->addWidget(formrows::row({new QLabel(u"NG表示時間"_qs), NgDspTimeNE, new QLabel(u"1/10秒"_qs)}), 1, 1);

    layout->addWidget(key);
    layout->addWidget(matching);
    layout->addWidget(result);
    layout->addStretch();

    // Each button edits its own held set in place, and the dialog is titled with the name as
    // currently typed.
    connect(KKBarBtn, &QPushButton::clicked, this, [this] { editBars(keyBars_, KKNameSE->text()); });
    connect(CKBarBtn, &QPushButton::clicked, this, [this] { editBars(matchBars_, CKNameSE->text()); });
    // The match data uses the scanMatch(false) master variant, where data class items use
    // scanMatch(true). Acceptance with the Change flag is needed before matchMaster_ is replaced.
    connect(CKMstBtn, &QPushButton::clicked, this, [this] {
        TSetDMasterForm dialog(DMasterVariant::scanMatch(false), matchMaster_,
                               CKNameSE->text() + u" ﾏｽﾀｰ参照情報表示設定"_qs, this);
        if (dialog.exec() == QDialog::Accepted && dialog.Change) {
            matchMaster_ = dialog.record();
            changed();
        }
    });
    connect(OkBzBtn, &QPushButton::clicked, this, [this] { editBuzzer(u'O', OkBz); });
    connect(NgBzBtn, &QPushButton::clicked, this, [this] { editBuzzer(u'N', NgBz); });
    // The key's digits follow its display as the stored ones do when loaded.
    connect(KKFontCB, &QComboBox::activated, this, [this](int index) {
        // Choosing 横倍 (index 1) or 標準 re-clamps the typed most and fewest digits to that display's
        // limits.
        const auto digits = kKeyDigits.clamp(index == 1, {KKMaxNE->text(), KKMinNE->text()});
        KKMaxNE->setText(digits.most);
        KKMinNE->setText(digits.fewest);
    });
    return page;
}

// bars refers to keyBars_ or matchBars_. It is replaced only on acceptance, which also marks the
// window changed.
void TScanMatchForm::editBars(BarSet &bars, const QString &name) {
    TSetBarForm dialog(bars, name, this);
    if (dialog.exec() == QDialog::Accepted) {
        bars = dialog.bars();
        changed();
    }
}

// All items have their type mode applied, hidden ones too, so an item shown later is already in
// its type's mode.
void TScanMatchForm::showItems() {
    for (int n = 0; n < kItems; ++n) {
        // An item shows when its index is below the chosen count: with count 2, items 0 and 1 show
        // and item 2 hides.
        items_[n]->setVisible(n < DKCnCB->currentIndex());
        items_[n]->applyTypeMode();
    }
}

void TScanMatchForm::fill(const ScanMatchPara &p) {
    DKCnCB->setCurrentIndex(p.itemCount);
    for (int n = 0; n < kItems; ++n)
        items_[n]->fill(p.items[n]);
    // Visibility and type modes are set after the items hold their loaded types.
    showItems();
    KKNameSE->setValue(p.key.name);
    KKFontCB->setCurrentIndex(p.key.wide ? 1 : 0);
    KKMaxNE->setText(p.key.digits.most);
    KKMinNE->setText(p.key.digits.fewest);
    KKMstFileSE->setText(p.key.masterFile);
    MaxCmpCntNE->setText(p.key.maxCmpCnt);
    keyBars_ = p.key.bars;
    CKNameSE->setValue(p.matching.name);
    CmpModeCB->setCurrentIndex(p.matching.anyOrder ? 1 : 0);
    matchMaster_ = p.matching.master;
    matchBars_ = p.matching.bars;
    OkBz = p.okBz;
    NgBz = p.ngBz;
    OkDspTimeNE->setText(p.okTime);
    NgDspTimeNE->setText(p.ngTime);
    // The save page comes last because its refresh reads the whole window through saveDef(read()).
    // Filling it earlier would normalise the save fields against codes derived from the previous
    // settings.
    savePage_->fill(p.save);
}

ScanMatchPara TScanMatchForm::read() const {
    ScanMatchPara p;
    p.itemCount = DKCnCB->currentIndex();
    for (int n = 0; n < kItems; ++n)
        p.items[n] = items_[n]->read();
    // The key is wide exactly when index 1 is chosen. The texts are taken as typed and are judged
    // only by CheckData.
    p.key = {KKNameSE->text(), KKFontCB->currentIndex() == 1, {KKMaxNE->text(), KKMinNE->text()},
             KKMstFileSE->text(), MaxCmpCntNE->text(), keyBars_};
    // Index 1 of the order list (順不同) reads as anyOrder.
    p.matching = {CKNameSE->text(), CmpModeCB->currentIndex() == 1, matchMaster_, matchBars_};
    p.okBz = OkBz;
    p.ngBz = NgBz;
    p.okTime = OkDspTimeNE->text();
    p.ngTime = NgDspTimeNE->text();
    p.save = savePage_->read();
    return p;
}

// A new job loads empty strings: every value takes the default of its reading rule.
void TScanMatchForm::setDefaults() {
    fill(SetPara({}));
}

// Loading from stored strings never yields a message here; every value passes through SetPara's
// reading rules.
std::optional<QString> TScanMatchForm::fillFrom(const LoadedPara &loaded) {
    fill(SetPara(loaded.para));
    return std::nullopt;
}

// Page 2 is refreshed when shown because its allowed codes depend on the other pages; page 1 needs
// nothing.
void TScanMatchForm::refreshPage(int index) {
    if (index == 0)
        showItems();
    else if (index == 2)
        savePage_->refresh();
}

QWidget *TScanMatchForm::fieldOf(const CheckProblem &problem) {
    // The index is clamped because save problems carry field indexes up to 35; only the item cases
    // use the clamped item.
    ItemGroup *item = items_[std::clamp(problem.index, 0, kItems - 1)];
    switch (problem.field) {
    case CheckField::ItemName: return item->field(MatchItemGroup::Field::Name);
    case CheckField::ItemMost: return item->field(MatchItemGroup::Field::Most);
    case CheckField::ItemFewest: return item->field(MatchItemGroup::Field::Fewest);
    // Barcode problems point at the item's barcode box, and at the key and match buttons whose
    // sets are edited by dialog.
    case CheckField::ItemBarcode: return item->field(MatchItemGroup::Field::BarcodeBox);
    case CheckField::ItemMaster: return item->field(MatchItemGroup::Field::Master);
    case CheckField::KeyName: return KKNameSE;
    case CheckField::KeyBarcode: return KKBarBtn;
    case CheckField::KeyMost: return KKMaxNE;
    case CheckField::KeyFewest: return KKMinNE;
    case CheckField::KeyMasterFile: return KKMstFileSE;
    case CheckField::MaxCmpCnt: return MaxCmpCntNE;
    case CheckField::MatchName: return CKNameSE;
    case CheckField::MatchBarcode: return CKBarBtn;
    case CheckField::MatchMaster: return CKMstBtn;
    case CheckField::OkTime: return OkDspTimeNE;
    case CheckField::NgTime: return NgDspTimeNE;
    // Save field problems go through fieldEdit, which scrolls the rows so the field's row is
    // shown.
    case CheckField::SaveFile: return savePage_->SaveFileSE;
    case CheckField::SaveCount: return savePage_->SaveFieldsNE;
    case CheckField::SaveType: return savePage_->fieldEdit(problem.index, SavePage::Column::Type);
    case CheckField::SaveTop: return savePage_->fieldEdit(problem.index, SavePage::Column::Top);
    case CheckField::SaveLen: return savePage_->fieldEdit(problem.index, SavePage::Column::Len);
    }
    // Reached only for a value outside the enumeration.
    return nullptr;
}

bool TScanMatchForm::CheckData() {
    // Refreshing first normalises every save field under the codes the current settings allow, so
    // the check sees what would be saved.
    savePage_->refresh();
    const auto problem = scanmatch::CheckData(read());
    if (!problem)
        return true;
    // pageOf chooses the page to bring forward and fieldOf the control; refuse's result becomes
    // the check's result.
    return refuse(pages_[pageOf(problem->field)], fieldOf(*problem), problem->text);
}

TAddinMainForm::ParaSet TScanMatchForm::buildPara() const {
    // Nothing to write makes the save fail with its message; the checks let no such value pass.
    const auto strings = GetPara(read());
    if (!strings)
        return {1, {}};
    return {strings->setCount, strings->para};
}

} // namespace scanmatch
