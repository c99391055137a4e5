#pragma once
// Runs the zel1300 program under test (ZEL1300_EXE) and collects what it said.
#include <QProcess>
#include <QStringList>

struct CliRun {
    int exitCode;
    QString out;
    QString err;
    QByteArray rawOut;   // standard output as bytes (CP932 output)
};

inline CliRun zel1300(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(ZEL1300_EXE), args);
    if (!p.waitForFinished(30000))
        return {-1, {}, {}, {}};
    const QByteArray out = p.readAllStandardOutput();
    return {p.exitCode(), QString::fromUtf8(out), QString::fromUtf8(p.readAllStandardError()), out};
}
