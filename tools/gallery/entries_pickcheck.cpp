/*
 * Shows the picking settings program on each of its six pages. pickingJob() fills one
 * TPickCheckSetting. pickCheckPage() builds the main form with a key factory that returns an empty
 * pointer, fills the form directly from those settings, sets its title and selects the page.
 */
#include "tools/gallery/gallery.h"

#include "addins/PickCheck1300/mainform.h"

#include <QTreeWidget>

namespace {

// A picking job with a voucher class read by barcode, quantities typed and results sent in four
// fields.
pickcheck::TPickCheckSetting pickingJob() {
    pickcheck::TPickCheckSetting s = pickcheck::defaults();
    s.picking = true;
    s.voucher = {true, u"出荷伝票"_qs, true};
    s.DpBarDat.BarType = u"K"_qs;
    s.infoFile = u"PICK.DAT"_qs;
    s.productLen = u"26"_qs;
    s.quantityInput = true;
    s.quantityLen = u"4"_qs;
    s.remote = true;
    s.saving = true;
    s.resultFile = u"PICKOUT.DAT"_qs;
    s.countIndex = 3;
    // Ten result rows, one letter each.
    s.rows = {"H", "N", "C", "Y", "C", "C", "C", "C", "C", "C"};
    return s;
}

QWidget *pickCheckPage(int page) {
    // The factory yields a null HandshakeKey, so the settings come from fill() below rather than
    // from a key.
    auto *form = new pickcheck::TMainForm([] { return std::unique_ptr<HandshakeKey>(); });
    form->fill(pickingJob());
    form->setWindowTitle(u"ピッキング 設定 (VAZ-1300)"_qs);
    // TMainForm's page constants are used as indexes of the top-level tree items.
    form->TreeView1Click(form->tree()->topLevelItem(page));
    return form;
}

} // namespace

GALLERY_ENTRY(addin-pickcheck-mode) {
    return pickCheckPage(pickcheck::TMainForm::ModePage);
}

GALLERY_ENTRY(addin-pickcheck-dataclass) {
    return pickCheckPage(pickcheck::TMainForm::DataClassPage);
}

GALLERY_ENTRY(addin-pickcheck-voucher) {
    return pickCheckPage(pickcheck::TMainForm::VoucherPage);
}

GALLERY_ENTRY(addin-pickcheck-master) {
    return pickCheckPage(pickcheck::TMainForm::MasterPage);
}

GALLERY_ENTRY(addin-pickcheck-screen) {
    return pickCheckPage(pickcheck::TMainForm::ScreenPage);
}

GALLERY_ENTRY(addin-pickcheck-result) {
    return pickCheckPage(pickcheck::TMainForm::ResultPage);
}
