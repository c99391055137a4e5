/*
 * Checks that a remembered file which has since been deleted is dropped in memory only. The dialog
 * then opens in its folder, while the stored value stays until something writes it again.
 */
#include "common/recentfile.h"

#include "common/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(RecentFile, ForgetsAFileThatNoLongerExistsAndStartsInItsFolder) {
    QTemporaryDir dir;
    const QString key = QStringLiteral("Software\\Test\\RecentFile");
    const QString path = dir.filePath(QStringLiteral("a.BNF"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    RecentFile saved(key, QStringLiteral("BnfFolder"), QStringLiteral("BnfFile"));
    saved.setFromPath(path);
    ASSERT_TRUE(saved.save());

    RecentFile r(key, QStringLiteral("BnfFolder"), QStringLiteral("BnfFile"));
    r.load();
    // The folder is kept with a trailing separator.
    EXPECT_EQ(r.folder(), dir.path() + QDir::separator());
    // While the file exists, the dialog starts on the file itself.
    EXPECT_EQ(r.dialogStart(), path);
    QFile::remove(path);
    // Once the file is gone, the dialog falls back to the folder and file() reads empty.
    EXPECT_EQ(r.dialogStart(), dir.path() + QDir::separator());
    EXPECT_TRUE(r.file().isEmpty());
    // Forgotten in memory only until the owner's next write.
    EXPECT_EQ(SettingsStore(key).readString(QStringLiteral("BnfFile")), path);
}
