#pragma once
// Per-user settings in registry style: a key path ("Software\Quillon\TorvaneProVAZ1300")
// holding typed string and 32-bit integer values, with sub-keys.
// Windows: the current user's registry. Elsewhere: one INI file per key under the settings root,
// which ZEL_SETTINGS_DIR redirects (tests and the add-in handshake use it).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QSettings;

class SettingsStore {
public:
    // Opens the key, creating it when it is missing.
    explicit SettingsStore(const QString &keyPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    const QString &keyPath() const { return keyPath_; }
    SettingsStore subKey(const QString &name) const;
    bool isOpen() const;   // false when the key can be neither opened nor created

    // Nothing when the value is missing or cannot be read as that type.
    std::optional<QString> readString(const QString &name) const;
    std::optional<qint32> readInteger(const QString &name) const;
    std::optional<bool> readBool(const QString &name) const;   // stored as integer 0/1
    bool contains(const QString &name) const;

    // A value read strictly, from the store as it is now (another process may have written it):
    // absent, present with the type asked for, or present with another type. An integer is a
    // 32-bit integer; in an INI file, a decimal text with nothing around it.
    enum class Presence { Absent, Present, WrongType };
    template <class T>
    struct Stored {
        Presence presence = Presence::Absent;
        T value{};
    };
    Stored<QString> stringValue(const QString &name) const;
    Stored<qint32> integerValue(const QString &name) const;

    bool writeString(const QString &name, const QString &value);
    bool writeInteger(const QString &name, qint32 value);
    bool writeBool(const QString &name, bool value);
    bool remove(const QString &name);

    // The folder that holds every key's file (not used on Windows).
    static QString rootFolder();
    // The lock file beside a key's file (on Windows too), its folder created: what guards an
    // exchange through the key that must not overlap with another, in any process.
    static QString lockFilePath(const QString &keyPath);

private:
    Stored<QVariant> variantValue(const QString &name) const;

    QString keyPath_;
    std::unique_ptr<QSettings> settings_;
};
