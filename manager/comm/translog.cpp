/*
 * Builds transfer log file names and lines and appends the lines to the file. GetLogFileName picks
 * the date part by LogFileMode. MakeLogLine lays out five fixed-width CP932 fields with field().
 * TransLog::write opens the file for each line under one process-wide lock, and after one failure
 * it refuses every later write.
 */
#include "manager/comm/translog.h"

#include "common/sjis.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace {

// One lock for every log file: lines are short and rare, and two transfers never log at once
// in normal use, so a shared lock costs nothing.
QMutex &logMutex() {
    static QMutex mutex;
    return mutex;
}

// The text in CP932 with "?" for a character that has no CP932 form, padded and cut to width.
QByteArray field(QString text, qsizetype width) {
    // Each character with no CP932 form is replaced by '?' until none is left, so the encoding
    // keeps every other character.
    for (qsizetype at = sjis::firstUnmappable(text); at >= 0; at = sjis::firstUnmappable(text))
        text[at] = u'?';
    // The text is cut to width bytes first and then padded with spaces, so "ABC" in a field of 6
    // becomes "ABC   ".
    return sjis::cutBytes(sjis::encode(text).value_or(QByteArray()), width).leftJustified(width, ' ');
}

} // namespace

QString GetLogFileName(const TComMode &mode, const QString &portName, QDate today) {
    QString datePart;
    switch (mode.LogFileMode) {
    case 0: datePart = today.toString(QStringLiteral("_yyyy_MM_dd")); break;
    case 2: datePart = today.toString(QStringLiteral("_yyyy")); break;
    default: datePart = today.toString(QStringLiteral("_yyyy_MM")); break;
    }
    return commsettings::withBackslash(mode.LogFolder) + QStringLiteral("OSL") + portName + datePart +
           QStringLiteral(".log");
}

QString LogResultText(int result) {
    switch (result) {
    case 0: return QStringLiteral("正常終了");
    case 1: return QStringLiteral("取消");
    case 2: return QStringLiteral("中断");
    case 6: return QStringLiteral("送信ファイルが無い");
    case 12: return QStringLiteral("ファイルアクセスエラー");
    case 13: return QStringLiteral("タイムアウト");
    case 14: return QStringLiteral("リトライエラー");
    case 15: return QStringLiteral("受信ﾌｨｰﾙﾄﾞﾃﾞｰﾀｴﾗｰ");
    case 16: return QStringLiteral("受信データエラー");
    case 17: return QStringLiteral("受信ﾊﾞｯﾌｧ読み取りｴﾗｰ");
    case 18: return QStringLiteral("送信ﾊﾞｯﾌｧ書き込みｴﾗｰ");
    default: return QStringLiteral("想定外のエラー");
    }
}

QByteArray MakeLogLine(const QDateTime &now, const QString &termName, bool recordFile, qint64 amount,
                       bool sending, int result) {
    // The unit follows the file kind: 250 records give "250件", and a 4096-byte file gives
    // "4096ﾊﾞｲﾄ".
    const QString count = QString::number(amount) + (recordFile ? QStringLiteral("件") : QStringLiteral("ﾊﾞｲﾄ"));
    QByteArray line;
    // The time format is 15 characters including its trailing space, so it fills its field
    // exactly.
    line += field(now.toString(QStringLiteral("MM/dd HH:mm:ss ")), 15);
    line += field(termName, 14);
    line += field(count, 12);
    // Each direction text is two double-byte characters (4 bytes) and two spaces, which fills the
    // 6-byte field.
    line += field(sending ? QStringLiteral("送信  ") : QStringLiteral("受信  "), 6);
    line += field(LogResultText(result), 30);
    line += "\r\n";
    return line;
}

bool TransLog::touch(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::Append);
}

bool TransLog::write(const QByteArray &line) {
    // This check comes before the lock, so a log that is already off costs nothing.
    if (failed_)
        return false;
    QMutexLocker lock(&logMutex());
    QFile file(path_);
    // The file is reopened for every line and flushed before write returns; a short write or a
    // failed flush also counts as failure.
    const bool ok = file.open(QIODevice::Append) && file.write(line) == line.size() && file.flush();
    if (!ok)
        failed_ = true;
    return ok;
}

QString TransLog::failureText() const {
    return path_ + QStringLiteral("\r\nの通信履歴保存ファイル作成／アクセスできません。");
}

QString TransLog::failureCaption() { return QStringLiteral("ファイル作成／アクセスエラー"); }
