/*
 * Drives LoadPara and SavePara directly against a handshake key kept in a private settings folder.
 * LoadPara reads the job name, model, count and parameter strings and returns an outcome, notices,
 * a caption and the strings as CP932 bytes. The strict programs refuse bad data, while the date
 * program falls back to its defaults. SavePara writes the bytes back through a HandshakeKeyOpener,
 * and a FaultyKey makes the write of one value fail or vanish to show that Result then stays 0.
 */
#include "handshakefixture.h"

#include <QFile>

#include <functional>

namespace {

using Outcome = LoadedPara::Outcome;

// Collects just the notice texts, so the table can compare them as an ordered list.
QList<QString> texts(const LoadedPara &loaded) {
    QList<QString> out;
    for (const HandshakeNotice &n : loaded.notices)
        out.append(n.text);
    return out;
}

class LoadParaTest : public HandshakeFixture {};

TEST_F(LoadParaTest, StrictProgramsTellWhyAndRefuse) {
    struct Case {
        const char *what;
        const AddinProgram &program;
        std::function<void()> setup;
        Outcome outcome;
        QList<QString> notices;
        QString caption;
    };
    const QString job = u"入荷検品"_qs;
    // Byte counts decide the job name cases: 入荷検品入荷検X is seven full-width characters and one
    // half-width, 7 × 2 + 1 = 15 bytes in CP932, so it fits; eight full-width characters make 16
    // bytes and are reported as too long.
    const Case cases[] = {
        {"new job", addinprograms::dataMatch(), [&] { managerWrites(job, 0, {}); },
         Outcome::Loaded, {}, job + u" 照合プログラム設定 (VAZ-1300)"_qs},
        {"no space before the model", addinprograms::scanMatch(), [&] { managerWrites(job, 0, {}); },
         Outcome::Loaded, {}, job + u" 設定(VAZ-1300)"_qs},
        {"older identifier accepted", addinprograms::dataMatch(),
         [&] { managerWrites(job, 1, {para0("bp1"), u""_qs}); }, Outcome::Loaded, {},
         job + u" 照合プログラム設定 (VAZ-1300)"_qs},
        {"no job name", addinprograms::kanbanCheck(),
         [&] { managerWrites(job, 0, {}); SettingsStore(HandshakeKey::path()).remove(u"GyName"_qs); },
         Outcome::Loaded, {u"業務名がありません"_qs}, u"業務名がありません (VAZ-1300)"_qs},
        {"a job name filling its slot", addinprograms::kanbanCheck(), [&] { managerWrites(u"入荷検品入荷検X"_qs, 0, {}); },
         Outcome::Loaded, {}, u"入荷検品入荷検X 設定 (VAZ-1300)"_qs},
        {"a job name over its slot", addinprograms::kanbanCheck(), [&] { managerWrites(u"入荷検品入荷検品"_qs, 0, {}); },
         Outcome::Loaded, {u"業務名(GyName)が長すぎます（上限 15 バイト）。"_qs}, u"業務名を取得できません (VAZ-1300)"_qs},
        {"a job name of a megabyte", addinprograms::scanMatch(), [&] { managerWrites(QString(1 << 20, u'x'), 0, {}); },
         Outcome::Loaded, {u"業務名(GyName)が長すぎます（上限 15 バイト）。"_qs}, u"業務名を取得できません(VAZ-1300)"_qs},
        {"foreign identifier", addinprograms::dataMatch(),
         [&] { managerWrites(job, 1, {para0("mb0"), u""_qs}); }, Outcome::Refused,
         {u"データ識別子が違います"_qs, u"設定データが異常です"_qs}, QString()},
        {"count not accepted", addinprograms::stockIO(), [&] { managerWrites(job, 3, {para0("Ns0"), u""_qs, u""_qs}); },
         Outcome::Refused, {u"設定データが異常です"_qs}, QString()},
        {"string in use absent", addinprograms::pickCheck(), [&] { managerWrites(job, 1, {para0("PA0")}); },
         Outcome::Refused, {u"設定データが異常です"_qs}, QString()},
        {"count of another type", addinprograms::kanbanCheck(),
         [&] { managerWrites(job, 0, {}); SettingsStore(HandshakeKey::path()).writeString(u"SetCount"_qs, u"one"_qs); },
         Outcome::Refused, {u"設定データ数を取得できません"_qs}, QString()},
        {"negative count", addinprograms::kanbanCheck(), [&] { managerWrites(job, -1, {}); },
         Outcome::Refused, {u"設定データ数を取得できません"_qs}, QString()},
        {"other model", addinprograms::pickCheck(),
         [&] { managerWrites(job, 0, {}); SettingsStore(HandshakeKey::path()).writeInteger(u"TermType"_qs, 900); },
         Outcome::Refused, {u"VAZ-900には対応していません。"_qs}, QString()},
        {"no model", addinprograms::pickCheck(),
         [&] { managerWrites(job, 0, {}); SettingsStore(HandshakeKey::path()).writeInteger(u"TermType"_qs, 0); },
         Outcome::Refused, {u"端末機種を取得できません"_qs}, QString()},
        {"second string of another type", addinprograms::pickCheck(),
         [&] { managerWrites(job, 1, {para0("PA0")});
               // Unquoted, the value is a list, not a string.
               QFile f(SettingsStore::rootFolder() + u"/Software/Quillon/TorvaneAddInPrg.ini"_qs);
               ASSERT_TRUE(f.open(QIODevice::Append)); f.write("Para1=a, b\n"); },
         Outcome::Refused, {u"設定データBを取得できません"_qs, u"設定データが異常です"_qs}, QString()},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty folder, and setup then writes only what the case needs.
        freshKey();
        c.setup();
        const LoadedPara loaded = LoadPara(c.program, storeHandshakeKey());
        EXPECT_EQ(loaded.outcome, c.outcome) << c.what;
        EXPECT_EQ(texts(loaded), c.notices) << c.what;
        // The strict programs title every notice 設定エラー, unlike the date program below, which
        // titles its notices with its caption.
        for (const HandshakeNotice &n : loaded.notices)
            EXPECT_EQ(n.title, u"設定エラー"_qs) << c.what;
        if (c.outcome == Outcome::Loaded) {
            EXPECT_EQ(loaded.caption, c.caption) << c.what;
        } else {
            // A refused load hands back no strings at all, not a partial set.
            EXPECT_TRUE(loaded.para.isEmpty()) << c.what;
        }
        // Loading, whatever its outcome, leaves Result at the manager's 0.
        EXPECT_EQ(integer(u"Result"_qs).value, 0) << c.what;
    }
}

TEST_F(LoadParaTest, LoadedStringsAreTheStoredOnesAsBytes) {
    const QString second = u" a,b@ 業"_qs;
    managerWrites(u"J"_qs, 1, {para0("PA0"), second});
    const LoadedPara loaded = LoadPara(addinprograms::pickCheck(), storeHandshakeKey());
    ASSERT_EQ(loaded.outcome, Outcome::Loaded);
    EXPECT_EQ(loaded.setCount, 1);
    ASSERT_EQ(loaded.para.size(), 2);
    EXPECT_EQ(loaded.para[0].size(), handshake::kPara0Length);
    // The second string, with its edge blank, comma, at sign and full-width character, arrives as
    // its exact CP932 bytes.
    EXPECT_EQ(loaded.para[1], *sjis::encode(second));
}

TEST_F(LoadParaTest, TheLenientProgramOpensWithItsDefaults) {
    const AddinProgram &dateCheck = addinprograms::dateCheck();
    // A new job keeps the defaults although an earlier run left a valid Para0 behind.
    managerWrites(u"期限"_qs, 0, {para0("CD1")});
    LoadedPara loaded = LoadPara(dateCheck, storeHandshakeKey());
    EXPECT_EQ(loaded.outcome, Outcome::Defaults);
    EXPECT_EQ(loaded.caption, u"期限 設定 (VAZ-1300)"_qs);
    EXPECT_TRUE(loaded.notices.isEmpty());

    // With count 1 the same Para0, ending in CD1, is taken.
    SettingsStore(HandshakeKey::path()).writeInteger(u"SetCount"_qs, 1);
    loaded = LoadPara(dateCheck, storeHandshakeKey());
    EXPECT_EQ(loaded.outcome, Outcome::Loaded);
    EXPECT_EQ(loaded.para.size(), 1);

    SettingsStore(HandshakeKey::path()).writeString(u"Para0"_qs, para0("CD0"));
    loaded = LoadPara(dateCheck, storeHandshakeKey());
    // The identifier CD0 gives the defaults and a version notice titled with the caption, instead
    // of a refusal.
    EXPECT_EQ(loaded.outcome, Outcome::Defaults);
    EXPECT_EQ(loaded.notices, QList<HandshakeNotice>({{u"期限 設定 (VAZ-1300)"_qs, u"設定データのバージョンが違います。"_qs}}));

    // A job name longer than its slot is told and not taken.
    SettingsStore(HandshakeKey::path()).writeString(u"GyName"_qs, QString(16, u'x'));
    loaded = LoadPara(dateCheck, storeHandshakeKey());
    // The caption falls back to the program's title, and the name notice, titled without the
    // model, comes before the version notice that CD0 still causes.
    EXPECT_EQ(loaded.caption, u"日付検査プログラム設定 (VAZ-1300)"_qs);
    EXPECT_EQ(loaded.jobName, QString());
    EXPECT_EQ(loaded.notices, QList<HandshakeNotice>({{u"日付検査プログラム設定"_qs, u"業務名(GyName)が長すぎます（上限 15 バイト）。"_qs},
                                                      {u"日付検査プログラム設定 (VAZ-1300)"_qs, u"設定データのバージョンが違います。"_qs}}));

    SettingsStore(HandshakeKey::path()).remove(u"GyName"_qs);
    SettingsStore(HandshakeKey::path()).writeInteger(u"TermType"_qs, 900);
    loaded = LoadPara(dateCheck, storeHandshakeKey());
    // An unsupported model does not refuse here: the defaults open without a notice and the
    // caption loses its model suffix.
    EXPECT_EQ(loaded.outcome, Outcome::Defaults);
    EXPECT_EQ(loaded.caption, u"日付検査プログラム設定"_qs);
    EXPECT_TRUE(loaded.notices.isEmpty());
}

// The store, with the writes of one value failing or being lost.
class FaultyKey final : public HandshakeKey {
public:
    // WriteFails reports failure; WriteLost reports success although nothing reaches the store.
    enum class Fault { WriteFails, WriteLost };
    FaultyKey(QString name, Fault fault) : name_(std::move(name)), fault_(fault) {}
    bool isOpen() const override { return store_.isOpen(); }
    SettingsStore::Stored<QString> stringValue(const QString &n) const override { return store_.stringValue(n); }
    SettingsStore::Stored<qint32> integerValue(const QString &n) const override { return store_.integerValue(n); }
    bool writeString(const QString &n, const QString &v) override {
        // Only the named value is faulty; every other write and every read go to the real store,
        // so a lost write leaves the earlier value readable.
        return n == name_ ? fault_ == Fault::WriteLost : store_.writeString(n, v);
    }
    bool writeInteger(const QString &n, qint32 v) override {
        return n == name_ ? fault_ == Fault::WriteLost : store_.writeInteger(n, v);
    }

private:
    StoreHandshakeKey store_;
    QString name_;
    Fault fault_;
};

class SaveParaTest : public HandshakeFixture {};

TEST_F(SaveParaTest, WritesTheSetAndResultLast) {
    managerWrites(u"J"_qs, 0, {});
    const AddinProgram &p = addinprograms::dataMatch();
    // Four strings for count 3, among them a full-width one with blank edges, an empty one and
    // "@,"; each must read back, once encoded, as the exact bytes given.
    const QList<QByteArray> para = {finishPara0(p, "X"), *sjis::encode(u" 業 "_qs), "", "@,"};
    ASSERT_TRUE(SavePara(p, storeHandshakeKey(), 3, para));
    EXPECT_EQ(integer(u"Result"_qs).value, 1);
    EXPECT_EQ(integer(u"SetCount"_qs).value, 3);
    for (int i = 0; i < para.size(); ++i)
        EXPECT_EQ(sjis::encode(string(handshake::paraName(i)).value), para[i]) << i;
}

TEST_F(SaveParaTest, AnyFailureLeavesResultZero) {
    const AddinProgram &p = addinprograms::pickCheck();
    const QList<QByteArray> good = {finishPara0(p, "X"), "Y"};
    struct Case { const char *what; QList<QByteArray> para; QString faultyName; FaultyKey::Fault fault; };
    const Case cases[] = {
        {"second string not written", good, u"Para1"_qs, FaultyKey::Fault::WriteFails},
        {"second string lost", good, u"Para1"_qs, FaultyKey::Fault::WriteLost},
        {"count lost", good, u"SetCount"_qs, FaultyKey::Fault::WriteLost},
        {"Result lost", good, u"Result"_qs, FaultyKey::Fault::WriteLost},
        {"Para0 too short", {"X" + p.dataId, "Y"}, QString(), FaultyKey::Fault::WriteFails},
        {"Para0 of another program", {finishPara0(addinprograms::kanbanCheck(), "X"), "Y"}, QString(), FaultyKey::Fault::WriteFails},
        {"not CP932", {finishPara0(p, "X"), "\x81"}, QString(), FaultyKey::Fault::WriteFails},
    };
    for (const Case &c : cases) {
        freshKey();
        // The manager's old values are written first, so a failed or lost write leaves OLD behind
        // rather than nothing.
        managerWrites(u"J"_qs, 0, {para0("PA0", u"OLD"_qs), u"OLD"_qs});
        // The opener builds a new FaultyKey on each call. With no name given no write is faulty,
        // and the refusal must come from the strings: a Para0 that is too short, one ending in
        // another program's identifier, or a lone CP932 lead byte 0x81.
        const HandshakeKeyOpener faulty = [&] { return std::make_unique<FaultyKey>(c.faultyName, c.fault); };
        EXPECT_FALSE(SavePara(p, faulty, 1, c.para)) << c.what;
        EXPECT_EQ(integer(u"Result"_qs).value, 0) << c.what;
    }
}

} // namespace
