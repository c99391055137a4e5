/*
 * Builds and checks the terminal's frames: crc16 sums the data, makeBlock and makeHeader produce
 * outgoing frames, and parseBlock and parseHeader validate incoming ones and pull out block
 * number, data, name and size. parseBlock recomputes crc16 over the same padded data area that
 * makeBlock sums, so frames made here pass the check there.
 */
#include "tools/vazsim/frames.h"

namespace vaz {

// CRC-16 with polynomial 0x1021 and start value 0: each byte is folded into the high half and
// processed most significant bit first.
quint16 crc16(QByteArrayView data) {
    quint16 crc = 0;
    for (char c : data) {
        crc ^= quint16(quint8(c) << 8);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray makeBlock(unsigned char number, QByteArrayView data, int blockSize) {
    QByteArray frame;
    frame.append(char(blockSize == 128 ? SOH : STX));
    frame.append(char(number));
    frame.append(char(255 - number));
    // Data longer than blockSize is cut to it and shorter data is padded with 0x00; the CRC below
    // covers the padding too.
    QByteArray body = data.first(qMin<qsizetype>(data.size(), blockSize)).toByteArray();
    body.append(blockSize - body.size(), '\0');
    frame.append(body);
    const quint16 crc = crc16(body);
    frame.append(char(crc >> 8));
    frame.append(char(crc & 0xff));
    return frame;
}

QByteArray makeHeader(QByteArrayView name, qint64 size) {
    // For example, name "A.TXT" and size 300 give "A.TXT", 0x00, "300", then zeros up to 128
    // bytes.
    return makeBlock(0, name.toByteArray() + '\0' + QByteArray::number(size), 128);
}

bool parseBlock(QByteArrayView afterStart, int blockSize, Block *out) {
    if (afterStart.size() != blockSize + 4)
        return false;
    const auto number = quint8(afterStart[0]);
    if (quint8(afterStart[1]) != quint8(255 - number))
        return false;
    const QByteArrayView data = afterStart.sliced(2, blockSize);
    // The CRC arrives high byte first, the same order makeBlock writes it.
    const quint16 crc = quint16(quint8(afterStart[2 + blockSize]) << 8 | quint8(afterStart[3 + blockSize]));
    if (crc16(data) != crc)
        return false;
    out->number = number;
    out->data = data.toByteArray();
    return true;
}

bool parseHeader(const QByteArray &data, QByteArray *name, qint64 *size, bool *isNull) {
    *isNull = data.isEmpty() || data[0] == '\0';
    if (*isNull)
        return true;
    const qsizetype end = data.indexOf('\0');
    // The name must be 1 to 12 bytes; a header with no 0x00 at all (indexOf gives -1) or one
    // starting with its terminator is refused.
    if (end < 1 || end > 12)
        return false;
    *name = data.left(end);
    qsizetype i = end + 1;
    qint64 value = 0;
    int digits = 0;
    // At most 10 digits are read and the size ends at the first non-digit, normally the 0x00
    // padding, so "4096" then 0x00 gives 4096.
    while (i < data.size() && data[i] >= '0' && data[i] <= '9' && digits < 10) {
        value = value * 10 + (data[i] - '0');
        ++i;
        ++digits;
    }
    // A size of zero, a missing size, or one above 0x7fffffff is not a valid header.
    if (digits == 0 || value == 0 || value > 0x7fffffff)
        return false;
    *size = value;
    return true;
}

} // namespace vaz
