/*
 * Derives the upper-case extension that tells transferred file kinds apart.
 */
#include "manager/records/filetype.h"

QString termExtension(QStringView termName) {
    const qsizetype dot = termName.lastIndexOf(u'.');
    return dot < 0 ? QString() : termName.sliced(dot).toString().toUpper();
}
