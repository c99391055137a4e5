#pragma once
// A parameter string drawn by hand from a layout table: spaces, with each field's bytes put at its
// 1-based byte position.
#include "common/sjis.h"

#include <QByteArray>
#include <QString>

// n spaces, for a string written out field by field.
inline QByteArray spaces(int n) {
    return QByteArray(n, ' ');
}

class ParaImage {
public:
    explicit ParaImage(int length) : bytes_(length, ' ') {}

    ParaImage &at(int pos, const QString &text) {
        const QByteArray b = sjis::encodeLenient(text);
        bytes_.replace(pos - 1, b.size(), b);
        return *this;
    }
    const QByteArray &bytes() const { return bytes_; }
    QString text() const { return sjis::decodeLenient(bytes_); }

private:
    QByteArray bytes_;
};
