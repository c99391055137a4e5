#pragma once
// Shared by the end-to-end tests in which the manager's receive worker takes a batch from an
// independent sender over a real pseudo-terminal: the terminal simulator (e2e) and lrzsz's sb in
// YMODEM mode (interop).
#include "common/clock.h"
#include "manager/comm/link/seriallink.h"
#include "manager/comm/ymthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

namespace e2e {

struct RxRun {
    int result = -1;
    QString rcvFile;
    QStringList messages;
};

inline QByteArray contentOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void putFile(const QString &path, const QByteArray &content) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

// Receives over the device into job.RxFolder (its temporary files in tempFolder); each runs on
// every pass of the wait and may stop the worker.
inline RxRun receiveOver(const QString &device, YmReceiveJob job, const QString &tempFolder,
                         const std::function<void(TYmThread &)> &each = {}) {
    RxRun run;
    LinkOpenResult opened = SerialLinkOpener::system().open(device, 115200);
    if (!opened.link)
        return run;
    job.tmp1File = QDir(tempFolder).filePath("ostrx1.tmp");
    job.tmp2File = QDir(tempFolder).filePath("ostrx2.tmp");
    TransferSetup setup;
    setup.send = false;
    setup.receive = job;
    TYmThread worker(*opened.link, Clock::system(), setup);
    QObject::connect(&worker, &TYmThread::transferEnded, &worker, [&](int e, const QString &f) {
        run.result = e;
        run.rcvFile = f;
    });
    QObject::connect(&worker, &TYmThread::message, &worker,
                     [&](const QString &, const QString &text) { run.messages << text; });
    worker.start(QThread::HighPriority);
    const bool done = QTest::qWaitFor([&] {
        if (each)
            each(worker);
        return run.result >= 0;
    }, 60000);
    if (!done)
        worker.EndCom();
    worker.wait();
    QCoreApplication::processEvents();
    return run;
}

} // namespace e2e
