#pragma once
// The terminal sending a batch when the PC asks for files with "C": every data file of its folder
// that has a field definition (NAME.FLD) goes as the definition followed by the data, every whole
// file (programs, images, sounds, archives) alone, then the null block 0. For tests it can
// misbehave in one chosen way.
#include "tools/vazsim/line.h"

#include <QByteArray>
#include <QList>
#include <QString>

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

class BatchSender {
public:
    using Print = std::function<void(const QString &line)>;

    struct Item {
        QByteArray name;      // terminal-side name, CP932
        QByteArray content;
    };

    BatchSender(Line &line, QString folder, Misbehave misbehave, Print print)
        : line_(line), folder_(std::move(folder)), misbehave_(misbehave), print_(std::move(print)) {}

    // The batch the folder holds, in name order: definition + data pairs and whole files.
    static QList<Item> batchOf(const QString &folder, Misbehave misbehave = Misbehave::None);

    // Sends the batch; the PC's first "C" has been read already. True when the PC took it all.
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

    Line &line_;
    QString folder_;
    Misbehave misbehave_;
    Print print_;
    bool misbehaved_ = false;
};

} // namespace vaz
