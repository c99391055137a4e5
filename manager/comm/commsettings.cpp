/*
 * Reads and writes the communication settings through SettingsStore under keyPath(), filling
 * defaults where a value is missing. Port settings are brought into range after reading, while
 * mode settings keep the struct defaults and drop folders that no longer exist. Per-port values
 * live in sub-keys named keyPath() plus a backslash plus the port name. The folder and path
 * helpers at the end serve both the loading code and callers that check typed folders.
 */
#include "manager/comm/commsettings.h"

#include "common/settingsstore.h"

#include <QDir>

namespace commsettings {

namespace {

constexpr int DefaultPort = 1;
constexpr qint32 DefaultSpeed = 115200;
constexpr qint32 FastSpeed = 460800;

// When the store cannot give an integer, the fallback is written so the next load finds it, and
// then returned; a failed write is ignored.
qint32 readOrWriteDefault(SettingsStore &key, const QString &name, qint32 fallback) {
    if (const auto v = key.readInteger(name))
        return *v;
    key.writeInteger(name, fallback);
    return fallback;
}

// Port 3 gives "COM3", the sub-key name used by devicePath and setDevicePath.
QString portKeyName(int portNumber) { return QStringLiteral("COM%1").arg(portNumber); }

// A stored folder that still exists, in the kept form (with a separator at its end).
QString existingFolder(const std::optional<QString> &stored, bool refuseNetwork) {
    // Missing or empty means not set; a network path is refused before the existence check is
    // made.
    if (!stored || stored->isEmpty())
        return {};
    if (refuseNetwork && isNetworkPath(*stored))
        return {};
    if (!QDir(*stored).exists())
        return {};
    return withBackslash(*stored);
}

} // namespace

QString keyPath() { return QStringLiteral("Software\\Quillon\\Pelcor通信ﾗｲｾﾝｽ\\OstrelDll"); }

TComPortSettings loadPortSettings() {
    SettingsStore key(keyPath());
    TComPortSettings s;
    s.ComP = readOrWriteDefault(key, QStringLiteral("ComPort"), DefaultPort);
    s.ComSpeed = readOrWriteDefault(key, QStringLiteral("ComSpeed"), DefaultSpeed);
    s.RcvMode = readOrWriteDefault(key, QStringLiteral("RcvMode"), 1);
    s.WrMode = readOrWriteDefault(key, QStringLiteral("WrMode"), 1);
    // The range checks run after defaults are written back, so an out-of-range stored value stays
    // in the store: a stored 9600 loads as 115200 but remains 9600 there.
    if (s.ComSpeed != FastSpeed)
        s.ComSpeed = DefaultSpeed;
    // A stored port of 0 or 10 loads as 1.
    if (s.ComP < 1 || s.ComP > 9)
        s.ComP = DefaultPort;
    return s;
}

bool savePortSettings(const TComPortSettings &s) {
    SettingsStore key(keyPath());
    // Each write still runs after an earlier one failed, because the call is on the left of &&; ok
    // is true only if all four succeed.
    bool ok = key.writeInteger(QStringLiteral("ComPort"), s.ComP);
    ok = key.writeInteger(QStringLiteral("ComSpeed"), s.ComSpeed) && ok;
    ok = key.writeInteger(QStringLiteral("RcvMode"), s.RcvMode) && ok;
    ok = key.writeInteger(QStringLiteral("WrMode"), s.WrMode) && ok;
    return ok;
}

TComMode loadComMode() {
    TComMode m;
    SettingsStore key(keyPath());
    // If the key cannot be opened, every field keeps its struct default, folders empty.
    if (!key.isOpen())
        return m;
    m.DspMode = key.readBool(QStringLiteral("DspMode")).value_or(m.DspMode);
    m.CsvRcvDat = key.readBool(QStringLiteral("CsvRcvDat")).value_or(m.CsvRcvDat);
    m.LastSpace = key.readBool(QStringLiteral("LastSpace")).value_or(m.LastSpace);
    m.DblQuoted = key.readBool(QStringLiteral("DblQuoted")).value_or(m.DblQuoted);
    m.LogEnable = key.readBool(QStringLiteral("LogEnable")).value_or(m.LogEnable);
    m.LogFileMode = key.readInteger(QStringLiteral("LogFileMode")).value_or(m.LogFileMode);
    // Every start of the program begins without the deletion flag, whatever was stored.
    m.AddZero = false;
    // The log folder may be a network path; the two default folders may not.
    m.LogFolder = existingFolder(key.readString(QStringLiteral("LogFolder")), false);
    m.DefRxFolder = existingFolder(key.readString(QStringLiteral("DefRxFolder")), true);
    m.DefTxFolder = existingFolder(key.readString(QStringLiteral("DefTxFolder")), true);
    return m;
}

bool saveComMode(const TComMode &m) {
    SettingsStore key(keyPath());
    bool ok = key.writeBool(QStringLiteral("DspMode"), m.DspMode);
    ok = key.writeBool(QStringLiteral("CsvRcvDat"), m.CsvRcvDat) && ok;
    ok = key.writeBool(QStringLiteral("LastSpace"), m.LastSpace) && ok;
    ok = key.writeBool(QStringLiteral("DblQuoted"), m.DblQuoted) && ok;
    // AddZero is written here, but loadComMode never reads it back.
    ok = key.writeBool(QStringLiteral("AddZero"), m.AddZero) && ok;
    ok = key.writeBool(QStringLiteral("LogEnable"), m.LogEnable) && ok;
    ok = key.writeInteger(QStringLiteral("LogFileMode"), m.LogFileMode) && ok;
    ok = key.writeString(QStringLiteral("LogFolder"), m.LogFolder) && ok;
    ok = key.writeString(QStringLiteral("DefRxFolder"), m.DefRxFolder) && ok;
    ok = key.writeString(QStringLiteral("DefTxFolder"), m.DefTxFolder) && ok;
    return ok;
}

QString incompleteMessage(const TComMode &m) {
    // The checks run in this order, so with logging on and no log folder that message wins even
    // when both default folders are empty too.
    if (m.LogEnable && m.LogFolder.isEmpty())
        return QStringLiteral("通信履歴保存フォルダを設定してください。");
    if (m.DefRxFolder.isEmpty())
        return QStringLiteral("受信デフォルトフォルダを設定してください。");
    if (m.DefTxFolder.isEmpty())
        return QStringLiteral("送信デフォルトフォルダを設定してください。");
    return {};
}

QString devicePath(int portNumber) {
#ifdef Q_OS_WIN
    return QStringLiteral("\\\\.\\COM%1").arg(portNumber);
#else
    SettingsStore port(keyPath() + u'\\' + portKeyName(portNumber));
    const auto stored = port.readString(QStringLiteral("Device"));
    // A blank or whitespace-only stored value falls through to the default.
    if (stored && !stored->trimmed().isEmpty())
        return stored->trimmed();
    // Port numbers start at 1 and ttyS at 0: port 1 maps to /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

void setDevicePath(int portNumber, const QString &device) {
    SettingsStore port(keyPath() + u'\\' + portKeyName(portNumber));
    port.writeString(QStringLiteral("Device"), device.trimmed());
}

std::optional<QPoint> windowPosition(const QString &portName) {
    SettingsStore port(keyPath() + u'\\' + portName);
    const std::optional<int> x = port.readInteger(QStringLiteral("DspX"));
    const std::optional<int> y = port.readInteger(QStringLiteral("DspY"));
    if (!x && !y)
        return std::nullopt;
    // With only one coordinate stored the other becomes 1: DspX 200 alone gives (200, 1).
    return QPoint(x.value_or(1), y.value_or(1));
}

void saveWindowPosition(const QString &portName, QPoint position) {
    SettingsStore port(keyPath() + u'\\' + portName);
    port.writeInteger(QStringLiteral("DspX"), position.x());
    port.writeInteger(QStringLiteral("DspY"), position.y());
}

QString withBackslash(const QString &folder) {
    // Either separator at the end counts, so "C:/logs/" is returned unchanged; otherwise
    // QDir::separator() is added, which is a backslash only on Windows.
    if (folder.isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder;
    return folder + QDir::separator();
}

FolderCheck checkFolder(const QString &folder) {
    // A lone backslash counts as empty.
    if (folder.isEmpty() || folder == QStringLiteral("\\"))
        return FolderCheck::Empty;
    // The network test comes before exists(), so a network folder reports Network even if it is
    // reachable.
    if (isNetworkPath(folder))
        return FolderCheck::Network;
    if (!QDir(folder).exists())
        return FolderCheck::Missing;
    return FolderCheck::Ok;
}

QString netHoodToNetworkPath(const QString &path) {
    const QString hood = QStringLiteral("\\NetHood\\");
    const qsizetype at = path.indexOf(hood, 0, Qt::CaseInsensitive);
    // Both markers are required; a path missing either one is returned unchanged.
    if (!path.contains(QStringLiteral("\\Documents and Settings\\"), Qt::CaseInsensitive) || at < 0)
        return path;
    // Everything after the NetHood marker, without its trailing backslash.
    QString place = path.mid(at + hood.size());
    if (place.endsWith(u'\\'))
        place.chop(1);
    // Only the first " - " splits the name; a name without one is returned unchanged.
    const qsizetype dash = place.indexOf(QStringLiteral(" - "));
    if (dash < 0)
        return path;
    return QStringLiteral("\\\\") + place.mid(dash + 3) + u'\\' + place.left(dash);
}

bool isNetworkPath(const QString &path) {
    // Only the prefix is tested, so a drive letter mapped to a share is not a network path here.
    return path.startsWith(QStringLiteral("\\\\")) || path.startsWith(QStringLiteral("//"));
}

} // namespace commsettings
