/*
 * Ties one data class item's shared group of controls to the record it edits. Name, type, width,
 * digits and barcode stay in the group's own controls. The barcode alternatives and master display
 * are kept in bars_ and master_ and change only through their dialogs. fill and read join the two
 * halves into a DataClassItem, and every user edit, whether in a control or an accepted dialog,
 * reaches the changed callback.
 */
#include "addins/ScanMatch1300/itemgroup.h"

#include "addins/ScanMatch1300/setbar.h"
#include "addins/common/setdmaster.h"

namespace scanmatch {

namespace {
constexpr int kNameBytes = 16;
}

ItemGroup::ItemGroup(int n, std::function<void()> changed, QWidget *parent)
    : MatchItemGroup({.prefix = u"DK"_qs,
                      .n = n,
                      .nameBytes = kNameBytes,
                      .title = u"データ区分"_qs + QChar(u'０' + n),
                      .barcodeCaption = u"ﾊﾞｰｺｰﾄﾞ読取"_qs,
                      .masterCaption = u"マスター参照情報表示"_qs},
                     parent),
      changed_(std::move(changed)) {
    // Control edits in the shared group are forwarded, so the owner hears about typed changes as
    // well as dialog changes.
    connect(this, &MatchItemGroup::edited, this, [this] { changed_(); });
    connect(this, &MatchItemGroup::barcodeClicked, this, &ItemGroup::BarBtnClick);
    connect(this, &MatchItemGroup::masterClicked, this, &ItemGroup::MstBtnClick);
}

void ItemGroup::fill(const DataClassItem &item) {
    bars_ = item.bars;
    master_ = item.master;
    MatchItemGroup::fill({item.name, item.type, item.wide, item.digits, item.barcode});
}

DataClassItem ItemGroup::read() const {
    const MatchItemInput in = input();
    return {in.name, in.type, in.wide, in.digits, in.barcode, bars_, master_};
}

void ItemGroup::BarBtnClick() {
    TSetBarForm dialog(bars_, input().name, this);
    // Only an accepted dialog replaces bars_ and reports a change; cancelling keeps the
    // alternatives as they were.
    if (dialog.exec() == QDialog::Accepted) {
        bars_ = dialog.bars();
        changed_();
    }
}

void ItemGroup::MstBtnClick() {
    TSetDMasterForm dialog(DMasterVariant::scanMatch(true), master_, input().name + u" ﾏｽﾀｰ参照情報表示設定"_qs, this);
    // Both acceptance and the dialog's Change flag are needed, so an accepted dialog that changed
    // nothing neither replaces master_ nor reports an edit.
    if (dialog.exec() == QDialog::Accepted && dialog.Change) {
        master_ = dialog.record();
        changed_();
    }
}

} // namespace scanmatch
