/*
 * Checks the date inspection's Para0 codec, AI table, save-row lengths and input check without any
 * window. buildPara0 turns Settings into the 468-byte string inside an optional, and readPara0
 * parses any bytes back into Settings. The tests compare both directions against the golden pair
 * byte for byte. They then feed cut, filled and control-laden strings to check that reading gives
 * values building can write. bytes() takes the 1-based inclusive ranges used in the golden
 * header's comments.
 */
#include "datecheckgolden.h"

#include "addins/DateCheck1300/datecheckcheck.h"
#include "addins/DateCheck1300/datechecksave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace datecheck;

namespace {

QByteArray bytes(const QByteArray &para, int from, int to) {
    // For example, bytes(p, 49, 148) is mid(48, 100), the 100 bytes of the data class barcode.
    return para.mid(from - 1, to - from + 1);
}

// A table of three codes: "01" of 14 bytes, "17" of 6, "10" of up to 20.
AiTable smallTable() {
    return AiTable(QList<TAiCode>{{u"01"_qs, true, 14}, {u"17"_qs, true, 6}, {u"10"_qs, false, 20}});
}

} // namespace

TEST(DateCheckPara, TheGoldenJobIsWrittenAndReadByteForByte) {
    ASSERT_EQ(goldenPara0().size(), 468);
    // Both directions must hold: building the golden settings and reading the golden string.
    EXPECT_EQ(buildPara0(goldenSettings()), goldenPara0());
    EXPECT_EQ(readPara0(goldenPara0()), goldenSettings());
}

TEST(DateCheckPara, SavingOffWritesTheDefaultFields) {
    const QByteArray p = *buildPara0(defaults());
    EXPECT_EQ(p.size(), 468);
    // With saving off, byte 1 is 0, the file name is blank, and byte 21 shows no data class.
    EXPECT_EQ(bytes(p, 1, 21), "0" + spaces(19) + "0");
    EXPECT_EQ(bytes(p, 22, 200), spaces(179));
    EXPECT_EQ(bytes(p, 201, 210), "17S000101>");
    EXPECT_EQ(bytes(p, 271, 320), "30" + spaces(12) + "00000101010" "30" + spaces(12) + "00020301010");
    QByteArray fields = "01W";
    // Sixteen rows of seven bytes after the three-byte head fill 331-445: 3 + 16 × 7 = 115 bytes.
    for (int i = 0; i < 16; ++i)
        fields += "A01  14";
    EXPECT_EQ(bytes(p, 331, 445), fields);
    EXPECT_TRUE(p.endsWith(spaces(20) + "CD1"));
}

// Loading goes by the file name, not by byte 1.
TEST(DateCheckPara, SavingIsReadFromTheFileName) {
    QByteArray p = goldenPara0();
    // Byte 1 says not saving, but the file name DATE.DAT remains, so saving reads true.
    p[0] = '0';
    EXPECT_TRUE(readPara0(p).saving);
    // Blanking the 12 name bytes turns saving off although byte 1 is 1.
    p.replace(1, 12, spaces(12));
    p[0] = '1';
    EXPECT_FALSE(readPara0(p).saving);
}

TEST(DateCheckPara, TheApplicationIdentifierIsOneOfItsNineEntries) {
    struct Case { QByteArray stored; int index; };
    for (const Case &c : {Case{"19", 8}, Case{"25", 8}, Case{"11", 0}, Case{"05", 0}, Case{"xx", 0}}) {
        QByteArray p = goldenPara0();
        // Bytes 201-202 hold the AI code.
        p.replace(200, 2, c.stored);
        EXPECT_EQ(readPara0(p).ai, c.index) << c.stored.constData();
    }
    Settings s = defaults();
    s.ai = 8;
    // Entry 8 is written as 19, so a stored 25 reads as entry 8 but is written back as 19.
    EXPECT_EQ(bytes(*buildPara0(s), 201, 202), "19");
}

