// The communication layer's hot paths beside plain baselines: counting CSV lines (done once per
// CSV send) and one 1029-byte frame each way over a pseudo-terminal.
#include "common/clock.h"
#include "manager/comm/comio.h"
#include "manager/records/fld.h"
#include "manager/comm/link/posixserialport.h"

#include <QBuffer>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Built once. Returning it by value gives each caller a shallow, implicitly shared copy of about 8
// MiB of identical lines.
QByteArray csvText() {
    static const QByteArray text = [] {
        QByteArray t;
        const QByteArray line = QByteArray("4901234567894,\x83\x65\x83\x58\x83\x67,00012,20240517,") +
                                QByteArray(60, 'x') + "\r\n";
        while (t.size() < 8 * 1024 * 1024)
            t += line;
        return t;
    }();
    return text;
}

void BM_CountLines_LineSplitter(benchmark::State &state) {
    const QByteArray text = csvText();
    for (auto _ : state)
        benchmark::DoNotOptimize(fld::CountLines(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_CountLines_QTextStream(benchmark::State &state) {
    // This copy is not const because QBuffer takes a pointer to a modifiable QByteArray.
    QByteArray text = csvText();
    for (auto _ : state) {
        // The buffer and stream are rebuilt each pass, so every pass reads from the start of the
        // text.
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        QTextStream in(&buffer);
        // Latin1 maps each byte to one character, so SJIS bytes decode without errors and line
        // ends sit where they do in the raw bytes.
        in.setEncoding(QStringConverter::Latin1);
        qint64 lines = 0;
        QString line;
        while (in.readLineInto(&line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_CountLines_CountLF(benchmark::State &state) {
    const QByteArray text = csvText();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
    state.SetBytesProcessed(state.iterations() * text.size());
}

// The pause before each write is the protocol's pacing; here only the link is measured.
class NoPauseClock final : public Clock {
public:
    // With `ticks` fixed at 0 and `sleep` and `yield` empty, any wait ComIo makes through the
    // clock returns at once.
    qint64 ticks() const override { return 0; }
    void sleep(int) override {}
    void yield() override {}
};

struct Pty {
    int master = -1;
    QString slave;
    Pty() {
        // `openpty` opens both ends in raw mode and writes the slave's path into `name`. The slave
        // fd is closed, and the port under test reopens the slave by that path.
        int s = -1;
        char name[256] = {};
        termios raw{};
        cfmakeraw(&raw);
        openpty(&master, &s, name, &raw, nullptr);
        ::close(s);
        slave = QString::fromLocal8Bit(name);
    }
    ~Pty() { ::close(master); }
    void readExactly(char *buffer, int n) const {
        // This loops until `n` bytes have arrived. `poll` waits at most 1000 ms for input, and
        // `read` is then tried whatever `poll` returned; a result of 0 or less adds nothing.
        for (int got = 0; got < n;) {
            pollfd p{master, POLLIN, 0};
            poll(&p, 1, 1000);
            const ssize_t r = ::read(master, buffer + got, size_t(n - got));
            if (r > 0)
                got += int(r);
        }
    }
};

// Frame size in bytes, sent once in each direction per iteration.
constexpr int Frame = 1029;

void BM_PtyFrame_ComIo(benchmark::State &state) {
    Pty pty;
    auto port = PosixSerialPort::open(pty.slave, 460800);
    NoPauseClock clock;
    ComIo io(*port.link, clock);
    const QByteArray frame(Frame, '\x5A');
    char buffer[4096];
    for (auto _ : state) {
        // One round trip: ComIo writes the frame to the slave and the master side reads all of it.
        // The master then writes a frame back, which `ReadCom` collects over as many calls as it
        // takes.
        io.WriteBlock(frame);
        pty.readExactly(buffer, Frame);
        if (::write(pty.master, frame.constData(), Frame) != Frame) {
            state.SkipWithError("pty write failed");
            break;
        }
        // `ReadCom`'s result is added as a byte count. `buffer` holds 4096 bytes, more than one
        // frame.
        for (int got = 0; got < Frame;)
            got += io.ReadCom(buffer);
    }
    // Both directions count, so each iteration adds 2058 bytes.
    state.SetBytesProcessed(state.iterations() * 2 * Frame);
}

void BM_PtyFrame_RawFd(benchmark::State &state) {
    Pty pty;
    // The baseline opens the slave directly, with `O_NOCTTY` so it does not become the controlling
    // terminal. It then sets raw mode, as `openpty` did for the master.
    const int fd = ::open(pty.slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    const QByteArray frame(Frame, '\x5A');
    char buffer[4096];
    for (auto _ : state) {
        if (::write(fd, frame.constData(), Frame) != Frame) {
            state.SkipWithError("slave write failed");
            break;
        }
        pty.readExactly(buffer, Frame);
        if (::write(pty.master, frame.constData(), Frame) != Frame) {
            state.SkipWithError("pty write failed");
            break;
        }
        for (int got = 0; got < Frame;) {
            const ssize_t r = ::read(fd, buffer, sizeof buffer);
            if (r > 0)
                got += int(r);
        }
    }
    ::close(fd);
    state.SetBytesProcessed(state.iterations() * 2 * Frame);
}

} // namespace

BENCHMARK(BM_CountLines_LineSplitter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLines_QTextStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLines_CountLF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PtyFrame_ComIo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PtyFrame_RawFd)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
