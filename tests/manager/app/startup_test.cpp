/*
 * Starts the manager executable twice under one private environment. It checks that the second
 * start exits with a nonzero code and a message on standard error, while the first copy keeps
 * running. The first copy counts as ready once a lock file appears in the runtime folder.
 */
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Both copies get the same temporary settings and runtime folders and the offscreen platform, so
// they meet each other's lock and need no display.
QProcessEnvironment isolated(const QTemporaryDir &settings, const QTemporaryDir &runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEL_SETTINGS_DIR"), settings.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZEL_AUTO_ANSWER"), QStringLiteral("1"));
    return env;
}

TEST(ManagerStartup, ASecondCopyIsRefused) {
    QTemporaryDir settings, runtime;
    const auto env = isolated(settings, runtime);

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(ZEL_MANAGER_EXE), {});
    ASSERT_TRUE(first.waitForStarted());
    // The first copy holds its lock once the lock file exists.
    QDeadlineTimer deadline(20000);
    // Polls every 20 ms for up to 20 s. Starting the second copy before the lock exists would let
    // it run as well.
    while (QDir(runtime.path()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_FALSE(deadline.hasExpired()) << "the first copy never took its lock";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(ZEL_MANAGER_EXE), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError())
                    .contains(QStringLiteral("Torvane Pro VAZ-1300 ﾏﾈｰｼﾞｬｰ: 既にこのプログラムは起動しています。")));
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
}

} // namespace
