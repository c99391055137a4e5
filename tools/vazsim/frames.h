#pragma once
// Framing as the terminal sees it. Written independently of the manager's protocol code: the CRC
// is computed bit by bit, not from a table.
#include <QByteArray>
#include <QByteArrayView>

namespace vaz {

constexpr unsigned char SOH = 0x01;
constexpr unsigned char STX = 0x02;
constexpr unsigned char EOT = 0x04;
constexpr unsigned char ACK = 0x06;
constexpr unsigned char NAK = 0x15;
constexpr unsigned char CAN = 0x18;
constexpr unsigned char EOT_ALT = 0xB0;   // accepted in place of EOT
constexpr unsigned char REQUEST = 'C';

quint16 crc16(QByteArrayView data);

// A received frame after its first byte: number, complement, data, CRC.
struct Block {
    unsigned char number = 0;
    QByteArray data;
};

// Checks number/complement and CRC of the bytes after SOH/STX (blockSize + 4 of them).
bool parseBlock(QByteArrayView afterStart, int blockSize, Block *out);

// A frame as the terminal sends it: SOH (128 data bytes) or STX (1024), number, complement, the
// data filled up with 0x00, CRC high byte first.
QByteArray makeBlock(unsigned char number, QByteArrayView data, int blockSize);

// Block 0 announcing a file: the name, 0x00, the size in decimal, 0x00 up to 128 bytes.
QByteArray makeHeader(QByteArrayView name, qint64 size);

// The announced name and size of a block 0, or false when it is not a valid header.
// A null header (first byte 0) is reported through *isNull.
bool parseHeader(const QByteArray &data, QByteArray *name, qint64 *size, bool *isNull);

} // namespace vaz
