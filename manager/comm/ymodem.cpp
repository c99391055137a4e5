/*
 * Builds YMODEM frames: a start byte, the block number and its complement, data padded with zeros,
 * and a CRC-16 over the data part only.
 */
#include "manager/comm/ymodem.h"

namespace ymodem {

quint16 crc16(QByteArrayView data) {
    quint16 crc = 0;
    for (char c : data)
        crc = quint16((crc << 8) ^ crctable[((crc >> 8) ^ quint8(c)) & 0xff]);
    return crc;
}

QByteArray makeFrame(quint8 blockNo, QByteArrayView data, int blockSize) {
    Q_ASSERT(blockSize == SHORT_BLOCK || blockSize == LONG_BLOCK);
    Q_ASSERT(data.size() <= blockSize);
    QByteArray frame;
    frame.reserve(blockSize + 5);
    frame.append(blockSize == SHORT_BLOCK ? SOH : STX);
    frame.append(char(blockNo));
    // For example, block 1 gives 254 and block 0 gives 255.
    frame.append(char(255 - blockNo));
    frame.append(data.data(), data.size());
    frame.append(blockSize - data.size(), '\0');
    // The CRC covers only the 128 or 1024 block bytes after the three-byte head.
    const quint16 crc = crc16(QByteArrayView(frame).sliced(3, blockSize));
    frame.append(char(crc >> 8));
    frame.append(char(crc & 0xff));
    return frame;
}

QByteArray makeHeaderBlock(QByteArrayView termName, qint64 size) {
    Q_ASSERT(!termName.isEmpty() && termName.size() <= MAX_TERM_NAME_BYTES);
    QByteArray data(termName.data(), termName.size());
    data.append('\0');
    // For example, a size of 5000 is appended as "5000".
    data.append(QByteArray::number(size));
    return makeFrame(0, data, SHORT_BLOCK);
}

QByteArray nullHeaderBlock() {
    return makeFrame(0, {}, SHORT_BLOCK);
}

} // namespace ymodem
