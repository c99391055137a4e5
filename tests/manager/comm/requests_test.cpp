/*
 * Exercises SendTermFile, SendBnfFile and RcvTermFiles against a PortSession opened on an
 * in-memory link. A fake TransferHost records each job and ends it with a scripted result. A
 * request checks its inputs and hands a TransferJob to the host while the session is busy. It then
 * waits through the session's clock until busy clears and returns the session's result. The tests
 * cover refusal codes returned before any job exists, the terminal name and width rules, the
 * window choice, the file chooser fallback and receive folders.
 */
#include "manager/comm/requests.h"

#include "common/clock.h"
#include "common/ui/filedialogs.h"
#include "manager/comm/link/memorylink.h"
#include "manager/comm/portsession.h"
#include "manager/comm/transferhost.h"
#include "manager/comm/ui/sendfiledialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Ends every transfer with a scripted result once the request waits with events flowing.
class FakeHost final : public TransferHost {
public:
    // Every job handed to the host, in order, so a test can inspect what the request built.
    QList<TransferJob> jobs;
    // Copied into the session's result when a job ends; the request returns this value.
    int result = 0;
    QString received;
    // Called from inside the request, which must already have marked the session busy. The end is
    // posted as a zero-delay timer, so it only runs once the request is waiting with events being
    // processed.
    void start(PortSession &session, const TransferJob &job) override {
        EXPECT_TRUE(session.busy);
        jobs.append(job);
        QTimer::singleShot(0, [this, &session] {
            PortSession &s = session;
            s.result = result;
            s.receivedName = received;
            s.busy = false;
        });
    }
};

// Opens no device: each open builds a fresh MemoryLink pair, gives one end to the session and
// keeps the other in peer, replacing any end from an earlier open.
class MemoryOpener final : public SerialLinkOpener {
public:
    LinkOpenResult open(const QString &, qint32) override {
        auto ends = MemoryLink::pair();
        peer = std::move(ends.second);
        return {std::move(ends.first), LinkOpenStep::Ok};
    }
    std::unique_ptr<MemoryLink> peer;
};

class RequestsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeHost host;
    FakeClock clock;
    MemoryOpener opener;
    std::unique_ptr<PortSession> session;

    // Table tests call this again to reset between cases, and the old session is dropped before a
    // new one opens. The host is not rebuilt, so its jobs and result carry over.
    void SetUp() override {
        TComMode mode;
        // Both default folders end with a separator, unlike folders passed to RcvTermFiles, which
        // get one appended.
        mode.DefTxFolder = dir.filePath(QStringLiteral("tx/"));
        mode.DefRxFolder = dir.filePath(QStringLiteral("rx/"));
        QDir(dir.path()).mkpath(QStringLiteral("tx"));
        QDir(dir.path()).mkpath(QStringLiteral("rx"));
        session.reset();
        session = PortSession::open(mode, "COM1", 115200,
                                    {opener, dir.path(), QDate(2024, 5, 17), [](int) { return QString(); }}, &clock)
                      .session;
        ASSERT_TRUE(session);
        session->setHost(&host);
    }
    // Writes a file under tx/ and returns its full path; the default content is one byte, so the
    // file is never empty.
    QString file(const QString &name, QByteArrayView bytes = "x") {
        const QString path = dir.filePath(QStringLiteral("tx/") + name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), bytes.size());
        return path;
    }
};

} // namespace

TEST_F(RequestsTest, RefusalsComeBeforeAnythingRuns) {
    const QString path = file(QStringLiteral("a.ex3"));
    struct Case { const char *what; std::function<void()> arrange; int result; };
    // Both cases must give 4 from every request, and none may reach the host.
    const Case cases[] = {
        {"a transfer runs", [&] { session->busy = true; }, 4},
        {"no host", [&] { session->setHost(nullptr); }, 4},
    };
    for (const Case &c : cases) {
        SetUp();
        c.arrange();
        // Pre-filled so the test shows that a refused receive clears the name rather than leaving
        // it stale.
        QString received = QStringLiteral("stale");
        EXPECT_EQ(SendTermFile(*session, path, {}, {}), c.result) << c.what;
        EXPECT_EQ(SendBnfFile(*session, path, {}, {}), c.result) << c.what;
        EXPECT_EQ(RcvTermFiles(*session, {}, false, false, &received), c.result) << c.what;
        EXPECT_TRUE(received.isEmpty()) << c.what;
        EXPECT_TRUE(host.jobs.isEmpty()) << c.what;
    }
    session->busy = false;
}

