#pragma once
// What a buzzer frequency value makes the terminal do: 0, 1 and 2 pick one of its tones, 62 to
// 5000 is a frequency in Hz.
#include <QString>

namespace buzzer {
// The words shown after the frequency field for the text typed in it.
QString frequencyMeaning(const QString &text);
// The field's hint: the two kinds of value it takes.
QString frequencyHint();
} // namespace buzzer
