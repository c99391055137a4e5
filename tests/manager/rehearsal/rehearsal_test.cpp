/*
 * Tests Rehearsal, which runs one job of a job set the way the terminal would. Each TInput, a key
 * entry or a scan with its symbology letter, is checked against the current item's settings. The
 * TStep returned carries either a refusal naming the rule, or, when an entry completes, the record
 * and whether it was written to the job's save file. A parameterised table maps setups and inputs
 * to a record or a rule. The single tests cover the record layout with time stamps and groups,
 * duplicates, adding quantities, a full disk, foreign data files, masters, save-file names, the
 * screen and menu text, and the script parser. The environment fixes the clock and the folders so
 * records and files come out predictable.
 */
#include "common/barsymbology.h"
#include "manager/jobfile/bnffile.h"
#include "manager/rehearsal/rehearsal.h"
#include "manager/rehearsal/screentext.h"
#include "manager/rehearsal/script.h"
#include "tests/support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rehearsal;

namespace {

// The fixed clock for every run: records show it as "2026/12/13" and "10:20:30".
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 20, 30));

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A set whose job 0 collects into DATA.TXT, with data items of the types given.
TJobSet collecting(std::initializer_list<char> types) {
    // TStamp and DaCount are reset so job 0 holds only the items given, each named by its 1-based
    // number.
    TJobSet set = newJobSet();
    TGyData &job = set.GyData[0];
    job.GyName = QStringLiteral("検品");
    job.FName = QStringLiteral("DATA.TXT");
    job.TStamp = 0;
    job.DaCount = 0;
    for (char t : types) {
        InitKoData(job.DaKoDa[size_t(job.DaCount)], QStringLiteral("項目%1").arg(job.DaCount + 1), t);
        ++job.DaCount;
    }
    return set;
}

TKoData &barcodeItem(TJobSet &set, int index, const char *letters) {
    // Switches the item to barcode input with the given symbology letters and a read length of 1
    // to 40 characters.
    TKoData &it = set.GyData[0].DaKoDa[size_t(index)];
    it.KDInpMode = 3;
    it.KBar = QString::fromLatin1(letters);
    it.KBMin = 1;
    it.KBMax = 40;
    return it;
}

// Key entries carry no symbology letter (0); a scan carries the letter of the symbology it was
// read as.
TInput key(const QString &text) { return {TInput::Kind::Key, text, 0}; }
TInput scan(char letter, const QString &text) { return {TInput::Kind::Scan, text, letter}; }

struct JobRun {
    // dir is declared before r, so the Rehearsal is destroyed before its folder is removed.
    QTemporaryDir dir;
    std::optional<Rehearsal> r;
    explicit JobRun(const TJobSet &set) {
        TEnvironment env;
        env.now = [] { return kNow; };
        env.masterFolder = dir.path();
        env.dataFolder = dir.path();
        // The AI table gives code 01 a length of 14 and code 10 a length of 20, which the AI split
        // cases below rely on.
        env.aiCodes = QList<TAiCode>{{"01", true, 14}, {"10", false, 20}, {"17", true, 6}};
        r.emplace(set, 0, env);
    }
    // The inputs in order; the last step.
    TStep enter(std::initializer_list<TInput> inputs) {
        TStep last;
        for (const TInput &i : inputs)
            last = r->enter(i);
        return last;
    }
    // The save file of the jobs built by collecting, read back whole.
    QByteArray data() const { return readFile(dir.filePath("DATA.TXT")); }
};

// ---- The table: entries and the record they make, or the rule that refuses the last one ----

struct Case {
    const char *name;
    // Changes the one-item set made by collecting({'A'}) before the run starts.
    std::function<void(TJobSet &)> setUp;
    std::vector<TInput> inputs;
    QByteArray record;    // the record of the last input (without CR LF), or
    QString rule;         // the rule that refused it
};

// Lets gtest print a failing parameter by its name rather than by its bytes.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

// Appends the mod-10 check digit to twelve digits, which gives a valid 13-digit code.
QString jan(const QString &twelve) {
    return twelve + QString::number(mod10CheckDigit(twelve));
}

class EntryTable : public ::testing::TestWithParam<Case> {};

