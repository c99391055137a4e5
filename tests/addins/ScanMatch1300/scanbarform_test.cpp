/*
 * Tests the pure functions behind the barcode reading dialog. view decides which options a type
 * shows. GetBar turns a TBarDat into the dialog's input, and SetBar writes that input back onto a
 * record. checkBarCode returns the first problem the input holds, if any. typeIndex maps a stored
 * type letter to its position among the type captions.
 */
#include "addins/ScanMatch1300/scanbarform.h"

#include <gtest/gtest.h>

using namespace scanmatch;

namespace {

// Searches the captions in order; it gives -1 when no caption carries the letter, as for 'a' and
// 'b'.
int typeIndex(QChar letter) {
    for (int i = 0; i < barTypeCaptions().size(); ++i)
        if (barTypeLetter(i) == letter)
            return i;
    return -1;
}

// Each type switches the check digit, NW7 start/stop and format options independently; for example
// 'N' shows the first two and 'Q' only the format.
TEST(ScanMatchBarCode, TheTypeChoosesTheOptionsShown) {
    struct Case { QChar type; bool checkDigit, nw7, format; };
    const Case cases[] = {{u'A', false, false, false}, {u'g', false, false, false}, {u'I', true, false, false},
                          {u'N', true, true, false},   {u'M', true, false, true},   {u'Q', false, false, true}};
    for (const Case &c : cases) {
        BarCodeInput in;
        in.type = typeIndex(c.type);
        ASSERT_GE(in.type, 0);
        const BarCodeView v = view(in);
        EXPECT_EQ(v.checkDigit, c.checkDigit) << c.type.toLatin1();
        EXPECT_EQ(v.nw7, c.nw7) << c.type.toLatin1();
        EXPECT_EQ(v.format, c.format) << c.type.toLatin1();
    }
    EXPECT_EQ(typeIndex(u'a'), -1);
    EXPECT_EQ(typeIndex(u'b'), -1);
}

TEST(ScanMatchBarCode, WritingBackFollowsWhatIsShown) {
    scanmatch::TBarDat bar;
    bar.BarType = u'Q';
    bar.BFmt = u'|';
    bar.DTop = 7;
    // Separator '|' loads as format index 5, with the separator shown as text.
    BarCodeInput in = GetBar(bar);
    EXPECT_EQ(in.format, 5);
    EXPECT_EQ(in.separator, u"|"_qs);
    in.no = u"12"_qs;
    in.start = 0;
    in.delChk = true;
    in.delChar = u"-"_qs;
    // Type Q shows a format, so the data number comes from in.no (12) and the length stays 1,
    // while the start/stop choice 0 is written as 'n'.
    scanmatch::TBarDat out = SetBar(in, bar);
    EXPECT_EQ(out.BFmt, u'|');
    EXPECT_EQ(out.DTop, 12);
    EXPECT_EQ(out.Dlen, 1);
    EXPECT_EQ(out.BStartChk, u'n');
    EXPECT_EQ(out.DelChar, u'-');
    in.type = typeIndex(u'A');   // JAN shows no format: stored fixed length
    in.top = u"3"_qs;
    in.len = u"8"_qs;
    out = SetBar(in, bar);
    EXPECT_EQ(out.BFmt, u'N');
    EXPECT_EQ(out.DTop, 3);
    EXPECT_EQ(out.Dlen, 8);
}

// Each case changes one value of a default record's input and expects exactly that message first.
TEST(ScanMatchBarCode, ConfirmChecks) {
    struct Case { const char *what; void (*set)(BarCodeInput &); QString text; };
    const Case cases[] = {
        {"max below min", [](BarCodeInput &in) { in.maxDigits = u"3"_qs; in.minDigits = u"4"_qs; },
         u"読取最大/最小桁数を再入力してください。"_qs},
        {"position 3501", [](BarCodeInput &in) { in.top = u"3501"_qs; }, u"データ選択位置を再入力してください。"_qs},
        {"check position 3501", [](BarCodeInput &in) { in.datChk = true; in.chkTop = u"3501"_qs; },
         u"データチェックのチェックデータ位置を再入力してください。"_qs},
        {"no delete character", [](BarCodeInput &in) { in.delChk = true; },
         u"データから削除する文字を入力してください。"_qs},
    };
    for (const Case &c : cases) {
        BarCodeInput in = GetBar(scanmatch::TBarDat{});
        c.set(in);
        const auto problem = checkBarCode(in);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(problem->text, c.text) << c.what;
    }
    BarCodeInput in = GetBar(scanmatch::TBarDat{});
    in.top = u"9999"_qs;
    EXPECT_EQ(checkBarCode(in), std::nullopt);
}

} // namespace
