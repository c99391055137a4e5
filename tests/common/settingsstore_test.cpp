#include "common/settingsstore.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

QString freshKey() {
    return QStringLiteral("Software\\Test\\") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(SettingsStore, RoundTripsBothTypesAndTellsMissingFromEmpty) {
    const QString key = freshKey();
    {
        SettingsStore s(key);
        ASSERT_TRUE(s.isOpen());
        EXPECT_FALSE(s.readString(QStringLiteral("SendFolder")).has_value());
        EXPECT_FALSE(s.readInteger(QStringLiteral("ComPort")).has_value());
        EXPECT_TRUE(s.writeString(QStringLiteral("SendFolder"), QString()));
        EXPECT_TRUE(s.writeString(QStringLiteral("SendFile"), QStringLiteral("C:\\データ\\a b.txt")));
        EXPECT_TRUE(s.writeInteger(QStringLiteral("ComSpeed"), 460800));
        EXPECT_TRUE(s.writeInteger(QStringLiteral("Neg"), -2147483647 - 1));
    }
    SettingsStore s(key);
    ASSERT_TRUE(s.readString(QStringLiteral("SendFolder")).has_value());
    EXPECT_EQ(*s.readString(QStringLiteral("SendFolder")), QString());
    EXPECT_EQ(*s.readString(QStringLiteral("SendFile")), QStringLiteral("C:\\データ\\a b.txt"));
    EXPECT_EQ(*s.readInteger(QStringLiteral("ComSpeed")), 460800);
    EXPECT_EQ(*s.readInteger(QStringLiteral("Neg")), -2147483647 - 1);
    // A string that is not a number cannot be read as an integer.
    EXPECT_FALSE(s.readInteger(QStringLiteral("SendFile")).has_value());
}

TEST(SettingsStore, JapaneseKeyNamesAndSubKeys) {
    const QString key = freshKey() + QStringLiteral("\\Pelcor通信ﾗｲｾﾝｽ\\OstrelDll");
    {
        SettingsStore s(key);
        s.writeInteger(QStringLiteral("RcvMode"), 2);
        s.subKey(QStringLiteral("COM3")).writeInteger(QStringLiteral("Left"), 120);
        s.writeString(QStringLiteral("値"), QStringLiteral("ﾃｽﾄ"));
    }
    SettingsStore s(key);
    EXPECT_EQ(*s.readInteger(QStringLiteral("RcvMode")), 2);
    EXPECT_EQ(*s.subKey(QStringLiteral("COM3")).readInteger(QStringLiteral("Left")), 120);
    EXPECT_FALSE(s.subKey(QStringLiteral("COM4")).readInteger(QStringLiteral("Left")).has_value());
    EXPECT_EQ(*s.readString(QStringLiteral("値")), QStringLiteral("ﾃｽﾄ"));
}

TEST(SettingsStore, TwoStoresOnOneKeySeeEachOthersWrites) {
    const QString key = freshKey();
    SettingsStore a(key);
    SettingsStore b(key);
    a.writeString(QStringLiteral("Result"), QStringLiteral("0"));
    EXPECT_EQ(*b.readString(QStringLiteral("Result")), QStringLiteral("0"));
    b.writeString(QStringLiteral("Result"), QStringLiteral("1"));
    EXPECT_EQ(*a.readString(QStringLiteral("Result")), QStringLiteral("1"));
    a.remove(QStringLiteral("Result"));
    EXPECT_FALSE(b.readString(QStringLiteral("Result")).has_value());
}

} // namespace
