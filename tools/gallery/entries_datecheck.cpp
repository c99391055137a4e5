#include "tools/gallery/gallery.h"

#include "addins/DateCheck1300/datecheckform.h"
#include "common/addin/memoryhandshakekey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// A program folder with a short AI table, for the lengths of the "A" fields.
QString programFolder() {
    static QTemporaryDir dir;
    static const bool written = [] {
        QFile table(QDir(dir.path()).filePath(u"AiCode.Tbl"_qs));
        return table.open(QIODevice::WriteOnly) && table.write("01  F14\r\n10  V20\r\n17  F06\r\n") > 0;
    }();
    Q_UNUSED(written);
    return dir.path();
}

// A job with a data class read by barcode, a set date, and a result file of five fields.
datecheck::Settings sample() {
    datecheck::Settings s = datecheck::defaults();
    s.dataClass.used = true;
    s.dataClass.name = u"ロット"_qs;
    s.dataClass.barcode = true;
    s.dataClassBar.BarType = u"K"_qs;
    s.setDate = true;
    s.year = u"26"_qs;
    s.month = u"3"_qs;
    s.day = u"31"_qs;
    s.bars[datecheck::Code128] = s.bars[datecheck::Rss] = true;
    s.saving = true;
    s.saveFile = u"DATE.DAT"_qs;
    s.saveType = 2;
    s.fields[0] = {u'H', QString(), 4};
    s.fields[1] = {u'A', u"17"_qs, 6};
    s.fields[2] = {u'A', u"10"_qs, 20};
    s.fields[3] = {u'D', QString(), 6};
    s.fields[4] = {u'O', QString(), 2};
    return s;
}

QWidget *dateCheckPage(int page) {
    const auto values = MemoryHandshakeKey::job(u"賞味期限"_qs, 1, {*datecheck::buildPara0(sample())});
    auto *form = new datecheck::TDateCheckMainForm(MemoryHandshakeKey::opener(values), programFolder());
    form->start();
    form->TreeView1Click(form->tree()->topLevelItem(page));
    return form;
}

} // namespace

GALLERY_ENTRY(addin-datecheck-dataclass) {
    return dateCheckPage(0);
}

GALLERY_ENTRY(addin-datecheck-inspect) {
    return dateCheckPage(1);
}

GALLERY_ENTRY(addin-datecheck-save) {
    return dateCheckPage(2);
}
