/*
 * Checks the kanban job's Para0 codec, the rules that force each send field's position and length,
 * the first problem CheckData reports, and the terminal screen built from the lengths. The golden
 * job is both built from goldenSettings() and read back into it; the other cases start from
 * defaults() or the golden settings, change a few values and look at byte ranges. bytes() takes
 * 1-based inclusive positions, as the layout and the golden header number them.
 */
#include "kanbangolden.h"

#include "addins/KanbanCheck1300/kanbancheck.h"
#include "addins/KanbanCheck1300/kanbanscreen.h"
#include "addins/KanbanCheck1300/kanbansend.h"

#include <functional>

#include <gtest/gtest.h>

using namespace kanban;

namespace {

// For example bytes(p, 151, 190) is p.mid(150, 40), the forty bytes 151 to 190.
QByteArray bytes(const QByteArray &para, int from, int to) {
    return para.mid(from - 1, to - from + 1);
}

} // namespace

TEST(KanbanPara, TheGoldenJobIsWrittenAndReadByteForByte) {
    // The golden image's own length is checked first, so a miscount in the hand-written bytes
    // shows here rather than as a mismatch below.
    ASSERT_EQ(goldenPara0().size(), 468);
    EXPECT_EQ(buildPara0(goldenSettings()), goldenPara0());
    EXPECT_EQ(readPara0(goldenPara0()), goldenSettings());
}

TEST(KanbanPara, ANewJobSavesTheDefaultsWithSavingOff) {
    const QByteArray p = *buildPara0(defaults());
    EXPECT_EQ(p.size(), 468);
    EXPECT_TRUE(p.endsWith("NK0"));
    // Byte 1 is the saving flag, then the file name; byte 21 is the data class flag, written as a
    // space while unused.
    EXPECT_EQ(bytes(p, 1, 21), "0" + spaces(20));   // not saving; the data class unused is a space
    // The same bytes as in the golden job except byte 162, "0" here and "1" there: the page
    // option.
    EXPECT_EQ(bytes(p, 151, 190), "0160010060700560205402002010584305132603");
    EXPECT_EQ(bytes(p, 311, 338), "30" + spaces(15) + "00010105010");
    EXPECT_EQ(bytes(p, 339, 366), "30" + spaces(15) + "00020301010");
    // With saving off only one field is written, H999004 after the count 01, and the other 86
    // bytes up to 465 are spaces.
    EXPECT_EQ(bytes(p, 371, 465), "01H999004" + spaces(86));
}

// Two fields are counted; Y is written with position 999 though 1 was given, and the ten slots
// after them are filled with X001001, 2 + 14 + 70 = 86 bytes to 456.
TEST(KanbanPara, SavingOnWritesTheCountedFieldsAndFillsTheRest) {
    Settings s = defaults();
    s.sending = true;
    s.sendFile = u"R.DAT"_qs;
    s.fieldCount = 2;
    s.fields[0] = {u'C', 5, 13};
    s.fields[1] = {u'Y', 1, 6};
    const QByteArray p = *buildPara0(s);
    EXPECT_EQ(bytes(p, 1, 15), "1R.DAT" + spaces(9));
    QByteArray rest;
    for (int i = 0; i < 10; ++i)
        rest += "X001001";
    EXPECT_EQ(bytes(p, 371, 456), "02" "C005013" "Y999006" + rest);
}

// Every position and length goes in as 1-999, whatever a row or a record held.
TEST(KanbanPara, PositionsAndLengthsAreWrittenWithinTheirThreeDigits) {
    Settings s = defaults();
    s.sending = true;
    s.sendFile = u"R.DAT"_qs;
    s.fields[0] = {u'C', 0, 4000};
    // The part barcode's digits sit at bytes 53-55 of its 78, its double read flag, position and
    // length at 62-68 and its first data position and length at 69-74.
    s.partBar.DTop[0] = 0;
    s.partBar.DLen[0] = 9999;
    s.partBar.BDblChk = true;
    s.partBar.BDblTop = -5;
    s.partBar.BDblLen = 9999;
    s.partBar.BMax = 3500;
    const QByteArray p = *buildPara0(s);
    // C at 0 and 4000 is written as 001 and 999.
    EXPECT_EQ(bytes(p, 373, 379), "C001999");
    const QByteArray bar = bytes(p, 211, 288);
    EXPECT_EQ(bytes(bar, 53, 55), "999");
    EXPECT_EQ(bytes(bar, 62, 74), "1" "001" "999" "001" "999");
}

// The page fields are not checked while the page option is off; left empty they keep their default.
TEST(KanbanPara, EmptyPageFieldsWithThePageOptionOffAreWrittenAsTheirDefaults) {
    // Runs once with the page option off and once with it on, each time clearing all four page
    // fields.
    for (const bool pages : {false, true}) {
        Settings s = defaults();
        s.pages = pages;
        for (const NoteField f : {NoteField::PageSumTop, NoteField::PageSumLen, NoteField::PageTop, NoteField::PageLen})
            s.note[int(f)].clear();
        const QByteArray p = *buildPara0(s);
        // With pages on the cleared fields go in as zeros after the flag "1"; with pages off each
        // is written as its default and reads back as the defaults.
        EXPECT_EQ(bytes(p, 162, 172), pages ? "1" "000" "00" "000" "00" : "0" "056" "02" "054" "02") << pages;
        if (!pages) {
            EXPECT_EQ(readPara0(p).note, defaults().note);
        }
    }
}

