#include "tools/gallery/gallery.h"

#include "addins/common/addinmainform.h"
#include "addins/common/setbz.h"
#include "addins/common/setdmaster.h"

#include <QGroupBox>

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
    return new TSetDMasterForm(DMasterVariant::dataMatch(), TMstDat{u"ITEM.DAT"_qs, 1, 2, '1'},
                               u"品番 ﾏｽﾀｰ参照設定"_qs);
}
