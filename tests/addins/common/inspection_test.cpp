// The pieces the two inspection programs share: barcode strings, the data class checks and the
// preview of their screens.
#include "addins/common/inspectionclass.h"
#include "addins/common/inspectionbar.h"
#include "addins/common/inspectionscreen.h"
#include "paraimage.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using inspectionbar::Form;

TEST(InspectionBar, TheStockDigitRangeStoredApartIsJoinedAndBroughtIntoRange) {
    struct Case { const char16_t *range; int max, min; };
    // Traced: a maximum of 0000 or 9999 reads as 3500, a minimum of 0000 as 1, and a minimum above
    // the maximum as the maximum, so 0010 and 0020 give 10 and 10; an absent range reads like
    // zeros.
    const Case cases[] = {{u"00400002", 40, 2}, {u"00000000", 3500, 1}, {u"99995000", 3500, 3500},
                          {u"00100020", 10, 10}, {u"", 3500, 1}};
    for (const Case &c : cases) {
        // The eight range digits follow the 104 bytes of the string, the first four being the
        // maximum and the last four the minimum.
        const QByteArray s = ParaImage(104).at(1, u"A"_qs).bytes() + sjis::encodeLenient(QString::fromUtf16(c.range));
        const TBarDat bar = inspectionbar::SetBarDat(Form::StockIO, s, TBarDat{});
        EXPECT_EQ(bar.BMax, c.max) << QString::fromUtf16(c.range).toStdString();
        EXPECT_EQ(bar.BMin, c.min) << QString::fromUtf16(c.range).toStdString();
    }
}

TEST(InspectionBar, AStringWithoutADataCheckKeepsTheRecordsCheck) {
    TBarDat start;
    start.BChkDNo = 4;
    start.BChkStr = u"X"_qs;
    // With a leading 0 in the field at byte 56 the string stays X; with 7 the mode reads as 2, the
    // top 9999 as 3500 and the string as ZZ.
    const QByteArray off = ParaImage(104).at(56, u"0993500ZZ"_qs).bytes();
    EXPECT_EQ(inspectionbar::SetBarDat(Form::StockIO, off, start).BChkStr, u"X"_qs);
    const QByteArray on = ParaImage(104).at(56, u"7999999ZZ"_qs).bytes();
    const TBarDat bar = inspectionbar::SetBarDat(Form::StockIO, on, start);
    EXPECT_EQ(bar.BChkMode, 2);
    EXPECT_EQ(bar.BChkTop, 3500);
    EXPECT_EQ(bar.BChkStr, u"ZZ"_qs);
}

TEST(InspectionBar, TheCheckedDataNumberIsReadBackAsStoredButNegative) {
    struct Case { const char16_t *stored; int number; };
    for (const Case &c : {Case{u"00", 0}, Case{u"07", 7}, Case{u"-1", 1}, Case{u"x1", 1}}) {
        for (const Form form : {Form::StockIO, Form::PickCheck}) {
            // The number follows a one-byte lead, at byte 57 for the stock form and 58 for the
            // pick form; both forms read -1 and x1 as 1.
            const int at = form == Form::PickCheck ? 57 : 56;
            const QByteArray s = ParaImage(105).at(at, u"1"_qs + QString::fromUtf16(c.stored)).bytes();
            EXPECT_EQ(inspectionbar::SetBarDat(form, s, TBarDat{}).BChkDNo, c.number)
                << QString::fromUtf16(c.stored).toStdString();
        }
    }
}

