/*
 * Plays the terminal sending its outbox as one batch when the PC asks. run gathers files through
 * batchOf, sends each through sendFile (block 0, 1024-byte blocks, then EOT, each repeated until
 * acknowledged) and ends with a null block 0. RequestGate decides from when the PC was last heard
 * whether a request is answered at all, and main calls batchEnded after each run. With
 * Sending::Once each acknowledged file is removed from the outbox; a Misbehave mode spoils the
 * batch in one way.
 */
#include "tools/vazsim/sender.h"

#include "common/sjis.h"
#include "tools/vazsim/filestore.h"
#include "tools/vazsim/frames.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace vaz {

namespace {
// Waits in milliseconds, tries per frame, and the data block size used for every outgoing file.
constexpr int AnswerWaitMs = 3000;
constexpr int RequestWaitMs = 10000;
constexpr int AbortPauseMs = 100;
constexpr int RetryLimit = 10;
constexpr int BlockSize = 1024;

std::optional<QByteArray> readAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The definition with its "size" value one byte larger.
QByteArray withWrongSize(const QByteArray &definition) {
    // Finds the first "size", a tab and digits, so "size\t300" becomes "size\t301"; a definition
    // without it is returned unchanged.
    static const QRegularExpression size(QStringLiteral("size\\t(\\d+)"));
    const QString text = QString::fromLatin1(definition);
    const QRegularExpressionMatch m = size.match(text);
    if (!m.hasMatch())
        return definition;
    QString out = text;
    out.replace(m.capturedStart(1), m.capturedLength(1), QString::number(m.captured(1).toLongLong() + 1));
    return out.toLatin1();
}

} // namespace

std::optional<Misbehave> misbehaveFromName(const QString &name) {
    if (name == u"fld-size")
        return Misbehave::FldSize;
    if (name == u"short")
        return Misbehave::Short;
    if (name == u"bad-name")
        return Misbehave::BadName;
    if (name == u"can")
        return Misbehave::Cancel;
    if (name == u"silence")
        return Misbehave::Silence;
    return std::nullopt;
}

bool RequestGate::answers(qint64 nowMs) {
    // Every request moves lastHeardMs_, so a PC repeating "C" faster than quietMs_ keeps a resting
    // gate shut: a batch ending at 10000 with quietMs_ 2000 refuses "C" at 11000 and 12500 and
    // answers one at 14600. With quietMs_ 0 every request is answered.
    const bool quietBefore = nowMs - lastHeardMs_ >= quietMs_;
    lastHeardMs_ = nowMs;
    if (resting_ && !quietBefore)
        return false;
    resting_ = false;
    return true;
}

void RequestGate::batchEnded(qint64 nowMs) {
    // The rest is measured from the end of the batch, not from the PC's last request.
    resting_ = true;
    lastHeardMs_ = nowMs;
}

QList<BatchSender::Item> BatchSender::batchOf(const QString &outbox, Misbehave misbehave) {
    const QDir dir(outbox);
    QList<Item> items;
    // Files go out in name order; names are upper-cased and passed through sjis::encode, and names
    // that fail to encode, are empty or exceed 12 bytes are skipped, as are unreadable or empty
    // files.
    for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
        const std::optional<QByteArray> name = sjis::encode(file.toUpper());
        if (!name || name->isEmpty() || name->size() > 12)
            continue;
        const FileStore::Kind kind = FileStore::kindOf(*name);
        // Definitions never go out on their own; each goes only ahead of its data file below.
        if (kind == FileStore::Kind::Definition)
            continue;
        const std::optional<QByteArray> content = readAll(dir.filePath(file));
        if (!content || content->isEmpty())
            continue;
        if (kind == FileStore::Kind::Data) {
            // A data file travels only behind its definition.
            const qsizetype dot = name->lastIndexOf('.');
            // For ORDERS.DAT the definition looked for is ORDERS.FLD; a data file whose definition
            // is missing or unreadable is skipped.
            const QByteArray fldName = (dot < 0 ? *name : name->left(dot)) + ".FLD";
            const QString fldFile = dir.entryList({QString::fromLatin1(fldName)}, QDir::Files).value(0);
            const std::optional<QByteArray> definition = fldFile.isEmpty() ? std::nullopt : readAll(dir.filePath(fldFile));
            if (!definition)
                continue;
            items.append({fldName, misbehave == Misbehave::FldSize ? withWrongSize(*definition) : *definition, {}});
            // The data item lists both files as sources, so both leave the outbox once the data is
            // acknowledged; the definition item lists none.
            items.append({*name, *content, {dir.filePath(file), dir.filePath(fldFile)}});
            continue;
        }
        items.append({*name, *content, {dir.filePath(file)}});
    }
    return items;
}

void BatchSender::pause(int ms) { QThread::msleep(ulong(ms)); }

void BatchSender::cancel() {
    const char can = char(CAN);
    line_.write(QByteArrayView(&can, 1));
    pause(AbortPauseMs);
    line_.write(QByteArrayView(&can, 1));
}

// Each wait is a deadline for the whole answer: bytes that are not the answer (the receiver
// repeating "C" while it waits for a header) must not keep the wait alive for ever.
bool BatchSender::waitForRequest() {
    // The deadline counts down for the whole wait, so bytes other than "C" or CAN are skipped only
    // until 10 s have passed.
    const QDeadlineTimer requestBy(RequestWaitMs);
    for (;;) {
        const std::optional<unsigned char> b = line_.readByte(int(requestBy.remainingTime()));
        if (!b || *b == CAN)
            return false;
        if (*b == REQUEST)
            return true;
    }
}

