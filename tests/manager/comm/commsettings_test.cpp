/*
 * Tests the communication settings layer against the settings store. The load functions read
 * values with defaults and limits, and the save functions write them. Helpers map port numbers to
 * devices and window positions, and check folders. The fixture deletes the whole settings root
 * before and after each test, so every test starts with nothing stored. key is a handle on the
 * communication key, used to plant and read raw values.
 */
#include "common/settingsstore.h"
#include "manager/comm/commsettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace commsettings;

namespace {

class CommSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(SettingsStore::rootFolder()).removeRecursively(); }
    void TearDown() override { QDir(SettingsStore::rootFolder()).removeRecursively(); }
    SettingsStore key{keyPath()};
};

} // namespace

// The stored string lists name=value pairs: a value beginning with s is written as a string,
// anything else as an integer. Each row clears the root first. Port 9 is kept while 0 and 12 fall
// back to 1; speeds 115200 and 460800 are kept while 57600 and 9600 fall back.
TEST_F(CommSettingsTest, PortSettingsTable) {
    struct Case {
        const char *stored;   // "name=value;..." ('s' prefix: a string value)
        TComPortSettings expected;
    };
    const Case cases[] = {
        {"", {1, 115200, 1, 1}},
        {"ComPort=3;ComSpeed=460800;RcvMode=0;WrMode=0", {3, 460800, 0, 0}},
        {"ComPort=12;ComSpeed=57600", {1, 115200, 1, 1}},
        {"ComPort=0;ComSpeed=9600", {1, 115200, 1, 1}},
        {"ComPort=9;ComSpeed=115200", {9, 115200, 1, 1}},
        {"ComPort=sabc;ComSpeed=sfast;RcvMode=sx;WrMode=s", {1, 115200, 1, 1}},
    };
    for (const auto &c : cases) {
        QDir(SettingsStore::rootFolder()).removeRecursively();
        SettingsStore store(keyPath());
        for (const QString &pair : QString::fromLatin1(c.stored).split(u';', Qt::SkipEmptyParts)) {
            const QString name = pair.section(u'=', 0, 0), value = pair.section(u'=', 1);
            if (value.startsWith(u's'))
                store.writeString(name, value.mid(1));
            else
                store.writeInteger(name, value.toInt());
        }
        const TComPortSettings s = loadPortSettings();
        EXPECT_EQ(s.ComP, c.expected.ComP) << c.stored;
        EXPECT_EQ(s.ComSpeed, c.expected.ComSpeed) << c.stored;
        EXPECT_EQ(s.RcvMode, c.expected.RcvMode) << c.stored;
        EXPECT_EQ(s.WrMode, c.expected.WrMode) << c.stored;
        // ComPort() builds the name from the number, so 3 gives "COM3".
        EXPECT_EQ(s.ComPort(), QStringLiteral("COM%1").arg(c.expected.ComP));
        // Every one of the four values can be read afterwards: unreadable ones were written back.
        for (const char *name : {"ComPort", "ComSpeed", "RcvMode", "WrMode"})
            EXPECT_TRUE(store.readInteger(QString::fromLatin1(name))) << c.stored << " " << name;
    }
    // Out-of-range values are used as defaults but not rewritten.
    SettingsStore store(keyPath());
    store.writeInteger(QStringLiteral("ComPort"), 12);
    // The result is ignored; only the effect on the store is checked.
    loadPortSettings();
    EXPECT_EQ(store.readInteger(QStringLiteral("ComPort")), 12);
}

TEST_F(CommSettingsTest, PortSettingsSurviveARestart) {
    // The four values are port number, speed, receive mode and write mode, in the order the load
    // checks use.
    ASSERT_TRUE(savePortSettings({4, 460800, 0, 0}));
    const TComPortSettings s = loadPortSettings();
    EXPECT_EQ(s.ComP, 4);
    EXPECT_EQ(s.ComSpeed, 460800);
    EXPECT_EQ(s.RcvMode, 0);
    EXPECT_EQ(s.WrMode, 0);
}

