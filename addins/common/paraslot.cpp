#include "addins/common/paraslot.h"

#include "common/para.h"
#include "common/sjis.h"

#include <algorithm>

namespace paraslot {

QByteArrayView slot(QByteArrayView s, int pos, qsizetype len) {
    const qsizetype start = std::clamp<qsizetype>(pos - 1, 0, s.size());
    const qsizetype rest = s.size() - start;
    return s.sliced(start, len < 0 ? rest : std::min(len, rest));
}

QChar byteAt(QByteArrayView s, int pos) {
    return pos >= 1 && pos <= s.size() ? QChar(uchar(s[pos - 1])) : QChar();
}

bool isOne(QByteArrayView s, int pos) {
    return byteAt(s, pos) == u'1';
}

namespace {

// What PutParaStr could not write back: the rest of a cut character, control characters. The
// blanks they followed end the text then, and are dropped as the reading drops them: "   \xff"
// in a master's file name is no file name, as it will be once written and read again.
QString savable(QString text) {
    text.removeIf([](QChar c) { return c == QChar::ReplacementCharacter || c.category() == QChar::Other_Control; });
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

QString textAt(QByteArrayView s, int pos, int len) {
    return savable(GetParaStr(s, pos, len));
}

QString charsAt(QByteArrayView s, int pos, int len) {
    return savable(sjis::decodeLenient(slot(s, pos, len)));
}

std::optional<QByteArray> letterByte(QChar letter) {
    const auto bytes = sjis::encode(QString(letter));
    return bytes && bytes->size() == 1 ? bytes : std::nullopt;
}

} // namespace paraslot
