#pragma once
// The transfer log: one fixed-width CP932 line per finished, failed or aborted file, appended to
// a file per day, month or year.
#include "manager/comm/commsettings.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <atomic>

// LogFolder + "OSL" + port + "_yyyy_mm_dd" / "_yyyy_mm" / "_yyyy" + ".log" by LogFileMode
// (0 day, 2 year, 1 or anything else month).
QString GetLogFileName(const TComMode &mode, const QString &portName, QDate today);

// The log's text for a result code ("正常終了", "取消", …, "想定外のエラー").
QString LogResultText(int result);

// One line, CR LF included: time (15 bytes), name (14), amount (12), direction (6), result (30),
// each padded with spaces and cut to its width without splitting a double-byte character.
// Record files show their record count with "件", all others their size with "ﾊﾞｲﾄ".
QByteArray MakeLogLine(const QDateTime &now, const QString &termName, bool recordFile, qint64 amount,
                       bool sending, int result);

// Appends lines to one log file. Lines written from different threads never interleave.
// A write that fails switches the log off for the rest of the transfer; the transfer's result
// never depends on it, and the failure is reported once afterwards (failureText()).
class TransLog {
public:
    explicit TransLog(QString path) : path_(std::move(path)) {}

    // Opens the file for appending (creating it) and closes it again; false when neither works.
    static bool touch(const QString &path);

    // Appends the line and flushes; false when it could not be written (or an earlier write had
    // failed already).
    bool write(const QByteArray &line);
    bool failed() const { return failed_; }
    const QString &path() const { return path_; }

    // The message for the user after a failure, captioned failureCaption().
    QString failureText() const;
    static QString failureCaption();

private:
    QString path_;
    std::atomic<bool> failed_{false};
};