// "000" is what a QR code of 1000 digits became in its three digits, not a QR code of one.
TEST(KanbanPara, AStoredQrMostOfZeroLoadsAsTheMostItsSlotHolds) {
    // Bytes 151-153 hold the QR most digits and 154-156 the fewest; a stored 000 reads as 999 for
    // the most but as 1 for the fewest.
    QByteArray p = goldenPara0();
    p.replace(151 - 1, 3, "000");
    EXPECT_EQ(readPara0(p).noteText(NoteField::QrMax), u"999"_qs);
    p.replace(154 - 1, 3, "000");
    EXPECT_EQ(readPara0(p).noteText(NoteField::QrMin), u"1"_qs);
}

TEST(KanbanPara, AJobSavedWithSavingOffComesBackAsHtNoRows) {
    // The saving-off default written above, 01H999004 and blanks, reads back as one H999004 row
    // and H at 1, 1 for the rest.
    const Settings s = readPara0(*buildPara0(defaults()));
    EXPECT_FALSE(s.sending);
    EXPECT_EQ(s.fields[0], (SendField{u'H', 999, 4}));
    for (int i = 1; i < kSendFields; ++i)
        EXPECT_EQ(s.fields[i], (SendField{u'H', 1, 1})) << i;
}

// Whatever format and double read the settings hold, the data class barcode is read back as format
// N with no double read.
TEST(KanbanPara, TheDataClassBarcodeIsAlwaysFixedLengthWithoutDoubleRead) {
    Settings s = goldenSettings();
    s.dataClassBar.BFmt = u'S';
    s.dataClassBar.BDblChk = true;
    const Settings back = readPara0(*buildPara0(s));
    EXPECT_EQ(back.dataClassBar.BFmt, u'N');
    EXPECT_FALSE(back.dataClassBar.BDblChk);
}

// A string from the key is untrusted: every value comes back within what the pages can show.
TEST(KanbanPara, AHostileStringLoadsIntoRange) {
    // All nines, with byte 21 set so the data class is used, a field count of -7 and a QR most of
    // -99.
    QByteArray p(468, '9');
    p.replace(21 - 1, 1, "1");
    p.replace(371 - 1, 2, "-7");
    p.replace(151 - 1, 3, "-99");
    // Control characters in the texts of the signals and the barcode, which could not be written back.
    QByteArray controls = goldenPara0();
    // Byte 341 starts the NG sound file name, 211-212 are the part barcode type and 286 its delete
    // characters.
    controls.replace(341 - 1, 1, "\x1b");
    controls.replace(211 - 1, 2, "\x0bQ");
    controls.replace(286 - 1, 1, "\x7f");
    // Also a one-byte string and a full string of 0xff bytes.
    for (const QByteArray &para : {p, QByteArray("1"), QByteArray(468, '\xff'), controls}) {
        const Settings s = readPara0(para);
        for (int i = 0; i < kNoteFields; ++i) {
            const int n = s.note[i].toInt();
            EXPECT_GE(n, 1);
            EXPECT_LE(n, noteField(NoteField(i)).maxValue);
        }
        EXPECT_GE(s.fieldCount, 1);
        EXPECT_LE(s.fieldCount, kSendFields);
        EXPECT_LE(s.dataClass.most.toInt(), 80);
        EXPECT_LE(s.dataClass.fewest.toInt(), s.dataClass.most.toInt());
        for (const SendField &f : s.fields) {
            // Every loaded field letter must be one the loaded data class allows, not only the
            // positions and lengths.
            EXPECT_TRUE(sendKinds(s.dataClass).allows(QByteArray(1, char(f.letter.unicode()))));
            EXPECT_TRUE(f.top >= 1 && f.top <= 999 && f.len >= 1 && f.len <= 999);
        }
        // Each loaded job must also build again.
        EXPECT_TRUE(buildPara0(s).has_value());
    }
}

// A string cut anywhere, even inside a double-byte character, loads and saves again.
TEST(KanbanPara, EveryCutOfTheGoldenJobLoadsAndSaves) {
    const QByteArray golden = goldenPara0();
    // n runs from 0 to the full 468, so the empty string and the uncut job are both loaded.
    for (int n = 0; n <= golden.size(); ++n) {
        const auto para0 = buildPara0(readPara0(golden.left(n)));
        ASSERT_TRUE(para0.has_value()) << n;
        EXPECT_EQ(para0->size(), 468) << n;
    }
}

