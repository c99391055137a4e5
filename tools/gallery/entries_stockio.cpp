/*
 * Builds the stock I/O add-in's settings form filled with one shipping job, and registers one
 * gallery picture per page of its tree. Each entry builds its own form from the same job and
 * differs only in which top-level tree item it selects.
 */
#include "tools/gallery/gallery.h"

#include "addins/StockIO1300/mainform.h"

#include <QTreeWidget>

namespace {

// A shipping job with a location that is compared, a data class read by barcode, a voucher class,
// product information shown and saved in three fields.
stockio::TStockIOSetting shippingJob() {
    stockio::TStockIOSetting s = stockio::defaults();
    s.shipping = true;
    s.location = true;
    s.locationCompare = true;
    s.productInfo = true;
    s.dataClass = {true, u"得意先"_qs, 0, false, u"8"_qs, u"1"_qs, true, true, u"TOKUI.DAT"_qs, true};
    s.DKBarDat.BarType = u"AK"_qs;
    s.voucher = {true, u"伝票番号"_qs, false};
    s.infoFile = u"SHUKKO.DAT"_qs;
    s.productLen = u"24"_qs;
    s.boxInput = true;
    s.saving = true;
    s.resultFile = u"KEKKA.DAT"_qs;
    s.countIndex = 2;
    s.rows = {"H", "S", "Y", "H", "H", "H", "H", "H", "H", "H"};
    return s;
}

QWidget *stockIOPage(int page) {
    // The form's factory returns an empty HandshakeKey pointer, so no key object is made for the
    // picture.
    auto *form = new stockio::TMainForm([] { return std::unique_ptr<HandshakeKey>(); });
    form->fill(shippingJob());
    form->setWindowTitle(u"出庫検品 設定 (VAZ-1300)"_qs);
    // The page goes through the tree's own click handler, with the page constant used as the
    // top-level item index, so the form shows that page as after a user's click.
    form->TreeView1Click(form->tree()->topLevelItem(page));
    return form;
}

} // namespace

GALLERY_ENTRY(addin-stockio-mode) {
    return stockIOPage(stockio::TMainForm::ModePage);
}

GALLERY_ENTRY(addin-stockio-dataclass) {
    return stockIOPage(stockio::TMainForm::DataClassPage);
}

GALLERY_ENTRY(addin-stockio-voucher) {
    return stockIOPage(stockio::TMainForm::VoucherPage);
}

GALLERY_ENTRY(addin-stockio-master) {
    return stockIOPage(stockio::TMainForm::MasterPage);
}

GALLERY_ENTRY(addin-stockio-screen) {
    return stockIOPage(stockio::TMainForm::ScreenPage);
}

GALLERY_ENTRY(addin-stockio-result) {
    return stockIOPage(stockio::TMainForm::ResultPage);
}
