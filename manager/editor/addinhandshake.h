#pragma once
// The manager's side of the handshake with an add-in settings program: the job's parameters
// written to the key before the start, and what the program saved taken back after it has ended.
#include "common/addin/handshakekey.h"
#include "manager/model/datatype.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// A job's parameter block: the index of the last line in use (0: none yet) and the lines, CP932.
struct AddInParams {
    int count = 0;
    std::array<QByteArray, kAddInLines> data;
    bool operator==(const AddInParams &) const = default;
};

// The job editor hands over and takes back up to Para9. The add-job dialog up to Para5, and it
// takes a short answer as one line.
enum class AddInCaller { Editor, AddJob };

// What the settings program left: a set to take, nothing to take (it did not save), or a saved
// set that cannot be taken, with the reason naming the value.
struct AddInReadBack {
    std::optional<AddInParams> params;
    QString problem;
    bool operator==(const AddInReadBack &) const = default;
};

class AddInHandshake {
public:
    // dataId: the identifier that the started settings program writes at the end of Para0.
    AddInHandshake(HandshakeKeyOpener open, AddInCaller caller, QByteArray dataId)
        : open_(std::move(open)), caller_(caller), dataId_(std::move(dataId)) {}

    // Writes GyName, TermType, SetCount, the lines in use and Result 0, removes every other
    // parameter line, then reads all of it back from a fresh opening of the key. False when any
    // of it did not arrive as written, so that nothing an earlier run left (a Result 1, lines of
    // another job) can ever be taken for this one.
    bool writeBeforeStart(const QString &jobName, const AddInParams &params) const;

    // After the program has ended. A set is taken only with Result 1, a Para0 of the program's
    // own identifier and length, and every line in use a parameter line that fits its slot.
    AddInReadBack readAfterEnd() const;

private:
    int maxCount() const;

    HandshakeKeyOpener open_;
    AddInCaller caller_;
    QByteArray dataId_;
};
