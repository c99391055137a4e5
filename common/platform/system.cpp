/*
 * Small operating-system helpers built on Qt: a Windows version gate, the executable's folder in
 * native form, opening an address with the desktop's default handler, and separator completion for
 * folder strings.
 */
#include "common/platform/system.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QOperatingSystemVersion>
#include <QUrl>

namespace platform {

OsCheck checkOperatingSystem() {
#ifdef Q_OS_WIN
    const auto v = QOperatingSystemVersion::current();
    if (v.type() == QOperatingSystemVersion::Unknown)
        return OsCheck::QueryFailed;
    // Major above 5 passes whatever the minor, so 6.0 passes while 5.0 fails and 5.1 passes.
    if (v.majorVersion() > 5 || (v.majorVersion() == 5 && v.minorVersion() >= 1))
        return OsCheck::Supported;
    return OsCheck::Unsupported;
#else
    return OsCheck::Supported;
#endif
}

QString programFolder() {
    return withTrailingSeparator(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

bool openUrl(const QString &address) {
    return QDesktopServices::openUrl(QUrl(address));
}

QString withTrailingSeparator(const QString &folder) {
    if (folder.isEmpty())
        return folder;
    const QChar sep = QDir::separator();
    // A forward slash also counts, so a folder already ending in "/" is not given a second, native
    // separator.
    if (folder.endsWith(sep) || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + sep;
}

} // namespace platform