TEST_P(EntryTable, RecordOrRefusal) {
    const Case &c = GetParam();
    TJobSet set = collecting({'A'});
    c.setUp(set);
    JobRun run(set);
    // A job that cannot run at all would refuse every input, so each case first checks that
    // nothing blocks the run.
    ASSERT_TRUE(run.r->blocked().isEmpty());
    // The master of the master cases, found whatever the case of its name.
    writeFile(run.dir.filePath("item.dat"), "A001Apple 100\r\nB001Banana200\r\n");
    TStep last;
    for (const TInput &i : c.inputs)
        last = run.r->enter(i);
    if (c.rule.isEmpty()) {
        // The streamed message is only evaluated when the assertion fails, which is when a refusal
        // exists to dereference.
        ASSERT_FALSE(last.refusal) << last.refusal->rule.toStdString() << " " << last.refusal->text.toStdString();
        ASSERT_TRUE(last.record);
        EXPECT_EQ(*last.record, c.record);
        // The file must hold exactly this one record and its CR LF, so nothing earlier was
        // written.
        EXPECT_EQ(run.data(), c.record + "\r\n");
    } else {
        ASSERT_TRUE(last.refusal);
        EXPECT_EQ(last.refusal->rule, c.rule) << last.refusal->text.toStdString();
        EXPECT_FALSE(last.record);
    }
}

// A 6-wide digit item taking 3 to 5 digits: "12" is too few, "123456" too many, and "1234" is
// stored padded to "1234  ".
void digitsItem(TJobSet &set) {
    TKoData &it = set.GyData[0].DaKoDa[0];
    InitKoData(it, QStringLiteral("コード"), 'B');
    it.KDLen = 6;
    it.KDMax = QStringLiteral("5");
    it.KDMin = QStringLiteral("3");
}

// A 4-wide unsigned item with a maximum of 100: "101" is refused, a sign is a format error, and
// "100" is stored as "100 ".
void unsignedItem(TJobSet &set) {
    InitKoData(set.GyData[0].DaKoDa[0], QStringLiteral("数"), 'a');
    set.GyData[0].DaKoDa[0].KDLen = 4;
    set.GyData[0].DaKoDa[0].KDMax = QStringLiteral("100");
}

// A barcode item that takes exactly 13 characters read as symbology A.
void janItem(TJobSet &set) {
    barcodeItem(set, 0, "A").KBMax = 13;
    set.GyData[0].DaKoDa[0].KBMin = 13;
}

// Item 0 is a 14-wide barcode whose AI 01 part goes to item 0 and whose AI 10 part goes to item 1,
// a 10-wide item. So the record is 24 characters: "04901234567894" followed by "LOT7" and six
// spaces.
void aiSplit(TJobSet &set) {
    set.GyData[0].DaCount = 2;
    InitKoData(set.GyData[0].DaKoDa[1], QStringLiteral("ロット"), 'A');
    set.GyData[0].DaKoDa[1].KDLen = 10;
    set.GyData[0].DaKoDa[1].KDMax = QStringLiteral("10");
    TKoData &it = barcodeItem(set, 0, "K");
    it.KDLen = 14;
    it.KDMax = QStringLiteral("14");
    it.KBFmt = 7;
    it.FWDatChk = true;
    it.FWCount = 2;
    it.FWDstKo[0] = 0;
    it.FWDstKo[1] = 1;
    it.FWAiCd[0] = QStringLiteral("01");
    it.FWAiCd[1] = QStringLiteral("10");
}

// The same split by commas: field 1 to the item, field 2 to the next; field 1 must not be "0000".
void commaSplit(TJobSet &set) {
    aiSplit(set);
    TKoData &it = set.GyData[0].DaKoDa[0];
    it.KBFmt = 1;
    it.FWDatNo[0] = 1;
    it.FWDatNo[1] = 2;
    it.KBDatChk = true;
    it.KBChkDNo = 1;
    it.KBChkTop = 1;
    it.KBChkLen = 4;
    it.KBChkStr = QStringLiteral("0000");
    it.KBChkNgMd = 1;
}

// Compares positions 1 to 2 of the read with "49": the table shows a code starting 49 taken and
// one starting 45 refused.
void dataCheck(TJobSet &set) {
    TKoData &it = barcodeItem(set, 0, "A");
    it.KBDatChk = true;
    it.KBChkTop = 1;
    it.KBChkLen = 2;
    it.KBCmpID = '0';
    it.KBChkStr = QStringLiteral("49");
    it.KBChkNgMd = 0;
}

