/*
 * Derives the result file's row kinds from the data class and brings each row into line with them:
 * SetSaveDat corrects every row against the kinds and the AI table, and chooseLetter applies a
 * letter the user picked.
 */
#include "addins/DateCheck1300/datechecksave.h"

#include <algorithm>

namespace datecheck {

SaveFieldList saveKinds(const DataClassInput &dataClass) {
    bool ok = false;
    // A most-digits text that is not a positive number, such as an empty text or "0", counts as 1
    // digit.
    const int digits = dataClass.most.toInt(&ok);
    return savefields::dateCheck({dataClass.used, ok && digits > 0 ? digits : 1});
}

bool lengthTyped(QChar letter) {
    return letter == u'H' || letter == u'T';
}

bool SetSaveDat(const SaveFieldList &kinds, const AiTable &table, std::array<TSaveDat, kSaveFields> &fields) {
    bool asked = false;
    for (TSaveDat &f : fields) {
        // A non-ASCII letter is looked up as byte 0, so it matches no kind and the row falls back
        // to "A".
        const int index = kinds.indexOf(QByteArray(1, char(f.SDType.unicode() < 0x80 ? f.SDType.unicode() : 0)));
        if (index < 0)
            f.SDType = u'A';
        if (f.SDType != u'A') {
            f.SDAI.clear();
            if (!lengthTyped(f.SDType))
                f.SDLen = kinds.at(index).length;
            continue;
        }
        f.SDLen = table.length(f.SDAI);
        asked = true;
    }
    return asked;
}

TSaveDat chooseLetter(TSaveDat field, QChar letter) {
    field.SDType = letter;
    if (lengthTyped(letter))
        field.SDLen = std::min(field.SDLen, kTypedLengthMax);
    return field;
}

} // namespace datecheck
