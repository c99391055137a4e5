#pragma once
// The manager's side of the handshake with an add-in settings program: the job's parameters
// written to the key before the start, and what the program saved taken back after it has ended.
#include "addins/common/handshakekey.h"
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

class AddInHandshake {
public:
    AddInHandshake(HandshakeKeyOpener open, AddInCaller caller) : open_(std::move(open)), caller_(caller) {}

    // Writes GyName, TermType, SetCount, the lines in use and Result 0, then reads all of it back
    // from a fresh opening of the key. False when any of it did not arrive as written, so that a
    // Result 1 left by an earlier run can never be taken for this one. Lines above the count stay
    // as they are in the key.
    bool writeBeforeStart(const QString &jobName, const AddInParams &params) const;

    // After the program has ended: the parameters it saved, or nothing to take (no Result 1,
    // no Para0, or no line at all).
    std::optional<AddInParams> readAfterEnd() const;

private:
    int maxCount() const;

    HandshakeKeyOpener open_;
    AddInCaller caller_;
};
