/*
 * Opens one QSettings per key path, backed by the registry on Windows unless ZEL_SETTINGS_DIR is
 * set, otherwise by an INI file under rootFolder(). Every read first calls sync() so it sees
 * values another process wrote since. Every write calls sync() and reports the status. Loose
 * readers (readString, readInteger, readBool) return std::optional, while stringValue and
 * integerValue go through variantValue and tell a missing value from one of the wrong type.
 */
#include "common/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <limits>

namespace {

QString keyFileStem(const QString &keyPath) {
    QString rel = keyPath;
    // Backslashes become folder levels, so the key path "A\B" maps to the stem rootFolder()/A/B.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return SettingsStore::rootFolder() + QLatin1Char('/') + rel;
}

// INI keys are case-insensitive in the registry but not in QSettings; keep names as given.
QString iniPath(const QString &keyPath) {
    return keyFileStem(keyPath) + QStringLiteral(".ini");
}

} // namespace

QString SettingsStore::rootFolder() {
    // A non-empty ZEL_SETTINGS_DIR replaces the standard per-user config location outright.
    const QString redirected = qEnvironmentVariable("ZEL_SETTINGS_DIR");
    if (!redirected.isEmpty())
        return redirected;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/zel1300");
}

QString SettingsStore::lockFilePath(const QString &keyPath) {
    const QString path = keyFileStem(keyPath) + QStringLiteral(".lock");
    // The folder is made here because the lock file may be wanted before any store for the key has
    // been opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

SettingsStore::SettingsStore(const QString &keyPath) : keyPath_(keyPath) {
#ifdef Q_OS_WIN
    // Setting ZEL_SETTINGS_DIR on Windows also selects INI files, so a redirected run never
    // touches the registry.
    if (qEnvironmentVariableIsEmpty("ZEL_SETTINGS_DIR")) {
        settings_ = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + keyPath, QSettings::NativeFormat);
        return;
    }
#endif
    const QString path = iniPath(keyPath);
    // The key's folder is created before QSettings opens the file, so a nested key path gets its
    // folders on first open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

SettingsStore SettingsStore::subKey(const QString &name) const {
    // The sub-key opens its own store, registry key or INI file, joined with a backslash, just as
    // any key path given to the constructor.
    return SettingsStore(keyPath_ + QLatin1Char('\\') + name);
}

bool SettingsStore::isOpen() const {
    return settings_->status() != QSettings::AccessError && settings_->isWritable();
}

bool SettingsStore::contains(const QString &name) const {
    settings_->sync();
    return settings_->contains(name);
}

std::optional<QString> SettingsStore::readString(const QString &name) const {
    settings_->sync();
    if (settings_->status() != QSettings::NoError || !settings_->contains(name))
        return std::nullopt;
    const QVariant v = settings_->value(name);
    // A value that QSettings hands back as a string list is refused, even though it can convert to
    // a string.
    if (!v.canConvert<QString>() || v.userType() == QMetaType::QStringList)
        return std::nullopt;
    return v.toString();
}

std::optional<qint32> SettingsStore::readInteger(const QString &name) const {
    settings_->sync();
    if (settings_->status() != QSettings::NoError || !settings_->contains(name))
        return std::nullopt;
    bool ok = false;
    // This reader is lenient: the text is trimmed and read in base 10, so " 42 " gives 42. Text
    // that is not a number, or lies outside 32 bits, gives nothing.
    const qint32 v = settings_->value(name).toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// An unreadable store counts as a value of the wrong type: something is there that cannot be read.
SettingsStore::Stored<QVariant> SettingsStore::variantValue(const QString &name) const {
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        return {Presence::WrongType, {}};
    if (!settings_->contains(name))
        return {};
    return {Presence::Present, settings_->value(name)};
}

SettingsStore::Stored<QString> SettingsStore::stringValue(const QString &name) const {
    const auto stored = variantValue(name);
    if (stored.presence != Presence::Present)
        return {stored.presence, {}};
    if (stored.value.userType() != QMetaType::QString)
        return {Presence::WrongType, {}};
    return {Presence::Present, stored.value.toString()};
}

SettingsStore::Stored<qint32> SettingsStore::integerValue(const QString &name) const {
    const auto stored = variantValue(name);
    if (stored.presence != Presence::Present)
        return {stored.presence, {}};
    const QVariant &v = stored.value;
    bool ok = false;
    qint64 n = 0;
    // Only integer types and QString count; any other stored type leaves ok false and is reported
    // as WrongType.
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        n = v.toLongLong(&ok);
        break;
    case QMetaType::QString: {
        // toLongLong() would accept blanks around the digits.
        const QString text = v.toString();
        if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace())
            n = text.toLongLong(&ok, 10);
        break;
    }
    default:
        break;
    }
    // The 64-bit read is narrowed only after a range check, so a stored 3000000000 is WrongType
    // rather than a wrapped value.
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return {Presence::WrongType, {}};
    return {Presence::Present, qint32(n)};
}

std::optional<bool> SettingsStore::readBool(const QString &name) const {
    const auto v = readInteger(name);
    if (!v)
        return std::nullopt;
    // Any non-zero integer reads as true, not only 1.
    return *v != 0;
}

bool SettingsStore::writeString(const QString &name, const QString &value) {
    settings_->setValue(name, value);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool SettingsStore::writeInteger(const QString &name, qint32 value) {
    settings_->setValue(name, value);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool SettingsStore::writeBool(const QString &name, bool value) {
    return writeInteger(name, value ? 1 : 0);
}

bool SettingsStore::remove(const QString &name) {
    settings_->remove(name);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}