// The data class barcode keeps two digits for its positions and lengths.
TEST(DateCheckPara, PositionsStayInTheirTwoDigitSlots) {
    Settings s = goldenSettings();
    s.dataClassBar.BChkTop = 3000;
    s.dataClassBar.DTop[0] = 150;
    s.dataClassBar.DLen[0] = 0;
    s.fields[0].SDLen = 120;
    s.fields[5] = {u'A', u"99"_qs, 0};   // an AI the table does not know has no length
    const QByteArray p = *buildPara0(s);
    const QByteArray bar = bytes(p, 49, 148);
    // Bar bytes 59-60 are bytes 107-108, the data check start. 3000 is held as 99.
    EXPECT_EQ(bytes(bar, 59, 60), "99");
    // Bar bytes 93-96 are 141-144. A start of 150 becomes 99, and a length of 0 becomes 01.
    EXPECT_EQ(bytes(bar, 93, 96), "9901");
    EXPECT_EQ(bytes(p, 334, 340), "H    99");
    // Row 6 starts at 331 + 3 + 5 × 7 = 369. An AI that the table does not know keeps length 00.
    EXPECT_EQ(bytes(p, 369, 375), "A99  00");
}

TEST(DateCheckPara, AHostileStringLoadsIntoRange) {
    // Control characters in the texts of the signals and the barcode, which could not be written back.
    QByteArray controls = goldenPara0();
    // Positions are 1-based, so 298 - 1 is index 297.
    controls.replace(298 - 1, 1, "\x1b");
    controls.replace(49 - 1, 2, "\x0bQ");
    controls.replace(103 - 1, 1, "\x7f");
    controls.replace(146 - 1, 1, "\x09");
    // The inputs are all nines, all 0xFF bytes (not valid Shift-JIS), a two-byte string, and the
    // golden with control characters.
    for (const QByteArray &para : {QByteArray(468, '9'), QByteArray(468, '\xff'), QByteArray("1X"), controls}) {
        const Settings s = readPara0(para);
        EXPECT_TRUE(s.ai >= 0 && s.ai <= 8);
        EXPECT_TRUE(s.cmpMode >= 0 && s.cmpMode <= 4);
        EXPECT_TRUE(s.fieldCount >= 1 && s.fieldCount <= 16);
        EXPECT_TRUE(s.month.toInt() >= 1 && s.month.toInt() <= 12);
        // Whatever was read must build again, not just fall into range.
        EXPECT_TRUE(buildPara0(s).has_value());
    }
}

// A string cut anywhere, even inside a double-byte character, loads and saves again.
TEST(DateCheckPara, EveryCutOfTheGoldenJobLoadsAndSaves) {
    const QByteArray golden = goldenPara0();
    // Tries all 469 lengths from empty to whole. The ASSERT stops at the first cut that fails and
    // names its length.
    for (int n = 0; n <= golden.size(); ++n) {
        const auto para0 = buildPara0(readPara0(golden.left(n)));
        ASSERT_TRUE(para0.has_value()) << n;
        EXPECT_EQ(para0->size(), 468) << n;
    }
}

