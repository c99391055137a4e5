/*
 * Takes the field from GetParaStr, then deletes every U+FFFD and control character from it.
 */
#include "addins/common/storedtext.h"

#include "common/para.h"

QString storedText(QByteArrayView s, int pos, int len) {
    QString text = GetParaStr(s, pos, len);
    text.removeIf([](QChar c) { return c == QChar::ReplacementCharacter || c.category() == QChar::Other_Control; });
    return text;
}
