#pragma once
// Sending a job set to the terminal and receiving one from it, as the job editor asks for them.
// The communication commands install the real transfer; until one is installed the editor's
// send and receive commands stop after their checks.
#include "common/installed.h"
#include "manager/jobfile/jobfileerror.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

class JobSetTransfer : public Installed<JobSetTransfer> {
public:
    virtual ~JobSetTransfer() = default;

    // Sends the job settings file's bytes as "CNF1300.BNF" over comPort at comSpeed and reports
    // the outcome to the user (port errors, the transfer result).
    virtual void send(QWidget *parent, const QString &comPort, int comSpeed, const QByteArray &bnf) = 0;
    // A file the terminal sent as the job set: its terminal-side name and its bytes.
    struct Received {
        QString name;
        QByteArray bytes;
    };
    // Takes a received file, or says why it is not a job set.
    using Take = std::function<std::optional<JobFileError>(const Received &file)>;

    // Receives from the terminal, hands the job settings file that came (or, when none did, the
    // file that came instead) to take, and reports the outcome once: the transfer's failure,
    // which file came and why it was not taken, or success. True when take took a file. Any
    // temporary file is gone when this returns.
    virtual bool receive(QWidget *parent, const QString &comPort, int comSpeed, const Take &take) = 0;
};
