#pragma once
// Shared by the end-to-end tests that run the manager's send worker against independent receivers
// over real pseudo-terminals: the terminal simulator (e2e) and lrzsz's rb in YMODEM mode (interop).
#include "common/clock.h"
#include "manager/comm/link/seriallink.h"
#include "manager/comm/ymthread.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace e2e {

inline QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Fixtures both receivers get: a record file with its layout and a whole file.
struct Batch {
    QByteArray records;
    QByteArray program;
    QString recordPath;
    QString programPath;

    explicit Batch(const QString &folder) {
        for (int i = 0; i < 40; ++i)   // 40 records of 8,20,6 + CR LF: 1440 bytes, two blocks
            records += QByteArray::number(10000000 + i) + QByteArray(20, char('a' + i % 26))
                       + QByteArray::number(100000 + i) + "\r\n";
        for (int i = 0; i < 5120; ++i)
            program += char((i * 31) ^ (i >> 8));
        recordPath = QDir(folder).filePath("data.txt");
        programPath = QDir(folder).filePath("zelpk130.pd4");
        QFile r(recordPath), p(programPath);
        r.open(QIODevice::WriteOnly);
        r.write(records);
        p.open(QIODevice::WriteOnly);
        p.write(program);
    }
};

// Sends one file over the device and returns the worker's result. started runs once the worker
// has started, each runs on every pass of the wait.
inline int sendOver(const QString &device, const QString &path, const QString &termName, const QString &widths,
                    const std::function<void()> &started = {}, const std::function<void()> &each = {}) {
    LinkOpenResult opened = SerialLinkOpener::system().open(device, 115200);
    if (!opened.link)
        return -100;
    TransferSetup setup;
    setup.request = {path, termName, widths, false, {}};
    TYmThread worker(*opened.link, Clock::system(), setup);
    int ended = -1;
    QObject::connect(&worker, &TYmThread::transferEnded, &worker, [&](int e, const QString &) { ended = e; });
    worker.start(QThread::HighPriority);
    if (started)
        started();
    const bool done = QTest::qWaitFor([&] {
        if (each)
            each();
        return ended >= 0;
    }, 60000);
    if (!done)
        worker.EndCom();
    worker.wait();
    QCoreApplication::processEvents();
    return ended;
}

inline QStringList linesOf(QProcess &p, int count) {
    QStringList lines;
    // The caller checks what arrived.
    static_cast<void>(QTest::qWaitFor([&] {
        while (p.canReadLine())
            lines << QString::fromUtf8(p.readLine()).trimmed();
        return lines.size() >= count || p.state() == QProcess::NotRunning;
    }, 30000));
    return lines;
}

} // namespace e2e