TEST_F(RequestsTest, SendChecksPathNameAndWidths) {
    file(QStringLiteral("DATA.TXT"));
    // DATA.fld holds the widths 4,1,2, and sending DATA.TXT with no list sends exactly those
    // widths. plain.txt has no such file and is refused with 7.
    file(QStringLiteral("DATA.fld"), "4,1,2\r\n");
    file(QStringLiteral("plain.txt"));
    file(QStringLiteral("AiCode.Tbl"));
    file(QStringLiteral("prog.ex3"));
    file(QStringLiteral("caf\u00e9.txt"));
    file(QStringLiteral("\u00a5100.txt"));
    const QString tx = dir.filePath(QStringLiteral("tx/"));
    struct Case { QString path; QString term; QString list; int result; QString sentName; QString sentList; };
    // Terminal names are upper-cased and counted in CP932 bytes, where each kana counts two bytes.
    // A missing folder gives 5, a missing file gives 6 and a bad name gives 8. A 0x5C byte, a tab,
    // a slash or a character without a CP932 form is refused. A 0x5C that is the trail byte of a
    // two-byte character passes. A list is trimmed, as " 8,2 " becomes "8,2".
    const Case cases[] = {
        {tx + "DATA.TXT", {}, {}, 0, "DATA.TXT", "4,1,2"},
        {"DATA.TXT", {}, {}, 0, "DATA.TXT", "4,1,2"},                 // the default send folder
        {tx + "DATA.TXT", "data.dat", " 8,2 ", 0, "DATA.DAT", "8,2"},
        {tx + "AiCode.Tbl", "AICODE.TBL", "4,1,2", 0, "AICODE.TBL", "4,1,2"},
        {tx + "prog.ex3", {}, {}, 0, "PROG.EX3", {}},
        {tx + "prog.ex3", {}, "4,1", 0, "PROG.EX3", {}},              // whole files take no list
        {tx + "plain.txt", {}, {}, 7, {}, {}},
        {dir.filePath("nowhere/DATA.TXT"), {}, {}, 5, {}, {}},
        {tx + "MISSING.TXT", {}, {}, 6, {}, {}},
        {tx + "prog.ex3", "ABCDEFGHI.EX3", {}, 8, {}, {}},           // 13 bytes
        {tx + "prog.ex3", "ABCDEFGH.EX3", {}, 0, "ABCDEFGH.EX3", {}}, // 12 bytes
        {tx + "prog.ex3", "A.ABCD", {}, 8, {}, {}},                   // extension of 5 bytes
        {tx + "prog.ex3", "A.ABC", "3", 0, "A.ABC", "3"},
        {tx + "prog.ex3", "\u3042\u3044\u3046.EX3", {}, 0, "\u3042\u3044\u3046.EX3", {}},
        {tx + "prog.ex3", "\u3042\u3044\u3046\u3048.EX3", {}, 0, "\u3042\u3044\u3046\u3048.EX3", {}},  // 12 bytes
        {tx + "prog.ex3", "\u3042\u3044\u3046\u3048A.EX3", {}, 8, {}, {}},  // 9 + 4 bytes
        {tx + "caf\u00e9.txt", {}, "1", 8, {}, {}},                   // no CP932 form
        {tx + "prog.ex3", "A\tB", {}, 8, {}, {}},
        {tx + "\u00a5100.txt", {}, "1", 8, {}, {}},                  // "¥" is 0x5C, a backslash
        {tx + "prog.ex3", "A\u00a5B.EX3", {}, 8, {}, {}},
        {tx + "prog.ex3", "A\\B.EX3", {}, 8, {}, {}},
        {tx + "prog.ex3", "A/B.EX3", {}, 8, {}, {}},
        {tx + "prog.ex3", "\u30bd\u30bd.EX3", {}, 0, "\u30bd\u30bd.EX3", {}},  // 83 5C twice
    };
    for (const Case &c : cases) {
        host.jobs.clear();
        EXPECT_EQ(SendTermFile(*session, c.path, c.term, c.list), c.result) << c.path.toStdString();
        if (c.result != 0) {
            EXPECT_TRUE(host.jobs.isEmpty()) << c.path.toStdString();
            continue;
        }
        ASSERT_EQ(host.jobs.size(), 1);
        const TransferJob &job = host.jobs.first();
        EXPECT_EQ(job.kind, TransferJob::Kind::Send);
        EXPECT_EQ(job.request.TermFName, c.sentName);
        EXPECT_EQ(job.request.FieldsDat, c.sentList) << c.path.toStdString();
        // The session keeps the list that was sent, which a later receive clears.
        EXPECT_EQ(session->fieldList, c.sentList);
        // TxFName is the resolved local path, so a bare name must have been found in the default
        // send folder.
        EXPECT_TRUE(QFileInfo(job.request.TxFName).isFile());
    }
}

TEST_F(RequestsTest, ResultOfTheTransferIsReturnedAfterWaiting) {
    const QString path = file(QStringLiteral("prog.pd4"));
    host.result = 13;
    // The request blocks until the fake clears busy, then returns whatever result the host set.
    EXPECT_EQ(SendTermFile(*session, path, {}, {}), 13);
    EXPECT_FALSE(session->busy);
    EXPECT_GE(clock.sleeps(), 1);   // waited through the clock, not the wall
}

