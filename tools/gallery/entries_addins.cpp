#include "tools/gallery/gallery.h"

#include "addins/common/addinmainform.h"
#include "addins/common/setbarcode.h"
#include "addins/common/setbz.h"
#include "addins/common/setdmaster.h"

#include <QGroupBox>
#include <memory>
#include <vector>

namespace {

// The frame of a settings program with an empty, titled page per node; each program brings its
// own pages.
class FrameOnly final : public TAddinMainForm {
public:
    FrameOnly(const AddinProgram &program, const QString &jobName)
        : TAddinMainForm(program, [] { return std::unique_ptr<HandshakeKey>(); }) {
        QWidget *first = nullptr;
        for (const QString &node : program.pageNodes) {
            auto *page = new QGroupBox(node);
            addPage(page);
            first = first ? first : page;
        }
        showPage(first);
        setWindowTitle(jobName + program.captionSuffix + program.modelSeparator + u"(VAZ-1300)"_qs);
        resize(560, 380);
    }
};

} // namespace

GALLERY_ENTRY(addin-frame-datamatch) {
    return new FrameOnly(addinprograms::dataMatch(), u"入荷照合"_qs);
}

GALLERY_ENTRY(addin-frame-stockio) {
    return new FrameOnly(addinprograms::stockIO(), u"入出庫"_qs);
}

GALLERY_ENTRY(addin-buzzer) {
    static TBzDat record{QString(), 1, 1, 3, 1, 0};
    return new TSetBzForm(u'O', record);
}

GALLERY_ENTRY(addin-master-display) {
    return new TSetDMasterForm(DMasterVariant::dataMatch(), addin::TMstDat{u"ITEM.DAT"_qs, 1, 2, '1'},
                               u"品番 ﾏｽﾀｰ参照設定"_qs);
}

namespace {

// The barcode dialog of a program on a record of its own; the record lives as long as the picture.
QWidget *barcodeDialog(const BarVariant &variant, QChar target, const TBarDat &bar, const QString &caption) {
    static std::vector<std::unique_ptr<TBarDat>> records;
    records.push_back(std::make_unique<TBarDat>(bar));
    return new addin::TSetBarCodeForm(variant, target, *records.back(), caption);
}

TBarDat reading(const QString &letters) {
    TBarDat bar;
    bar.BarType = letters;
    return bar;
}

} // namespace

// The matching source: three matching data cut from a fixed-length code, with a data check.
GALLERY_ENTRY(addin-barcode-datamatch-source) {
    TBarDat bar = reading(u"AiK"_qs);
    bar.BMax = 40;
    bar.BChkMode = 2;
    bar.BChkTop = 3;
    bar.BChkStr = u"49"_qs;
    bar.DCN = 3;
    bar.DTop = {1, 5, 11, 1, 1};
    bar.DLen = {4, 6, 8, 20, 20};
    return barcodeDialog(BarVariant::dataMatch(), u'M', bar, u"照合元"_qs);
}

// A data class item read from a comma-separated code: the data numbers instead of positions.
GALLERY_ENTRY(addin-barcode-datamatch-item) {
    TBarDat bar = reading(u"Q"_qs);
    bar.BFmt = u'K';
    bar.DTop[0] = 2;
    return barcodeDialog(BarVariant::dataMatch(), u'1', bar, u"得意先"_qs);
}

GALLERY_ENTRY(addin-barcode-stockio) {
    TBarDat bar = reading(u"AK"_qs);
    bar.BMax = 3500;
    bar.DelChar = u"-"_qs;
    return barcodeDialog(BarVariant::stockIO(), u'S', bar, u"商品コード"_qs);
}

// The part number code with its double-read check.
GALLERY_ENTRY(addin-barcode-kanban-part) {
    TBarDat bar = reading(u"K"_qs);
    bar.BMax = 999;
    bar.BDblChk = true;
    bar.BDblTop = 3;
    bar.BDblLen = 10;
    return barcodeDialog(BarVariant::kanbanCheck(), u'K', bar, u"品番コード"_qs);
}

GALLERY_ENTRY(addin-barcode-kanban-dataclass) {
    return barcodeDialog(BarVariant::kanbanCheck(), u'D', reading(u"A"_qs), u"作業者"_qs);
}

// User-defined only.
GALLERY_ENTRY(addin-barcode-datecheck) {
    TBarDat bar = reading(u"u"_qs);
    bar.BarUser = u"K,Q"_qs;
    bar.DLen[0] = 10;
    return barcodeDialog(BarVariant::dateCheck(), u'D', bar, u"ロット"_qs);
}

// A given separator stored apart from the format letter.
GALLERY_ENTRY(addin-barcode-pickcheck) {
    TBarDat bar = reading(u"AaQ"_qs);
    bar.BFmt = u'X';
    bar.BSpChar = u'@';
    bar.BChkMode = 1;
    bar.BChkDNo = 2;
    bar.BChkStr = u"A1"_qs;
    return barcodeDialog(BarVariant::pickCheck(), u'P', bar, u"商品コード"_qs);
}
