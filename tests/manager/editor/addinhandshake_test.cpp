// The manager's side of the handshake, against the settings store: what is written before a start
// and what is taken back after the settings program has ended.
#include "manager/editor/addinhandshake.h"
#include "manager/editor/addinowner.h"
#include "tests/addins/common/handshakefixture.h"

namespace {

// The value a case writes for Para k when nothing odd is set; for example, line(3) is "P3".
QString line(int k) {
    return u"P"_qs + QString::number(k);
}

AddInParams paramsOf(const QList<QByteArray> &lines) {
    AddInParams p;
    p.count = int(lines.size()) - 1;
    for (int k = 0; k < lines.size(); ++k)
        p.data[k] = lines[k];
    return p;
}

// A key whose writes of one value never arrive, as if another process kept writing it back.
class LosingKey final : public HandshakeKey {
public:
    explicit LosingKey(QString lost) : lost_(std::move(lost)) {}
    bool isOpen() const override { return key_.isOpen(); }
    SettingsStore::Stored<QString> stringValue(const QString &n) const override { return key_.stringValue(n); }
    SettingsStore::Stored<qint32> integerValue(const QString &n) const override { return key_.integerValue(n); }
    bool writeString(const QString &n, const QString &v) override { return n == lost_ || key_.writeString(n, v); }
    bool writeInteger(const QString &n, qint32 v) override { return n == lost_ || key_.writeInteger(n, v); }
    bool remove(const QString &n) override { return n == lost_ || key_.remove(n); }

private:
    StoreHandshakeKey key_;
    QString lost_;
};

class AddInHandshakeTest : public HandshakeFixture {};

const QByteArray kDataId = "bp0";

TEST_F(AddInHandshakeTest, WritesTheJobAndTheLinesInUseAndClearsTheOthers) {
    // The store starts with an earlier job of four lines and Result 1, so the write must both
    // replace old values and clear them.
    managerWrites(u"old"_qs, 3, {line(0), line(1), line(2), u"earlier P3"_qs});
    SettingsStore(HandshakeKey::path()).writeInteger(u"Result"_qs, 1);
    // The second line ends with the lead byte of a character that an older writer cut.
    const AddInParams params = paramsOf({"A0", QByteArray("B1\x82 X"), "C2"});
    ASSERT_TRUE(AddInHandshake(storeHandshakeKey(), AddInCaller::Editor, kDataId).writeBeforeStart(u"入荷"_qs, params));
    EXPECT_EQ(string(u"GyName"_qs).value, u"入荷"_qs);
    EXPECT_EQ(integer(u"TermType"_qs).value, 1300);
    EXPECT_EQ(integer(u"SetCount"_qs).value, 2);
    EXPECT_EQ(string(u"Para0"_qs).value, u"A0"_qs);
    EXPECT_EQ(string(u"Para1"_qs).value, u"B1  X"_qs);   // the lone byte became a space
    EXPECT_EQ(string(u"Para2"_qs).value, u"C2"_qs);
    // What an earlier exchange left is no longer there to be taken for this one.
    EXPECT_EQ(string(u"Para3"_qs).presence, SettingsStore::Presence::Absent);
    // Writing before a start resets Result to 0.
    EXPECT_EQ(integer(u"Result"_qs).value, 0);

    // A new job writes its count and no line; the dialog hands over five lines at most.
    ASSERT_TRUE(AddInHandshake(storeHandshakeKey(), AddInCaller::Editor, kDataId).writeBeforeStart(u"J"_qs, {}));
    // An empty params has count 0, and the Para0 from the previous write is removed.
    EXPECT_EQ(integer(u"SetCount"_qs).value, 0);
    EXPECT_EQ(string(u"Para0"_qs).presence, SettingsStore::Presence::Absent);
    // Eight lines give count 7, and the AddJob caller keeps five of them, so Para5 is the last
    // line written and Para6 is absent.
    AddInParams seven = paramsOf({"0", "1", "2", "3", "4", "5", "6", "7"});
    ASSERT_TRUE(AddInHandshake(storeHandshakeKey(), AddInCaller::AddJob, kDataId).writeBeforeStart(u"J"_qs, seven));
    EXPECT_EQ(integer(u"SetCount"_qs).value, 5);
    EXPECT_EQ(string(u"Para5"_qs).value, u"5"_qs);
    EXPECT_EQ(string(u"Para6"_qs).presence, SettingsStore::Presence::Absent);
}

TEST_F(AddInHandshakeTest, AWriteThatDoesNotReadBackFails) {
    const AddInParams params = paramsOf({"A0", "B1"});
    // Losing any one of these names makes writeBeforeStart fail: Result and SetCount, Para1 as a
    // line in use, GyName, and Para3, which the earlier exchange left behind and the write must
    // remove.
    for (const QString &lost : {u"Result"_qs, u"SetCount"_qs, u"Para1"_qs, u"GyName"_qs, u"Para3"_qs}) {
        freshKey();
        managerWrites(u"earlier"_qs, 3, {u"X0"_qs, u"X1"_qs, u"X2"_qs, u"X3"_qs});
        SettingsStore(HandshakeKey::path()).writeInteger(u"Result"_qs, 1);
        const HandshakeKeyOpener open = [lost] { return std::make_unique<LosingKey>(lost); };
        EXPECT_FALSE(AddInHandshake(open, AddInCaller::Editor, kDataId).writeBeforeStart(u"J"_qs, params))
            << lost.toStdString();
    }
    // An opener that gives no key fails as well.
    const HandshakeKeyOpener closed = [] { return std::unique_ptr<HandshakeKey>(); };
    EXPECT_FALSE(AddInHandshake(closed, AddInCaller::Editor, kDataId).writeBeforeStart(u"J"_qs, params));
}

TEST_F(AddInHandshakeTest, ReadBackRules) {
    using C = AddInCaller;
    // The short-Para0 case drops one character and is told 467 bytes against 468, so p0 is exactly
    // 468 bytes.
    const QByteArray p0 = para0(kDataId).toLatin1();   // Para0 of the program started
    struct Case {
        const char *what;
        C caller;
        std::optional<qint32> result;
        std::optional<qint32> setCount;
        QList<int> lines;              // the Para values present: p0, then each "P" + index
        QList<QByteArray> taken;       // nothing: nothing taken
        std::optional<QString> odd = std::nullopt;   // Para(oddAt) holds this instead
        int oddAt = 2;
        QString told = {};             // the reason given when a saved set is refused
    };
    // 1 << 20 characters, which the megabyte case expects to see reported as 1048576 bytes.
    const QString megabyte(1 << 20, u'x');
    // Read together, the cases give the rules. Only Result 1 takes anything. For the editor,
    // SetCount must be 1 or more, a count above 9 takes nine lines, and lines end at the first
    // missing one. The AddJob caller takes at most five lines, counts a missing or zero SetCount
    // as one, and takes an absent Para1 as empty. Para0 must be present, 468 bytes long and carry
    // this program's data id. A line may hold no control character and nothing without a CP932
    // form, and it may be up to 500 bytes.
    const Case cases[] = {
        {"no Result", C::Editor, std::nullopt, 2, {0, 1, 2}, {}},
        {"Result 0", C::Editor, 0, 2, {0, 1, 2}, {}},
        {"Result 2 is no save", C::Editor, 2, 2, {0, 1, 2}, {}},
        {"saved", C::Editor, 1, 2, {0, 1, 2, 3}, {p0, "P1", "P2"}},
        {"a missing line ends the count", C::Editor, 1, 4, {0, 1, 2, 4}, {p0, "P1", "P2"}},
        {"no count", C::Editor, 1, std::nullopt, {0, 1}, {}},
        {"count 0", C::Editor, 1, 0, {0, 1}, {}},
        {"count below 0", C::Editor, 1, -3, {0, 1}, {}},
        {"count above 9", C::Editor, 1, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {p0, "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}},
        {"count 1 needs Para1", C::Editor, 1, 1, {0}, {}},
        {"a line filling its slot", C::Editor, 1, 2, {0, 1, 2}, {p0, "P1", QByteArray(500, 'x')}, QString(500, u'x')},
        {"no Para0", C::Editor, 1, 2, {1, 2}, {}, std::nullopt, 2, u"Para0 を取り込めません。値がありません。"_qs},
        {"a line break is no line", C::Editor, 1, 2, {0, 1, 2}, {}, u"a\r\nb"_qs, 2,
         u"Para2 を取り込めません。制御文字が含まれています。"_qs},
        {"DEL is no character of a line", C::Editor, 1, 2, {0, 1, 2}, {}, u"a\x7f"_qs, 1,
         u"Para1 を取り込めません。制御文字が含まれています。"_qs},
        {"a line without a CP932 form", C::Editor, 1, 2, {0, 1, 2}, {}, u"\U0001F600"_qs, 2,
         u"Para2 を取り込めません。Shift-JIS(CP932)で書けない文字が含まれています。"_qs},
        {"a line longer than its slot", C::Editor, 1, 2, {0, 1, 2}, {}, QString(251, u'あ'), 2,
         u"Para2 を取り込めません。502 バイトあり、上限の 500 バイトを超えています。"_qs},
        {"a Para0 of a megabyte", C::Editor, 1, 1, {0, 1}, {}, megabyte, 0,
         u"Para0 を取り込めません。1048576 バイトあり、上限の 468 バイトを超えています。"_qs},
        {"a short Para0", C::Editor, 1, 1, {0, 1}, {}, QString::fromLatin1(p0.mid(1)), 0,
         u"Para0 を取り込めません。長さが 467 バイトです（468 バイトでなければなりません）。"_qs},
        {"another program's Para0", C::Editor, 1, 1, {0, 1}, {}, para0("mb0"), 0,
         u"Para0 を取り込めません。データ識別子が「mb0」です（「bp0」でなければなりません）。"_qs},
        {"dialog: five lines at most", C::AddJob, 1, 7, {0, 1, 2, 3, 4, 5, 6, 7},
         {p0, "P1", "P2", "P3", "P4", "P5"}},
        {"dialog: no count is one", C::AddJob, 1, std::nullopt, {0, 1, 2}, {p0, "P1"}},
        {"dialog: count 0 is one", C::AddJob, 1, 0, {0, 1}, {p0, "P1"}},
        {"dialog: no Para1 keeps one empty line", C::AddJob, 1, 3, {0, 2, 3}, {p0, ""}},
        {"dialog: a missing line ends the count", C::AddJob, 1, 3, {0, 1, 3}, {p0, "P1"}},
        {"dialog: no Para0 takes nothing", C::AddJob, 1, 2, {1, 2}, {}, std::nullopt, 2,
         u"Para0 を取り込めません。値がありません。"_qs},
        {"dialog: Result 0", C::AddJob, 0, 2, {0, 1, 2}, {}},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty key.
        freshKey();
        SettingsStore key(HandshakeKey::path());
        if (c.result)
            key.writeInteger(u"Result"_qs, *c.result);
        if (c.setCount)
            key.writeInteger(u"SetCount"_qs, *c.setCount);
        for (int k : c.lines)
            key.writeString(handshake::paraName(k),
                            k == c.oddAt && c.odd ? *c.odd : k == 0 ? QString::fromLatin1(p0) : line(k));
        const AddInReadBack back = AddInHandshake(storeHandshakeKey(), c.caller, kDataId).readAfterEnd();
        // With nothing to take, no params come back, and a problem is expected exactly when told
        // is set; an empty told is contained in any text, so the contains check only bites when
        // told is set.
        if (c.taken.isEmpty()) {
            EXPECT_EQ(back.params, std::nullopt) << c.what;
            EXPECT_EQ(back.problem.isEmpty(), c.told.isEmpty()) << c.what;
            EXPECT_TRUE(back.problem.contains(c.told)) << c.what << ": " << back.problem.toStdString();
            continue;
        }
        // Taken lines come back as params whose count is one less than the number of lines.
        EXPECT_EQ(back.params, paramsOf(c.taken)) << c.what;
        EXPECT_TRUE(back.problem.isEmpty()) << c.what;
    }
}

// The block leaves with the name and comes back with it, through any number of showings of the
// job in between; only a block saved for the other program replaces what is aside.
TEST(AddInOwner, AnotherProgramNamePutsTheBlockAsideUntilTheNameComesBack) {
    const AddInParams mine = paramsOf({"mb0", "1"});
    AddInParams params = mine;
    std::optional<TAddInAside> aside;
    // An unchanged name changes nothing and reports nothing.
    EXPECT_FALSE(addinowner::nameChanged(u"SCANMTCH.PD4"_qs, u"SCANMTCH.PD4"_qs, params, aside));
    // Leaving the owner's name is reported, empties params and keeps the block aside.
    EXPECT_TRUE(addinowner::nameChanged(u"SCANMTCH.PD4"_qs, u"SCANMTCH.PD"_qs, params, aside));
    EXPECT_EQ(params, addinowner::emptyParams());
    // Moving on between two names that are not the owner's reports nothing.
    EXPECT_FALSE(addinowner::nameChanged(u"SCANMTCH.PD"_qs, u"SCANMTCH.P"_qs, params, aside));
    // Coming back to the owner's name restores the block and clears what was aside.
    EXPECT_TRUE(addinowner::nameChanged(u"SCANMTCH.P"_qs, u"SCANMTCH.PD4"_qs, params, aside));
    EXPECT_EQ(params, mine);
    EXPECT_FALSE(aside.has_value());

    // Away to another program and back again.
    addinowner::nameChanged(u"SCANMTCH.PD4"_qs, u"DATAMTCH.PD4"_qs, params, aside);
    // Moving on from the other program's name reports nothing, as before.
    EXPECT_FALSE(addinowner::nameChanged(u"DATAMTCH.PD4"_qs, u"DATAMTCH.PD"_qs, params, aside));
    // The block comes back even after passing through another complete name.
    EXPECT_TRUE(addinowner::nameChanged(u"DATAMTCH.PD"_qs, u"SCANMTCH.PD4"_qs, params, aside));
    EXPECT_EQ(params, mine);
}

} // namespace
