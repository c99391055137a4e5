/*
 * Checks the filekind helpers against one table of file names, with one row per name giving the
 * send type, the receive type with CSV receiving off and on, whether the kind needs field widths,
 * and both captions. For each row, the widths flag of the kind found from the name's extension
 * must be the opposite of whether the send type counts as a whole file. A second test pins the
 * kinds that are never whole files.
 */
#include "manager/comm/filekind.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a file name and every answer the helpers must give for it.
struct KindCase {
    const char16_t *name;
    TFileType send;
    TFileType receive;          // CSV receiving off
    TFileType receiveCsv;       // CSV receiving on
    // Expected flag from kindOf for this name's extension; the loop also requires isWholeFile of
    // the send type to be its opposite.
    bool needsWidths;
    const char16_t *sendCaption;
    const char16_t *receiveCaption;
};

} // namespace

TEST(FileKind, TableDecidesTypeWidthsAndCaptions) {
    // In these rows, .FLD sends as DATA but receives as FLD. AICODE.TBL and a name with no
    // extension receive as CSV only when CSV receiving is on. CNF1300.BNF gets captions without
    // its file name. .FN4 and .EX3 map to the same type but get different receive captions.
    const KindCase cases[] = {
        {u"ZELPK130.PD4", TFileType::PD4, TFileType::PD4, TFileType::PD4, false,
         u"ZELPK130.PD4 ﾌﾟﾛｸﾞﾗﾑ送信", u"ZELPK130.PD4 ﾌﾟﾛｸﾞﾗﾑ受信"},
        {u"A.PD3", TFileType::PD3, TFileType::PD3, TFileType::PD3, false, u"A.PD3 ﾌﾟﾛｸﾞﾗﾑ送信", u"A.PD3 ﾌﾟﾛｸﾞﾗﾑ受信"},
        {u"A.FN4", TFileType::FN3EX3, TFileType::FN3EX3, TFileType::FN3EX3, false, u"A.FN4 ﾌﾟﾛｸﾞﾗﾑ送信", u"A.FN4 ﾌﾟﾛｸﾞﾗﾑ受信"},
        {u"A.EX3", TFileType::FN3EX3, TFileType::FN3EX3, TFileType::FN3EX3, false, u"A.EX3 ﾌﾟﾛｸﾞﾗﾑ送信", u"A.EX3 ﾃﾞｰﾀ受信"},
        {u"A.LCS", TFileType::LCS, TFileType::LCS, TFileType::LCS, false, u"A.LCS LCSﾌｧｲﾙ送信", u"A.LCS ﾃﾞｰﾀ受信"},
        {u"A.bmp", TFileType::BMP, TFileType::BMP, TFileType::BMP, false, u"A.bmp BMPﾌｧｲﾙ送信", u"A.bmp ﾃﾞｰﾀ受信"},
        {u"A.JPG", TFileType::JPG, TFileType::JPG, TFileType::JPG, false, u"A.JPG JPGﾌｧｲﾙ送信", u"A.JPG ﾃﾞｰﾀ受信"},
        {u"A.WAV", TFileType::WAV, TFileType::WAV, TFileType::WAV, false, u"A.WAV WAVﾌｧｲﾙ送信", u"A.WAV ﾃﾞｰﾀ受信"},
        {u"A.ZIP", TFileType::ZIP, TFileType::ZIP, TFileType::ZIP, false, u"A.ZIP", u"A.ZIP ﾃﾞｰﾀ受信"},
        {u"A.CSV", TFileType::CSV, TFileType::CSV, TFileType::CSV, true, u"A.CSV ﾃﾞｰﾀ送信", u"A.CSV ﾃﾞｰﾀ受信"},
        {u"CNF1300.BNF", TFileType::DATA, TFileType::DATA, TFileType::DATA, true, u"業務設定 送信", u"業務設定受信"},
        {u"A.FLD", TFileType::DATA, TFileType::FLD, TFileType::FLD, true, u"A.FLD ﾃﾞｰﾀ送信", u"A.FLD ﾃﾞｰﾀ受信"},
        {u"AICODE.TBL", TFileType::DATA, TFileType::DATA, TFileType::CSV, true, u"AICODE.TBL ﾃﾞｰﾀ送信", u"AICODE.TBL ﾃﾞｰﾀ受信"},
        {u"NOEXT", TFileType::DATA, TFileType::DATA, TFileType::CSV, true, u"NOEXT ﾃﾞｰﾀ送信", u"NOEXT ﾃﾞｰﾀ受信"},
    };
    for (const KindCase &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        // Names the failing row in any assertion message, since all rows share one loop.
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(filekind::sendType(name), c.send);
        EXPECT_EQ(filekind::receiveType(name, false), c.receive);
        EXPECT_EQ(filekind::receiveType(name, true), c.receiveCsv);
        EXPECT_EQ(filekind::kindOf(termExtension(name)).needsWidths, c.needsWidths);
        // Holds for every row of the table, so whole-file types are exactly those whose kind needs
        // no widths.
        EXPECT_EQ(filekind::isWholeFile(c.send), !c.needsWidths);
        EXPECT_EQ(filekind::sendCaption(name), QString::fromUtf16(c.sendCaption));
        EXPECT_EQ(filekind::receiveCaption(name), QString::fromUtf16(c.receiveCaption));
    }
}

// NOFILE is included, so the shown non-whole types are the three record and definition types plus
// the no-file value.
TEST(FileKind, OnlyRecordAndDefinitionKindsAreNotWholeFiles) {
    EXPECT_FALSE(filekind::isWholeFile(TFileType::DATA));
    EXPECT_FALSE(filekind::isWholeFile(TFileType::CSV));
    EXPECT_FALSE(filekind::isWholeFile(TFileType::FLD));
    EXPECT_FALSE(filekind::isWholeFile(TFileType::NOFILE));
}
