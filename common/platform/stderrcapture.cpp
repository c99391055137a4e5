#include "common/platform/stderrcapture.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef _WIN32
// Anonymous pipes of the C runtime cannot be made non-blocking: a buffer large enough for any
// complaint a library prints before the program reads it.
bool makePipe(int fds[2]) {
    return _pipe(fds, 1 << 20, _O_BINARY | _O_NOINHERIT) == 0;
}
int dupFd(int fd) { return _dup(fd); }
int dup2Fd(int from, int to) { return _dup2(from, to); }
int closeFd(int fd) { return _close(fd); }
// The pipe's reads block when it is empty: read only what is waiting.
long readFd(int fd, char *data, int size) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0)
        return 0;
    return _read(fd, data, unsigned(std::min<DWORD>(waiting, DWORD(size))));
}
long writeFd(int fd, const char *data, int size) { return _write(fd, data, unsigned(size)); }
#else
bool makePipe(int fds[2]) {
    if (pipe(fds) != 0)
        return false;
    for (int i = 0; i < 2; ++i)
        if (fcntl(fds[i], F_SETFL, fcntl(fds[i], F_GETFL) | O_NONBLOCK) != 0
            || fcntl(fds[i], F_SETFD, FD_CLOEXEC) != 0)
            return false;
    return true;
}
int dupFd(int fd) { return fcntl(fd, F_DUPFD_CLOEXEC, 3); }
int dup2Fd(int from, int to) { return dup2(from, to); }
int closeFd(int fd) { return close(fd); }
long readFd(int fd, char *data, int size) { return long(::read(fd, data, std::size_t(size))); }
long writeFd(int fd, const char *data, int size) { return long(::write(fd, data, std::size_t(size))); }
#endif

} // namespace

StderrCapture::StderrCapture() {
    int fds[2] = {-1, -1};
    std::fflush(stderr);
    if (!makePipe(fds) || (saved_ = dupFd(2)) < 0 || dup2Fd(fds[1], 2) < 0) {
        for (int fd : {fds[0], fds[1], saved_})
            if (fd >= 0)
                closeFd(fd);
        throw std::runtime_error("standard error cannot be captured");
    }
    closeFd(fds[1]);
    read_ = fds[0];
}

StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    dup2Fd(saved_, 2);
    closeFd(saved_);
    closeFd(read_);
}

QByteArray StderrCapture::take(int maxBytes) {
    std::fflush(stderr);
    QByteArray out;
    char buffer[4096];
    while (out.size() < maxBytes) {
        const long n = readFd(read_, buffer, int(sizeof buffer));
        if (n <= 0)
            break;
        out.append(buffer, qsizetype(n));
    }
    // The rest of a long complaint is dropped so the next call starts afresh.
    while (readFd(read_, buffer, int(sizeof buffer)) > 0) {
    }
    return out.left(maxBytes);
}

void StderrCapture::original(const QByteArray &bytes) const {
    for (qsizetype done = 0; done < bytes.size();) {
        const long n = writeFd(saved_, bytes.constData() + done, int(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace platform
