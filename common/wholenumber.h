#pragma once
// A whole number as a field or a setting holds it in text: an optional sign and decimal digits
// that fit an int, nothing else (no blanks, no point).
#include <QString>

#include <optional>

namespace wholenumber {

std::optional<int> parse(const QString &text);
// The number, or fallback when the text holds none.
int parseOr(const QString &text, int fallback);

} // namespace wholenumber
