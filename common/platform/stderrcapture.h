#pragma once
// Standard error taken into a pipe that the program reads itself: some libraries tell of a
// damaged file only by printing to standard error and carry on. While a capture lives, what
// anyone writes to standard error is kept for take(); once the pipe is full, further writes are
// dropped rather than blocking (the first words tell what went wrong). Messages of the program
// itself go to the standard error it had before, through original().
#include <QByteArray>

namespace platform {

class StderrCapture {
public:
    // Throws std::runtime_error when the pipe cannot be set up.
    StderrCapture();
    ~StderrCapture();  // standard error is what it was
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // What was written to standard error since the last call (up to maxBytes of it).
    QByteArray take(int maxBytes = 4096);
    // Writes to the standard error the program had before the capture.
    void original(const QByteArray &bytes) const;

private:
    int read_ = -1;   // the pipe's read end
    int saved_ = -1;  // the previous standard error
};

} // namespace platform
