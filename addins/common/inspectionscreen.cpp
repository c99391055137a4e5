#include "addins/common/inspectionscreen.h"

#include "common/sjis.h"

#include <algorithm>

namespace inspectionscreen {

namespace {

const QString kNines = u"９９９９９９９９"_qs;
const QString kDots = u"・・・・・・・・"_qs;
constexpr int kCountWidth = 8;   // full-width characters of a count at most

// "商品コード" and its characters, 20 a line: one or two lines below the label.
TermPictureRow productRow(QChar c, int length, bool first) {
    const int n = std::clamp(length, 0, 2 * TermPicture::kColumns);
    TermPictureRow row{u"商品コード"_qs, first, {QString(std::min(n, TermPicture::kColumns), c)}, 28};
    if (n > TermPicture::kColumns) {
        row.lines << QString(n - TermPicture::kColumns, c);
        row.height = 42;
    }
    return row;
}

// A label and a count on one line: the label, gap - 2e spaces and e full-width digits, so that
// the line ends at the screen's edge.
TermPictureRow countRow(const QString &label, int gap, const QString &digits, int e) {
    const int n = std::clamp(e, 0, kCountWidth);
    return {QString(), false, {label + QString(std::max(0, gap - 2 * n), u' ') + fullWidth(digits, n)}, 14};
}

void fillWithArea(TermPicture &p) {
    int used = 0;
    for (const TermPictureRow &row : p.rows)
        used += row.height;
    if (used < TermPicture::kRowBudget)
        p.rows.append({QString(), false, {}, TermPicture::kRowBudget - used, true});
}

QStringList keys(const QString &second) {
    QStringList out{u"Ｍ１"_qs, second};
    while (out.size() < TermPicture::kKeys)
        out << QString();
    return out;
}

} // namespace

QString fullWidth(const QString &line, int n) {
    return line.left(std::clamp(n, 0, int(line.size())));
}

QString rightAligned(const QString &text, int width) {
    const int bytes = int(sjis::byteLength(text));
    return QString(std::max(0, width - bytes), u' ') + text;
}

TermPicture stockIO(const StockIO &s) {
    TermPicture p;
    p.title = s.jobName.isEmpty() ? (s.shipping ? u"出庫検品"_qs : u"入庫検品"_qs) : s.jobName;
    const QChar mark = s.shipping ? u'9' : u'･';
    if (s.location)
        p.rows.append({u"ロケーション"_qs, false, {QString(std::clamp(s.locationLen, 0, TermPicture::kColumns), mark)}, 28});
    p.rows.append(productRow(s.shipping ? u'A' : u'･', s.productLen, !s.location));
    p.rows.append(countRow(u"収容数"_qs, 14, kNines, s.perBoxLen));
    if (s.boxInput)
        p.rows.append(countRow(u"箱数"_qs, 16, kDots, s.boxesLen));
    if (s.productInfo)
        fillWithArea(p);
    const QString number = fullWidth(s.shipping ? kNines : kDots, s.boxInput ? s.boxesLen : s.perBoxLen);
    if (s.byProducts)
        p.status = {u"検品数"_qs + rightAligned(number, 14), u"未処理数"_qs + rightAligned(number, 12),
                    u"残総数  ９９９９９９"_qs};
    else
        p.status = {u"検品箱数"_qs + rightAligned(number, 12), u"未処理数"_qs + rightAligned(number, 12),
                    u"残総箱数９９９９９９"_qs};
    p.keys = keys(s.shipping ? u"欠品"_qs : u"終了"_qs);
    return p;
}

TermPicture pickCheck(const PickCheck &s) {
    TermPicture p;
    p.title = s.jobName.isEmpty() ? (s.picking ? u"ピッキング"_qs : u"検品"_qs) : s.jobName;
    p.rows.append(productRow(s.picking ? u'A' : u'･', s.productLen, true));
    if (s.quantityInput)
        p.rows.append(countRow(u"数量"_qs, 16, kDots, s.quantityLen));
    fillWithArea(p);
    const QString number = fullWidth(s.picking ? kNines : kDots, s.quantityLen);
    if (s.picking)
        p.status = {u"品揃え数"_qs + rightAligned(number, 12), u"未処理数"_qs + rightAligned(number, 12)};
    else
        p.status = {u"検品数"_qs + rightAligned(number, 14), u"未処理数"_qs + rightAligned(number, 12)};
    p.status << u"残総数  ９９９９９９"_qs;
    p.keys = keys(s.picking ? u"欠品"_qs : u"終了"_qs);
    return p;
}

} // namespace inspectionscreen
