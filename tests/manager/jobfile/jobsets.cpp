/*
 * Builds the job sets and write times behind the golden files, plus helpers that load fixtures and
 * compare files line by line. small() is the default set with one group item and two data items on
 * its first job. allModes() fills basic settings, thirteen masters and ten jobs, one for each job
 * mode, and sets some fields to values the writer must adjust. Each job comes from a TAddGyDat
 * template passed to InitGyData, followed by direct edits to its items.
 */
#include "jobsets.h"

#include <QFile>

#include <gtest/gtest.h>

namespace jobsets {

// Reads from the directory given by JOBFILE_FIXTURES. A missing file yields an empty array, so the
// comparison that uses it fails instead of the test aborting.
QByteArray fixture(const QString &name) {
    QFile f(QStringLiteral(JOBFILE_FIXTURES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

AddInList addIns() {
    return AddInList::parse(fixture(QStringLiteral("AddIn.lst")));
}

// Splits on LF, drops the empty piece left by the final terminator and chops any CR. For example,
// "A\r\nB\r\n" gives ["A", "B"].
QList<QByteArray> lines(const QByteArray &file) {
    QList<QByteArray> out = file.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QByteArray &l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    return out;
}

// The line count is asserted first, so indexing both lists below stays in range. Each differing
// line is reported at its first differing column, with up to 20 bytes from there.
void expectSameLines(const QByteArray &actual, const QByteArray &expected) {
    const QList<QByteArray> a = lines(actual);
    const QList<QByteArray> e = lines(expected);
    ASSERT_EQ(a.size(), e.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == e[i])
            continue;
        qsizetype c = 0;
        while (c < std::min(a[i].size(), e[i].size()) && a[i][c] == e[i][c])
            ++c;
        ADD_FAILURE() << "line " << i + 1 << " column " << c + 1 << ": got \""
                      << a[i].mid(c, 20).toStdString() << "\", expected \"" << e[i].mid(c, 20).toStdString() << "\"";
    }
    // The whole-file check still catches differences the line split hides, such as a missing final
    // CR LF.
    EXPECT_EQ(actual, expected);
}

// write takes the time as input, so the golden files only match when written at these fixed
// moments.
QDateTime smallTime() {
    return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
}

QDateTime allModesTime() {
    return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
}

TJobSet small() {
    TJobSet set = newJobSet();
    TGyData &job = set.GyData[0];
    job.GrCount = 1;
    InitKoData(job.GrKoDa[0], QStringLiteral("棚番"), 'A');
    job.DaCount = 2;
    InitKoData(job.DaKoDa[0], QStringLiteral("品番"), 'A');
    InitKoData(job.DaKoDa[1], QStringLiteral("ロット"), 'A');
    return set;
}

TJobSet allModes() {
    TJobSet set = newJobSet();
    TBaseSetDat &b = set.BaseSet;
    b.BarSMode = 1;
    set.ComPrg1 = QStringLiteral("COMX.PD4");
    b.DataFtp = kBluetoothProtocol;
    b.SendDel = 1;
    b.ShoriMenu = false;
    // These values are out of the writer's range on purpose; AdjustsTheSetAsWritten checks what
    // prepare turns them into.
    b.BzDat[0].BzHz = 30;
    b.BzDat[2].BzHz = 2000;
    b.BzDat[5].BzOnTime = 0;
    b.BtDat = {QStringLiteral("HT-01"), 1, QStringLiteral("0123456789AB"), 30, 2, QStringLiteral("1234")};
    b.WavFile[0] = QStringLiteral("OK.WAV");
    b.WavFile[9] = QStringLiteral("NG.WAV");
    // Thirteen masters named M01.DAT to M13.DAT, zero-padded by arg(). The second field cycles
    // through 2 to 6.
    b.MstCount = 13;
    for (int i = 0; i < 13; ++i)
        b.MstDat[i] = {QStringLiteral("M%1.DAT").arg(i + 1, 2, 10, QLatin1Char('0')), 2 + i % 5, 13,
                       {10 + i, 20, 30, 40, 99}, 0};

    // Jobs 0 to 9. The template is reset before each job, so no field leaks from the previous one.
    set.GyCount = 10;
    TAddGyDat tmpl;

    TGyData &j0 = set.GyData[0];
    tmpl.GyName = QStringLiteral("入荷検品");
    tmpl.FName = QStringLiteral("NK##*.DAT");
    tmpl.AddIDChk = true;
    tmpl.TStamp = 3;
    InitGyData(j0, tmpl);
    j0.GrCount = 1;
    TKoData &g0 = j0.GrKoDa[0];
    InitKoData(g0, QStringLiteral("棚番"), 'A');
    g0.KNfColor = 2;
    g0.KNbColor = 7;
    g0.KDLen = 13;
    g0.KDMax = QStringLiteral("13");
    g0.KDInpMode = 2;
    g0.KBar = QStringLiteral("AK");
    g0.KBMax = 13;
    g0.FWDatChk = true;
    g0.FWCount = 2;
    g0.FWTop[1] = 5;
    g0.FWLength[0] = 4;
    g0.FWLength[1] = 9;
    j0.DaCount = 2;
    TKoData &d0 = j0.DaKoDa[0];
    InitKoData(d0, QStringLiteral("商品コード"), 'A');
    d0.KDInpMode = 3;
    d0.KDouble = 2;
    d0.KDNextTm = 5;
    d0.KBar = QStringLiteral("AaI");
    d0.KBMax = 20;
    d0.KBMin = 8;
    d0.KBGTIN = true;
    d0.KBStfDelCD = true;
    d0.KBFmt = 7;
    d0.KBDatChk = true;
    d0.KBChkNgMd = 1;
    d0.KBChkAi = QStringLiteral("17");
    d0.KBChkLen = 6;
    // Written as compare mode '3', as the compare-mode table in the writer tests shows.
    d0.KBCmpID = '2';
    d0.KBChkStr = QStringLiteral("ABC");   // not written: only texts and numbers are compared with it
    d0.FWDatChk = true;
    d0.FWCount = 2;
    d0.FWAiCd[0] = QStringLiteral("01");
    d0.FWAiCd[1] = QStringLiteral("17");
    d0.KMstFlag = true;
    d0.KMFNo = 2;
    d0.KMFKeySet = true;
    d0.KMFKeyTop = 3;
    d0.KMFKeyLen = 10;
    d0.KMstChk = true;
    d0.DspQDNo = 1;
    d0.SaveQDNum = 1;
    d0.QDNo[0] = 2;
    d0.SDNo[0] = 1;
    TKoData &d1 = j0.DaKoDa[1];
    InitKoData(d1, QStringLiteral("数量"), 'b');
    d1.KDMax = QStringLiteral("-1234");
    d1.KDMin = QStringLiteral("-99999");
    d1.KDefType = '1';
    d1.KDefDat = QStringLiteral("1");
    j0.DaAddNum = true;

    tmpl = TAddGyDat();
    tmpl.GyName = QStringLiteral("棚卸");
    tmpl.GyMode = GyItemQty;
    tmpl.FName = QStringLiteral("TANA.DAT");
    tmpl.DspTotal = true;
    tmpl.TStamp = 1;
    tmpl.TSLoc = 0;
    InitGyData(set.GyData[1], tmpl);
    // Signed limits as the editor keeps them for type b (a new item's "99999999" reads back as +9999999).
    set.GyData[1].DaKoDa[1].KDMax = QStringLiteral("+9999999");
    set.GyData[1].DaKoDa[1].KDMin = QStringLiteral("+1");

    // Jobs 2 to 4, one for each transfer mode, with a file name and a receive protocol.
    struct Transfer { const char16_t *name; int mode; const char *file; int proto; };
    const Transfer transfers[] = {{u"送信", GySend, "MASTER.DAT", 0}, {u"受信", GyReceive, "RECV.DAT", 4},
                                  {u"リモート", GyRemote, "REMOTE.DAT", 2}};
    for (int i = 0; i < 3; ++i) {
        tmpl = TAddGyDat();
        tmpl.GyName = QString::fromUtf16(transfers[i].name);
        tmpl.GyMode = transfers[i].mode;
        tmpl.RName = QString::fromLatin1(transfers[i].file);
        tmpl.RcvProto = transfers[i].proto;
        InitGyData(set.GyData[2 + i], tmpl);
    }
    tmpl = TAddGyDat();
    tmpl.GyName = QStringLiteral("全送信");
    tmpl.GyMode = GySendAll;
    InitGyData(set.GyData[5], tmpl);

    tmpl = TAddGyDat();
    tmpl.GyName = QStringLiteral("情報表示");
    tmpl.GyMode = GyBarInfo;
    TGyData &j6 = set.GyData[6];
    InitGyData(j6, tmpl);
    j6.GrCount = 1;   // mode 6 has no group items: written as 0
    InitKoData(j6.GrKoDa[0], QStringLiteral("不要"), 'A');
    j6.DaCount = 2;
    TKoData &c0 = j6.DaKoDa[0];
    InitKoData(c0, QStringLiteral("コード"), 'A');
    c0.KDLen = 30;
    c0.KDMax = QStringLiteral("30");
    c0.KDInpMode = 2;
    c0.KBar = QStringLiteral("Q");
    c0.KBFmt = 1;
    c0.FWDatChk = true;
    c0.FWCount = 3;
    c0.KMstFlag = true;
    c0.KMFNo = 13;
    c0.DspQDNo = 2;
    InitKoData(j6.DaKoDa[1], QStringLiteral("日付"), 'W');
    j6.DaKoDa[1].KMstFlag = true;   // only item 0 may use a master in mode 6

    tmpl = TAddGyDat();
    tmpl.GyName = QStringLiteral("読取テスト");
    tmpl.GyMode = GyBarTest;
    InitGyData(set.GyData[7], tmpl);

    tmpl = TAddGyDat();
    tmpl.GyName = QStringLiteral("アドイン");
    tmpl.GyMode = GyAddIn;
    tmpl.PName = QStringLiteral("SCANM.PD4");
    tmpl.AddInCount = 2;
    tmpl.AddInData[0] = QByteArray("2ABC") + QByteArray("\x90\xdd\x92\xe8");   // 設定
    tmpl.AddInData[1] = QByteArray("P1 ") + QByteArray("\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e");
    tmpl.AddInData[2] = "P2";
    InitGyData(set.GyData[8], tmpl);

    // The template is not reset here: job 9 inherits job 8's mode and add-in lines, with only its
    // name, program and line count changed. Because OTHER.PD4 is not in the add-in list, its count
    // drops to 0 when the list is given.
    tmpl.GyName = QStringLiteral("未登録");
    tmpl.PName = QStringLiteral("OTHER.PD4");
    tmpl.AddInCount = 1;
    InitGyData(set.GyData[9], tmpl);
    return set;
}

} // namespace jobsets