// With nothing stored, only DspMode is on, LogFileMode is 1 and the folders are empty. The saved
// folders are real temporary folders because stored folders must exist to be loaded. On load, each
// folder gains a trailing separator whether or not it was saved with one.
TEST_F(CommSettingsTest, ModeDefaultsAndRestart) {
    const TComMode d = loadComMode();
    EXPECT_TRUE(d.DspMode);
    EXPECT_FALSE(d.CsvRcvDat || d.LastSpace || d.DblQuoted || d.AddZero || d.LogEnable);
    EXPECT_EQ(d.LogFileMode, 1);
    EXPECT_TRUE(d.LogFolder.isEmpty() && d.DefRxFolder.isEmpty() && d.DefTxFolder.isEmpty());
    EXPECT_FALSE(key.contains(QStringLiteral("DspMode")));   // only the port values are written back

    QTemporaryDir log, rx, tx;
    TComMode m;
    m.DspMode = false;
    m.CsvRcvDat = m.LastSpace = m.DblQuoted = m.AddZero = m.LogEnable = true;
    m.LogFileMode = 2;
    m.LogFolder = log.path();
    m.DefRxFolder = rx.path() + QDir::separator();
    m.DefTxFolder = tx.path();
    ASSERT_TRUE(saveComMode(m));
    EXPECT_EQ(key.readString(QStringLiteral("LogFolder")), log.path());   // stored as typed

    const TComMode back = loadComMode();
    EXPECT_FALSE(back.DspMode);
    EXPECT_TRUE(back.CsvRcvDat && back.LastSpace && back.DblQuoted && back.LogEnable);
    EXPECT_FALSE(back.AddZero);   // every start begins without it
    EXPECT_EQ(back.LogFileMode, 2);
    EXPECT_EQ(back.LogFolder, log.path() + QDir::separator());
    EXPECT_EQ(back.DefRxFolder, rx.path() + QDir::separator());
    EXPECT_EQ(back.DefTxFolder, tx.path() + QDir::separator());
}

// A stored folder is kept only when it exists locally. A missing path and both network forms are
// dropped, for the log folder and both default folders alike. The DspMode value 0 is read as off.
TEST_F(CommSettingsTest, StoredFoldersThatCannotBeUsedAreDropped) {
    QTemporaryDir dir;
    struct Case {
        QString stored;
        bool keptAsLog;
        bool keptAsDefault;
    };
    const Case cases[] = {
        {dir.path(), true, true},
        {dir.filePath(QStringLiteral("gone")), false, false},
        {QStringLiteral("\\\\server\\share"), false, false},
        {QStringLiteral("//server/share"), false, false},
    };
    for (const auto &c : cases) {
        key.writeString(QStringLiteral("LogFolder"), c.stored);
        key.writeString(QStringLiteral("DefRxFolder"), c.stored);
        key.writeString(QStringLiteral("DefTxFolder"), c.stored);
        const TComMode m = loadComMode();
        EXPECT_EQ(!m.LogFolder.isEmpty(), c.keptAsLog) << c.stored.toStdString();
        EXPECT_EQ(!m.DefRxFolder.isEmpty(), c.keptAsDefault) << c.stored.toStdString();
        EXPECT_EQ(!m.DefTxFolder.isEmpty(), c.keptAsDefault) << c.stored.toStdString();
    }
    key.writeInteger(QStringLiteral("DspMode"), 0);
    key.writeString(QStringLiteral("LogEnable"), QStringLiteral("yes"));   // another type: missing
    const TComMode m = loadComMode();
    EXPECT_FALSE(m.DspMode);
    EXPECT_FALSE(m.LogEnable);
}

