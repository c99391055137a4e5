#pragma once
// Exceptions of the communication library. They never leave the library: the transfer worker
// catches them in its loop and reports their text.
#include <QString>

#include <stdexcept>

class ECommError : public std::runtime_error {
public:
    explicit ECommError(const QString &message);
    QString text() const { return QString::fromUtf8(what()); }
};

// A read (1) or write (2) failure on the port.
class ECommReadWriteError : public ECommError {
public:
    enum { Read = 1, Write = 2 };
    explicit ECommReadWriteError(int number);
    int number() const { return number_; }

private:
    int number_;
};
