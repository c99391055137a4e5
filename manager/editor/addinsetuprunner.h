#pragma once
// The real add-in settings run: the settings program is found through the program folder's
// "AddIn.lst", handed the job's parameters through the handshake key, run to its end while the
// caller waits, and what it saved is taken back. One exchange runs through the key at a time, in
// all processes: a lock file beside the key guards it.
#include "common/addin/handshakekey.h"
#include "manager/editor/addinsetup.h"

class AddInSetupRunner final : public AddInSetup {
public:
    explicit AddInSetupRunner(QString programFolder, HandshakeKeyOpener open = storeHandshakeKey());

    Result run(QWidget *caller, AddInCaller kind, const QString &programName, const QString &jobName,
               AddInParams &params) override;

private:
    Result runFound(QWidget *caller, AddInCaller kind, const QString &program, const QString &jobName,
                    AddInParams &params);
    Result exchange(QWidget *caller, AddInCaller kind, const QString &program, const QByteArray &dataId,
                    const QString &jobName, AddInParams &params);

    QString programFolder_;
    HandshakeKeyOpener open_;
};
