#include "addins/common/inspectionscreen.h"

#include <algorithm>

namespace inspectionscreen {

namespace {

constexpr int kCountWidth = 8;   // full-width characters of a count at most
constexpr int kStatusHalfLine = 2 * (kTermTextLines - 3);   // below the rows' 112 pixel rows

QByteArray bytes(const QString &text) {
    return termtext::bytes(text);
}

TTermLabel line(int halfLine, const QByteArray &text, int fColor = TermBlack, int bColor = TermWhite) {
    return {true, halfLine, 0, termtext::left(text), fColor, bColor};
}

// The first 2n bytes of a row of full-width characters: n of them.
QByteArray fullWidth(const QString &row, int n) {
    return bytes(row).left(2 * std::clamp(n, 0, int(row.size())));
}

// The rows from the top: labels and their data lines, one text line each. The first row's label
// stands out (white on blue), as the terminal marks the item being entered.
class Rows {
public:
    explicit Rows(const QString &title) {
        s_.TitleLabel = {true, kTermTitleHalfLine, 0, termtext::centre(bytes(title)), TermBlack, TermGreen};
    }
    void label(const QString &text) {
        const bool first = halfLine_ == 0;
        s_.KLabel[std::min(k_++, kTermItemSlots - 1)] =
            line(halfLine_, bytes(text), first ? TermWhite : TermBlack, first ? TermBlue : TermWhite);
        halfLine_ += 2;
    }
    void data(const QByteArray &text) {
        s_.DLabel[std::min(d_++, kTermTextLines - 4)] = line(halfLine_, text);
        halfLine_ += 2;
    }
    // n characters c, 20 a line, on one or two lines.
    void characters(char c, int n, int most) {
        const int count = std::clamp(n, 0, most);
        data(QByteArray(std::min(count, kTermColumns), c));
        if (count > kTermColumns)
            data(QByteArray(count - kTermColumns, c));
    }
    // A label and a count on one line: the label, gap - 2e spaces and e full-width digits.
    void count(const QString &label, int gap, const QString &digits, int e) {
        const int n = std::clamp(e, 0, kCountWidth);
        data(bytes(label) + QByteArray(std::max(0, gap - 2 * n), ' ') + fullWidth(digits, n));
    }
    TTermScreen finish(const QList<QByteArray> &status, const QString &secondKey) {
        for (int i = 0; i < status.size(); ++i)
            s_.DLabel[kTermTextLines - 3 + i] = line(kStatusHalfLine + 2 * i, status[i]);
        s_.GLabel[0] = {true, kTermKeyHalfLine, 0, termtext::left(bytes(u"Ｍ１"_qs), 4), TermWhite, TermBlue};
        s_.GLabel[1] = {true, kTermKeyHalfLine, 16, termtext::left(bytes(secondKey), 4), TermWhite, TermBlue};
        return s_;
    }

private:
    TTermScreen s_;
    int halfLine_ = 0;
    int k_ = 0;
    int d_ = 0;
};

const QString kNines = u"９９９９９９９９"_qs;
const QString kDots = u"・・・・・・・・"_qs;
constexpr char kDot = '\xa5';   // "･"

} // namespace

TTermScreen stockIO(const StockIO &s) {
    Rows rows(s.jobName.isEmpty() ? (s.shipping ? u"出庫検品"_qs : u"入庫検品"_qs) : s.jobName);
    if (s.location) {
        rows.label(u"ロケーション"_qs);
        rows.characters(s.shipping ? '9' : kDot, s.locationLen, kTermColumns);
    }
    rows.label(u"商品コード"_qs);
    rows.characters(s.shipping ? 'A' : kDot, s.productLen, 2 * kTermColumns);
    rows.count(u"収容数"_qs, 14, kNines, s.perBoxLen);
    if (s.boxInput)
        rows.count(u"箱数"_qs, 16, kDots, s.boxesLen);
    const QByteArray number = fullWidth(s.shipping ? kNines : kDots, s.boxInput ? s.boxesLen : s.perBoxLen);
    const QList<QByteArray> status = s.byProducts
        ? QList<QByteArray>{bytes(u"検品数"_qs) + termtext::right(number, 14),
                            bytes(u"未処理数"_qs) + termtext::right(number, 12), bytes(u"残総数  ９９９９９９"_qs)}
        : QList<QByteArray>{bytes(u"検品箱数"_qs) + termtext::right(number, 12),
                            bytes(u"未処理数"_qs) + termtext::right(number, 12), bytes(u"残総箱数９９９９９９"_qs)};
    return rows.finish(status, s.shipping ? u"欠品"_qs : u"終了"_qs);
}

TTermScreen pickCheck(const PickCheck &s) {
    Rows rows(s.jobName.isEmpty() ? (s.picking ? u"ピッキング"_qs : u"検品"_qs) : s.jobName);
    rows.label(u"商品コード"_qs);
    rows.characters(s.picking ? 'A' : kDot, s.productLen, 2 * kTermColumns);
    if (s.quantityInput)
        rows.count(u"数量"_qs, 16, kDots, s.quantityLen);
    const QByteArray number = fullWidth(s.picking ? kNines : kDots, s.quantityLen);
    const QList<QByteArray> status = s.picking
        ? QList<QByteArray>{bytes(u"品揃え数"_qs) + termtext::right(number, 12),
                            bytes(u"未処理数"_qs) + termtext::right(number, 12), bytes(u"残総数  ９９９９９９"_qs)}
        : QList<QByteArray>{bytes(u"検品数"_qs) + termtext::right(number, 14),
                            bytes(u"未処理数"_qs) + termtext::right(number, 12), bytes(u"残総数  ９９９９９９"_qs)};
    return rows.finish(status, s.picking ? u"欠品"_qs : u"終了"_qs);
}

} // namespace inspectionscreen
