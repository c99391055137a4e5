#pragma once
// Small operating-system helpers.
#include <QString>

namespace platform {

enum class OsCheck { Supported, QueryFailed, Unsupported };

// Windows: NT family 5.1 or later. Elsewhere every system passes.
OsCheck checkOperatingSystem();

// The executable's folder with a trailing separator.
QString programFolder();

// Opens an address in the default browser; false when nothing could open it.
bool openUrl(const QString &address);

// Appends the folder separator to a non-empty folder that lacks one.
QString withTrailingSeparator(const QString &folder);

} // namespace platform
