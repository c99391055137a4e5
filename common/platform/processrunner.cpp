/*
 * Runs a program with all three standard streams on the null device and spins a local event loop
 * until the process reports NotRunning.
 */
#include "common/platform/processrunner.h"

#include <QEventLoop>
#include <QProcess>

namespace platform {

bool runToEnd(const QString &program) {
    QProcess process;
    process.setProgram(program);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&process, &QProcess::stateChanged, &loop, [&loop](QProcess::ProcessState state) {
        if (state == QProcess::NotRunning)
            loop.quit();
    });
    process.start();
    // A program that cannot be started may be reported before start() returns.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // Only FailedToStart counts as failure; a crash or a non-zero exit still returns true.
    return process.error() != QProcess::FailedToStart;
}

} // namespace platform
