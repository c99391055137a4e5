#pragma once
// Text read from a stored parameter string, without what could never be written back: the
// stray half of a double-byte character (decoded as U+FFFD) and control characters. A set
// loaded from a damaged string can then always be saved again.
#include <QByteArrayView>
#include <QString>

QString storedText(QByteArrayView s, int pos, int len);
