/*
 * Thin wrappers over QString::toInt: a failed conversion becomes an empty optional, which parseOr
 * replaces with the fallback.
 */
#include "common/wholenumber.h"

namespace wholenumber {

std::optional<int> parse(const QString &text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int parseOr(const QString &text, int fallback) {
    return parse(text).value_or(fallback);
}

} // namespace wholenumber
