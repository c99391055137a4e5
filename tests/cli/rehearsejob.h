#pragma once
// A job settings file with a job to rehearse, its master beside it and a script of answers:
// job 1 "検品" collects a code looked up in ITEM.DAT, the name the master gives and a quantity
// into DATA.TXT (widths 4, 6, 4); job 2 sends a file.
#include "manager/jobfile/bnffile.h"

#include <QDir>
#include <QFile>

namespace rehearsejob {

inline bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// JOBS.BNF and ITEM.DAT in folder; the path of JOBS.BNF, empty when it could not be written.
inline QString write(const QString &folder) {
    TJobSet set = newJobSet();
    set.GyCount = 2;
    set.BaseSet.MstCount = 1;
    set.BaseSet.MstDat[0] = {QStringLiteral("ITEM.DAT"), 3, 4, {6, 3, 10, 10, 10}, 1};
    TGyData &job = set.GyData[0];
    job.GyName = QStringLiteral("検品");
    job.FName = QStringLiteral("DATA.TXT");
    job.DaCount = 3;
    InitKoData(job.DaKoDa[0], QStringLiteral("コード"), 'A');
    job.DaKoDa[0].KDLen = 4;
    job.DaKoDa[0].KDMax = QStringLiteral("4");
    job.DaKoDa[0].KMstFlag = true;
    job.DaKoDa[0].KMFNo = 1;
    job.DaKoDa[0].KMstChk = true;
    job.DaKoDa[0].SaveQDNum = 1;
    job.DaKoDa[0].QDNo[0] = 1;
    job.DaKoDa[0].SDNo[0] = 1;
    InitKoData(job.DaKoDa[1], QStringLiteral("品名"), 'A');
    job.DaKoDa[1].KDLen = 6;
    job.DaKoDa[1].KDMax = QStringLiteral("6");
    InitKoData(job.DaKoDa[2], QStringLiteral("数量"), 'a');
    job.DaKoDa[2].KDLen = 4;
    job.DaKoDa[2].KDMax = QStringLiteral("9999");
    TAddGyDat send;
    send.GyName = QStringLiteral("送信");
    send.GyMode = GySend;
    send.RName = QStringLiteral("A.TXT");
    InitGyData(set.GyData[1], send);
    const QString path = QDir(folder).filePath(QStringLiteral("JOBS.BNF"));
    if (bnffile::SaveBnf(path, set, QDateTime(QDate(2026, 12, 13), QTime(9, 0)), std::nullopt)
        || !writeFile(QDir(folder).filePath(QStringLiteral("ITEM.DAT")), "A001Apple 100\r\nB001Banana200\r\n"))
        return {};
    return path;
}

// Two records, a master miss and a wrong quantity on the way.
inline const QByteArray kScript = "key:A001\n"
                                  "key:\n"
                                  "key:5\n"
                                  "# the next code is not in the master\n"
                                  "key:B999\n"
                                  "key:B001\n"
                                  "key:\n"
                                  "key:x\n"
                                  "key:12\n"
                                  "end\n"
                                  "key:never\n";

inline const QByteArray kRecords = "A001Apple 5   \r\nB001Banana12  \r\n";

} // namespace rehearsejob
