#pragma once
// Builds a parameter string field by field: each field is appended as built or, when it could
// not be built (a value that does not fit its slot), spoils the whole string.
#include "common/addin/handshake.h"
#include "common/para.h"

#include <QByteArray>
#include <optional>

class ParaBuilder {
public:
    ParaBuilder &add(const std::optional<QByteArray> &field) {
        if (!field)
            ok_ = false;
        else
            s_ += *field;
        return *this;
    }
    ParaBuilder &add(const QByteArray &bytes) {
        s_ += bytes;
        return *this;
    }
    ParaBuilder &add(const char *bytes) {
        s_ += bytes;
        return *this;
    }
    // One byte: a letter or digit of the layout.
    ParaBuilder &add(char byte) {
        s_ += byte;
        return *this;
    }
    ParaBuilder &flag(bool on) { return add(on ? "1" : "0"); }
    // The same appends written as a stream.
    ParaBuilder &operator<<(const std::optional<QByteArray> &field) { return add(field); }
    ParaBuilder &operator<<(const QByteArray &bytes) { return add(bytes); }
    ParaBuilder &operator<<(const char *bytes) { return add(bytes); }
    // Pads or cuts to the byte before the next field group (PadPara).
    ParaBuilder &padTo(int length) {
        s_ = PadPara(s_, length);
        return *this;
    }
    // The string, or nothing when a field failed.
    std::optional<QByteArray> result() const { return ok_ ? std::optional(s_) : std::nullopt; }
    // Para0 of the program: the fields padded or cut to 465 bytes, then its data identifier.
    std::optional<QByteArray> para0(const AddinProgram &program) const {
        return ok_ ? std::optional(finishPara0(program, s_)) : std::nullopt;
    }

private:
    QByteArray s_;
    bool ok_ = true;
};
