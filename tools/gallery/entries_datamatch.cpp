/*
 * Shows the DataMatch settings program with one typical job. typical() fills a Settings value, and
 * window() packs it into parameter strings. window() then stores them with the job name, terminal
 * type and set count in an in-memory key, starts the main form and picks one tree page. The
 * condition and master dialogs are built directly from the same settings instead.
 */
#include "tools/gallery/gallery.h"

#include "addins/DataMatch1300/dmmain.h"
#include "addins/DataMatch1300/setcmp.h"
#include "addins/DataMatch1300/setmaster.h"
#include "common/addin/handshake.h"
#include "common/sjis.h"

#include <QMap>
#include <QTreeWidget>

#include <memory>
#include <vector>

namespace {

using namespace datamatch;

// A handshake key held in memory, as the manager would have written it.
class MemoryKey final : public HandshakeKey {
public:
    // Each key takes its own copy of the map, so writes through one key are not seen by keys the
    // factory creates later.
    explicit MemoryKey(QMap<QString, QVariant> values) : values_(std::move(values)) {}
    // Always reports open, as there is no backing store that could fail to open.
    bool isOpen() const override { return true; }
    SettingsStore::Stored<QString> stringValue(const QString &name) const override {
        return stored<QString>(name);
    }
    SettingsStore::Stored<qint32> integerValue(const QString &name) const override { return stored<qint32>(name); }
    // The comma expression assigns first, then yields true; a value already under the name is
    // overwritten.
    bool writeString(const QString &name, const QString &value) override { return (values_[name] = value), true; }
    bool writeInteger(const QString &name, qint32 value) override { return (values_[name] = value), true; }

private:
    template <class T>
    SettingsStore::Stored<T> stored(const QString &name) const {
        // A missing name yields the default-constructed Stored, which is not Present.
        if (!values_.contains(name))
            return {};
        // A present name whose QVariant cannot convert to T still counts as Present, with the
        // default value QVariant gives, such as 0 or an empty string.
        return {SettingsStore::Presence::Present, values_[name].value<T>()};
    }
    QMap<QString, QVariant> values_;
};

// Two data class items, a source and a destination with masters, one additional datum, saving on.
Settings typical() {
    // Starting from defaults() means every field not set below keeps its default.
    Settings s = defaults();
    // Two, matching the two DK entries filled below.
    s.dataClassItems = 2;
    s.DK[0].name = u"入荷区分"_qs;
    s.DK[0].type = 1;
    s.DK[0].most = u"2"_qs;
    s.DK[1].name = u"入荷日"_qs;
    s.DK[1].type = 3;
    // DK[1] gets no explicit most; applyTypeMode is applied to it after its type is set.
    applyTypeMode(s.DK[1]);
    s.MK.name = u"出荷ラベル"_qs;
    s.MK.bar.DCN = 2;
    s.MK.mst = {u"SHUKKA.DAT"_qs, 1, 0, '1', 2, 1, {3, 1, 1, 1, 1}};
    s.CK.name = u"商品ラベル"_qs;
    s.CK.bar.DCN = 2;
    s.CmpDat = SetCmpDat("A00=0001=05000=0000=0000=00");
    // One, matching the single SK entry filled below.
    s.additionalData = 1;
    s.SK[0].name = u"数量"_qs;
    s.SK[0].type = 2;
    s.SK[0].most = u"4"_qs;
    s.save.on = true;
    s.save.file = u"MATCH.DAT"_qs;
    // Five, matching the five SaveDat entries filled below.
    s.save.fields = 5;
    s.save.SaveDat[0] = {'1', 1, 2};
    s.save.SaveDat[1] = {'M', 1, 13};
    s.save.SaveDat[2] = {'C', 1, 13};
    s.save.SaveDat[3] = {'O', 1, 2};
    s.save.SaveDat[4] = {'<', 1, 10};
    return s;
}

// page indexes the form's top-level tree items; the entries below use 0, 1 and 2.
QWidget *window(int page) {
    const Settings s = typical();
    const auto packed = pack(s);
    QMap<QString, QVariant> values{{u"GyName"_qs, u"入荷照合"_qs}, {u"TermType"_qs, 1300},
                                   {u"SetCount"_qs, packed->setCount}};
    for (int i = 0; i < packed->para.size(); ++i) {
        // Only the first parameter goes through finishPara0 with the program identity; the rest
        // are stored as packed. Each is decoded leniently into a QString, since the key holds
        // strings.
        const QByteArray p = i == 0 ? finishPara0(addinprograms::dataMatch(), packed->para[0]) : packed->para[i];
        values[handshake::paraName(i)] = sjis::decodeLenient(p);
    }
    // The form gets a factory rather than a key, and the lambda captures values by copy, so every
    // key it opens starts from the same map.
    auto *form = new TDataMatchForm([values] { return std::make_unique<MemoryKey>(values); });
    form->start();
    form->TreeView1Click(form->tree()->topLevelItem(page));
    return form;
}

} // namespace

GALLERY_ENTRY(addin-datamatch-dataclass) {
    return window(0);
}

GALLERY_ENTRY(addin-datamatch-matching) {
    return window(1);
}

GALLERY_ENTRY(addin-datamatch-save) {
    return window(2);
}

GALLERY_ENTRY(addin-datamatch-conditions) {
    // Static, so the settings outlive the returned dialog; typical() runs only on the first call,
    // and later calls reuse the same object.
    static Settings s = typical();
    return new TSetCmpForm(s.MK, s.CK, s.CmpDat, s.CK.name + u" 照合条件設定"_qs);
}

GALLERY_ENTRY(addin-datamatch-master) {
    const Settings s = typical();
    // Unlike the conditions entry, s is a local here; the dialog gets the M side's DCN, master
    // settings and a caption built from its name.
    return new TSetMasterForm(u'M', s.MK.bar.DCN, s.MK.mst, s.MK.name + u" ﾏｽﾀｰ参照設定"_qs);
}