BatchSender::Answer BatchSender::sendUntilAck(const QByteArray &frame) {
    // A NAK or 3 s without an answer resends the frame; other bytes are skipped meanwhile. Ten
    // tries without ACK give NoAnswer.
    for (int tries = 0; tries < RetryLimit; ++tries) {
        line_.write(frame);
        const QDeadlineTimer answerBy(AnswerWaitMs);
        for (;;) {
            const std::optional<unsigned char> b = line_.readByte(int(answerBy.remainingTime()));
            if (!b || *b == NAK)
                break;
            if (*b == ACK)
                return Answer::Ack;
            if (*b == CAN)
                return Answer::Cancelled;
        }
    }
    return Answer::NoAnswer;
}

bool BatchSender::sendFile(const Item &item, bool first) {
    const QString shown = sjis::decodeLenient(item.name);
    // Definitions are never spoiled, and once a Short has been carried out misbehaved_ keeps the
    // following files intact.
    const bool misbehaveNow = misbehave_ != Misbehave::None && !misbehaved_
                              && FileStore::kindOf(item.name) != FileStore::Kind::Definition;
    // The first file's block 0 answers the "C" that started run; each later file waits for a new
    // "C".
    if (!first && !waitForRequest()) {
        print_(QStringLiteral("ABORTED %1 no request for it").arg(shown));
        return false;
    }
    // BadName announces a name with a path part instead of the real one, with the item's real
    // size.
    const QByteArray announced = misbehaveNow && misbehave_ == Misbehave::BadName ? QByteArray("..\\EVIL.PD4") : item.name;
    if (sendUntilAck(makeHeader(announced, item.content.size())) != Answer::Ack) {
        print_(QStringLiteral("ABORTED %1 block 0 refused").arg(sjis::decodeLenient(announced)));
        return false;
    }
    if (!waitForRequest()) {
        print_(QStringLiteral("ABORTED %1 no request for the data").arg(shown));
        return false;
    }
    // Rounded up: 2500 bytes make 3 blocks, the last holding 452 bytes that makeBlock pads to
    // 1024.
    const qsizetype blocks = (item.content.size() + BlockSize - 1) / BlockSize;
    const qsizetype sent = misbehaveNow && misbehave_ == Misbehave::Short ? blocks - 1 : blocks;
    for (qsizetype i = 0; i < sent; ++i) {
        // Block numbers wrap after 255, matching the receiver's counting.
        const QByteArray frame = makeBlock(quint8(i + 1), QByteArrayView(item.content).sliced(i * BlockSize).first(
                                                              qMin<qsizetype>(BlockSize, item.content.size() - i * BlockSize)),
                                           BlockSize);
        if (sendUntilAck(frame) != Answer::Ack) {
            print_(QStringLiteral("ABORTED %1 block %2 not taken").arg(shown).arg(i + 1));
            return false;
        }
        // Cancel and Silence act right after the first block has been acknowledged.
        if (misbehaveNow && misbehave_ == Misbehave::Cancel) {
            cancel();
            print_(QStringLiteral("ABORTED %1 cancelled by the terminal").arg(shown));
            return false;
        }
        if (misbehaveNow && misbehave_ == Misbehave::Silence) {
            print_(QStringLiteral("SILENT %1").arg(shown));
            static_cast<void>(waitForRequest());   // until the PC gives up (CAN) or a long while
            return false;
        }
    }
    const char eot = char(EOT);
    if (sent < blocks) {
        // The PC does not answer an early EOT; its next "C" asks for the next file.
        misbehaved_ = true;
        line_.write(QByteArrayView(&eot, 1));
        // The count is capped at the file's size: 2500 bytes short of one block report 2048 of
        // 2500.
        print_(QStringLiteral("SHORT %1 %2 of %3 bytes").arg(shown).arg(qMin(sent * BlockSize, item.content.size())).arg(item.content.size()));
        return true;
    }
    if (sendUntilAck(QByteArray(1, eot)) != Answer::Ack) {
        print_(QStringLiteral("ABORTED %1 end not taken").arg(shown));
        return false;
    }
    print_(QStringLiteral("SENT %1 %2").arg(shown).arg(item.content.size()));
    // Only a file whose EOT was acknowledged leaves the outbox.
    empty(item);
    return true;
}

void BatchSender::empty(const Item &item) {
    // Always keeps every file; a file that cannot be removed is reported but the send still counts
    // as done.
    if (sending_ == Sending::Always)
        return;
    for (const QString &source : item.sources) {
        if (!QFile::remove(source))
            print_(QStringLiteral("KEPT %1 cannot be removed from the outbox").arg(source));
    }
}

bool BatchSender::run() {
    // The outbox is read again on every run, so files added between requests go out in the next
    // batch.
    const QList<Item> items = batchOf(outbox_, misbehave_);
    bool first = true;
    for (const Item &item : items) {
        if (!sendFile(item, first))
            return false;
        first = false;
    }
    // With no files the null block 0 answers the triggering "C" at once; otherwise it waits for
    // the "C" after the last file.
    if ((!first && !waitForRequest()) || sendUntilAck(makeBlock(0, {}, 128)) != Answer::Ack) {
        print_(QStringLiteral("ABORTED batch end not taken"));
        return false;
    }
    print_(QStringLiteral("SENT BATCH END"));
    return true;
}

} // namespace vaz
