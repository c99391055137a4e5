#include "manager/editor/jobsetdocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2024, 5, 1), QTime(9, 30));

TEST(JobSetDocument, ARefusedFileLeavesTheSetAsItWas) {
    const QTemporaryDir dir;
    QFile bad(dir.filePath(QStringLiteral("BAD.BNF")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(500, ' ') + "\r\n");
    bad.close();
    const std::pair<const char *, JobFileError> cases[] = {
        {"JOBS.TXT", {QStringLiteral("業務データではありません。"), QStringLiteral("ファイル エラー"), JobFileError::Icon::Stop}},
        {"MISSING.BNF", JobFileError::cannotOpen()},
        {"BAD.BNF", JobFileError::notVaz1300()},
    };
    for (const auto &[file, error] : cases) {
        SCOPED_TRACE(file);
        JobSetDocument doc;
        doc.newSet();
        doc.currentJob().GyName = QStringLiteral("MINE");
        doc.setChanged();
        EXPECT_EQ(doc.open(dir.filePath(QString::fromLatin1(file))), error);
        EXPECT_EQ(doc.currentJob().GyName, QStringLiteral("MINE"));
        EXPECT_TRUE(doc.isOpen());
        EXPECT_TRUE(doc.ChangeFlag());
        EXPECT_EQ(doc.fileName(), QString());
    }
}

TEST(JobSetDocument, SavedOpenedAndReceivedSetsCarryTheirNames) {
    const QTemporaryDir dir;
    JobSetDocument doc;
    doc.newSet();
    doc.currentJob().GyName = QStringLiteral("入荷");
    doc.setChanged();
    const QString path = dir.filePath(QStringLiteral("JOBS.BNF"));
    ASSERT_EQ(doc.save(path, kNow, std::nullopt), std::nullopt);
    EXPECT_EQ(doc.fileName(), path);
    EXPECT_FALSE(doc.ChangeFlag());

    JobSetDocument opened;
    ASSERT_EQ(opened.open(path), std::nullopt);
    EXPECT_TRUE(opened.isOpen());
    EXPECT_EQ(opened.fileName(), path);
    EXPECT_EQ(opened.currentJob().GyName, QStringLiteral("入荷"));

    // A received set is named for saving in the folder; nothing is written there.
    auto bytes = doc.fileBytes(kNow, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(bytes));
    JobSetDocument received;
    ASSERT_EQ(received.receive(std::get<QByteArray>(bytes), dir.path() + QLatin1Char('/')), std::nullopt);
    EXPECT_TRUE(received.isOpen());
    EXPECT_FALSE(received.ChangeFlag());
    EXPECT_EQ(received.fileName(), dir.filePath(QStringLiteral("業務設定受信ファイル.Bnf")));
    EXPECT_FALSE(QFile::exists(received.fileName()));
    EXPECT_EQ(received.currentJob().GyName, QStringLiteral("入荷"));
}

} // namespace
