/*
 * Keeps the program folder in a function-local static that setProgramFolder writes and
 * programFolder reads.
 */
#include "manager/app/programfolder.h"

namespace {
QString &folder() {
    static QString f;
    return f;
}
} // namespace

const QString &programFolder() {
    return folder();
}

void setProgramFolder(const QString &f) {
    folder() = f;
}
