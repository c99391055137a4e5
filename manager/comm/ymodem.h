#pragma once
// YMODEM batch framing shared by both directions of a transfer: control bytes, time constants,
// CRC-16/XMODEM, frames, block 0, the protocol states and the kinds of transferred file.
#include "manager/comm/comresult.h"
#include "manager/records/filetype.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace ymodem {

constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char EOT = 0x04;
constexpr char ACK = 0x06;
constexpr char NAK = 0x15;
constexpr char CAN = 0x18;
constexpr char CRC_REQUEST = 'C';

constexpr int SHORT_BLOCK = 128;
constexpr int LONG_BLOCK = 1024;
constexpr int SHORT_FRAME = SHORT_BLOCK + 5;
constexpr int LONG_FRAME = LONG_BLOCK + 5;

constexpr int FIRST_WAIT_MS = 60000;    // end of send preparation until the receiver's first "C"
constexpr int ANSWER_WAIT_MS = 3000;    // answer to a frame; next data block
constexpr int HEADER_REPEAT_MS = 1000;  // idle receiver repeats "C"
constexpr int BLOCK_COMPLETE_MS = 500;  // receiver: SOH/STX until the block's last byte
constexpr int RETRY_LIMIT = 10;
constexpr int ABORT_PAUSE_MS = 100;     // between the two CAN bytes
// Sender: after a frame was sent more than once, the receiver may answer every copy still on the
// line, one frame time apart (89 ms for a long frame at 115200). An ACK then counts only once the
// line has been quiet this long, so that the answers to the copies are not taken for the next frame.
constexpr int RESENT_QUIET_MS = 250;
constexpr int HEADER_ANSWER_PAUSE_MS = 100;
constexpr int NEXT_FILE_PAUSE_MS = 50;
constexpr int NAME_LOCK_POLL_MS = 100;   // receiver: another receive is placing a file of the same name

constexpr int MAX_TERM_NAME_BYTES = 12;
constexpr qint64 MAX_FILE_SIZE = 0x7fffffff;

// CRC-16/XMODEM: polynomial 0x1021, initial 0, no reflection, no final XOR.
constexpr std::array<quint16, 256> makeCrcTable() {
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        table[size_t(i)] = crc;
    }
    return table;
}
inline constexpr std::array<quint16, 256> crctable = makeCrcTable();

quint16 crc16(QByteArrayView data);

// SOH (data of at most 128 bytes) or STX (at most 1024) frame: number, complement, data filled up
// with 0x00 to the block size, CRC high byte first.
QByteArray makeFrame(quint8 blockNo, QByteArrayView data, int blockSize);

// Block 0 announcing a file: name bytes (1 to 12), 0x00, the size in decimal, 0x00 up to 128.
QByteArray makeHeaderBlock(QByteArrayView termName, qint64 size);

// Block 0 with 128 zero bytes: the end of a batch.
QByteArray nullHeaderBlock();

} // namespace ymodem

// Protocol state of a transfer, named by what it waits for; the short names are those of the
// protocol's state chart. LineToClear … FileEnd belong to receiving, the others to sending; a record
// file is sent as its field definition (Fld…) followed by the data (Data…).
//   SS0  LineToClear        the line to be cleared, then the first "C"
//   SS1  NextStepAfterFile  the next step after a stored file, then "C"
//   S00  NextHeader         block 0 of the next file (or the batch's end)
//   S01  HeaderAgain        block 0 again after a NAK or time-out
//   S02  HeaderRest         the rest of a block 0 frame
//   S07  FirstDataBlock     the first data block
//   S10  NextDataBlock      the next data block
//   S11  DataBlockRest      the rest of a data block frame
//   S16  FileEnd            EOT after the last data block
//   S20  FldHeaderRequest   "C" for the definition's block 0
//   S21  FldHeaderAck       ACK of the definition's block 0
//   S22  FldDataRequest     "C" for the definition's data
//   S23  FldBlockAck        ACK of a definition block
//   S24  FldEndAck          ACK of the definition's EOT
//   S30  DataHeaderRequest  "C" for the data file's block 0
//   S31  DataHeaderAck      ACK of the data file's block 0
//   S32  DataRequest        "C" for the data
//   S33  DataBlockAck       ACK of a data block
//   S40  DataEndAck         ACK of the data file's EOT
//   S41  BatchEndRequest    "C" for the batch's end
//   S42  BatchEndAck        ACK of the batch's end
enum class TYmComStat : quint8 {
    LineToClear, NextStepAfterFile, NextHeader, HeaderAgain, HeaderRest, FirstDataBlock, NextDataBlock,
    DataBlockRest, FileEnd,
    FldHeaderRequest, FldHeaderAck, FldDataRequest, FldBlockAck, FldEndAck,
    DataHeaderRequest, DataHeaderAck, DataRequest, DataBlockAck, DataEndAck, BatchEndRequest, BatchEndAck,
};
