/*
 * Keeps a remembered folder and file in memory, filling them from two string values of one
 * settings key in load() and writing both back in save(). The folder always passes through
 * withTrailingSeparator.
 */
#include "common/recentfile.h"

#include "common/platform/system.h"
#include "common/settingsstore.h"

#include <QFileInfo>

RecentFile::RecentFile(QString keyPath, QString folderValue, QString fileValue)
    : keyPath_(std::move(keyPath)), folderValue_(std::move(folderValue)), fileValue_(std::move(fileValue)) {}

void RecentFile::load() {
    SettingsStore store(keyPath_);
    folder_ = platform::withTrailingSeparator(store.readString(folderValue_).value_or(QString()));
    file_ = store.readString(fileValue_).value_or(QString());
}

bool RecentFile::save() const {
    SettingsStore store(keyPath_);
    // The file is written first and the folder is still attempted when that fails; the result is
    // false if either write failed.
    const bool fileOk = store.writeString(fileValue_, file_);
    return store.writeString(folderValue_, folder_) && fileOk;
}

void RecentFile::set(const QString &folder, const QString &file) {
    folder_ = platform::withTrailingSeparator(folder);
    file_ = file;
}

void RecentFile::setFromPath(const QString &path) {
    set(QFileInfo(path).absolutePath(), path);
}

QString RecentFile::dialogStart() {
    // Only a non-empty file is checked, so an empty file falls straight through to the folder.
    if (!file_.isEmpty() && !QFileInfo::exists(file_))
        file_.clear();
    return file_.isEmpty() ? folder_ : file_;
}
