/*
 * Routes file and folder choices through the FileDialogs service. The real implementation calls
 * QFileDialog with filter details hidden. The recording one logs each request and hands out
 * scripted answers. Saving turns off the toolkit's overwrite question and asks its own through
 * Messages. It loops, reopening the dialog, until the user cancels, picks a file that needs no
 * question, or agrees.
 */
#include "common/ui/filedialogs.h"

#include "common/ui/messages.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
// A filter shows by its name alone ("業務設定ファイル", "*.*"), as the programs word them; the
// patterns in parentheses are for matching.
constexpr QFileDialog::Options kOptions = QFileDialog::HideNameFilterDetails;
} // namespace

FileDialogs &FileDialogs::system() {
    // A function-local static, built at the first call and shared by every later caller.
    static QtFileDialogs real;
    return real;
}

QString QtFileDialogs::openFile(QWidget *parent, const QString &caption, const QString &startPath,
                                const QString &filter) {
    return QFileDialog::getOpenFileName(parent, caption, startPath, filter, nullptr, kOptions);
}

bool replacesAnotherFile(const QString &chosen, const QString &openFile) {
    const QFileInfo target(chosen);
    // A dangling symbolic link counts as an existing target.
    if (!target.exists() && !target.isSymLink())
        return false;
    // The user is always asked when no file is open or the target's canonical path cannot be
    // resolved. Otherwise only a path resolving to a different file is asked about; the open file
    // reached through another relative path resolves equal and is not.
    return openFile.isEmpty() || target.canonicalFilePath().isEmpty() ||
           target.canonicalFilePath() != QFileInfo(openFile).canonicalFilePath();
}

QString QtFileDialogs::saveFile(QWidget *parent, const QString &caption, const QString &startPath,
                                const QString &filter, const QString &openFile) {
    // The toolkit's own question cannot tell the open file from another; ours can, and keeps No as
    // the answer Enter gives.
    QString start = startPath;
    for (;;) {
        const QString chosen = QFileDialog::getSaveFileName(parent, caption, start, filter, nullptr,
                                                            kOptions | QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty() || !replacesAnotherFile(chosen, openFile))
            return chosen;
        const MsgAnswer answer = Messages::current()->show(
            parent, caption,
            QStringLiteral("「") + QFileInfo(chosen).fileName() +
                QStringLiteral("」は既に存在します。\r\n上書きしてもいいですか？"),
            MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No);
        if (answer == MsgAnswer::Yes)
            return chosen;
        // After a No, the dialog reopens at the refused file instead of the first start path.
        start = chosen;
    }
}

QString QtFileDialogs::folder(QWidget *parent, const QString &caption, const QString &startFolder) {
    return QFileDialog::getExistingDirectory(parent, caption, startFolder);
}

QString RecordingFileDialogs::answer(Kind kind, const QString &caption, const QString &startPath,
                                     const QString &filter, const QString &openFile) {
    asked.append({kind, caption, startPath, filter, openFile});
    // Answers are taken in order; once the script is exhausted, every request reads as cancelled.
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

QString RecordingFileDialogs::openFile(QWidget *, const QString &caption, const QString &startPath,
                                       const QString &filter) {
    return answer(Kind::Open, caption, startPath, filter);
}

QString RecordingFileDialogs::saveFile(QWidget *, const QString &caption, const QString &startPath,
                                       const QString &filter, const QString &openFile) {
    return answer(Kind::Save, caption, startPath, filter, openFile);
}

QString RecordingFileDialogs::folder(QWidget *, const QString &caption, const QString &startFolder) {
    return answer(Kind::Folder, caption, startFolder, QString());
}
