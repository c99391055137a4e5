#pragma once
// The terminal sending a batch when the PC asks for files with "C": every data file of its outbox
// that has a field definition (NAME.FLD) goes as the definition followed by the data, every whole
// file (programs, images, sounds, archives) alone, then the null block 0. As a terminal sends its
// collected data once, each file leaves the outbox when the PC has acknowledged it, unless the
// batch is to be sent again on every request (soak and benchmarks). For tests it can misbehave in
// one chosen way.
#include "tools/vazsim/line.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vaz {

enum class Misbehave {
    None,
    FldSize,    // the definition announces one byte more than the data file holds
    Short,      // the data of the first file ends before its announced size (EOT too early)
    BadName,    // the first file is announced as "..\EVIL.PD4"
    Cancel,     // CAN, CAN after the first data block
    Silence,    // nothing more after the first data block
};

// "fld-size", "short", "bad-name", "can", "silence"; nothing for an unknown word.
std::optional<Misbehave> misbehaveFromName(const QString &name);

// Whether a "C" from the PC starts a batch. A terminal's user starts a send once: after a batch,
// taken or cancelled, the PC's further requests (a continuous receive repeats "C" every second)
// are not answered until the PC has been quiet for a while, that is until that receive has ended.
class RequestGate {
public:
    explicit RequestGate(int quietMs) : quietMs_(quietMs) {}

    // A "C" read at nowMs: true when it is to be answered with a batch.
    bool answers(qint64 nowMs);
    // A batch ended at nowMs.
    void batchEnded(qint64 nowMs);

private:
    int quietMs_;
    bool resting_ = false;
    qint64 lastHeardMs_ = 0;
};

class BatchSender {
public:
    using Print = std::function<void(const QString &line)>;

    struct Item {
        QByteArray name;      // terminal-side name, CP932
        QByteArray content;
        QStringList sources;  // the outbox files it empties once acknowledged
    };

    enum class Sending { Once, Always };

    BatchSender(Line &line, QString outbox, Sending sending, Misbehave misbehave, Print print)
        : line_(line), outbox_(std::move(outbox)), sending_(sending), misbehave_(misbehave), print_(std::move(print)) {}

    // The batch the outbox holds, in name order: definition + data pairs and whole files.
    static QList<Item> batchOf(const QString &outbox, Misbehave misbehave = Misbehave::None);

    // Sends the batch; the PC's first "C" has been read already. True when the PC took it all.
    // Sending Once removes each file from the outbox as soon as the PC has acknowledged it.
    bool run();

private:
    enum class Answer { Ack, Cancelled, NoAnswer };
    bool sendFile(const Item &item, bool first);
    // Sends the frame until it is acknowledged (at most 10 times).
    Answer sendUntilAck(const QByteArray &frame);
    // Waits for the PC's "C"; false on CAN or when it does not come.
    bool waitForRequest();
    void cancel();
    static void pause(int ms);

    void empty(const Item &item);

    Line &line_;
    QString outbox_;
    Sending sending_;
    Misbehave misbehave_;
    Print print_;
    bool misbehaved_ = false;
};

} // namespace vaz
