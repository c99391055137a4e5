/*
 * Checks the transfer log: the file name chosen by the log file mode, the fixed-width CP932 line
 * from MakeLogLine and the text for each result code. It also checks the TransLog and TransLogFile
 * writers, including appends from two threads and the handling of a failed write.
 */
#include "manager/comm/translog.h"
#include "manager/comm/translogfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TransLog, FileNamesByDayMonthYear) {
    TComMode mode;
    mode.LogFolder = QStringLiteral("/var/log/zel");   // no separator at its end
    const QDate may17(2024, 5, 17);
    // A separator is added to a folder that lacks one.
    const QString folder = QStringLiteral("/var/log/zel") + QDir::separator();
    struct Case {
        int fileMode;
        const char *name;
    };
    // Mode 0 names a daily file, 1 a monthly one and 2 a yearly one; an unknown mode such as 7
    // falls back to monthly.
    for (const Case &c : {Case{0, "OSLCOM3_2024_05_17.log"}, Case{1, "OSLCOM3_2024_05.log"},
                          Case{2, "OSLCOM3_2024.log"}, Case{7, "OSLCOM3_2024_05.log"}}) {
        mode.LogFileMode = c.fileMode;
        EXPECT_EQ(GetLogFileName(mode, QStringLiteral("COM3"), may17), folder + QString::fromLatin1(c.name));
    }
}

TEST(TransLog, LineIsFixedWidthCp932) {
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 4, 7));
    // The columns are 15, 14, 12, 6 and 30 bytes plus CR LF, 79 bytes in all, each padded with
    // blanks. The first flag makes the count records with a unit, and the second marks a send.
    const QByteArray sent = MakeLogLine(when, QStringLiteral("DATA.TXT"), true, 3, true, 0);
    QByteArray expected;
    expected += "03/05 09:04:07 ";                                   // 15
    expected += "DATA.TXT      ";                                    // 14
    expected += QByteArray("3\x8C\x8F") + QByteArray(9, ' ');         // "3件", 12
    expected += QByteArray("\x91\x97\x90\x4D  ");                     // "送信  ", 6
    expected += QByteArray("\x90\xB3\x8F\xED\x8F\x49\x97\xB9") + QByteArray(22, ' ');   // "正常終了", 30
    expected += "\r\n";
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(sent.size(), 15 + 14 + 12 + 6 + 30 + 2);

    // Whole files show bytes; overlong parts are cut to their width, never inside a character.
    const QByteArray whole = MakeLogLine(when, QStringLiteral("ZELPK130.PD4XYZ"), false, 123456789012, false, 17);
    EXPECT_EQ(whole.size(), 79);
    EXPECT_EQ(whole.mid(15, 14), "ZELPK130.PD4XY");
    EXPECT_EQ(whole.mid(29, 12), QByteArray("123456789012"));
    EXPECT_EQ(whole.mid(41, 6), QByteArray("\x8E\xF3\x90\x4D  "));   // "受信  "
    // Ten kana are 20 bytes, so only the first seven fit in 14.
    const QByteArray longName = MakeLogLine(when, QStringLiteral("あいうえおかきくけこ"), true, 1, true, 0);
    EXPECT_EQ(longName.mid(15, 14), QByteArray("\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB"));
    // After the one-byte A, a seventh kana would end at byte 15, so it is left out and a blank
    // fills the last byte.
    const QByteArray oddCut = MakeLogLine(when, QStringLiteral("Aあいうえおかきく"), true, 1, true, 0);
    EXPECT_EQ(oddCut.mid(15, 14), QByteArray("A\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9 "));
}

TEST(TransLog, ResultTexts) {
    // Codes without a text of their own, here 7, 9 and -1, share the unexpected-error text.
    const std::pair<int, QString> texts[] = {
        {0, QStringLiteral("正常終了")},       {1, QStringLiteral("取消")},
        {2, QStringLiteral("中断")},           {6, QStringLiteral("送信ファイルが無い")},
        {12, QStringLiteral("ファイルアクセスエラー")}, {13, QStringLiteral("タイムアウト")},
        {14, QStringLiteral("リトライエラー")},   {15, QStringLiteral("受信ﾌｨｰﾙﾄﾞﾃﾞｰﾀｴﾗｰ")},
        {16, QStringLiteral("受信データエラー")}, {17, QStringLiteral("受信ﾊﾞｯﾌｧ読み取りｴﾗｰ")},
        {18, QStringLiteral("送信ﾊﾞｯﾌｧ書き込みｴﾗｰ")}, {7, QStringLiteral("想定外のエラー")},
        {9, QStringLiteral("想定外のエラー")},     {-1, QStringLiteral("想定外のエラー")},
    };
    for (const auto &[result, text] : texts)
        EXPECT_EQ(LogResultText(result), text) << result;
}

