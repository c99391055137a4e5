#pragma once
// The transfer log as the worker writes it: one fixed-width line per file into the log file of
// the open port. A line that cannot be written switches the log off for the rest of the transfer
// and never touches the transfer's result; failed() and failureText() tell the user once
// afterwards.
#include "manager/comm/translog.h"
#include "manager/comm/ymthread.h"

#include <functional>

class TransLogFile final : public YmTransferLog {
public:
    // now: the time stamp of each line (tests give a fixed one).
    explicit TransLogFile(QString path, std::function<QDateTime()> now = &QDateTime::currentDateTime);

    QString fileName() const override { return log_.path(); }
    bool open() override { return TransLog::touch(log_.path()); }
    void write(const YmLogEntry &entry) override;
    void close() override {}

    bool failed() const { return log_.failed(); }
    QString failureText() const { return log_.failureText(); }

private:
    TransLog log_;
    std::function<QDateTime()> now_;
};
