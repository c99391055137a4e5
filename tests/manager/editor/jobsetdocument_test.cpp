/*
 * Checks JobSetDocument as a model without widgets. newSet, open, save, receive and the job edits
 * each change the held set, its file name and its change flag, and each emits signals that a view
 * connects to. The refusal cases confirm that a failed open leaves the earlier set, its change
 * flag and its empty file name as they were. The signal cases all start from one state: newSet
 * plus two addJob calls, which gives three jobs. Indexes such as 3 in "added 3" count from that
 * state.
 */
#include "manager/editor/jobsetdocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A fixed time is passed to save and fileBytes, so the written bytes never depend on the clock.
const QDateTime kNow(QDate(2024, 5, 1), QTime(9, 30));

// The three refusals cover a wrong extension, a path with no file, and a .BNF file that opens but
// holds no job set.
TEST(JobSetDocument, ARefusedFileLeavesTheSetAsItWas) {
    const QTemporaryDir dir;
    QFile bad(dir.filePath(QStringLiteral("BAD.BNF")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file exists and can be read, so the expected error is notVaz1300 and not cannotOpen.
    bad.write(QByteArray(500, ' ') + "\r\n");
    bad.close();
    // Each expected error is a whole JobFileError (message, caption and icon), compared with ==
    // against what open returns.
    const std::pair<const char *, JobFileError> cases[] = {
        {"JOBS.TXT", {QStringLiteral("業務データではありません。"), QStringLiteral("ファイル エラー"), JobFileError::Icon::Stop}},
        {"MISSING.BNF", JobFileError::cannotOpen()},
        {"BAD.BNF", JobFileError::notVaz1300()},
    };
    for (const auto &[file, error] : cases) {
        SCOPED_TRACE(file);
        JobSetDocument doc;
        doc.newSet();
        doc.set().GyData[0].GyName = QStringLiteral("MINE");
        // Marking the set changed lets the loop check that a refused open keeps ChangeFlag true
        // instead of clearing it.
        doc.setChanged();
        EXPECT_EQ(doc.open(dir.filePath(QString::fromLatin1(file))), error);
        EXPECT_EQ(doc.set().GyData[0].GyName, QStringLiteral("MINE"));
        EXPECT_TRUE(doc.isOpen());
        EXPECT_TRUE(doc.ChangeFlag());
        // newSet gave no name, and a refused path is never taken as the document's name, so the
        // name stays empty.
        EXPECT_EQ(doc.fileName(), QString());
    }
}

TEST(JobSetDocument, SavedOpenedAndReceivedSetsCarryTheirNames) {
    const QTemporaryDir dir;
    JobSetDocument doc;
    doc.newSet();
    doc.set().GyData[0].GyName = QStringLiteral("入荷");
    doc.setChanged();
    const QString path = dir.filePath(QStringLiteral("JOBS.BNF"));
    // The later open reads this file, so a failed save has to stop the test here.
    ASSERT_EQ(doc.save(path, kNow, std::nullopt), std::nullopt);
    EXPECT_EQ(doc.fileName(), path);
    EXPECT_FALSE(doc.ChangeFlag());

    JobSetDocument opened;
    ASSERT_EQ(opened.open(path), std::nullopt);
    EXPECT_TRUE(opened.isOpen());
    EXPECT_EQ(opened.fileName(), path);
    EXPECT_EQ(opened.set().GyData[0].GyName, QStringLiteral("入荷"));

    // A received set is named for saving in the folder; nothing is written there.
    auto bytes = doc.fileBytes(kNow, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(bytes));
    JobSetDocument received;
    // The folder is passed with a trailing '/', and the name is that folder plus a fixed file
    // name. The set counts as unchanged and nothing is written there until a save.
    ASSERT_EQ(received.receive(std::get<QByteArray>(bytes), dir.path() + QLatin1Char('/')), std::nullopt);
    EXPECT_TRUE(received.isOpen());
    EXPECT_FALSE(received.ChangeFlag());
    EXPECT_EQ(received.fileName(), dir.filePath(QStringLiteral("業務設定受信ファイル.Bnf")));
    EXPECT_FALSE(QFile::exists(received.fileName()));
    EXPECT_EQ(received.set().GyData[0].GyName, QStringLiteral("入荷"));
}

// A view learns from the document what changed: which job, the base settings, the change state
// (once per change of it), a whole set; a refused operation says nothing.
TEST(JobSetDocument, SignalsWhatChanged) {
    // Each case builds a fresh three-job document and connects every signal to a lambda that
    // appends a word to heard. The expected list therefore checks both which signals fire and
    // their order.
    const QTemporaryDir dir;
    struct Case {
        const char *what;
        std::function<void(JobSetDocument &)> act;
        QStringList heard;
    };
    auto threeJobs = [](JobSetDocument &d) {
        d.newSet();
        d.addJob(TAddGyDat());
        d.addJob(TAddGyDat());
    };
    // "add" appends at index 3 because three jobs exist. "refused" moves a job onto itself,
    // removes index 3 past the last index 2, and inserts at 4 past the end, so it expects no
    // signal at all. "save" clears the change state before reporting saved. "new" resets before
    // clearing it. "close" clears it before closed.
    const Case cases[] = {
        {"add", [](JobSetDocument &d) { d.addJob(TAddGyDat()); }, {"added 3"}},
        {"insert", [](JobSetDocument &d) { d.insertJob(0, TGyData()); }, {"added 0"}},
        {"remove", [](JobSetDocument &d) { d.removeJob(1); }, {"removed 1"}},
        {"move", [](JobSetDocument &d) { d.moveJob(0, 2); }, {"moved 0 2"}},
        {"replace", [](JobSetDocument &d) { d.replaceJob(2, TGyData()); }, {"changed 2"}},
        {"edit twice", [](JobSetDocument &d) { d.jobEdited(1); d.baseEdited(); }, {"changed 1", "base"}},
        {"refused", [](JobSetDocument &d) { d.moveJob(1, 1); d.removeJob(3); d.insertJob(4, TGyData()); }, {}},
        {"save", [&dir](JobSetDocument &d) { d.save(dir.filePath(QStringLiteral("S.BNF")), kNow, std::nullopt); },
         {"unmodified", "saved"}},
        {"new", [](JobSetDocument &d) { d.newSet(); }, {"reset", "unmodified"}},
        {"close", [](JobSetDocument &d) { d.close(); }, {"unmodified", "closed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        JobSetDocument doc;
        threeJobs(doc);
        ASSERT_EQ(doc.GyCount(), 3);
        // threeJobs already left the set changed, so no editing case hears "modified":
        // modifiedChanged fires only when the state flips.
        ASSERT_TRUE(doc.ChangeFlag());
        QStringList heard;
        // The connections come after threeJobs, so the setup's own signals never reach heard.
        QObject::connect(&doc, &JobSetDocument::reset, [&] { heard << QStringLiteral("reset"); });
        QObject::connect(&doc, &JobSetDocument::closed, [&] { heard << QStringLiteral("closed"); });
        QObject::connect(&doc, &JobSetDocument::jobAdded, [&](int i) { heard << QStringLiteral("added %1").arg(i); });
        QObject::connect(&doc, &JobSetDocument::jobRemoved, [&](int i) { heard << QStringLiteral("removed %1").arg(i); });
        QObject::connect(&doc, &JobSetDocument::jobMoved,
                         [&](int from, int to) { heard << QStringLiteral("moved %1 %2").arg(from).arg(to); });
        QObject::connect(&doc, &JobSetDocument::jobChanged, [&](int i) { heard << QStringLiteral("changed %1").arg(i); });
        QObject::connect(&doc, &JobSetDocument::baseChanged, [&] { heard << QStringLiteral("base"); });
        QObject::connect(&doc, &JobSetDocument::modifiedChanged,
                         [&](bool m) { heard << (m ? QStringLiteral("modified") : QStringLiteral("unmodified")); });
        QObject::connect(&doc, &JobSetDocument::saved, [&](const QString &) { heard << QStringLiteral("saved"); });
        c.act(doc);
        EXPECT_EQ(heard, c.heard);
    }

    // From unchanged, the first change says so once.
    JobSetDocument doc;
    // newSet leaves the set unchanged. jobEdited flips it and emits true once, and the following
    // addJob finds it already changed and emits no second true.
    doc.newSet();
    int modified = 0;
    QObject::connect(&doc, &JobSetDocument::modifiedChanged, [&](bool m) { modified += m ? 1 : 0; });
    doc.jobEdited(0);
    doc.addJob(TAddGyDat());
    EXPECT_EQ(modified, 1);
}

} // namespace
