#pragma once
// A fixed-width parameter string built field by field; one field that does not fit its slot
// spoils the whole string.
#include "addins/common/paraslot.h"
#include "common/para.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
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

// The one-byte character at pos (ASCII or half-width kana); fallback where the string ends,
// the byte is blank, starts a double-byte character or is a control character (DEL), which
// the string could not take back.
inline QChar paraChar(QByteArrayView s, int pos, QChar fallback) {
    const QString text = paraslot::textAt(s, pos, 1);
    return text.isEmpty() ? fallback : text.front();
}

} // namespace scanmatch