TEST(KanbanSend, EachKindForcesItsPositionAndLength) {
    // A default data class is unused, so D is not offered among the kinds.
    const SaveFieldList kinds = sendKinds({});
    struct Case { SendField in; SendField out; bool top, len; };
    // For each kind, the expected field after ChkSendDat and whether its position and length boxes
    // stay editable; "}" is forced to position 1 and length 4 with both boxes disabled.
    const Case cases[] = {
        {{u'H', 5, 8}, {u'H', 999, 8}, false, true},
        {{u'C', 0, 1200}, {u'C', 1, 999}, true, true},
        {{u'D', 3, 4}, {u'H', 999, 4}, false, true},   // no data class: not allowed
        {{u'}', 7, 7}, {u'}', 1, 4}, false, false},
        {{u'Y', 2, 3}, {u'Y', 999, 3}, false, true},
    };
    for (const Case &c : cases) {
        const SendRow r = ChkSendDat(kinds, c.in);
        EXPECT_EQ(r.field, c.out) << QString(c.in.letter).toStdString();
        EXPECT_EQ(r.topEnabled, c.top);
        EXPECT_EQ(r.lenEnabled, c.len);
    }
    DataClassInput dc;
    dc.used = true;
    // With the data class used there are fifteen kinds, D second and named after the data class.
    EXPECT_EQ(sendKinds(dc).codes(), "HDNnCYZ<>()[]{}");
    EXPECT_EQ(sendKinds(dc).names()[1], u"データ区分"_qs);
}

TEST(KanbanCheck, TheFirstRefusalAndItsPlace) {
    using Where = Problem::Where;
    struct Case { const char *what; std::function<void(Settings &)> edit; std::optional<Problem> expected; };
    // Each case edits defaults(), which lack a part barcode; where a later check is wanted,
    // BarType "K" clears that refusal first. The QR and data class cases leave it unset, so their
    // problems are reported ahead of the missing barcode.
    const Case cases[] = {
        {"new job", [](Settings &) {},
         Problem{Where::PartBarcode, {}, {}, u"読取バーコードを設定してください。"_qs}},
        {"page fields empty without pages", [](Settings &s) {
             s.partBar.BarType = u"K"_qs;
             s.noteText(NoteField::PageSumTop).clear();
         }, std::nullopt},
        {"page fields empty with pages", [](Settings &s) {
             s.partBar.BarType = u"K"_qs;
             s.pages = true;
             s.noteText(NoteField::PageSumLen).clear();
         }, Problem{Where::Note, {}, NoteField::PageSumLen, u"ページ総数データの桁数を入力してください。"_qs}},
        {"QR most digits 0", [](Settings &s) { s.noteText(NoteField::QrMax) = u"0"_qs; },
         Problem{Where::Note, {}, NoteField::QrMax, u"QRﾊﾞｰｺｰﾄﾞ読取最大桁数を入力してください。"_qs}},
        {"data class without name", [](Settings &s) { s.dataClass.used = true; },
         Problem{Where::DataClass, dataclass::Field::Name, {}, u"データ区分項目名を入力してください。"_qs}},
        {"wide data class of 41 digits", [](Settings &s) {
             s.dataClass.used = true;
             s.dataClass.name = u"A"_qs;
             s.dataClass.wide = true;
             s.dataClass.most = u"41"_qs;
         }, Problem{Where::DataClass, dataclass::Field::Most, {}, u"データ区分入力最大桁数を再入力してください。"_qs}},
        {"user-defined without definition", [](Settings &s) { s.partBar.BarType = u"u"_qs; },
         Problem{Where::PartBarcode, {}, {}, u"バーコード読取のユーザー定義を設定してください。"_qs}},
        {"saving without a file", [](Settings &s) {
             s.partBar.BarType = u"K"_qs;
             s.sending = true;
         }, Problem{Where::SendFile, {}, {}, u"送信ファイル名を入力してください。"_qs}},
    };
    for (const Case &c : cases) {
        Settings s = defaults();
        c.edit(s);
        EXPECT_EQ(CheckData(s), c.expected) << c.what;
    }
}

TEST(KanbanScreen, TheRowsFollowTheLengths) {
    const TTermScreen s = DspTermGamen({QString(), 7, 25, 3, true});
    EXPECT_EQ(s.TitleLabel.text, termtext::centre(termtext::bytes(u"入出荷検品"_qs)));
    EXPECT_EQ(s.DLabel[0].text, QByteArray(7, '\xa5') + spaces(13));
    EXPECT_EQ(s.DLabel[1].text, QByteArray(20, '\xa5'));
    EXPECT_EQ(s.DLabel[2].text, QByteArray(5, '\xa5') + spaces(15));
    EXPECT_EQ(s.DLabel[3].text, termtext::bytes(u"数量          ・・・"_qs));
    EXPECT_EQ(s.DLabel[3].halfLine, 10);   // below the second part number line
    const TTermScreen fixed = DspTermGamen({u"J"_qs, 7, 13, 3, false});
    // With the last value false the quantity reads "１" in place of the dots.
    EXPECT_EQ(fixed.DLabel[3].text, termtext::bytes(u"数量              １"_qs));
    EXPECT_EQ(fixed.DLabel[3].halfLine, 8);
}
