/*
 * Checks each transfer request, turns it into a TransferJob and runs it to the end on the
 * session's host. sendFile resolves the path against the default send folder or a chooser, derives
 * and checks the terminal name, finds field widths for the kinds that need them, and probes a
 * named file before running. RcvTermFiles resolves and checks the receive folder. Both reset
 * session.detail first and fill it with what a caller needs to explain the result. runJob is where
 * a request waits: it sets busy, starts the host and pumps events until the host clears busy.
 */
#include "manager/comm/requests.h"

#include "common/clock.h"
#include "common/platform/safefile.h"
#include "common/sjis.h"
#include "manager/comm/portsession.h"
#include "manager/comm/filekind.h"
#include "manager/records/fld.h"
#include "manager/comm/transferhost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int WaitStepMs = 50;

// A session that is already busy or has no host is refused before any argument is looked at.
int refusal(const PortSession &session) {
    if (session.busy || !session.host())
        return comresult::NotReady;
    return comresult::Ok;
}

// Terminal-side names are 1 to 12 CP932 bytes with an extension of at most 4 bytes (dot included);
// a name without a CP932 form has no terminal name at all, and a control character would cut
// block 0. A "/" or a single-byte "\" (what "¥" becomes in CP932) would make the name a path; the
// trail byte of a double-byte character may be 0x5C ("ソ" = 83 5C).
bool validTermName(const QString &name) {
    const std::optional<QByteArray> bytes = sjis::encode(name);
    if (!bytes || bytes->isEmpty() || bytes->size() > 12)
        return false;
    // A lead byte skips its trail byte, so a trail byte of 0x5C is never taken for a backslash.
    for (qsizetype i = 0; i < bytes->size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes->at(i));
        if (sjis::isLeadByte(c))
            ++i;
        else if (c < 0x20 || c == '\\' || c == '/')
            return false;
    }
    // The last dot counts. "DATA.CSV" (8 bytes, dot at 4) leaves 4 bytes and passes, "A.HTML"
    // leaves 5 and fails, and a name with no dot passes.
    const qsizetype dot = bytes->lastIndexOf('.');
    return dot < 0 || bytes->size() - dot <= 4;
}

// Hands the job to the host and waits until it has cleared busy.
int runJob(PortSession &session, const TransferJob &job) {
    // Result and received name are cleared before busy is set, so a value left by an earlier job
    // is never returned.
    session.result = 0;
    session.receivedName.clear();
    session.busy = true;
    session.host()->start(session, job);
    Clock &clock = session.time();
    // The host clears busy when the worker ends. Events are processed so its signals reach this
    // thread during the wait; with no application object the loop only sleeps.
    while (session.busy) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        clock.sleep(WaitStepMs);
    }
    return session.result;
}

int sendFile(TransferJob::Kind kind, PortSession &session, const QString &path, const QString &termName,
             const QString &fieldList) {
    session.detail = ResultDetail();
    if (const int r = refusal(session))
        return r;

    // The path splits at its last slash. "C:/tx/A.DAT" gives folder "C:/tx/" and file "A.DAT",
    // "A.DAT" gives no folder, and "C:/tx/" gives no file name, which leads to the chooser.
    const QString normal = QDir::fromNativeSeparators(path);
    const qsizetype slash = normal.lastIndexOf(u'/');
    QString folder = slash < 0 ? QString() : normal.left(slash + 1);
    const QString fileName = normal.mid(slash + 1);
    const QString passedName = termName.toUpper();
    QString widths = fieldList.trimmed();

    QString txFile;
    if (fileName.isEmpty()) {
        SendFileChooser *chooser = SendFileChooser::current();
        // With no chooser installed the choice is empty, which is treated the same as the user
        // cancelling.
        txFile = chooser ? chooser->choose(folder.isEmpty() ? session.mode().DefTxFolder : folder) : QString();
        if (txFile.isEmpty())
            return comresult::Cancelled;
    } else {
        if (folder.isEmpty())
            folder = session.mode().DefTxFolder;
        if (!QFileInfo(folder).isDir())
            return comresult::FolderMissing;
        txFile = QDir(folder).filePath(fileName);
        if (!QFileInfo(txFile).isFile())
            return comresult::FileMissing;
    }

    // A passed name is upper-cased; otherwise the chosen or named file's own name is used,
    // upper-cased.
    const QString term = passedName.isEmpty() ? QFileInfo(txFile).fileName().toUpper() : passedName;
    if (!validTermName(term))
        return comresult::BadTermName;

    // Whether widths are needed goes by the extension of the terminal name, not of the PC file.
    if (!filekind::kindOf(termExtension(term)).needsWidths) {
        widths.clear();
    } else {
        platform::FileError fldError;
        // An explicit list wins. Otherwise the companion file is read, and if no list results,
        // detail records that file, whether it exists and whether it was not a regular file.
        if (widths.isEmpty())
            widths = fld::ReadFldFile(txFile, &fldError);
        if (widths.isEmpty()) {
            session.detail.fldFile = fld::fldCompanionPath(txFile);
            session.detail.fldExists = QFileInfo::exists(session.detail.fldFile);
            session.detail.fldNotRegular = fldError.fault == platform::FileFault::NotRegular;
            return comresult::BadWidths;
        }
    }

    // Only a file named in the path is probed here, and any result from openRegularFile ends the
    // send with FileAccess.
    if (!fileName.isEmpty()) {
        QFile probe;
        if (platform::openRegularFile(txFile, probe))
            return comresult::FileAccess;
    }

    // The widths in use stay in the session; they are empty for kinds that need none.
    session.fieldList = widths;
    TransferJob job;
    job.kind = kind;
    job.request.TxFName = txFile;
    job.request.TermFName = term;
    job.request.FieldsDat = widths;
    // SendBnf always shows progress, while other sends follow the mode's DspMode.
    job.showWindow = kind == TransferJob::Kind::SendBnf || session.mode().DspMode;
    const int result = runJob(session, job);
    if (result == comresult::Ok)
        session.detail.sentFiles = {term};
    return result;
}

} // namespace

int SendTermFile(PortSession &session, const QString &path, const QString &termName, const QString &fieldList) {
    return sendFile(TransferJob::Kind::Send, session, path, termName, fieldList);
}

int SendBnfFile(PortSession &session, const QString &path, const QString &termName, const QString &fieldList) {
    return sendFile(TransferJob::Kind::SendBnf, session, path, termName, fieldList);
}

int RcvTermFiles(PortSession &session, const QString &folder, bool continuous, bool append, QString *receivedName) {
    if (receivedName)
        receivedName->clear();
    session.detail = ResultDetail();
    if (const int r = refusal(session))
        return r;
    // An empty folder falls back to the default, and if that is empty too the result is
    // FolderMissing.
    const QString rxFolder = folder.isEmpty() ? session.mode().DefRxFolder : folder;
    if (rxFolder.isEmpty() || !QFileInfo(rxFolder).isDir())
        return comresult::FolderMissing;

    session.fieldList.clear();
    TransferJob job;
    job.kind = TransferJob::Kind::Receive;
    job.rxFolder = rxFolder.endsWith(u'/') || rxFolder.endsWith(u'\\') ? rxFolder : rxFolder + QDir::separator();
    session.detail.rxFolder = job.rxFolder;
    job.continuous = continuous;
    job.append = append;
    job.showWindow = session.mode().DspMode;
    const int result = runJob(session, job);
    // receivedName is set only on Ok; otherwise it stays as cleared at the start.
    if (result == comresult::Ok && receivedName)
        *receivedName = session.receivedName;
    return result;
}
