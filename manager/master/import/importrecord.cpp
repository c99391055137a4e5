#include "manager/master/import/importrecord.h"

#include "common/sjis.h"

#include <algorithm>

QByteArray GetFldData(QByteArrayView value, int width, bool numeric) {
    if (value.size() > width) {
        QByteArray cut = sjis::cutBytes(value, width);
        return cut.leftJustified(width, ' ');
    }
    if (!numeric)
        return value.toByteArray().leftJustified(width, ' ');
    if (value.isEmpty())
        return QByteArray(width, '0');
    if (value.front() == '+' || value.front() == '-')
        return value.first(1).toByteArray() + value.sliced(1).toByteArray().rightJustified(width - 1, '0');
    return value.toByteArray().rightJustified(width, '0');
}

RecordMaker::RecordMaker(const master::TMasterLayout &layout, QList<FieldSource> fields)
    : layout_(layout), fields_(std::move(fields)) {}

namespace {

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The text in CP932 with "?" for each character CP932 lacks, counted in missing.
QByteArray encodeCounting(const QString &text, qint64 &missing) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (const auto b = sjis::encode(QStringView(text).mid(i, n))) {
            out += *b;
        } else {
            out += '?';
            ++missing;
        }
        i += n;
    }
    return out;
}

} // namespace

QByteArray RecordMaker::make(const QStringList &row) {
    QByteArray record;
    record.reserve(layout_.recordLength());
    for (qsizetype f = 0; f < fields_.size(); ++f) {
        QString text = row.value(fields_[f].column);
        // Only a text that holds a control character is copied to be changed.
        const auto control = [](QChar c) { return isControl(c.unicode()); };
        if (std::any_of(text.cbegin(), text.cend(), control))
            std::replace_if(text.begin(), text.end(), control, u' ');
        auto bytes = sjis::encode(text);
        if (!bytes)
            bytes = encodeCounting(text, unmappable_);
        record += GetFldData(*bytes, layout_.MstFld[size_t(f)], fields_[f].kind == ColumnKind::Numeric);
    }
    return record + "\r\n";
}
