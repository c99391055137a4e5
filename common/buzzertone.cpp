/*
 * Labels buzzer frequency text: 0 to 2 name a terminal tone, and any other text, numeric or not,
 * is labelled Hz.
 */
#include "common/buzzertone.h"

namespace buzzer {

namespace {
constexpr int kLastTone = 2;
} // namespace

QString frequencyMeaning(const QString &text) {
    bool number = false;
    const int value = text.toInt(&number);
    if (number && value >= 0 && value <= kLastTone)
        return QStringLiteral("音色%1").arg(value);
    return QStringLiteral("Ｈｚ");
}

QString frequencyHint() {
    return QStringLiteral("0～2: 端末の音色　62～5000: 周波数(Ｈｚ)");
}

} // namespace buzzer