// Item 0 looks its value up in ITEM.DAT (key 4, names of 6 and prices of 3) and copies the name
// into item 1.
void masterItems(TJobSet &set) {
    set.BaseSet.MstCount = 1;
    set.BaseSet.MstDat[0] = {QStringLiteral("ITEM.DAT"), 3, 4, {6, 3, 10, 10, 10}, 1};
    set.GyData[0].DaCount = 2;
    InitKoData(set.GyData[0].DaKoDa[1], QStringLiteral("品名"), 'A');
    set.GyData[0].DaKoDa[1].KDLen = 6;
    set.GyData[0].DaKoDa[1].KDMax = QStringLiteral("6");
    TKoData &it = set.GyData[0].DaKoDa[0];
    it.KDLen = 4;
    it.KDMax = QStringLiteral("4");
    it.KMstFlag = true;
    it.KMFNo = 1;
    it.KMstChk = true;
    it.SaveQDNum = 1;
    it.QDNo[0] = 1;
    it.SDNo[0] = 1;
}

// Worked rows: an 'A' item starts 20 wide, so "JanTaken" is 13 digits and 7 spaces. GTIN
// conversion adds a leading 0 to make 14 digits. With KBItfDelCD, "12345670" is stored without its
// final check digit as "1234567". In the split cases the key("") passes item 1, already filled by
// the split, and completes the record. A GS character ends the variable-length AI 10 part, so the
// order of the parts does not matter.
const Case kCases[] = {
    {"DigitsTooFew", digitsItem, {key("12")}, {}, QStringLiteral("最小桁数")},
    {"DigitsTooMany", digitsItem, {key("123456")}, {}, QStringLiteral("最大桁数")},
    {"DigitsOnly", digitsItem, {key("12a")}, {}, QStringLiteral("ﾃﾞｰﾀ形式")},
    {"DigitsTaken", digitsItem, {key("1234")}, "1234  ", {}},
    {"UnsignedAboveMaximum", unsignedItem, {key("101")}, {}, QStringLiteral("最大値")},
    {"UnsignedWithSign", unsignedItem, {key("-1")}, {}, QStringLiteral("ﾃﾞｰﾀ形式")},
    {"UnsignedTaken", unsignedItem, {key("100")}, "100 ", {}},
    {"DateInvalid", [](TJobSet &s) { InitKoData(s.GyData[0].DaKoDa[0], QStringLiteral("日"), 'W'); },
     {key("20261301")}, {}, QStringLiteral("ﾃﾞｰﾀ形式")},
    {"DateDigitsGetSeparators", [](TJobSet &s) { InitKoData(s.GyData[0].DaKoDa[0], QStringLiteral("日"), 'W'); },
     {key("20261213")}, "2026/12/13", {}},
    {"DateInitialValueIsTheClock", [](TJobSet &s) { InitKoData(s.GyData[0].DaKoDa[0], QStringLiteral("日"), 'W'); },
     {key("")}, "2026/12/13", {}},
    {"BarcodeOnlyRefusesKeys", [](TJobSet &s) { barcodeItem(s, 0, "A").KDInpMode = 2; }, {key("123")}, {},
     QStringLiteral("入力方法")},
    {"KeysOnlyRefusesScans", [](TJobSet &s) { s.GyData[0].DaKoDa[0].KDInpMode = 1; }, {scan('A', jan("490123456789"))}, {},
     QStringLiteral("入力方法")},
    {"SymbologyNotRead", janItem, {scan('K', "ABC")}, {}, QStringLiteral("読取バーコード")},
    {"BarcodeDigitLimits", janItem, {scan('A', jan("4901234"))}, {}, QStringLiteral("読取桁数")},
    {"JanCheckDigit", janItem, {scan('A', "4901234567890")}, {}, QStringLiteral("ﾁｪｯｸﾃﾞｼﾞｯﾄ")},
    {"JanTaken", janItem, {scan('A', "4901234567894")}, "4901234567894       ", {}},
    {"GtinConversion", [](TJobSet &s) { barcodeItem(s, 0, "A").KBGTIN = true; }, {scan('A', "4901234567894")},
     "04901234567894      ", {}},
    {"ItfCheckDigitRemoved",
     [](TJobSet &s) {
         barcodeItem(s, 0, "i").KBItfDelCD = true;
     },
     {scan('I', "12345670")}, "1234567             ", {}},
    {"ItfCheckDigitWrong", [](TJobSet &s) { barcodeItem(s, 0, "i"); }, {scan('I', "12345671")}, {},
     QStringLiteral("ﾁｪｯｸﾃﾞｼﾞｯﾄ")},
    {"AiSplitIntoTwoItems", aiSplit, {scan('K', "0104901234567894" "10LOT7"), key("")}, "04901234567894LOT7      ", {}},
    {"AiSplitVariableEndsAtSeparator", aiSplit, {scan('K', "10LOT7" + QString(QChar(kGs)) + "0104901234567894"), key("")},
     "04901234567894LOT7      ", {}},
    {"AiNotInTable", aiSplit, {scan('K', "9912345")}, {}, QStringLiteral("データフォーマット")},
    {"AiPartMissing", aiSplit, {scan('K', "0104901234567894")}, {}, QStringLiteral("振り分け")},
    {"CommaSplitIntoTwoItems", commaSplit, {scan('K', "1234,LOT9,extra"), key("")}, "1234          LOT9      ", {}},
    {"CommaSplitDataCheck", commaSplit, {scan('K', "0000,LOT9")}, {}, QStringLiteral("バーコードデータチェック")},
    {"CommaSplitFieldMissing", commaSplit, {scan('K', "1234")}, {}, QStringLiteral("振り分け")},
    {"DataCheckPasses", dataCheck, {scan('A', "4901234567894")}, "4901234567894       ", {}},
    {"DataCheckRefuses", dataCheck, {scan('A', jan("451234567890"))}, {}, QStringLiteral("バーコードデータチェック")},
    {"MasterHitCopiesTheName", masterItems, {key("A001"), key("")}, "A001Apple ", {}},
    {"MasterMiss", masterItems, {key("B002")}, {}, QStringLiteral("ﾏｽﾀｰﾃﾞｰﾀがない場合ｴﾗｰ")},
};