TEST(InspectionBar, OnlyTheStockProgramChecksAFixedLengthSelection) {
    TBarDat bar;
    bar.BarType = u"A"_qs;
    bar.DTop[0] = 0;
    // With type A and a first start of 0, only the stock form asks for the data selection again; a
    // start of 9999 passes.
    const QString selection = u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀ選択を再設定してください。"_qs;
    EXPECT_EQ(inspectionbar::CheckBarDat(Form::StockIO, bar), selection);
    EXPECT_EQ(inspectionbar::CheckBarDat(Form::PickCheck, bar), std::nullopt);
    bar.DTop[0] = 9999;
    EXPECT_EQ(inspectionbar::CheckBarDat(Form::StockIO, bar), std::nullopt);
    // Setting the check mode to 1 makes the pick form ask for the data check again.
    bar.BChkMode = 1;
    EXPECT_EQ(inspectionbar::CheckBarDat(Form::PickCheck, bar), u"読取ﾊﾞｰｺｰﾄﾞのﾃﾞｰﾀﾁｪｯｸを再設定してください。"_qs);
    // A bar with nothing set asks for a barcode.
    EXPECT_EQ(inspectionbar::CheckBarDat(Form::StockIO, TBarDat{}), u"読取バーコードを設定してください。"_qs);
}

// The inspection programs name the data class in every check but the two of the display's limit.
TEST(InspectionClass, TheChecksNameTheDataClassButForTheLimits) {
    // The positional fields not named below keep their values; each later step changes one named
    // field and expects the message that results.
    DataClassInput in{true, u"区分"_qs, 0, true, u"41"_qs, u"2"_qs, false, false, QString(), false};
    const auto check = [&] {
        // value() requires that every step fails some check.
        return dataclass::check(in, dataclass::kDigits, inspectionclass::messages(), std::nullopt).value().text;
    };
    EXPECT_EQ(check(), u"入力最大桁数を再入力してください。"_qs);
    in.most = u"30"_qs;
    in.fewest = u"41"_qs;
    EXPECT_EQ(check(), u"入力最小桁数を再入力してください。"_qs);
    in.wide = false;
    EXPECT_EQ(check(), u"データ区分入力最大/最小桁数を再入力してください。"_qs);
    in.name.clear();
    EXPECT_EQ(check(), u"データ区分項目名を入力してください。"_qs);
}

// The texts of the visible lines, top to bottom, with the half-line each stands on.
QList<std::pair<int, QString>> shownLines(const TTermScreen &screen) {
    QList<std::pair<int, QString>> out;
    // Keeps only visible labels on half-lines from 0 up to, but not including, the key row's
    // half-line.
    for (const TTermLabel *label : screen.labels())
        if (label->visible && label->halfLine >= 0 && label->halfLine < kTermKeyHalfLine)
            out.append({label->halfLine, sjis::decodeLenient(label->text).trimmed()});
    // The sort is stable, so labels on the same half-line keep the screen's order.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return out;
}

TEST(InspectionScreen, ReceivingWithALocationAndBoxInput) {
    inspectionscreen::StockIO s;
    s.location = true;
    s.locationLen = 4;
    s.productLen = 22;
    s.perBoxLen = 3;
    s.boxInput = true;
    s.boxesLen = 2;
    const TTermScreen screen = inspectionscreen::stockIO(s);
    EXPECT_EQ(sjis::decodeLenient(screen.TitleLabel.text).trimmed(), u"入庫検品"_qs);
    const QList<std::pair<int, QString>> expected = {
        {0, u"ロケーション"_qs}, {2, u"････"_qs}, {4, u"商品コード"_qs}, {6, QString(20, u'･')}, {8, u"･･"_qs},
        {10, u"収容数        ９９９"_qs}, {12, u"箱数            ・・"_qs},
        {16, u"検品箱数        ・・"_qs}, {18, u"未処理数        ・・"_qs}, {20, u"残総箱数９９９９９９"_qs}};
    EXPECT_EQ(shownLines(screen), expected);
    // The first row's label stands out; the product code's is plain below it.
    EXPECT_EQ(screen.KLabel[0].bColor, TermBlue);
    EXPECT_EQ(screen.KLabel[1].bColor, TermWhite);
    EXPECT_EQ(sjis::decodeLenient(screen.GLabel[1].text).trimmed(), u"終了"_qs);
}

} // namespace
