#include "tools/gallery/gallery.h"

#include "addins/ScanMatch1300/mainform.h"
#include "addins/ScanMatch1300/savepage.h"
#include "addins/ScanMatch1300/setbar.h"
#include "addins/ScanMatch1300/setbarcode.h"
#include "addins/common/setdmaster.h"

#include <QTreeWidget>

#include <memory>
#include <vector>

namespace {

using namespace scanmatch;

// A job with two data class items, a key read by two barcodes and saving on with twelve fields.
ScanMatchPara typical() {
    ScanMatchPara p = SetPara({});
    p.itemCount = 2;
    p.items[0] = {u"担当者"_qs, 1, false, {u"6"_qs, u"1"_qs}, true, {}, {u"TANTO.MST"_qs, 1, 2, '1'}};
    p.items[1] = {u"入荷日"_qs, 3, false, {u"10"_qs, u"10"_qs}, false, {}, {}};
    p.key = {u"品番"_qs, false, {u"13"_qs, u"13"_qs}, u"HINBAN.MST"_qs, u"5"_qs, {}};
    p.key.bars.mode = 2;
    p.matching = {u"現品票"_qs, true, {u"ITEM.MST"_qs, 1, 3, '0'}, {}};
    p.save.on = true;
    p.save.file = u"SCAN.DAT"_qs;
    p.save.count = u"12"_qs;
    const TSaveDat fields[] = {{"# ", 1, 4}, {"D1", 1, 6}, {"D2", 1, 10}, {"KK", 1, 13}, {"01", 1, 20},
                               {"02", 1, 20}, {"03", 1, 20}, {"? ", 1, 2}, {"< ", 1, 10}, {"( ", 1, 8},
                               {"04", 1, 20}, {"05", 9999, 20}};
    for (int i = 0; i < 12; ++i)
        p.save.fields[i] = fields[i];
    return p;
}

QWidget *mainForm(int page) {
    auto *form = new TScanMatchForm([] { return std::unique_ptr<HandshakeKey>(); });
    form->fill(typical());
    form->SetFlag = false;
    form->TreeView1Click(form->tree()->topLevelItem(page));
    form->setWindowTitle(u"検品照合 設定(VAZ-1300)"_qs);
    return form;
}

scanmatch::TBarDat &kept(const scanmatch::TBarDat &bar) {
    static std::vector<std::unique_ptr<scanmatch::TBarDat>> records;
    records.push_back(std::make_unique<scanmatch::TBarDat>(bar));
    return *records.back();
}

} // namespace

GALLERY_ENTRY(addin-scanmatch-dataclass) {
    return mainForm(0);
}

GALLERY_ENTRY(addin-scanmatch-matching) {
    return mainForm(1);
}

GALLERY_ENTRY(addin-scanmatch-save) {
    return mainForm(2);
}

GALLERY_ENTRY(addin-scanmatch-barcondition) {
    BarSet bars;
    bars.mode = 2;
    bars.alt[0] = {u'M', 20, 8, u'a', u'a', false, true, true, u'N', 0, 1, 1, QString(), 1, 8, true, u'-'};
    bars.alt[1].BarType = u'Q';
    return new TSetBarForm(bars, u"品番"_qs);
}

// Code39 with a separator and a data check: the format, the check-digit group and the check.
GALLERY_ENTRY(addin-scanmatch-barcode) {
    scanmatch::TBarDat bar{u'M', 40, 4, u'a', u'a', false, true, false, u'/', 1, 2, 3, u"AB"_qs, 2, 1, true, u'-'};
    return new TSetBarCodeForm(0, kept(bar));
}

// NW7: the start and stop characters, fixed length.
GALLERY_ENTRY(addin-scanmatch-barcode-nw7) {
    scanmatch::TBarDat bar{u'N', 12, 6, u'b', u'n', true, true, true, u'N', 0, 1, 1, QString(), 3, 6, false, u' '};
    return new TSetBarCodeForm(1, kept(bar));
}

// The master display of a data class item, with the box for a key missing from the master.
GALLERY_ENTRY(addin-scanmatch-master) {
    return new TSetDMasterForm(DMasterVariant::scanMatch(true), addin::TMstDat{u"TANTO.MST"_qs, 1, 2, '1'},
                               u"担当者 ﾏｽﾀｰ参照情報表示設定"_qs);
}
