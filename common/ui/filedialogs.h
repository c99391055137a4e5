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
    // openFile: the file the window has open (may be empty). Choosing an existing file asks before
    // it is overwritten, unless it is that open file: saving it again is what the user asked for.
    virtual QString saveFile(QWidget *parent, const QString &caption, const QString &startPath,
                             const QString &filter, const QString &openFile) = 0;
    virtual QString folder(QWidget *parent, const QString &caption, const QString &startFolder) = 0;

    // The real dialogs.
    static FileDialogs &system();
};

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile(QWidget *parent, const QString &caption, const QString &startPath,
                     const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &caption, const QString &startPath,
                     const QString &filter, const QString &openFile) override;
    QString folder(QWidget *parent, const QString &caption, const QString &startFolder) override;
};

// Whether saving to chosen replaces a file other than the one open (so the user must be asked).
bool replacesAnotherFile(const QString &chosen, const QString &openFile);

// Records each request and returns scripted answers (empty = cancelled when the script runs out).
class RecordingFileDialogs final : public FileDialogs {
public:
    enum class Kind { Open, Save, Folder };
    struct Asked {
        Kind kind;
        QString caption;
        QString startPath;
        QString filter;
        QString openFile;
    };
    QString openFile(QWidget *, const QString &caption, const QString &startPath, const QString &filter) override;
    QString saveFile(QWidget *, const QString &caption, const QString &startPath, const QString &filter,
                     const QString &openFile) override;
    QString folder(QWidget *, const QString &caption, const QString &startFolder) override;

    QList<Asked> asked;
    QList<QString> answers;

private:
    QString answer(Kind kind, const QString &caption, const QString &startPath, const QString &filter,
                   const QString &openFile = QString());
};

// Installs a RecordingFileDialogs for the lifetime of the object.
class ScopedRecordingFileDialogs {
public:
    RecordingFileDialogs recorder;

private:
    FileDialogs::Scoped installed_{&recorder};
};
