/*
 * Checks PickCheck1300's two-string codec: the hand-drawn golden job reads into the expected
 * setting and builds back byte for byte, new and saving-off jobs write their send rows, the
 * separator is written only for one character, and every damaged set from damagedPara still loads
 * and builds both strings in full. built() unwraps buildPara, failing the test on no value but
 * returning two empty strings so the indexing after it still runs.
 */
#include "addins/PickCheck1300/pickcheckpara.h"
#include "golden.h"
#include "tests/addins/common/damagedpara.h"

#include <gtest/gtest.h>

namespace {

using namespace pickcheck;

// Decoded leniently so a mismatch prints readable text; the byte comparison after these is the
// strict check.
std::string shown(const QByteArray &para) {
    return sjis::decodeLenient(para).toStdString();
}

QList<QByteArray> built(const TPickCheckSetting &s) {
    const auto para = buildPara(s);
    EXPECT_TRUE(para.has_value());
    return para.value_or(QList<QByteArray>{QByteArray(), QByteArray()});
}

TEST(PickCheckPara, TheHandDrawnJobReadsAndWritesBackByteForByte) {
    const TPickCheckSetting s = readPara(pickcheckgolden::para0(), pickcheckgolden::para1());
    EXPECT_TRUE(s.picking);
    EXPECT_EQ(s.DKBarDat.BFmt, QChar(u'X'));
    EXPECT_EQ(s.DKBarDat.BSpChar, QChar(u'@'));
    EXPECT_EQ(s.DpBarDat.DelChar, u"-/*"_qs);
    EXPECT_EQ(s.ok.bz.WavFile, u"PICKOK.WAV"_qs);
    // The send field definitions of the loaded job name its Y field after the picking count.
    EXPECT_EQ(GetSendFDef(s).at(GetSendFDef(s).indexOf("Y")).name, u"品揃え数"_qs);
    const QList<QByteArray> para = built(s);
    ASSERT_EQ(para.size(), 2);
    EXPECT_EQ(shown(para[0]), shown(pickcheckgolden::para0()));
    EXPECT_EQ(shown(para[1]), shown(pickcheckgolden::para1()));
    EXPECT_EQ(para[0] + para[1], pickcheckgolden::para0() + pickcheckgolden::para1());
}

TEST(PickCheckPara, ANewJobSendsHtNoThenTheProductCode) {
    TPickCheckSetting s = defaults();
    s.saving = true;
    s.resultFile = u"OUT.DAT"_qs;
    // A countIndex of 9 is written as the count 10: HtNo at 04, then nine product codes of 13.
    s.countIndex = 9;
    const QList<QByteArray> para = built(s);
    EXPECT_EQ(para[0].size(), 468);
    EXPECT_EQ(para[1].size(), 500);
    // Byte 16 is "K" for this non-picking job, where the golden picking job has "P".
    EXPECT_EQ(para[0].mid(0, 17), "1OUT.DAT       K0");
    EXPECT_EQ(para[1].mid(200, 32), "10H04" + QByteArray("C13").repeated(9));
}

TEST(PickCheckPara, SavingOffWritesCommaFieldsAndReadsBackAsProductCodeThenHtNo) {
    const QList<QByteArray> para = built(defaults());
    // Saving off writes the count 01 and ten C01 fields, and they read back as the product code
    // followed by nine HtNo rows.
    EXPECT_EQ(para[1].mid(200, 32), "01" + QByteArray("C01").repeated(10));
    TPickCheckSetting s = readPara(para[0], para[1]);
    EXPECT_FALSE(s.saving);
    EXPECT_EQ(s.rows, (QList<QByteArray>{"C", "H", "H", "H", "H", "H", "H", "H", "H", "H"}));
}

TEST(PickCheckPara, AGivenSeparatorIsWrittenOnlyWhenItIsOne) {
    struct Case { QChar separator; QByteArray bytes; };
    for (const Case &c : {Case{u'@', "X@"}, Case{u'=', "X "}, Case{QChar(), "X "}}) {
        TPickCheckSetting s = defaults();
        s.SCBarDat.BFmt = u'X';
        s.SCBarDat.BSpChar = c.separator;
        // Bytes 55-56 of Para1 are the product barcode's format letter and separator: "@" is
        // written, while "=" and an empty separator both leave a space.
        EXPECT_EQ(built(s)[1].mid(54, 2), c.bytes) << c.bytes.constData();
    }
}

// Strings from the key are untrusted: whatever they hold, the job loads and saves back in full.
TEST(PickCheckPara, AnyStoredStringLoadsIntoAJobThatSavesInFull) {
    for (const DamagedPara &set : damagedPara({pickcheckgolden::para0(), pickcheckgolden::para1()})) {
        // value() gives an empty string where a damaged set has fewer than two strings.
        const auto para = buildPara(readPara(set.para.value(0), set.para.value(1)));
        ASSERT_TRUE(para.has_value()) << set.what.toStdString();
        ASSERT_EQ((*para)[0].size(), 468) << set.what.toStdString();
        ASSERT_EQ((*para)[1].size(), 500) << set.what.toStdString();
    }
}

} // namespace
