#pragma once
// The communication settings under "Software\Quillon\Pelcor通信ﾗｲｾﾝｽ\OstrelDll": the port
// settings the main window keeps, the mode settings the library keeps, and the per-port sub-keys.
#include <QPoint>
#include <QString>

#include <optional>

class SettingsStore;

// Port settings of the main window.
struct TComPortSettings {
    int ComP = 1;           // 1..9
    qint32 ComSpeed = 115200;   // 115200 or 460800
    int RcvMode = 1;        // 1: continuous receive
    int WrMode = 1;         // 0: replace, 1: append
    QString ComPort() const { return QStringLiteral("COM%1").arg(ComP); }
};

// Mode settings of the library; folders end in a backslash when set.
struct TComMode {
    bool DspMode = true;
    bool CsvRcvDat = false;
    bool LastSpace = false;
    bool DblQuoted = false;
    bool AddZero = false;
    bool LogEnable = false;
    int LogFileMode = 1;    // 0 day, 1 month, 2 year
    QString LogFolder;
    QString DefRxFolder;
    QString DefTxFolder;
};

namespace commsettings {

QString keyPath();

// Loads the four port values; one that cannot be read gets its default, which is written back.
// Out-of-range values are used as their defaults (a port outside 1..9 as 1, a speed other than
// 460800 as 115200).
TComPortSettings loadPortSettings();
// Writes "ComPort", "ComSpeed", "RcvMode", "WrMode"; false when the store refused.
bool savePortSettings(const TComPortSettings &settings);

// Loads the mode settings: a value that cannot be read keeps its default, AddZero always starts
// off, folders that do not exist (or network paths for the default folders) are dropped.
TComMode loadComMode();
// Writes the ten mode values, folders as typed; false when the store refused.
bool saveComMode(const TComMode &mode);

// The first missing piece of a complete setting, as the message that asks for it; empty when
// the settings are complete.
QString incompleteMessage(const TComMode &mode);

// The device a port name stands for. On Linux the value "Device" of the port's sub-key, by
// default /dev/ttyS<n-1>; on Windows the port itself.
QString devicePath(int portNumber);
void setDevicePath(int portNumber, const QString &device);

// Progress window position stored for a port ("DspX"/"DspY"; 1 for a missing or unreadable one
// of the two); nothing when neither is stored.
std::optional<QPoint> windowPosition(const QString &portName);
void saveWindowPosition(const QString &portName, QPoint position);

// What is wrong with a folder typed for the settings: nothing, empty (or just "\\"), a network
// path, or a folder that does not exist.
enum class FolderCheck { Ok, Empty, Network, Missing };
FolderCheck checkFolder(const QString &folder);

// A folder inside the user's network places ("…\Documents and Settings\…\NetHood\share - PC")
// as the network path it stands for ("\\PC\share"); any other path as it is.
QString netHoodToNetworkPath(const QString &path);

// A folder with a backslash at its end (folders are kept in that form).
QString withBackslash(const QString &folder);
// True for "\\server\..." and "//server/...".
bool isNetworkPath(const QString &path);

} // namespace commsettings
