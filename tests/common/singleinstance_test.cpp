/*
 * Checks that SingleInstance keeps its lock in a folder only the current user can write. It uses
 * XDG_RUNTIME_DIR only when that names a real, owner-only folder; otherwise it uses a folder
 * outside TMPDIR. Each case sets up the environment with ScopedEnv and puts it back afterwards.
 * Each case also leaves a lock and a socket link under the name the lock would have had in the
 * temporary folder, then checks that acquire still succeeds and that a second instance is still
 * refused.
 */
#include "common/platform/singleinstance.h"
#include "common/settingsstore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The environment of one case, put back at its end.
class ScopedEnv {
public:
    // Records whether the variable was set and its old value before changing it; a null value
    // unsets the variable, while an empty non-null one sets it empty.
    ScopedEnv(const char *name, const QByteArray &value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Restores the variable exactly, including leaving it unset if it was unset before.
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Held as a pointer, so the name must outlive the object; every caller here passes a string
    // literal.
    const char *name_;
    QByteArray old_;
    bool had_;
};

// Any group or other write or execute bit counts as open to others.
bool writableByOthers(const QString &folder) {
    return QFileInfo(folder).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther);
}

TEST(SingleInstance, TheLockIsKeptInAFolderOfTheUsersOwn) {
    struct Case {
        const char *name;
        QFile::Permissions runtimeMode;   // of the folder XDG_RUNTIME_DIR names; none: unset
        bool link;                        // XDG_RUNTIME_DIR names a link to it
        bool runtimeUsed;
    };
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions everyone = own | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // Only a real, owner-only runtime folder is expected to be used; a shared one, one reached
    // through a link, or none at all must all lead elsewhere.
    const Case cases[] = {
        {"private runtime folder", own, false, true},
        {"runtime folder others write to", everyone, false, false},
        {"runtime folder through a link", own, true, false},
        {"no runtime folder", {}, false, false},
    };
    for (const Case &c : cases) {
        QTemporaryDir runtime, cache, temp, settings;
        // The folder still needs a mode when the variable stays unset, so it falls back to
        // owner-only.
        ASSERT_TRUE(QFile::setPermissions(runtime.path(), c.runtimeMode ? c.runtimeMode : own));
        const QString runtimeName = c.link ? temp.filePath(QStringLiteral("runtime-link")) : runtime.path();
        if (c.link) {
            ASSERT_TRUE(QFile::link(runtime.path(), runtimeName));
        }
        // A null array unsets XDG_RUNTIME_DIR for the no-runtime case.
        ScopedEnv xdg("XDG_RUNTIME_DIR", c.runtimeMode ? QFile::encodeName(runtimeName) : QByteArray());
        ScopedEnv xdgCache("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
        // Points the settings root at a temporary folder, which also changes the rootFolder value
        // that the lock name below is built from.
        ScopedEnv root("ZEL_SETTINGS_DIR", QFile::encodeName(settings.path()));

        // What another user could plant under the name the lock had in the shared folder: a
        // lock held by a live process, and a link to somewhere else.
        const QString title = QStringLiteral("Zel1300 lock test");
        const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
        // The name is built from title, user and settings root joined by newlines, SHA-1 hashed,
        // with the first 16 hex digits used.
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
        // The folder is derived before the emptiness check, so an empty path would fail on the
        // ASSERT just after.
        const QString folder = QFileInfo(instance.lockPath()).absolutePath();
        ASSERT_FALSE(instance.lockPath().isEmpty()) << c.name;
        EXPECT_TRUE(QFileInfo::exists(instance.lockPath())) << c.name;
        EXPECT_FALSE(writableByOthers(folder)) << c.name << " " << folder.toStdString();
        EXPECT_EQ(folder == QFileInfo(runtime.path()).absoluteFilePath(), c.runtimeUsed) << c.name;
        EXPECT_FALSE(folder.startsWith(temp.path())) << c.name;
        EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("elsewhere")))) << c.name;

        // A second copy in the same environment is still refused.
        SingleInstance second(title);
        // The first instance still holds the lock, so another one with the same title must fail.
        EXPECT_FALSE(second.acquire()) << c.name;
    }
}

} // namespace