// Each instantiated test is named after its case, so a failure shows which row broke.
INSTANTIATE_TEST_SUITE_P(Rehearsal, EntryTable, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace



// The layout is date 10, time 8, terminal 4 ("0001"), group item 4, text item 5 and signed item 8,
// which is 39 bytes plus CR LF. So the two records make the size of 82 in DATA.FLD. The run starts
// on the group item and moves on to the data items once the group value is taken.
TEST(Rehearsal, RecordInTheLayoutOfGetTermFldWithStampsTerminalAndGroup) {
    TJobSet set = collecting({'A', 'b'});
    TGyData &job = set.GyData[0];
    job.TStamp = 3;
    job.TSLoc = 0;
    job.AddIDChk = true;
    job.GrCount = 1;
    InitKoData(job.GrKoDa[0], QStringLiteral("棚"), 'A');
    job.GrKoDa[0].KDLen = 4;
    job.GrKoDa[0].KDMax = QStringLiteral("4");
    job.DaKoDa[0].KDLen = 5;
    job.DaKoDa[0].KDMax = QStringLiteral("5");
    job.DaKoDa[1].KDMin = QStringLiteral("-99");
    JobRun run(set);
    EXPECT_EQ(run.r->current(), (TTermItem{true, 0}));
    run.enter({key("S1")});
    EXPECT_EQ(run.r->current(), (TTermItem{false, 0}));
    const TStep first = run.enter({key("ABC"), key("-1.5")});
    ASSERT_TRUE(first.recordWritten);
    EXPECT_EQ(*first.record, "2026/12/1310:20:300001S1  ABC  -1.5    ");
    // The group stays for the next entry.
    EXPECT_EQ(run.r->current(), (TTermItem{false, 0}));
    run.enter({key("XYZ"), key("+2")});
    const QByteArray expected = "2026/12/1310:20:300001S1  ABC  -1.5    \r\n"
                                "2026/12/1310:20:300001S1  XYZ  +2      \r\n";
    EXPECT_EQ(run.data(), expected);
    // The definition file is written beside the data and counts both records.
    EXPECT_EQ(readFile(run.dir.filePath("DATA.FLD")),
              "* created by VAZ\r\nfile\tDATA.TXT\r\nsize\t82\r\nrecords\t2\r\nfields\t10 8 4 4 5 8\r\n");
    EXPECT_EQ(run.r->recordCount(), 2);
}

// After "1x" is refused, the run stays on item 1, the second item. The screen shows the typed
// text, here "42", for that item, and keeps the value already taken for item 0.
TEST(Rehearsal, ARefusedValueKeepsTheItemAndTheScreenShowsWhatWasTyped) {
    TJobSet set = collecting({'A', 'a'});
    JobRun run(set);
    EXPECT_TRUE(run.enter({key("X")}).refusal == std::nullopt);
    const TStep refused = run.enter({key("1x")});
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(run.r->current(), (TTermItem{false, 1}));
    const QStringList lines = screenLines(run.r->screen(QStringLiteral("42")));
    EXPECT_EQ(lines[0], QStringLiteral("検品>入力") + QString(11, u' '));
    EXPECT_EQ(lines[1], QStringLiteral("項目1") + QString(15, u' '));
    EXPECT_EQ(lines[2], QStringLiteral("X") + QString(19, u' '));
    EXPECT_EQ(lines[3], QStringLiteral("項目2") + QString(15, u' '));
    // A double-width item shows its digits full-width, right-aligned.
    EXPECT_EQ(lines[4], QString(16, u' ') + QStringLiteral("４２"));
    EXPECT_EQ(lines[12].left(2), QStringLiteral("Ｍ１"));
}

// With KDouble set to 2, a value already stored in the file is refused under the duplicate rule,
// and a new value is still written.
TEST(Rehearsal, DuplicateWithinTheFileIsRefused) {
    TJobSet set = collecting({'A'});
    set.GyData[0].DaKoDa[0].KDouble = 2;
    JobRun run(set);
    EXPECT_TRUE(run.enter({key("A1")}).recordWritten);
    const TStep again = run.enter({key("A1")});
    ASSERT_TRUE(again.refusal);
    EXPECT_EQ(again.refusal->rule, QStringLiteral("重複処理"));
    EXPECT_TRUE(run.enter({key("A2")}).recordWritten);
    EXPECT_EQ(run.data(), QByteArray("A1") + QByteArray(18, ' ') + "\r\nA2" + QByteArray(18, ' ') + "\r\n");
}

namespace {

// A set whose job 0 collects an item code of codeWidth and a quantity into QTY.DAT.
TJobSet itemAndQuantity(int codeWidth) {
    // InitGyData sets up the item-and-quantity mode, then the code item's width and maximum length
    // are set to codeWidth.
    TJobSet set = newJobSet();
    TAddGyDat t;
    t.GyMode = GyItemQty;
    t.FName = QStringLiteral("QTY.DAT");
    InitGyData(set.GyData[0], t);
    set.GyData[0].DaKoDa[0].KDLen = codeWidth;
    set.GyData[0].DaKoDa[0].KDMax = QString::number(codeWidth);
    return set;
}

} // namespace

TEST(Rehearsal, SameItemAddsTheQuantityToItsRecord) {
    JobRun run(itemAndQuantity(4));
    // A1 with 5 and B2 with 1 make two records. A1 again with 3 must add into A1's record, making
    // 8, and not write a third record.
    run.enter({key("A1"), key("5"), key("B2"), key("1")});
    const TStep added = run.enter({key("A1"), key("3")});
    ASSERT_TRUE(added.recordWritten);
    // Each record is the 4-wide code and an 8-wide quantity; the count stays at 2.
    EXPECT_EQ(readFile(run.dir.filePath("QTY.DAT")), "A1  8       \r\nB2  1       \r\n");
    EXPECT_EQ(run.r->recordCount(), 2);
    EXPECT_TRUE(screenLines(run.r->screen()).join(u'|').contains(QStringLiteral("登録件数")));
}

// The records already there are never at risk: a record the full disk does not take is refused
// and the file keeps exactly what it held.
TEST(Rehearsal, ARecordTheFullDiskDoesNotTakeLeavesTheFileAsItWas) {
    SmallDisk disk(64);
    REQUIRE_SMALL_DISK(disk);
    TJobSet set = collecting({'A'});
    set.GyData[0].DaKoDa[0].KDLen = 30;   // 32 bytes with CR LF: 128 records fill a page
    set.GyData[0].DaKoDa[0].KDMax = QStringLiteral("30");
    QByteArray old;
    // The records 1000 to 1127 each have 26 spaces and a CR LF, 32 bytes apiece.
    for (int i = 0; i < 128; ++i)
        old += QByteArray::number(1000 + i) + QByteArray(26, ' ') + "\r\n";
    writeFile(disk.filePath(QStringLiteral("DATA.TXT")), old);
    TEnvironment env;
    env.now = [] { return kNow; };
    env.masterFolder = disk.path();
    env.dataFolder = disk.path();
    Rehearsal run(set, 0, env);
    EXPECT_EQ(run.recordCount(), 128);
    {
        QFile filler(disk.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'f');
        // Unbuffered 512-byte writes continue until one comes up short, which leaves the disk full
        // before the new record arrives.
        while (filler.write(block) == block.size()) {
        }
    }
    const TStep step = run.enter(key("NEW"));
    ASSERT_TRUE(step.refusal);
    // The refusal comes under the save-file rule, and its text names the lack of free space. The
    // file, the record count and the folder listing stay as they were.
    EXPECT_EQ(step.refusal->rule, QStringLiteral("保存ファイル"));
    EXPECT_TRUE(step.refusal->text.contains(QStringLiteral("ディスクの空き容量が不足しています。"))) << step.refusal->text.toStdString();
    EXPECT_FALSE(step.recordWritten);
    EXPECT_EQ(readFile(disk.filePath(QStringLiteral("DATA.TXT"))), old);
    EXPECT_EQ(run.recordCount(), 128);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"DATA.TXT", "filler"}));
}

