/*
 * Checks the fixed tables the add-in programs share. The data type lists map a stored letter to a
 * list index, a caption and a fixed digit count. The digit limits cap field lengths by display.
 * Each program's catalogue of save fields has codes, names, positions and lengths that follow the
 * settings passed in. Every part is checked through table-driven cases.
 */
#include "common/addin/addinprogram.h"
#include "common/addin/datatype.h"
#include "addins/common/savefield.h"

#include <gtest/gtest.h>

namespace {

TEST(DataTypeList, LettersEntriesAndFixedDigits) {
    // Each case reads a list both ways, index to letter and letter to index, so a pair that maps
    // only one way fails.
    struct Case { const DataTypeList *list; int index; char16_t letter; const char16_t *caption; int fixed; };
    const Case cases[] = {
        {&DataTypeList::seven(), 0, u'A', u"文字列", 0},
        {&DataTypeList::seven(), 2, u'C', u"数字(0ｻﾌﾟﾚｽ表示)", 0},
        {&DataTypeList::seven(), 3, u'W', u"日付(YYYY/MM/DD)", 10},
        {&DataTypeList::seven(), 4, u'X', u"日付(YY/MM/DD)", 8},
        {&DataTypeList::seven(), 6, u'Z', u"時刻(HH:MM)", 5},
        {&DataTypeList::eleven(), 4, u'w', u"日付B(YY/MM/DD)", 8},
        {&DataTypeList::eleven(), 5, u'X', u"日付C(MM/DD)", 5},
        {&DataTypeList::eleven(), 6, u'x', u"日付D(YYYYMMDD)", 8},
        {&DataTypeList::eleven(), 8, u'y', u"日付F(MDD)", 3},
        {&DataTypeList::eleven(), 10, u'z', u"時刻B(HHMM", 4},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.list->GetDaType(c.index), QChar(c.letter)) << c.index;
        EXPECT_EQ(c.list->SetDaType(QChar(c.letter)), c.index) << c.index;
        EXPECT_EQ(c.list->captions()[c.index], QString::fromUtf16(c.caption));
        EXPECT_EQ(c.list->at(c.index).fixedDigits, c.fixed) << c.index;
        // An entry takes a typed digit count only when it has no fixed one, as for strings and
        // numbers.
        EXPECT_EQ(c.list->typed(c.index), c.fixed == 0) << c.index;
    }
    EXPECT_EQ(DataTypeList::seven().size(), 7);
    EXPECT_EQ(DataTypeList::eleven().size(), 11);
    // Letters the list does not know read as "文字列"; indexes beyond it write "A".
    EXPECT_EQ(DataTypeList::seven().SetDaType(u'w'), 0);
    EXPECT_EQ(DataTypeList::eleven().SetDaType(u'?'), 0);
    EXPECT_EQ(DataTypeList::eleven().GetDaType(11), QChar(u'A'));
}

