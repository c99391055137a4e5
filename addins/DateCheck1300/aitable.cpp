/*
 * Looks AI codes up in the table read from the program's folder. An absent table answers 0 and
 * false, and problem() says why no length can come from it.
 */
#include "addins/DateCheck1300/aitable.h"

namespace datecheck {

AiTable AiTable::read(const QString &folder) {
    return AiTable(ReadAiCodeTable(folder));
}

// A linear search where the first match wins: if two lines carry one code, the earlier line's
// length is given.
int AiTable::length(const QString &ai) const {
    if (codes_)
        for (const TAiCode &code : *codes_)
            if (code.code == ai)
                return code.length;
    return 0;
}

bool AiTable::knows(const QString &ai) const {
    if (codes_)
        for (const TAiCode &code : *codes_)
            if (code.code == ai)
                return true;
    return false;
}

std::optional<HandshakeNotice> AiTable::problem() const {
    if (!codes_)
        return HandshakeNotice{u"AIファイルエラー"_qs, u"AIコードファイルがありません"_qs};
    if (codes_->isEmpty())
        return HandshakeNotice{u"AIファイルデータエラー"_qs, u"データがありません。"_qs};
    return std::nullopt;
}

} // namespace datecheck
