/*
 * Turns the worker's log entries into transfer log lines, each stamped by the given clock.
 */
#include "manager/comm/translogfile.h"

TransLogFile::TransLogFile(QString path, std::function<QDateTime()> now)
    : log_(std::move(path)), now_(std::move(now)) {}

void TransLogFile::write(const YmLogEntry &entry) {
    // Only DATA and CSV count as record files, so only their amount is logged as a record count.
    const bool recordFile = entry.fileType == TFileType::DATA || entry.fileType == TFileType::CSV;
    log_.write(MakeLogLine(now_(), entry.termName, recordFile, entry.amount, entry.send, entry.result));
}
