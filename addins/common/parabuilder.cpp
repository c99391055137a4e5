/*
 * Out-of-line builder members and small helpers for reading and writing 1-based slots of a
 * parameter string.
 */
#include "addins/common/parabuilder.h"

#include "common/para.h"

// A missing field appends nothing but clears ok_, so result() gives nothing however many fields
// follow.
ParaBuilder &ParaBuilder::add(const std::optional<QByteArray> &field) {
    if (field)
        out_ += *field;
    else
        ok_ = false;
    return *this;
}

ParaBuilder &ParaBuilder::padTo(int length) {
    out_ = PadPara(out_, length);
    return *this;
}

std::optional<QByteArray> ParaBuilder::result() const {
    return ok_ ? std::optional(out_) : std::nullopt;
}

QByteArrayView paraSlice(QByteArrayView s, int pos, int len) {
    // pos is 1-based. A pos below 1 or past the end gives an empty view, and len is cut to the
    // bytes left.
    if (pos < 1 || pos > s.size())
        return {};
    return s.sliced(pos - 1).first(std::min<qsizetype>(len, s.size() - pos + 1));
}

QString paraLength(QByteArrayView s, int pos, int len, int def, int max) {
    const int n = GetParaInt(s, pos, len, def);
    // A value outside 1..max shows def; for example, with max 20 a stored 25 shows def.
    return QString::number(n >= 1 && n <= max ? n : def);
}

QByteArray paraFlag(bool on) {
    return on ? "1" : "0";
}

bool paraFlagAt(QByteArrayView s, int pos) {
    return GetParaStr(s, pos, 1) == u"1"_qs;
}
