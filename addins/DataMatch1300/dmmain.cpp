/*
 * Runs the data-matching settings window: it spreads one Settings over the data class page, the
 * matching page and the save page, and reads it back by copying s_ and overlaying what the
 * controls hold. s_ keeps the records that only dialogs edit (barcode, master, conditions,
 * buzzers). The edit methods write those records into s_ and call changed(). The check, page and
 * field methods turn a found problem into the page and control to show. buildPara packs the merged
 * settings into the strings that are saved.
 */
#include "addins/DataMatch1300/dmmain.h"

#include "addins/DataMatch1300/dmcheck.h"
#include "addins/DataMatch1300/dmitems.h"
#include "addins/DataMatch1300/dmpages.h"
#include "addins/DataMatch1300/setcmp.h"
#include "addins/DataMatch1300/setmaster.h"
#include "addins/common/setdmaster.h"

#include <QVBoxLayout>

namespace datamatch {

namespace {

// The data class items' names: 20 bytes for the first, 16 for the others.
constexpr std::array<int, kItems> kDataClassNames{20, 16, 16};

// Targets "1" to "3" name the data class items DK[0] to DK[2].
bool isDataClass(QChar t) {
    return t >= u'1' && t <= u'3';
}

// Targets "a" to "c" name the additional data SK[0] to SK[2].
bool isAdditional(QChar t) {
    return t >= u'a' && t <= u'c';
}

// These spots lie inside an ItemsBlock, so their page depends on whether the problem concerns
// additional data or data class items.
bool isItemSpot(Spot spot) {
    return spot == Spot::Name || spot == Spot::Most || spot == Spot::Fewest || spot == Spot::BarcodeBox;
}

} // namespace

// The pages are added in the order data class, matching, save. refreshPage relies on these indexes
// 0, 1 and 2. Each block reports a 0-based index i, which becomes the target character: i = 2 from
// the data class block gives "3", which itemOf maps back to DK[2].
TDataMatchForm::TDataMatchForm(HandshakeKeyOpener open, QWidget *parent)
    : TAddinMainForm(addinprograms::dataMatch(), std::move(open), parent), dataClassPage_(new QWidget),
      dataClass_(new ItemsBlock(u"DK"_qs, u"データ区分数"_qs, kDataClassNames)), match_(new MatchPage),
      save_(new SavePage) {
    (new QVBoxLayout(dataClassPage_))->addWidget(dataClass_);
    for (QWidget *page : {dataClassPage_, static_cast<QWidget *>(match_), static_cast<QWidget *>(save_)}) {
        addPage(page);
        watchChanges(page);
    }
    connect(dataClass_, &ItemsBlock::barcodeClicked, this, [this](int i) { editBarcode(QChar(u'1' + i)); });
    connect(dataClass_, &ItemsBlock::masterClicked, this, [this](int i) { editMaster(QChar(u'1' + i)); });
    connect(match_->additional(), &ItemsBlock::barcodeClicked, this, [this](int i) { editBarcode(QChar(u'a' + i)); });
    connect(match_->additional(), &ItemsBlock::masterClicked, this, [this](int i) { editMaster(QChar(u'a' + i)); });
    connect(match_, &MatchPage::sourceBarcode, this, [this] { editBarcode(u'M'); });
    connect(match_, &MatchPage::sourceMaster, this, [this] { editMaster(u'M'); });
    connect(match_, &MatchPage::destinationBarcode, this, [this] { editBarcode(u'C'); });
    connect(match_, &MatchPage::destinationMaster, this, [this] { editMaster(u'C'); });
    connect(match_, &MatchPage::conditions, this, &TDataMatchForm::editConditions);
    // The buzzer dialogs edit s_'s OkBz and NgBz records directly, under the codes "O" and "N".
    connect(match_, &MatchPage::okBuzzer, this, [this] { editBuzzer(u'O', s_.OkBz); });
    connect(match_, &MatchPage::ngBuzzer, this, [this] { editBuzzer(u'N', s_.NgBz); });
    connect(save_, &SavePage::settingsChanged, this, &TDataMatchForm::refreshSave);
}

// Copying s_ first keeps the dialog records. The control values are read over it afterwards, so
// names, counts, times and save settings come from what is on screen now.
Settings TDataMatchForm::settings() const {
    Settings s = s_;
    s.dataClassItems = dataClass_->count();
    dataClass_->read(s.DK);
    match_->read(s);
    save_->read(s.save);
    return s;
}

// s_ is stored before the pages are filled, and the save page's allowed types are computed from
// the incoming settings, not from the controls.
void TDataMatchForm::fill(const Settings &s) {
    s_ = s;
    dataClass_->fill(s.dataClassItems, s.DK);
    match_->fill(s);
    save_->fill(s.save);
    save_->refresh(GetSaveDef(s));
}

void TDataMatchForm::setDefaults() {
    fill(defaults());
}

// A loaded set is always accepted here, so no error text is ever returned.
std::optional<QString> TDataMatchForm::fillFrom(const LoadedPara &loaded) {
    fill(load(loaded.setCount, loaded.para));
    return std::nullopt;
}

// Index 0 re-applies the data class count and type modes, index 1 refreshes the matching page, and
// index 2 rebuilds the save types from the current settings.
void TDataMatchForm::refreshPage(int index) {
    if (index == 0)
        dataClass_->showCount();
    else if (index == 1)
        match_->refresh();
    else if (index == 2)
        refreshSave();
}

// This is reached both on showing the save page and from SavePage::settingsChanged, so the allowed
// types follow the field count, condition and row types just chosen.
void TDataMatchForm::refreshSave() {
    save_->refresh(GetSaveDef(settings()));
}

// The name comes from settings(), so a name just typed counts even before anything else is stored.
// Any target other than M, C or 1 to 3 falls to SK with its index clamped: "b" gives SK[1], and an
// out-of-range character gives SK[0] or SK[2].
QString TDataMatchForm::nameOf(QChar SetType) const {
    const Settings s = settings();
    if (SetType == u'M')
        return s.MK.name;
    if (SetType == u'C')
        return s.CK.name;
    if (isDataClass(SetType))
        return s.DK[SetType.unicode() - u'1'].name;
    return s.SK[std::clamp(SetType.unicode() - u'a', 0, kItems - 1)].name;
}

// This returns a pointer into s_ for item targets and null for M, C or anything else, which the
// callers use to pick the side branch.
TItem *TDataMatchForm::itemOf(QChar SetType) {
    if (isDataClass(SetType))
        return &s_.DK[SetType.unicode() - u'1'];
    if (isAdditional(SetType))
        return &s_.SK[SetType.unicode() - u'a'];
    return nullptr;
}

// The name is read before the dialog, so the dialog shows the name as it stood when the button was
// pressed.
void TDataMatchForm::editBarcode(QChar SetType) {
    const QString name = nameOf(SetType);
    if (TItem *item = itemOf(SetType)) {
        TAddinMainForm::editBarcode(SetType, item->bar, name);
        return;
    }
    // Every non-item target other than "M" is treated as the destination side "C".
    TSide &side = SetType == u'M' ? s_.MK : s_.CK;
    TAddinMainForm::editBarcode(SetType, side.bar, name);
    // Fewer matching data than before: the master's key stays among them.
    lowerKeyDat(side);
}

// Items use the shared master dialog, while the sides use TSetMasterForm, which needs the side's
// barcode data count DCN to offer its key data. In both cases the record is replaced only when the
// dialog is accepted and reports a change.
void TDataMatchForm::editMaster(QChar SetType) {
    const QString caption = nameOf(SetType) + u" ﾏｽﾀｰ参照設定"_qs;
    if (TItem *item = itemOf(SetType)) {
        TSetDMasterForm dialog(DMasterVariant::dataMatch(), item->mst, caption, this);
        if (dialog.exec() == QDialog::Accepted && dialog.Change) {
            item->mst = dialog.record();
            changed();
        }
        return;
    }
    TSide &side = SetType == u'M' ? s_.MK : s_.CK;
    TSetMasterForm dialog(SetType, side.bar.DCN, side.mst, caption, this);
    if (dialog.exec() == QDialog::Accepted && dialog.Change) {
        side.mst = dialog.record();
        changed();
    }
}

// A confirmed condition counts as a change, so that it is never discarded without the question.
void TDataMatchForm::editConditions() {
    // The dialog receives both sides so it can build its choice lists. It writes s_.CmpDat itself
    // when confirmed.
    TSetCmpForm dialog(s_.MK, s_.CK, s_.CmpDat, nameOf(u'C') + u" 照合条件設定"_qs, this);
    if (dialog.exec() == QDialog::Accepted)
        changed();
}

// Item spots go to the matching page for additional data and to the data class page otherwise. The
// save spots listed here go to the save page, and every other spot goes to the matching page.
QWidget *TDataMatchForm::pageOf(const Problem &p) const {
    if (isItemSpot(p.spot))
        return p.additional ? static_cast<QWidget *>(match_) : dataClassPage_;
    if (p.spot == Spot::SaveFile || p.spot == Spot::SaveTop || p.spot == Spot::SaveLen || p.spot == Spot::SaveType
        || p.spot == Spot::DSaveNG)
        return save_;
    return match_;
}

// The data class block is asked directly. Additional item spots reach their block through
// MatchPage::field's default branch.
QWidget *TDataMatchForm::fieldOf(const Problem &p) const {
    if (isItemSpot(p.spot) && !p.additional)
        return dataClass_->field(p.spot, p.index);
    if (pageOf(p) == save_)
        return save_->field(p);
    return match_->field(p);
}

// Only the first problem found is reported. refuse is given the page, the control and the text to
// show.
bool TDataMatchForm::CheckData() {
    const auto problem = datamatch::CheckData(settings());
    if (!problem)
        return true;
    return refuse(pageOf(*problem), fieldOf(*problem), problem->text);
}

TAddinMainForm::ParaSet TDataMatchForm::buildPara() const {
    const auto packed = pack(settings());
    if (!packed)
        return {1, {}};   // refused by the save, which tells the user
    ParaSet set{packed->setCount, packed->para};
    // The first string is passed through finishPara0 with this program before it is returned.
    set.para[0] = finishPara0(program(), set.para[0]);
    return set;
}

} // namespace datamatch
