#pragma once
// The terminal receiving a batch: asks with "C", takes block 0 and the data blocks, answers with
// ACK or NAK, pauses as the terminal does, and hands each complete file to the FileStore.
#include "tools/vazsim/filestore.h"
#include "tools/vazsim/line.h"

#include <functional>

namespace vaz {

class BatchReceiver {
public:
    using Print = std::function<void(const QString &line)>;
    using StopAsked = std::function<bool()>;
    // Called when the PC asks for files with "C" while this side is idle: sends the terminal's
    // batch and returns true, or returns false when the "C" goes unanswered. Without it, such a
    // "C" is ignored.
    using SendAsked = std::function<bool()>;

    BatchReceiver(Line &line, FileStore &store, Print print, StopAsked stopAsked, SendAsked sendAsked = {})
        : line_(line), store_(store), print_(std::move(print)), stopAsked_(std::move(stopAsked)),
          sendAsked_(std::move(sendAsked)) {}

    // Receives files until a null block 0 ends the batch (true), sends a batch when the PC asks
    // (true), or stops when a stop is asked (false).
    bool runBatch();

private:
    enum class FileResult { Done, BatchEnd, Aborted, Stopped, Sent };
    FileResult receiveFile();
    // Reads the rest of a frame after SOH/STX; false when it is incomplete or damaged.
    bool readBlock(unsigned char start, unsigned char *number, QByteArray *data);
    void send(unsigned char byte);
    void abort(const QString &name, const QString &why);
    static void pause(int ms);

    Line &line_;
    FileStore &store_;
    Print print_;
    StopAsked stopAsked_;
    SendAsked sendAsked_;
};

} // namespace vaz
