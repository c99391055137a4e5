#pragma once
// Parameter strings are built with the shared ParaBuilder; this adds the one-byte reading ScanMatch's
// strings need.
#include "addins/common/parabuilder.h"
#include "addins/common/paraslot.h"
#include "common/para.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <optional>

namespace scanmatch {

// The one-byte character at pos (ASCII or half-width kana); fallback where the string ends,
// the byte is blank, starts a double-byte character or is a control character (DEL), which
// the string could not take back.
inline QChar paraChar(QByteArrayView s, int pos, QChar fallback) {
    const QString text = paraslot::textAt(s, pos, 1);
    return text.isEmpty() ? fallback : text.front();
}

} // namespace scanmatch