TEST(DateCheckAiTable, AMissingOrEmptyTableIsTold) {
    QTemporaryDir dir;
    const AiTable missing = AiTable::read(dir.path());
    EXPECT_EQ(missing.length(u"17"_qs), 0);
    // Without the file, a code has length 0 and the notice names the missing file.
    EXPECT_EQ(missing.problem(), (HandshakeNotice{u"AIファイルエラー"_qs, u"AIコードファイルがありません"_qs}));

    QFile file(QDir(dir.path()).filePath(u"AiCode.Tbl"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty file gives a different notice from a missing one.
    EXPECT_EQ(AiTable::read(dir.path()).problem(),
              (HandshakeNotice{u"AIファイルデータエラー"_qs, u"データがありません。"_qs}));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("01  F14\r\n17  F06\r\n17  F09\r\n");
    file.close();
    const AiTable table = AiTable::read(dir.path());
    EXPECT_FALSE(table.problem().has_value());
    // 17 appears twice; the first line's 6 wins over 9.
    EXPECT_EQ(table.length(u"17"_qs), 6);   // the first line of the code
    EXPECT_FALSE(table.knows(u"99"_qs));
}

TEST(DateCheckSave, EachLetterGivesItsRowALength) {
    DataClassInput dc;
    dc.used = true;
    dc.most = u"12"_qs;
    std::array<TSaveDat, kSaveFields> fields;
    fields[0] = {u'H', u"01"_qs, 7};
    fields[1] = {u'K', u"01"_qs, 1};
    fields[2] = {u'A', u"17"_qs, 1};
    fields[3] = {u'A', u"99"_qs, 5};
    fields[4] = {u'>', u"01"_qs, 1};
    fields[5] = {u'T', QString(), 3};
    // SetSaveDat rewrites each row by its letter: H keeps its 7 and drops its AI, and K takes 12
    // from the data class digits. A17 takes 6 from the table, the unknown A99 gets 0, > gets 8,
    // and T keeps 3.
    EXPECT_TRUE(SetSaveDat(saveKinds(dc), smallTable(), fields));
    EXPECT_EQ(fields[0], (TSaveDat{u'H', QString(), 7}));
    EXPECT_EQ(fields[1], (TSaveDat{u'K', QString(), 12}));
    EXPECT_EQ(fields[2], (TSaveDat{u'A', u"17"_qs, 6}));
    EXPECT_EQ(fields[3], (TSaveDat{u'A', u"99"_qs, 0}));
    EXPECT_EQ(fields[4], (TSaveDat{u'>', QString(), 8}));
    EXPECT_EQ(fields[5], (TSaveDat{u'T', QString(), 3}));
    // Without the data class its field is no longer allowed.
    SetSaveDat(saveKinds({}), smallTable(), fields);
    EXPECT_EQ(fields[1].SDType, u'A');
    // Changing the letter of an A01 row of 14 bytes to H gives it length 8.
    EXPECT_EQ(chooseLetter({u'A', u"01"_qs, 14}, u'H').SDLen, 8);
}

TEST(DateCheckCheck, TheFirstRefusalAndItsPlace) {
    using Where = Problem::Where;
    // Ticking one symbology clears the first check, so the later cases can reach theirs.
    const auto ticked = [](Settings &s) { s.bars[Code128] = true; };
    struct Case { const char *what; std::function<void(Settings &)> edit; std::optional<Problem> expected; };
    const Case cases[] = {
        {"new job", [](Settings &) {}, Problem{Where::Symbologies, {}, 0, u"読取バーコードを設定してください。"_qs}},
        {"ticked", ticked, std::nullopt},
        {"user-defined empty", [](Settings &s) { s.userBar = true; },
         Problem{Where::UserDef, {}, 0, u"ユーザー定義バーコードを設定してください。"_qs}},
        {"set date of one year digit", [&](Settings &s) { ticked(s); s.setDate = true; s.year = u"5"_qs; },
         Problem{Where::Year, {}, 0, u"設定日付を入力してください。"_qs}},
        {"data class without name", [](Settings &s) { s.dataClass.used = true; },
         Problem{Where::DataClass, dataclass::Field::Name, 0, u"項目名を入力してください。"_qs}},
        {"saving without file", [&](Settings &s) { ticked(s); s.saving = true; },
         Problem{Where::SaveFile, {}, 0, u"保存ファイル名を入力してください。"_qs}},
        {"unknown AI in row 2", [&](Settings &s) {
             ticked(s);
             s.saving = true;
             s.saveFile = u"D.DAT"_qs;
             // The third Problem field is the 0-based row, so row 2 is 1.
             s.fields[1].SDAI = u"99"_qs;
         }, Problem{Where::RowAi, {}, 1, u"AIコードを再設定してください。"_qs}},
        {"unknown AI beyond the count", [&](Settings &s) {
             ticked(s);
             s.saving = true;
             s.saveFile = u"D.DAT"_qs;
             s.fields[5].SDAI = QString();
         }, std::nullopt},
        {"two counts", [&](Settings &s) {
             ticked(s);
             s.saving = true;
             s.saveFile = u"D.DAT"_qs;
             s.fields[0] = {u'T', QString(), 3};
             // Row 3's missing length is refused before its second T is, as the next case shows
             // once both rows have lengths.
             s.fields[2] = {u'T', QString(), kNoLength};
         }, Problem{Where::RowLength, {}, 2, u"保存桁数を入力してください。"_qs}},
        {"a length of 0", [&](Settings &s) {
             ticked(s);
             s.saving = true;
             s.saveFile = u"D.DAT"_qs;
             s.fields[1] = {u'H', QString(), 0};
         }, Problem{Where::RowLength, {}, 1, u"保存桁数を再入力してください。"_qs}},
        {"two counts with lengths", [&](Settings &s) {
             ticked(s);
             s.saving = true;
             s.saveFile = u"D.DAT"_qs;
             s.fields[0] = {u'T', QString(), 3};
             s.fields[2] = {u'T', QString(), 2};
         }, Problem{Where::RowType, {}, 2, u"検査数の設定は１つにしてください。"_qs}},
    };
    for (const Case &c : cases) {
        Settings s = defaults();
        c.edit(s);
        // CheckData returns only the first refusal, with the page and control it belongs to, or
        // nullopt when every check passes.
        EXPECT_EQ(CheckData(s, smallTable()), c.expected) << c.what;
    }
}
