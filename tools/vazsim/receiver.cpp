/*
 * Plays the terminal's receiving side of a batch. runBatch calls receiveFile repeatedly;
 * receiveFile repeats "C" until a valid block 0 arrives, lets the FileStore accept or refuse the
 * header, then collects numbered data blocks until EOT and hands the content to FileStore::finish.
 * A "C" from the PC while waiting for block 0 goes to the sendAsked callback, which turns the
 * exchange around. stopAsked is checked after each received byte or time-out, so a stop ends any
 * wait within its time-out.
 */
#include "tools/vazsim/receiver.h"

#include "tools/vazsim/frames.h"

#include <QThread>

namespace vaz {

namespace {
// Waits and pauses in milliseconds; RetryLimit counts refusals or consecutive failures before the
// file is given up with CAN.
constexpr int HeaderRepeatMs = 1000;
constexpr int BlockCompleteMs = 500;
constexpr int AnswerWaitMs = 3000;
constexpr int HeaderAnswerPauseMs = 100;
constexpr int NextFilePauseMs = 50;
constexpr int AbortPauseMs = 100;
constexpr int RetryLimit = 10;
} // namespace

void BatchReceiver::pause(int ms) { QThread::msleep(ulong(ms)); }

void BatchReceiver::send(unsigned char byte) {
    const char c = char(byte);
    line_.write(QByteArrayView(&c, 1));
}

void BatchReceiver::abort(const QString &name, const QString &why) {
    send(CAN);
    // Two CANs with a pause between; a file whose name is not known yet is reported as "-".
    pause(AbortPauseMs);
    send(CAN);
    print_(QStringLiteral("ABORTED %1 %2").arg(name.isEmpty() ? QStringLiteral("-") : name, why));
}

bool BatchReceiver::readBlock(unsigned char start, unsigned char *number, QByteArray *data) {
    const int blockSize = start == SOH ? 128 : 1024;
    // The whole rest of the frame must come within 500 ms; on failure the line is emptied so a
    // half-read frame is not taken as the start of the next one.
    const std::optional<QByteArray> rest = line_.readBytes(blockSize + 4, BlockCompleteMs);
    Block block;
    if (!rest || !parseBlock(*rest, blockSize, &block)) {
        line_.discardInput();
        return false;
    }
    *number = block.number;
    *data = block.data;
    return true;
}

bool BatchReceiver::runBatch() {
    // Bytes left over from before this batch are dropped.
    line_.discardInput();
    for (;;) {
        switch (receiveFile()) {
        case FileResult::Done:
            pause(NextFilePauseMs);
            break;
        case FileResult::BatchEnd:
            print_(QStringLiteral("BATCH END"));
            return true;
        case FileResult::Sent:
            // Sending returns without printing "BATCH END"; main's loop then calls runBatch again,
            // which listens for the next batch.
            return true;
        case FileResult::Aborted:
            line_.discardInput();
            break;
        case FileResult::Stopped:
            return false;
        }
    }
}

BatchReceiver::FileResult BatchReceiver::receiveFile() {
    // Block 0.
    QByteArray name;
    qint64 size = 0;
    int refusals = 0;
    // The first "C" asks for block 0; every second without a byte repeats it.
    send(REQUEST);
    for (;;) {
        const std::optional<unsigned char> b = line_.readByte(HeaderRepeatMs);
        if (stopAsked_())
            return FileResult::Stopped;
        if (!b) {
            send(REQUEST);
            continue;
        }
        // Only here, before a header, can a "C" start sending; anything else that is not SOH or
        // STX, including a "C" the callback declines, is skipped.
        if (*b == REQUEST && sendAsked_ && sendAsked_())
            return FileResult::Sent;
        if (*b != SOH && *b != STX)
            continue;
        unsigned char number = 0;
        QByteArray data;
        bool isNull = false;
        QString why = QStringLiteral("damaged block 0");
        // A header must be block 0, pass its CRC and parse; a null header is acknowledged and ends
        // the batch before the FileStore sees it.
        bool ok = readBlock(*b, &number, &data) && number == 0 && parseHeader(data, &name, &size, &isNull);
        if (ok && isNull) {
            send(ACK);
            return FileResult::BatchEnd;
        }
        ok = ok && store_.acceptHeader(name, size, &why);
        if (ok)
            break;
        // Each damaged or refused block 0 is NAKed and the tenth aborts the file; time-outs are
        // not counted, so the wait for a header has no limit.
        if (++refusals >= RetryLimit) {
            abort(QString::fromLatin1(name), QStringLiteral("retry limit: ") + why);
            return FileResult::Aborted;
        }
        send(NAK);
    }
    // ACK, then after a pause a "C" asks for the data blocks.
    send(ACK);
    pause(HeaderAnswerPauseMs);
    send(REQUEST);

    // Data blocks until EOT.
    const QString shown = QString::fromLatin1(name);
    QByteArray content;
    // Blocks count from 1 and wrap with the unsigned char, so block 256 arrives as 0.
    unsigned char expected = 1;
    bool anyBlock = false;
    int failures = 0;
    for (;;) {
        const std::optional<unsigned char> b = line_.readByte(AnswerWaitMs);
        if (stopAsked_())
            return FileResult::Stopped;
        if (!b) {
            if (++failures >= RetryLimit) {
                abort(shown, QStringLiteral("time-out"));
                return FileResult::Aborted;
            }
            // Before any data block a time-out repeats ACK and "C" in case the header's ACK was
            // lost; after one it NAKs.
            if (anyBlock) {
                send(NAK);
            } else {
                send(ACK);
                pause(HeaderAnswerPauseMs);
                send(REQUEST);
            }
            continue;
        }
        if (*b == CAN) {
            // A single CAN is ignored; only a second one within 300 ms cancels the file.
            const std::optional<unsigned char> second = line_.readByte(AbortPauseMs * 3);
            if (second && *second == CAN) {
                print_(QStringLiteral("ABORTED %1 cancelled by the sender").arg(shown));
                return FileResult::Aborted;
            }
            continue;
        }
        if (*b == EOT || *b == EOT_ALT) {
            send(ACK);
            // EOT is acknowledged before the length check; a file shorter than its announced size
            // is reported but never handed to the FileStore.
            if (content.size() < size) {
                print_(QStringLiteral("SHORT %1 %2 of %3 bytes").arg(shown).arg(content.size()).arg(size));
                return FileResult::Done;
            }
            print_(store_.finish(name, content));
            return FileResult::Done;
        }
        if (*b != SOH && *b != STX)
            continue;
        unsigned char number = 0;
        QByteArray data;
        // A repeat of the previous block, whose ACK was lost, is acknowledged again without adding
        // data: with expected 5, block 4 gets ACK and content stays as it is.
        if (readBlock(*b, &number, &data) && (number == expected || number == quint8(expected - 1))) {
            if (number == expected) {
                // Only what remains of the announced size is kept, cutting the padding: size 1500
                // keeps 1024 bytes of block 1 and 476 of block 2.
                content += data.left(size - content.size());
                ++expected;
                anyBlock = true;
            }
            // A good block resets the count, so only consecutive failures reach RetryLimit.
            failures = 0;
            send(ACK);
            continue;
        }
        if (++failures >= RetryLimit) {
            abort(shown, QStringLiteral("retry limit"));
            return FileResult::Aborted;
        }
        send(NAK);
    }
}

} // namespace vaz
