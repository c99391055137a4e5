#pragma once
// A fixed-width parameter string built field by field; one field that does not fit its slot
// spoils the whole string.
#include "common/para.h"

#include <QByteArray>
#include <optional>

namespace scanmatch {

class ParaFields {
public:
    ParaFields &operator<<(const std::optional<QByteArray> &field) {
        if (field)
            s_ += *field;
        else
            ok_ = false;
        return *this;
    }
    ParaFields &operator<<(const char *raw) {
        s_ += raw;
        return *this;
    }
    // Padded with spaces, or cut, to length bytes: the next field starts at length + 1.
    ParaFields &padTo(int length) {
        s_ = PadPara(s_, length);
        return *this;
    }
    std::optional<QByteArray> result() const { return ok_ ? std::optional<QByteArray>(s_) : std::nullopt; }

private:
    QByteArray s_;
    bool ok_ = true;
};

} // namespace scanmatch
