#include "common/ui/filedialogs.h"

#include <QFileDialog>

namespace {
// A filter shows by its name alone ("業務設定ファイル", "*.*"), as the programs word them; the
// patterns in parentheses are for matching.
constexpr QFileDialog::Options kOptions = QFileDialog::HideNameFilterDetails;
} // namespace

FileDialogs &FileDialogs::system() {
    static QtFileDialogs real;
    return real;
}

QString QtFileDialogs::openFile(QWidget *parent, const QString &caption, const QString &startPath,
                                const QString &filter) {
    return QFileDialog::getOpenFileName(parent, caption, startPath, filter, nullptr, kOptions);
}

QString QtFileDialogs::saveFile(QWidget *parent, const QString &caption, const QString &startPath,
                                const QString &filter) {
    return QFileDialog::getSaveFileName(parent, caption, startPath, filter, nullptr, kOptions);
}

QString QtFileDialogs::folder(QWidget *parent, const QString &caption, const QString &startFolder) {
    return QFileDialog::getExistingDirectory(parent, caption, startFolder);
}

QString RecordingFileDialogs::answer(Kind kind, const QString &caption, const QString &startPath,
                                     const QString &filter) {
    asked.append({kind, caption, startPath, filter});
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

QString RecordingFileDialogs::openFile(QWidget *, const QString &caption, const QString &startPath,
                                       const QString &filter) {
    return answer(Kind::Open, caption, startPath, filter);
}

QString RecordingFileDialogs::saveFile(QWidget *, const QString &caption, const QString &startPath,
                                       const QString &filter) {
    return answer(Kind::Save, caption, startPath, filter);
}

QString RecordingFileDialogs::folder(QWidget *, const QString &caption, const QString &startFolder) {
    return answer(Kind::Folder, caption, startFolder, QString());
}
