#pragma once
// The job editor's "業務設定送信" and "業務設定受信" over the communication library.
#include "manager/editor/jobsettransfer.h"

class JobSetTransferCom final : public JobSetTransfer {
public:
    void send(QWidget *parent, const QString &comPort, int comSpeed, const QByteArray &bnf) override;
    bool receive(QWidget *parent, const QString &comPort, int comSpeed, const Take &take) override;
};
