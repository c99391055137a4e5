#include "common/ui/filedialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Saving over the file a window has open needs no question; any other existing file does, also
// when it is reached through a link, and a link that points nowhere is a file in the way too.
TEST(SaveDialog, AsksOnlyBeforeReplacingAFileOtherThanTheOpenOne) {
    QTemporaryDir dir;
    const QString open = dir.filePath("CNF1300.BNF");
    const QString other = dir.filePath("OTHER.BNF");
    for (const QString &f : {open, other}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(open, dir.filePath("toopen.BNF")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone.BNF"), dir.filePath("dangling.BNF")));

    struct Case {
        QString chosen;
        QString openFile;
        bool asks;
    } cases[] = {
        {open, open, false},
        {dir.filePath("toopen.BNF"), open, false},
        {dir.filePath("./CNF1300.BNF"), open, false},
        {other, open, true},
        {open, QString(), true},
        {dir.filePath("NEW.BNF"), open, false},
        {dir.filePath("dangling.BNF"), open, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(replacesAnotherFile(c.chosen, c.openFile), c.asks) << c.chosen.toStdString();
}