TEST_F(RequestsTest, WindowFollowsTheModeExceptForTheJobSettingsFile) {
    const QString path = file(QStringLiteral("JOB.BNF"));
    for (bool dsp : {true, false}) {
        session->mode().DspMode = dsp;
        host.jobs.clear();
        // The plain send shows its window only when DspMode is set. SendBnfFile always shows it
        // and sends under the terminal name it was given.
        EXPECT_EQ(SendTermFile(*session, path, {}, QStringLiteral("500")), 0);
        EXPECT_EQ(SendBnfFile(*session, path, QStringLiteral("CNF1300.BNF"), QStringLiteral("500")), 0);
        ASSERT_EQ(host.jobs.size(), 2);
        EXPECT_EQ(host.jobs[0].showWindow, dsp);
        EXPECT_EQ(host.jobs[1].kind, TransferJob::Kind::SendBnf);
        EXPECT_TRUE(host.jobs[1].showWindow);
        EXPECT_EQ(host.jobs[1].request.TermFName, QStringLiteral("CNF1300.BNF"));
    }
}

TEST_F(RequestsTest, PathWithoutFileNameAsksForTheFile) {
    SendFileDialog chooser;
    // The chooser asks through the recording dialogs, which give the scripted answers in turn:
    // first the file, then a cancel.
    SendFileChooser::Scoped installed(&chooser);
    ScopedRecordingFileDialogs dialogs;
    const QString chosen = file(QStringLiteral("pick.pd4"));
    dialogs.recorder.answers = {chosen, QString()};
    // A path ending in a separator opens the chooser at that folder. The empty path that follows
    // opens it at the default send folder, and its cancelled choice returns 1 without a job.
    EXPECT_EQ(SendTermFile(*session, dir.filePath(QStringLiteral("somewhere/")), {}, {}), 0);
    EXPECT_EQ(SendTermFile(*session, QString(), {}, {}), 1);
    ASSERT_EQ(dialogs.recorder.asked.size(), 2);
    EXPECT_EQ(dialogs.recorder.asked[0].startPath, dir.filePath(QStringLiteral("somewhere/")));
    EXPECT_EQ(dialogs.recorder.asked[1].startPath, session->mode().DefTxFolder);
    EXPECT_EQ(dialogs.recorder.asked[0].caption, QStringLiteral("送信ファイル選択"));
    ASSERT_EQ(host.jobs.size(), 1);
    EXPECT_EQ(host.jobs[0].request.TxFName, chosen);
    // The terminal name comes from the chosen file, upper-cased.
    EXPECT_EQ(host.jobs[0].request.TermFName, QStringLiteral("PICK.PD4"));
}

TEST_F(RequestsTest, ReceiveIntoTheFolderAndReportTheName) {
    host.received = QStringLiteral("D240315.TXT");
    session->fieldList = QStringLiteral("4,1");
    QString received;
    // A successful receive clears the session's field list and reports the name the host stored.
    // Without a folder argument, the default receive folder is used.
    EXPECT_EQ(RcvTermFiles(*session, {}, true, false, &received), 0);
    EXPECT_EQ(received, QStringLiteral("D240315.TXT"));
    EXPECT_TRUE(session->fieldList.isEmpty());
    ASSERT_EQ(host.jobs.size(), 1);
    EXPECT_EQ(host.jobs[0].kind, TransferJob::Kind::Receive);
    EXPECT_EQ(host.jobs[0].rxFolder, session->mode().DefRxFolder);
    EXPECT_TRUE(host.jobs[0].continuous);
    EXPECT_FALSE(host.jobs[0].append);

    EXPECT_EQ(RcvTermFiles(*session, dir.path(), false, true, &received), 0);
    // A folder given without a trailing separator gets one appended.
    EXPECT_EQ(host.jobs[1].rxFolder, dir.path() + QDir::separator());
    EXPECT_TRUE(host.jobs[1].append);

    host.result = 13;
    // A failed transfer returns its code and leaves the received name empty.
    EXPECT_EQ(RcvTermFiles(*session, dir.path(), false, true, &received), 13);
    EXPECT_TRUE(received.isEmpty());

    // A missing folder gives 5, and so does an empty default folder when no folder is given.
    // Neither reaches the host, so only three jobs exist.
    EXPECT_EQ(RcvTermFiles(*session, dir.filePath(QStringLiteral("none")), false, false, &received), 5);
    session->mode().DefRxFolder.clear();
    EXPECT_EQ(RcvTermFiles(*session, {}, false, false, &received), 5);
    EXPECT_EQ(host.jobs.size(), 3);
}