TEST(TransLog, LinesFromTwoThreadsNeverInterleave) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OSLCOM1_2024_05.log"));
    // Two writers on one path each append 300 lines of 79 bytes from their own thread, so the file
    // must hold 600 whole lines.
    TransLog a(path), b(path);
    const QByteArray lineA = QByteArray(77, 'a') + "\r\n";
    const QByteArray lineB = QByteArray(77, 'b') + "\r\n";
    QThread *ta = QThread::create([&] { for (int i = 0; i < 300; ++i) a.write(lineA); });
    QThread *tb = QThread::create([&] { for (int i = 0; i < 300; ++i) b.write(lineB); });
    ta->start();
    tb->start();
    ta->wait();
    tb->wait();
    delete ta;
    delete tb;
    const QByteArray all = readAll(path);
    ASSERT_EQ(all.size(), 600 * 79);
    // Cutting the file every 79 bytes must yield only whole lines of one writer, so no write was
    // split by the other.
    for (qsizetype at = 0; at < all.size(); at += 79) {
        const QByteArray line = all.mid(at, 79);
        EXPECT_TRUE(line == lineA || line == lineB) << at;
    }
}

TEST(TransLog, AFailedWriteSwitchesTheLogOffAndIsReportedOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/OSLCOM1.log"));
    TransLog log(path);
    // touch fails when the folder does not exist, and the first failed write marks the log failed.
    EXPECT_FALSE(TransLog::touch(path));
    EXPECT_FALSE(log.write("x\r\n"));
    EXPECT_TRUE(log.failed());
    QDir(dir.path()).mkdir(QStringLiteral("missing"));
    // Once failed, the log stays off, so creating the folder afterwards neither brings writes back
    // nor creates the file.
    EXPECT_FALSE(log.write("y\r\n"));   // stays off for the rest of the transfer
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(log.failureText(), path + QStringLiteral("\r\nの通信履歴保存ファイル作成／アクセスできません。"));
    EXPECT_EQ(TransLog::failureCaption(), QStringLiteral("ファイル作成／アクセスエラー"));

    TransLog good(dir.filePath(QStringLiteral("ok.log")));
    // A working log appends each write after the previous one.
    EXPECT_TRUE(TransLog::touch(good.path()));
    EXPECT_TRUE(good.write("1\r\n"));
    EXPECT_TRUE(good.write("2\r\n"));
    EXPECT_EQ(readAll(good.path()), "1\r\n2\r\n");
}

TEST(TransLogFile, WritesTheWorkersEntries) {
    QTemporaryDir dir;
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 4, 7));
    // The injected time source stamps every entry alike, so the expected file can be built with
    // MakeLogLine.
    TransLogFile log(dir.filePath(QStringLiteral("OSLCOM1_2024_03.log")), [&] { return when; });
    ASSERT_TRUE(log.open());
    log.write({QStringLiteral("DATA.TXT"), TFileType::DATA, 3, true, 0});
    // DATA entries are logged as record counts, while PD4 and NOFILE entries are logged as bytes.
    log.write({QStringLiteral("ZELPK130.PD4"), TFileType::PD4, 5120, true, 13});
    log.write({QString(), TFileType::NOFILE, 0, false, 1});
    log.close();
    EXPECT_FALSE(log.failed());
    EXPECT_EQ(readAll(log.fileName()),
              MakeLogLine(when, QStringLiteral("DATA.TXT"), true, 3, true, 0) +
                  MakeLogLine(when, QStringLiteral("ZELPK130.PD4"), false, 5120, true, 13) +
                  MakeLogLine(when, QString(), false, 0, false, 1));

    TransLogFile broken(dir.filePath(QStringLiteral("missing/x.log")));
    EXPECT_FALSE(broken.open());
    // A write after a failed open neither throws nor creates the file.
    broken.write({QStringLiteral("A.TXT"), TFileType::CSV, 1, false, 0});   // no throw, no file
    EXPECT_TRUE(broken.failed());
    EXPECT_TRUE(broken.failureText().endsWith(QStringLiteral("の通信履歴保存ファイル作成／アクセスできません。")));
}
