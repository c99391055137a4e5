#include "common/platform/singleinstance.h"
#include "common/settingsstore.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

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

// The environment of one case, put back at its end.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QByteArray &value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char *name_;
    QByteArray old_;
    bool had_;
};

bool writableByOthers(const QString &folder) {
    return QFileInfo(folder).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther);
}

TEST(ManagerStartup, TheLockIsKeptInAFolderOfTheUsersOwn) {
    struct Case {
        const char *name;
        QFile::Permissions runtimeMode;   // of the folder XDG_RUNTIME_DIR names; none: unset
        bool link;                        // XDG_RUNTIME_DIR names a link to it
        bool runtimeUsed;
    };
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions everyone = own | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    const Case cases[] = {
        {"private runtime folder", own, false, true},
        {"runtime folder others write to", everyone, false, false},
        {"runtime folder through a link", own, true, false},
        {"no runtime folder", {}, false, false},
    };
    for (const Case &c : cases) {
        QTemporaryDir runtime, cache, temp, settings;
        ASSERT_TRUE(QFile::setPermissions(runtime.path(), c.runtimeMode ? c.runtimeMode : own));
        const QString runtimeName = c.link ? temp.filePath(QStringLiteral("runtime-link")) : runtime.path();
        if (c.link)
            ASSERT_TRUE(QFile::link(runtime.path(), runtimeName));
        ScopedEnv xdg("XDG_RUNTIME_DIR", c.runtimeMode ? QFile::encodeName(runtimeName) : QByteArray());
        ScopedEnv xdgCache("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
        ScopedEnv root("ZEL_SETTINGS_DIR", QFile::encodeName(settings.path()));

        // What another user could plant under the name the lock had in the shared folder: a
        // lock held by a live process, and a link to somewhere else.
        const QString title = QStringLiteral("Zel1300 lock test");
        const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
        const QByteArray scope = (title + u'\n' + user + u'\n' + SettingsStore::rootFolder()).toUtf8();
        const QString oldName = QStringLiteral("zel1300-")
            + QString::fromLatin1(QCryptographicHash::hash(scope, QCryptographicHash::Sha1).toHex().left(16));
        QFile planted(temp.filePath(oldName + QStringLiteral(".lock")));
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("1\nZel1300Manager\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        planted.close();
        ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("elsewhere")), temp.filePath(oldName + QStringLiteral(".sock"))));

        SingleInstance instance(title);
        EXPECT_TRUE(instance.acquire()) << c.name;
        const QString folder = QFileInfo(instance.lockPath()).absolutePath();
        ASSERT_FALSE(instance.lockPath().isEmpty()) << c.name;
        EXPECT_TRUE(QFileInfo::exists(instance.lockPath())) << c.name;
        EXPECT_FALSE(writableByOthers(folder)) << c.name << " " << folder.toStdString();
        EXPECT_EQ(folder == QFileInfo(runtime.path()).absoluteFilePath(), c.runtimeUsed) << c.name;
        EXPECT_FALSE(folder.startsWith(temp.path())) << c.name;
        EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("elsewhere")))) << c.name;

        // A second copy in the same environment is still refused.
        SingleInstance second(title);
        EXPECT_FALSE(second.acquire()) << c.name;
    }
}

} // namespace
