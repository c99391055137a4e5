#pragma once
// File and folder dialogs as a service; an empty result means the user cancelled.
#include "common/installed.h"

#include <QList>
#include <QString>

class QWidget;

class FileDialogs : public Installed<FileDialogs> {
public:
    virtual ~FileDialogs() = default;
    // startPath: a file (preselected) or a folder; filter in Qt form ("業務設定ファイル (*.BNF)"),
    // of which the real dialogs show the name alone.
    virtual QString openFile(QWidget *parent, const QString &caption, const QString &startPath,
                             const QString &filter) = 0;
    virtual QString saveFile(QWidget *parent, const QString &caption, const QString &startPath,
                             const QString &filter) = 0;
    virtual QString folder(QWidget *parent, const QString &caption, const QString &startFolder) = 0;

    // The real dialogs.
    static FileDialogs &system();
};

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile(QWidget *parent, const QString &caption, const QString &startPath,
                     const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &caption, const QString &startPath,
                     const QString &filter) override;
    QString folder(QWidget *parent, const QString &caption, const QString &startFolder) override;
};

// Records each request and returns scripted answers (empty = cancelled when the script runs out).
class RecordingFileDialogs final : public FileDialogs {
public:
    enum class Kind { Open, Save, Folder };
    struct Asked {
        Kind kind;
        QString caption;
        QString startPath;
        QString filter;
    };
    QString openFile(QWidget *, const QString &caption, const QString &startPath, const QString &filter) override;
    QString saveFile(QWidget *, const QString &caption, const QString &startPath, const QString &filter) override;
    QString folder(QWidget *, const QString &caption, const QString &startFolder) override;

    QList<Asked> asked;
    QList<QString> answers;

private:
    QString answer(Kind kind, const QString &caption, const QString &startPath, const QString &filter);
};

// Installs a RecordingFileDialogs for the lifetime of the object.
class ScopedRecordingFileDialogs {
public:
    RecordingFileDialogs recorder;

private:
    FileDialogs::Scoped installed_{&recorder};
};
