#pragma once
// Sending a job set to the terminal and receiving one from it, as the job editor asks for them.
// The communication commands install the real transfer; until one is installed the editor's
// send and receive commands stop after their checks.
#include "common/installed.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

class JobSetTransfer : public Installed<JobSetTransfer> {
public:
    virtual ~JobSetTransfer() = default;

    // Sends the job settings file's bytes as "CNF1300.BNF" over comPort at comSpeed and reports
    // the outcome to the user (port errors, the transfer result).
    virtual void send(QWidget *parent, const QString &comPort, int comSpeed, const QByteArray &bnf) = 0;
    // Receives a job settings file and reports the outcome; the received bytes on success (any
    // temporary file is already gone), nothing otherwise.
    virtual std::optional<QByteArray> receive(QWidget *parent, const QString &comPort, int comSpeed) = 0;
};
