#pragma once
// A window's remembered folder and file, a pair of string values in one settings key:
// read when the window is created, written together, the file checked before a dialog uses it.
#include <QString>

class RecentFile {
public:
    RecentFile(QString keyPath, QString folderValue, QString fileValue);

    // Reads both values; a missing value is empty; the folder gains a trailing separator.
    void load();
    // Writes the file value, then the folder value; false when the key cannot be written.
    bool save() const;

    const QString &folder() const { return folder_; }
    const QString &file() const { return file_; }
    void set(const QString &folder, const QString &file);
    // Sets both from a chosen path: its folder (with separator) and the path itself.
    void setFromPath(const QString &path);

    // Where a file dialog should start: the file when it still exists, else the folder.
    // A file that no longer exists is forgotten (in memory; the next save stores that).
    QString dialogStart();

private:
    QString keyPath_;
    QString folderValue_;
    QString fileValue_;
    QString folder_;
    QString file_;
};
