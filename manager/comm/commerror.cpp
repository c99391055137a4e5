/*
 * Builds the library's exceptions; each message is kept as UTF-8 text inside std::runtime_error.
 */
#include "manager/comm/commerror.h"

ECommError::ECommError(const QString &message) : std::runtime_error(message.toStdString()) {}

namespace {
// Only number 1 gets the read text; any other number gets the write text.
QString readWriteText(int number) {
    return number == ECommReadWriteError::Read ? QStringLiteral("受信データ読取エラー")
                                               : QStringLiteral("送信データ書き込みエラー");
}
} // namespace

ECommReadWriteError::ECommReadWriteError(int number) : ECommError(readWriteText(number)), number_(number) {}
