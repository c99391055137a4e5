/*
 * Checks the fixed-width text forms of two settings. GetBzDat writes a BzSetting with a file-name
 * slot of the given width and gives no value when a number overflows its digits. SetBzDat reads
 * such a string back and pulls every field into its range. PutMstDat and GetMstDatPara do the same
 * for a master record, and each round trip must give back the value written.
 */
#include "addins/common/bzdat.h"
#include "addins/common/mstdat.h"

#include "common/sjis.h"

#include <gtest/gtest.h>

namespace {

TEST(BzDat, WritesTheStringInEachWidth) {
    const BzSetting ok{30, {QString(), 1, 1, 3, 1, 0}};
    // The default OK signal of a new job of the matching programs.
    EXPECT_EQ(GetBzDat(ok, 15), QByteArray("30" + QByteArray(15, ' ') + "00010103010"));
    const BzSetting wav{5, {u"OK.WAV"_qs, 440, 99, 12, 3, 2}};
    // Traced: display time 05, the name padded to 12 bytes, then tone 0440, count 99, on 12, off
    // 03 and device 2.
    EXPECT_EQ(GetBzDat(wav, 12), QByteArray("05OK.WAV      04409912032"));
    // Only the name slot grows with the width; at width 15 the string above is 2 + 15 + 11 = 28
    // bytes.
    EXPECT_EQ(GetBzDat(wav, 14)->size(), bzdat::stringLength(14));
    for (int width : {12, 14, 15})
        EXPECT_EQ(SetBzDat(*GetBzDat(wav, width), width), wav) << width;
}

// A display time of 100 needs three digits and so does a count of 100, and a negative tone cannot
// be written at all.
TEST(BzDat, RefusesValuesWiderThanTheirSlot) {
    EXPECT_FALSE(GetBzDat({100, {}}, 15).has_value());
    EXPECT_FALSE(GetBzDat({30, {QString(), 1, 100, 1, 1, 0}}, 15).has_value());
    EXPECT_FALSE(GetBzDat({30, {QString(), -1, 1, 1, 1, 0}}, 15).has_value());
}

TEST(BzDat, ReadingBringsEveryValueIntoItsRange) {
    struct Case { QByteArray tail; int dsp; int hz; int count; int on; int off; int vib; };
    // display time (2) + 15 blanks + tone (4), count, on, off (2 each), device (1)
    const Case cases[] = {
        {"0030010101", 30, 62, 1, 1, 1, 0},
        {"9999000000", 30, 5000, 1, 1, 1, 0},
        {"0002030405", 30, 2, 3, 4, 5, 0},
        {"-001xx0101", 30, 1, 1, 1, 1, 0},
        {"0000999999", 30, 0, 99, 99, 99, 0},
    };
    for (const Case &c : cases) {
        for (const char vib : {'1', '2', '3', 'x'}) {
            const QByteArray s = "30" + QByteArray(15, ' ') + c.tail + vib;
            const BzSetting read = SetBzDat(s, 15);
            EXPECT_EQ(read.bz.BzHz, c.hz) << s.toStdString();
            EXPECT_EQ(read.bz.Count, c.count) << s.toStdString();
            EXPECT_EQ(read.bz.OnTime, c.on) << s.toStdString();
            EXPECT_EQ(read.bz.OffTime, c.off) << s.toStdString();
            // Only device bytes 1 and 2 are kept as they are; 3 and a letter both read as 0.
            EXPECT_EQ(read.bz.BpVib, vib == '1' || vib == '2' ? vib - '0' : 0) << s.toStdString();
        }
    }
    struct Dsp { QByteArray field; int expected; };
    // Each display field is followed by 26 zeros to make the 28 bytes of width 15; a sign or
    // letters there fall back to 30.
    for (const Dsp &d : {Dsp{"-5", 30}, Dsp{"ab", 30}, Dsp{"07", 7}, Dsp{"99", 99}})
        EXPECT_EQ(SetBzDat(d.field + QByteArray(26, '0'), 15).dspTime, d.expected) << d.field.toStdString();
    // A short or empty string gives the defaults.
    EXPECT_EQ(SetBzDat("", 15), BzSetting());
}

TEST(MstDat, RoundTripAndDefaults) {
    const addin::TMstDat item{u"ITEM.DAT"_qs, 3, 12, '1'};
    EXPECT_EQ(PutMstDat(item), QByteArray("ITEM.DAT       03121"));
    EXPECT_EQ(GetMstDatPara(*PutMstDat(item)), item);
    // A flag byte such as x is written out as 0.
    EXPECT_EQ(PutMstDat({u"A"_qs, 1, 2, 'x'})->back(), '0');
    EXPECT_FALSE(PutMstDat({u"A"_qs, 100, 2, '0'}).has_value());
    // Without a file name every other field is the default.
    EXPECT_EQ(GetMstDatPara(QByteArray(15, ' ') + "07081"), addin::TMstDat());
    // Nor with blanks before a byte that cannot be written back: the name would be written blank.
    EXPECT_EQ(GetMstDatPara(QByteArray(14, ' ') + "\xff" "07081"), addin::TMstDat());
    EXPECT_EQ(GetMstDatPara(QByteArray(13, ' ') + "\x7f\x81" "07081"), addin::TMstDat());
    // Traced: name M, the field 00 reads as 1, the field -1 as 2, and the flag 1 is kept.
    EXPECT_EQ(GetMstDatPara("M              00-11"), (addin::TMstDat{u"M"_qs, 1, 2, '1'}));
    EXPECT_EQ(GetMstDatPara("M"), (addin::TMstDat{u"M"_qs, 1, 2, '0'}));
}

} // namespace
