#include "manager/comm/comio.h"

#include "common/clock.h"
#include "manager/comm/commerror.h"

#include <cstring>

ComIo::ComIo(SerialLink &link, Clock &clock, Hooks hooks) : link_(link), clock_(clock), hooks_(std::move(hooks)) {}

int ComIo::ReadCom(char *buffer) {
    std::optional<int> waiting = link_.bytesWaiting();
    // Asking again and again would keep a core busy for the whole transfer: one bounded wait on
    // the line instead, which an arriving byte ends at once.
    if (waiting && *waiting == 0) {
        link_.waitForInput(IdleWaitMs);
        waiting = link_.bytesWaiting();
    }
    // A port that cannot be asked goes on to the read, which then reports the failure.
    if (waiting && *waiting == 0)
        return 0;
    const std::optional<QByteArray> bytes = link_.read(SerialLink::MaxRead);
    if (!bytes)
        fail(comresult::ReadError, ECommReadWriteError::Read);
    std::memcpy(buffer, bytes->constData(), size_t(bytes->size()));
    return int(bytes->size());
}

void ComIo::WriteBlock(const char *bytes, int count) {
    std::optional<int> room = link_.outputFree();
    for (int polls = 1; room && *room < count && polls < StatusPolls; ++polls) {
        clock_.yield();
        room = link_.outputFree();
    }
    clock_.sleep(WritePauseMs);
    // A short write leaves a torn frame on the line: that is a failure, not a success.
    if (link_.write(QByteArrayView(bytes, count)) != count)
        fail(comresult::WriteError, ECommReadWriteError::Write);
    if (hooks_.written)
        hooks_.written(clock_.ticks());
}

void ComIo::WriteChar(char byte) { WriteBlock(&byte, 1); }

void ComIo::fail(int errorNo, int exceptionNumber) {
    link_.clearErrors();
    if (hooks_.failed)
        hooks_.failed(errorNo);
    throw ECommReadWriteError(exceptionNumber);
}