// A 9-byte file does not fit the job's 22-byte records (20 plus CR LF). The save is refused, the
// file keeps its bytes, no DATA.FLD is written, and the run stays on item 0.
TEST(Rehearsal, ADataFileOfAnotherLayoutIsLeftWhole) {
    TJobSet set = collecting({'A'});
    JobRun run(set);
    const QByteArray foreign = "1234567\r\n";
    writeFile(run.dir.filePath("DATA.TXT"), foreign);
    const TStep step = run.enter({key("A")});
    ASSERT_TRUE(step.refusal);
    EXPECT_EQ(step.refusal->rule, QStringLiteral("保存ファイル"));
    EXPECT_EQ(run.data(), foreign);
    EXPECT_FALSE(QFile::exists(run.dir.filePath("DATA.FLD")));
    EXPECT_EQ(run.r->current(), (TTermItem{false, 0}));
}

// A missing master is refused with a text that names the file. A master that exists but does not
// divide into the set's records is refused with a different message.
TEST(Rehearsal, MasterFileMissingOrOfAnotherLengthIsAClearRefusal) {
    TJobSet set = collecting({'A'});
    set.BaseSet.MstCount = 1;
    set.BaseSet.MstDat[0] = {QStringLiteral("M.DAT"), 2, 4, {6, 10, 10, 10, 10}, 1};
    TKoData &it = set.GyData[0].DaKoDa[0];
    it.KMstFlag = true;
    it.KMFNo = 1;
    it.KMstChk = true;
    JobRun run(set);
    TStep step = run.enter({key("A001")});
    ASSERT_TRUE(step.refusal);
    EXPECT_TRUE(step.refusal->text.contains(QStringLiteral("M.DAT"))) << step.refusal->text.toStdString();
    JobRun again(set);
    writeFile(again.dir.filePath("M.DAT"), "A001Apple\r\n");
    step = again.enter({key("A001")});
    ASSERT_TRUE(step.refusal);
    EXPECT_TRUE(step.refusal->text.contains(QStringLiteral("レコードに分けられません"))) << step.refusal->text.toStdString();
}

