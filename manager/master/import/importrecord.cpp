/*
 * Builds fixed-length CP932 records from source rows and keeps count of what the conversion
 * changed. RecordMaker::make walks the fields in layout order: it replaces control characters,
 * encodes the text, notes cut texts and short keys in ImportNotes, and fits the bytes with
 * GetFldData. describeNotes later turns those notes into message lines, showing at most Shown
 * places for each.
 */
#include "manager/master/import/importrecord.h"

#include "common/sjis.h"

#include <algorithm>

QByteArray GetFldData(QByteArrayView value, int width, bool numeric) {
    // The cut applies whether or not the value is numeric; leftJustified adds the space when
    // cutBytes stopped one byte short of width.
    if (value.size() > width) {
        QByteArray cut = sjis::cutBytes(value, width);
        return cut.leftJustified(width, ' ');
    }
    if (!numeric)
        return value.toByteArray().leftJustified(width, ' ');
    if (value.isEmpty())
        return QByteArray(width, '0');
    // For "-12" in a 5-byte field the sign stays first and "12" is padded to 4: "-0012". Unsigned
    // "12" becomes "00012"; text "ab" becomes "ab   ".
    if (value.front() == '+' || value.front() == '-')
        return value.first(1).toByteArray() + value.sliced(1).toByteArray().rightJustified(width - 1, '0');
    return value.toByteArray().rightJustified(width, '0');
}

RecordMaker::RecordMaker(const master::TMasterLayout &layout, QList<FieldSource> fields)
    : layout_(layout), fields_(std::move(fields)) {
    // Field 0 is the key, so its width is the key width reported with short keys.
    notes_.keyWidth = layout_.MstFld[0];
    for (const FieldSource &f : fields_)
        notes_.fieldNames << f.name;
}

namespace {

bool isControl(char32_t c) {
    // C0 controls below 0x20, DEL and the C1 range up to 0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The text in CP932 with "?" for each character CP932 lacks, counted in missing.
QByteArray encodeCounting(const QString &text, qint64 &missing) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is encoded as one character, so a character outside the BMP gives one
        // "?" and one count, not two.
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

QByteArray RecordMaker::make(const QStringList &row, qint64 rowNumber) {
    QByteArray record;
    record.reserve(layout_.recordLength());
    for (qsizetype f = 0; f < fields_.size(); ++f) {
        QString text = row.value(fields_[f].column);
        // Only a text that holds a control character is copied to be changed.
        const auto control = [](QChar c) { return isControl(c.unicode()); };
        if (std::any_of(text.cbegin(), text.cend(), control))
            std::replace_if(text.begin(), text.end(), control, u' ');
        // The whole text is encoded at once first; only when that fails is it encoded a character
        // at a time to find and count the missing ones.
        auto bytes = sjis::encode(text);
        if (!bytes)
            bytes = encodeCounting(text, unmappable_);
        const int width = layout_.MstFld[size_t(f)];
        const bool numeric = fields_[f].kind == ColumnKind::Numeric;
        if (bytes->size() > width) {
            if (numeric)
                throw ValueTooWide(QStringLiteral("%1 件目の「%2」の数値 %3 はフィールド幅 %4 バイトに入りません。")
                                      .arg(QString::number(rowNumber), fields_[f].name, text, QString::number(width)));
            if (++notes_.cut <= ImportNotes::Shown)
                notes_.firstCuts.append({rowNumber, int(f)});
        }
        // Only the key field is checked for being short, and only the first Shown rows are kept.
        if (f == 0 && bytes->size() < width && ++notes_.shortKeys <= ImportNotes::Shown)
            notes_.firstShortKeys.append(rowNumber);
        record += GetFldData(*bytes, width, numeric);
    }
    return record + "\r\n";
}

QStringList describeNotes(const ImportNotes &notes) {
    // With 7 cuts, 5 places are listed and then "、…".
    const auto more = [](qint64 all) { return all > ImportNotes::Shown ? QStringLiteral("、…") : QString(); };
    QStringList lines;
    if (notes.cut > 0) {
        QStringList places;
        for (const ValueNote &n : notes.firstCuts)
            places << QStringLiteral("%1 件目「%2」").arg(QString::number(n.row), notes.fieldNames.value(n.field));
        lines << QStringLiteral("%1 件の値をフィールド幅で切り詰めました（%2%3）")
                     .arg(notes.cut)
                     .arg(places.join(u'、'), more(notes.cut));
    }
    if (notes.shortKeys > 0) {
        QStringList places;
        for (const qint64 row : notes.firstShortKeys)
            places << QStringLiteral("%1 件目").arg(row);
        lines << QStringLiteral("%1 件のキーがキーの幅 %2 バイトより短い値です（%3%4）")
                     .arg(notes.shortKeys)
                     .arg(notes.keyWidth)
                     .arg(places.join(u'、'), more(notes.shortKeys));
    }
    return lines;
}