// With logging on, the log folder is checked before the receive folder; with it off, the receive
// folder comes first. The send folder is checked last, and an empty string means nothing is
// missing.
TEST(CommSettings, CompletenessFirstMissingPieceWins) {
    TComMode m;
    EXPECT_EQ(incompleteMessage(m), QStringLiteral("受信デフォルトフォルダを設定してください。"));
    m.LogEnable = true;
    EXPECT_EQ(incompleteMessage(m), QStringLiteral("通信履歴保存フォルダを設定してください。"));
    m.LogFolder = QStringLiteral("/log/");
    m.DefRxFolder = QStringLiteral("/rx/");
    EXPECT_EQ(incompleteMessage(m), QStringLiteral("送信デフォルトフォルダを設定してください。"));
    m.DefTxFolder = QStringLiteral("/tx/");
    EXPECT_EQ(incompleteMessage(m), QString());
}

// Off Windows, port n maps to /dev/ttySn-1 unless a device is set. setDevicePath trims the text
// and stores it under the port's own subkey. A window position exists once DspX is stored, and a
// missing DspY then reads as 1.
TEST_F(CommSettingsTest, DevicesAndWindowPositionsPerPort) {
#ifndef Q_OS_WIN
    EXPECT_EQ(devicePath(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(devicePath(9), QStringLiteral("/dev/ttyS8"));
    setDevicePath(3, QStringLiteral(" /dev/pts/7 "));
    EXPECT_EQ(devicePath(3), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(SettingsStore(keyPath() + QStringLiteral("\\COM3")).readString(QStringLiteral("Device")),
              QStringLiteral("/dev/pts/7"));
#endif
    EXPECT_EQ(windowPosition(QStringLiteral("COM2")), std::nullopt);
    SettingsStore(keyPath() + QStringLiteral("\\COM2")).writeInteger(QStringLiteral("DspX"), 300);
    EXPECT_EQ(windowPosition(QStringLiteral("COM2")), QPoint(300, 1));
    saveWindowPosition(QStringLiteral("COM2"), QPoint(40, 50));
    EXPECT_EQ(windowPosition(QStringLiteral("COM2")), QPoint(40, 50));
}

// Empty text and a lone backslash count as empty, and both UNC forms count as network places. A
// NetHood entry under Documents and Settings ending in "docs - SERVER\" becomes \\SERVER\docs. A
// similar path outside it, without the trailing backslash, is left as it is. withBackslash keeps a
// trailing backslash, adds the platform separator otherwise, and leaves empty text empty.
TEST(CommSettings, FolderChecksAndNetworkPlaces) {
    QTemporaryDir dir;
    EXPECT_EQ(checkFolder(QString()), FolderCheck::Empty);
    EXPECT_EQ(checkFolder(QStringLiteral("\\")), FolderCheck::Empty);
    EXPECT_EQ(checkFolder(QStringLiteral("\\\\pc\\share")), FolderCheck::Network);
    EXPECT_EQ(checkFolder(QStringLiteral("//pc/share")), FolderCheck::Network);
    EXPECT_EQ(checkFolder(dir.filePath(QStringLiteral("nope"))), FolderCheck::Missing);
    EXPECT_EQ(checkFolder(dir.path()), FolderCheck::Ok);

    EXPECT_EQ(netHoodToNetworkPath(QStringLiteral("C:\\Documents and Settings\\u\\NetHood\\docs - SERVER\\")),
              QStringLiteral("\\\\SERVER\\docs"));
    EXPECT_EQ(netHoodToNetworkPath(QStringLiteral("C:\\Data\\NetHood\\docs - SERVER")),
              QStringLiteral("C:\\Data\\NetHood\\docs - SERVER"));
    EXPECT_EQ(withBackslash(QStringLiteral("C:\\Log\\")), QStringLiteral("C:\\Log\\"));
    EXPECT_EQ(withBackslash(QStringLiteral("/tmp/log")), QStringLiteral("/tmp/log") + QDir::separator());
    EXPECT_EQ(withBackslash(QString()), QString());
}