TEST(DigitLimits, TheDisplayLimitsTheDigits) {
    using D = DigitLimits::Digits;
    struct Case { DigitLimits limits; bool wide; D in, out; };
    // Limits of 40 and 20 cap both counts at 20 when wide, and 30 and 25 pass when not. With 80
    // and 40, a most of 0 and a fewest of 5 both come out as 1, an empty field stays empty, and 85
    // drops to 40 when wide.
    const Case cases[] = {
        {{40, 20}, true, {u"30"_qs, u"25"_qs}, {u"20"_qs, u"20"_qs}},
        {{40, 20}, false, {u"30"_qs, u"25"_qs}, {u"30"_qs, u"25"_qs}},
        {{80, 40}, false, {u"0"_qs, u"5"_qs}, {u"1"_qs, u"1"_qs}},
        {{80, 40}, true, {QString(), u"5"_qs}, {QString(), u"5"_qs}},
        {{80, 40}, true, {u"85"_qs, QString()}, {u"40"_qs, QString()}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.limits.clamp(c.wide, c.in), c.out) << c.in.most.toStdString() << "/" << c.in.fewest.toStdString();
    // The program tables give each program's limit per display and the data type list it uses.
    EXPECT_EQ(addinprograms::dataMatch().itemDigits.limit(true), 20);
    EXPECT_EQ(addinprograms::pickCheck().itemDigits.limit(false), 80);
    EXPECT_EQ(addinprograms::stockIO().dataTypes, &DataTypeList::eleven());
    EXPECT_EQ(addinprograms::dateCheck().dataTypes, &DataTypeList::seven());
}

TEST(SaveFields, EachProgramsCatalogueFollowsItsSettings) {
    savefields::StockIOSettings stock;
    stock.shipping = true;
    stock.dataClass = {true, QString(), 12};
    stock.location = true;
    stock.locationLen = 6;
    stock.productLen = 13;
    savefields::PickCheckSettings pick;
    pick.voucher = {true, u"便"_qs, 8};
    struct Case { SaveFieldList list; QByteArray codes; };
    // Each catalogue's codes are its save field codes joined in order; settings add entries, so
    // shipping, a data class and a location put D and L into StockIO's list.
    const Case cases[] = {
        {savefields::dataMatch({0, 0, 'O'}), "HMCOT<>()[]{}"},
        {savefields::dataMatch({2, 3, 'W'}), "H12MCabcW<>()[]{}"},
        {savefields::scanMatch({1, 3}), "# D1KK010203? < > ( ) "},
        {savefields::stockIO({}), "HSMNXYZ<>()[]{}"},
        {savefields::stockIO(stock), "HDLSMNXYZ<>()[]{}"},
        {savefields::kanbanCheck({{true, u"作業者"_qs, 1}}), "HDNnCYZ<>()[]{}"},
        {savefields::dateCheck({true, 12}), "HKADdOT<>()[]{}"},
        {savefields::pickCheck(pick), "HNCSXYZabcdefgh"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.list.codes(), c.codes);

    const SaveFieldList dm = savefields::dataMatch({1, 1, 'N'});
    EXPECT_EQ(dm.names(), QStringList({u"HtNo"_qs, u"データ区分１"_qs, u"照合元バーコード"_qs, u"照合先バーコード"_qs,
                                       u"追加データ１"_qs, u"ＮＧ"_qs, u"日付A(YYYY/MM/DD)"_qs, u"日付B(YYYYMMDD)"_qs,
                                       u"日付C(YY/MM/DD)"_qs, u"日付D(YYMMDD)"_qs, u"時刻A(HH:MM:SS)"_qs,
                                       u"時刻B(HHMMSS)"_qs, u"時刻C(HH:MM)"_qs, u"時刻D(HHMM)"_qs}));
    EXPECT_EQ(dm.at(dm.indexOf("N")), (SaveFieldKind{"N", u"ＮＧ"_qs, 1, 2}));
    EXPECT_EQ(dm.at(0).position, 9999);
    // O is not in this catalogue, which was built with N, so the fallback M comes back; { is in
    // it, so it comes back as itself.
    EXPECT_EQ(dm.codeOr("O", "M"), QByteArray("M"));
    EXPECT_EQ(dm.codeOr("{", "M"), QByteArray("{"));

    const SaveFieldList st = savefields::stockIO(stock);
    // A data class that is on with length 12 gives D that length; the product length 13 goes to S,
    // and with shipping set the Y entry is named for shipped items.
    EXPECT_EQ(st.at(st.indexOf("D")), (SaveFieldKind{"D", u"データ区分"_qs, 0, 12}));
    EXPECT_EQ(st.at(st.indexOf("Y")).name, u"出庫商品数"_qs);
    EXPECT_EQ(st.at(st.indexOf("S")).length, 13);
    const SaveFieldList pc = savefields::pickCheck(pick);
    // The voucher setting's name becomes the N entry's name.
    EXPECT_EQ(pc.at(pc.indexOf("N")).name, u"便"_qs);
    EXPECT_EQ(pc.at(pc.indexOf("Y")).name, u"検品数"_qs);
    const SaveFieldList sm = savefields::scanMatch({3, 12});
    // A second value of 12 gives numbered entries up to 12, and none for 13.
    EXPECT_EQ(sm.at(sm.indexOf("12")).name, u"照合ﾃﾞｰﾀ入力ﾊﾞｰｺｰﾄﾞ 12"_qs);
    EXPECT_FALSE(sm.allows("13"));
    const SaveFieldList kc = savefields::kanbanCheck({});
    // Kanban's Y entry has the values 999 and 0, and with no data class setting there is no D
    // entry.
    EXPECT_EQ(kc.at(kc.indexOf("Y")), (SaveFieldKind{"Y", u"検品数"_qs, 999, 0}));
    EXPECT_FALSE(kc.allows("D"));
}

} // namespace