// A '#' in the save-file name still builds the record, but nothing is written, and the notes
// explain why.
TEST(Rehearsal, PlaceholdersInTheSaveFileNameWriteNothingAndSaySo) {
    TJobSet set = collecting({'A'});
    set.GyData[0].FName = QStringLiteral("D#.TXT");
    JobRun run(set);
    const TStep step = run.enter({key("A")});
    ASSERT_TRUE(step.record);
    EXPECT_FALSE(step.recordWritten);
    EXPECT_TRUE(QDir(run.dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(run.r->notes().join(u' ').contains(QStringLiteral("「*」「#」")));
}

// A send job has no items to enter, so the run reports a block and every input is refused.
TEST(Rehearsal, ModesWithoutItemsAreBlocked) {
    TJobSet set = collecting({'A'});
    set.GyData[0].GyMode = GySend;
    JobRun run(set);
    EXPECT_FALSE(run.r->blocked().isEmpty());
    EXPECT_TRUE(run.enter({key("A")}).refusal);
}

// The title is centred in 20 columns. Jobs are numbered from 1 in two right-aligned columns; two
// jobs fit on one page.
TEST(Rehearsal, MenuListsTheJobsByNumber) {
    TJobSet set = collecting({'A'});
    set.GyCount = 2;
    set.GyData[1].GyName = QStringLiteral("出荷");
    const QStringList lines = screenLines(menuScreen(set));
    EXPECT_EQ(lines[0], QStringLiteral("    業務メニュー    "));
    EXPECT_EQ(lines[1], QStringLiteral(" 1 検品") + QString(13, u' '));
    EXPECT_EQ(lines[2], QStringLiteral(" 2 出荷") + QString(13, u' '));
    EXPECT_EQ(menuPages(set), 1);
}

// "key:" takes the rest of the line as text without the trailing CR. "scan:letter:text" turns <GS>
// into the GS character. "end" and "#" lines have their own kinds. An unknown letter, a scan
// without text or an unknown prefix returns an error string.
TEST(RehearsalScript, Lines) {
    auto parsed = [](const char *line) { return parseScriptLine(QString::fromUtf8(line)); };
    const auto k = std::get<TScriptLine>(parsed("key:12 3\r"));
    EXPECT_EQ(k.kind, TScriptLine::Kind::Input);
    EXPECT_EQ(k.input.text, QStringLiteral("12 3"));
    const auto s = std::get<TScriptLine>(parsed("scan:i:10<GS>01"));
    EXPECT_EQ(s.input.kind, TInput::Kind::Scan);
    EXPECT_EQ(s.input.letter, 'i');
    EXPECT_EQ(s.input.text, QStringLiteral("10") + QChar(kGs) + QStringLiteral("01"));
    EXPECT_EQ(std::get<TScriptLine>(parsed("end")).kind, TScriptLine::Kind::End);
    EXPECT_EQ(std::get<TScriptLine>(parsed("# note")).kind, TScriptLine::Kind::Skip);
    EXPECT_TRUE(std::holds_alternative<QString>(parsed("scan:x:1")));
    EXPECT_TRUE(std::holds_alternative<QString>(parsed("scan:A")));
    EXPECT_TRUE(std::holds_alternative<QString>(parsed("type:1")));
}

// Every job of a job set that uses every setting, fed odd keys and reads of every symbology: each
// input is taken or refused, the run stays on an item that exists, and nothing is written
// outside its folder.
TEST(Rehearsal, OddInputsOnEveryJobOfAFullSet) {
    // JOBFILE_FIXTURES is the path of the job-file fixtures given to the build.
    auto read = bnffile::OpenBnf(QStringLiteral(JOBFILE_FIXTURES "/all_modes.bnf"));
    ASSERT_TRUE(std::holds_alternative<TJobSet>(read));
    const TJobSet &set = std::get<TJobSet>(read);
    const QString gs{QChar(kGs)};
    const QStringList texts{QString(), QStringLiteral("0"), QString(4000, u'9'), gs + gs, QStringLiteral("01") + gs,
                            QStringLiteral("ﾃｽﾄ漢字"), QStringLiteral("\U0001F600"), QStringLiteral("A1234B"),
                            QStringLiteral("-0.5"), QStringLiteral("2026/02/30"), QStringLiteral("4901234567894")};
    for (int job = 0; job < set.GyCount; ++job) {
        SCOPED_TRACE(job);
        QTemporaryDir dir;
        // Data goes into a subfolder, so the empty listing of the top folder at the end shows
        // nothing was written beside the masters.
        const QString data = dir.filePath("data");
        QDir().mkpath(data);
        TEnvironment env;
        env.now = [] { return kNow; };
        env.masterFolder = dir.path();
        env.dataFolder = data;
        // Besides 01 and 10, the table holds an empty code and a one-digit code, both of length 0.
        env.aiCodes = QList<TAiCode>{{"01", true, 14}, {"10", false, 20}, {"", true, 0}, {"2", true, 0}};
        Rehearsal run(set, job, env);
        for (const QString &text : texts)
            for (const char letter : QByteArray(symbology::kLetters) + "?") {
                const TStep step = run.enter(letter == '?' ? key(text) : scan(letter, text));
                // No step may be both written and refused. The current item must index into the
                // group or data items it belongs to, and the screen must keep 13 lines.
                EXPECT_TRUE(!step.recordWritten || !step.refusal);
                const TTermItem at = run.current();
                EXPECT_TRUE(at.index >= 0 && at.index < (at.group ? run.job().GrCount : run.job().DaCount));
                EXPECT_EQ(screenLines(run.screen(text)).size(), 13);
            }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
}

TEST(Rehearsal, ASumBeyondTheQuantitysMaximumIsRefusedAndTheRecordStays) {
    TJobSet set = itemAndQuantity(2);
    set.GyData[0].DaKoDa[1].KDLen = 2;
    // A 2-wide quantity with a maximum of +9: 5 + 5 = 10 is over it and is refused under the
    // adding rule, and the record stays "A15 ".
    set.GyData[0].DaKoDa[1].KDMax = QStringLiteral("+9");
    JobRun run(set);
    run.enter({key("A1"), key("5")});
    const TStep step = run.enter({key("A1"), key("5")});
    ASSERT_TRUE(step.refusal);
    EXPECT_EQ(step.refusal->rule, QStringLiteral("同一ﾃﾞｰﾀの場合に数値を加算"));
    EXPECT_EQ(readFile(run.dir.filePath("QTY.DAT")), "A15 \r\n");
}

// A save file named like its own definition file is not opened, so entries write nothing and the
// folder stays empty.
TEST(Rehearsal, ASaveFileNamedLikeItsDefinitionIsNotWritten) {
    TJobSet set = collecting({'A'});
    set.GyData[0].FName = QStringLiteral("DATA.FLD");
    JobRun run(set);
    EXPECT_FALSE(run.r->dataFile());
    EXPECT_FALSE(run.enter({key("A")}).recordWritten);
    EXPECT_TRUE(QDir(run.dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(Rehearsal, ItemsWithoutInputArePassedWithTheirInitialValue) {
    TJobSet set = collecting({'A', 'A', 'A'});
    for (int k : {0, 2}) {
        TKoData &it = set.GyData[0].DaKoDa[size_t(k)];
        // Items 0 and 2 take no input and carry the fixed initial values "F0" and "F2". The run
        // starts on item 1, and one key fills the record: "F0", "x" padded to 20, then "F2".
        it.KDInpMode = 0;
        it.KDefType = '1';
        it.KDefDat = QStringLiteral("F%1").arg(k);
        it.KDLen = 2;
    }
    JobRun run(set);
    EXPECT_EQ(run.r->current(), (TTermItem{false, 1}));
    EXPECT_EQ(run.enter({key("x")}).record, QByteArray("F0x") + QByteArray(19, ' ') + "F2");
    EXPECT_EQ(run.r->current(), (TTermItem{false, 1}));
    // A job of such items alone writes one record per Enter.
    for (int k : {0, 1, 2})
        set.GyData[0].DaKoDa[size_t(k)].KDInpMode = 0;
    set.GyData[0].DaKoDa[1].KDMin = QStringLiteral("0");
    JobRun idle(set);
    EXPECT_TRUE(idle.enter({key("")}).recordWritten);
    EXPECT_EQ(idle.r->recordCount(), 1);
    EXPECT_TRUE(idle.enter({key("typed")}).refusal);
}

TEST(Rehearsal, TheMastersDisplayStringIsWhatTheTerminalShows) {
    TJobSet set = collecting({'A'});
    masterItems(set);
    // DspQDNo 2 shows the master's third field, the price "100" of "A001Apple 100", both as the
    // step's display and in its messages.
    set.GyData[0].DaKoDa[0].DspQDNo = 2;
    JobRun run(set);
    writeFile(run.dir.filePath("ITEM.DAT"), "A001Apple 100\r\n");
    const TStep found = run.enter({key("A001")});
    ASSERT_FALSE(found.refusal);
    EXPECT_EQ(found.display, QStringLiteral("100"));
    EXPECT_TRUE(found.messages.contains(QStringLiteral("表示文字列: 100")));
}

TEST(RehearsalScreen, TheMessageLineSitsOnTheLastTextLineCutToTheScreen) {
    TTermScreen screen;
    // The message goes on line kTermTextLines and is cut to 20 columns, ten full-width characters.
    // Refusals are red and display messages yellow, and an empty message is not visible.
    screen.MsgLabel = messageLine(QStringLiteral("チェックデジットが違います"), MessageKind::Refusal);
    EXPECT_EQ(screenLines(screen)[kTermTextLines], QStringLiteral("チェックデジットが違"));
    EXPECT_EQ(screen.MsgLabel.bColor, TermRed);
    EXPECT_EQ(messageLine(QStringLiteral("りんご"), MessageKind::Display).bColor, TermYellow);
    EXPECT_FALSE(messageLine(QString(), MessageKind::Display).visible);
}

TEST(RehearsalScreen, ARecordShowsItsFieldsBetweenBars) {
    TTermFileFld layout;
    layout.Count = 3;
    layout.Width[0] = 4;
    layout.Width[1] = 6;
    layout.Width[2] = 3;
    // The fields appear between bars at the layout's widths. Bytes past the layout form one extra
    // field, and a short record shows only what it has.
    const struct { QByteArray record; const char16_t *text; } cases[] = {
        {"A001Apple 100", u"|A001|Apple |100|"},
        {"A001" "\x83\x8a\x83\x93\x83\x53" "  5", u"|A001|リンゴ|  5|"},
        {"A001Apple 100XY", u"|A001|Apple |100|XY|"},   // bytes past the layout
        {"A00", u"|A00|"},                                 // a record shorter than its layout
    };
    for (const auto &c : cases)
        EXPECT_EQ(recordText(layout, c.record), QString::fromUtf16(c.text)) << c.record.toStdString();
}
