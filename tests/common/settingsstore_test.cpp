/*
 * Checks SettingsStore, which keeps named string and qint32 values under a backslash-separated
 * key. It checks round trips through a new store on the same key, and that a missing value differs
 * from an empty one. It checks non-ASCII names and sub-keys, and that two stores on one key see
 * each other's writes without any reload. It also checks the strict integerValue and stringValue
 * reads against an INI file written by hand. Each test takes a fresh UUID key so runs cannot see
 * each other's values.
 */
#include "common/settingsstore.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// A new UUID per call keeps each test's values apart from earlier runs and other tests.
QString freshKey() {
    return QStringLiteral("Software\\Test\\") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(SettingsStore, RoundTripsBothTypesAndTellsMissingFromEmpty) {
    const QString key = freshKey();
    {
        SettingsStore s(key);
        ASSERT_TRUE(s.isOpen());
        // A value never written reads as nullopt, not as an empty string or zero.
        EXPECT_FALSE(s.readString(QStringLiteral("SendFolder")).has_value());
        EXPECT_FALSE(s.readInteger(QStringLiteral("ComPort")).has_value());
        EXPECT_TRUE(s.writeString(QStringLiteral("SendFolder"), QString()));
        EXPECT_TRUE(s.writeString(QStringLiteral("SendFile"), QStringLiteral("C:\\データ\\a b.txt")));
        EXPECT_TRUE(s.writeInteger(QStringLiteral("ComSpeed"), 460800));
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int; this
        // checks the qint32 lower bound.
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
        // subKey gives a store one level below this key, so COM3's values sit apart from the
        // parent's.
        s.subKey(QStringLiteral("COM3")).writeInteger(QStringLiteral("Left"), 120);
        s.writeString(QStringLiteral("値"), QStringLiteral("ﾃｽﾄ"));
    }
    SettingsStore s(key);
    EXPECT_EQ(*s.readInteger(QStringLiteral("RcvMode")), 2);
    EXPECT_EQ(*s.subKey(QStringLiteral("COM3")).readInteger(QStringLiteral("Left")), 120);
    // A sub-key that was never written reports its values as absent.
    EXPECT_FALSE(s.subKey(QStringLiteral("COM4")).readInteger(QStringLiteral("Left")).has_value());
    EXPECT_EQ(*s.readString(QStringLiteral("値")), QStringLiteral("ﾃｽﾄ"));
}

// Each read goes to the shared store, so a write or remove by one instance shows at once in the
// other.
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

namespace {

// Values as another program may have left them in the key's INI file.
TEST(SettingsStore, StrictReadsTellAbsentFromWrongType) {
    const QString key = freshKey();
    SettingsStore s(key);
    // The seed write makes the INI file exist; its content is then replaced wholesale.
    s.writeInteger(QStringLiteral("Seed"), 1);   // creates the file
    {
        // The file path is the root folder, then the key with backslashes turned into slashes,
        // then ".ini".
        QFile file(SettingsStore::rootFolder() + QLatin1Char('/') + QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral(".ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nCount=3\nNeg=-2147483648\nBig=2147483648\nWord=abc\nList=a, b\n"
                   "Bytes=@ByteArray(xy)\nQuoted=\"a, b\"\nSpaced=\" 3\"\nEmpty=\n");
    }
    using P = SettingsStore::Presence;
    // Each case gives the expected presence as an integer, the integer when it is present, and the
    // expected presence as a string.
    struct Case { const char *name; P asInteger; qint32 integer; P asString; };
    // Big exceeds qint32, and " 3" and an empty value are no whole number. Unquoted "a, b" and the
    // @ByteArray form are no plain string, while the quoted form reads as the string "a, b".
    const Case cases[] = {
        {"Count", P::Present, 3, P::Present},
        {"Neg", P::Present, -2147483647 - 1, P::Present},
        {"Big", P::WrongType, 0, P::Present},
        {"Word", P::WrongType, 0, P::Present},
        {"List", P::WrongType, 0, P::WrongType},
        {"Bytes", P::WrongType, 0, P::WrongType},
        {"Quoted", P::WrongType, 0, P::Present},
        {"Spaced", P::WrongType, 0, P::Present},
        {"Empty", P::WrongType, 0, P::Present},
        {"Missing", P::Absent, 0, P::Absent},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const auto n = s.integerValue(name);
        EXPECT_EQ(n.presence, c.asInteger) << c.name;
        // The value is compared only for Present, since other presences leave it unspecified.
        if (c.asInteger == P::Present) {
            EXPECT_EQ(n.value, c.integer) << c.name;
        }
        EXPECT_EQ(s.stringValue(name).presence, c.asString) << c.name;
    }
    EXPECT_EQ(s.stringValue(QStringLiteral("Quoted")).value, QStringLiteral("a, b"));
}

} // namespace
