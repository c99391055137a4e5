/*
 * Checks a barcode scan against an item's barcode setting and turns it into the values to store.
 * readBarcode drives the path. The scan's letter must be one the item accepts and the raw length
 * must fit the digit limits. symbologyData then checks the characters and check digit, and may
 * drop the digit or pad to a GTIN. fieldsOf splits the data by the item's format, and dataCheck
 * compares one slice with a fixed value or another item's value. Finally the split settings hand
 * parts to the item itself and to later items. Each step can return a TRefusal naming the setting
 * that stopped it, and the first refusal ends the read.
 */
#include "manager/rehearsal/barread.h"

#include "common/barsymbology.h"
#include "common/sjis.h"
#include "manager/barcode/barrules.h"

#include <QMap>

namespace rehearsal {

namespace {

// Rule names put into each TRefusal, so a refusal points at the setting the item editor shows
// under that caption.
const QString kSymbology = QStringLiteral("読取バーコード");
const QString kCheckDigit = QStringLiteral("ﾁｪｯｸﾃﾞｼﾞｯﾄ");
const QString kDigits = QStringLiteral("読取桁数");
const QString kFormat = QStringLiteral("データフォーマット");
const QString kDataCheck = QStringLiteral("バーコードデータチェック");
const QString kSplit = QStringLiteral("振り分け");

// The symbology box of a code letter; -1 for none.
int boxOf(char letter) {
    // Every symbology box is searched. A box matches on its plain letter or, when it has one, on
    // its letter for reads with a check digit, so both letters of a symbology lead to the same
    // box.
    const auto &table = symbology::table();
    for (int b = 0; b < symbology::BoxCount; ++b)
        if (table[size_t(b)].letter == letter || (table[size_t(b)].letterWithCD && table[size_t(b)].letterWithCD == letter))
            return b;
    return -1;
}

bool allOf(const QString &text, QStringView allowed) {
    for (QChar c : text)
        if (!allowed.contains(c))
            return false;
    // Empty text is refused here even though the loop lets it through, so callers treat empty data
    // as wrong characters.
    return !text.isEmpty();
}

const QStringView kDigitChars = u"0123456789";
const QStringView kNW7Chars = u"0123456789-$:/.+";
const QStringView kNW7Ends = u"ABCD";
const QStringView kCode39Chars = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

int nw7Value(QChar c) {
    // The position in this string is the NW7 value: digits 0 to 9, the six symbols 10 to 15, and A
    // to D 16 to 19. symbologyData sums these values for its modulus 16 check.
    const qsizetype at = QStringView(u"0123456789-$:/.+ABCD").indexOf(c);
    return int(at);
}

// The data of a read with the check digit verified and, where the setting asks, removed; or the
// setting that refuses it.
std::variant<QString, TRefusal> symbologyData(const TKoData &item, int box, bool withCD, QString text) {
    // The symbology's caption starts every refusal text, so the same message tails serve all
    // symbologies.
    const QString caption = QString::fromUtf16(symbology::table()[size_t(box)].caption);
    auto refused = [&](const QString &rule, const QString &why) { return TRefusal{rule, caption + why}; };
    switch (box) {
    case symbology::Jan:
    case symbology::Book:
    case symbology::Magazine: {
        // JAN, book and magazine codes are always checked for a check digit, whatever the choice's
        // check-digit flag says. For example, 12345670 passes, since mod10CheckDigit of 1234567 is
        // 0.
        if (!allOf(text, kDigitChars) || !(text.size() == 8 || text.size() == 12 || text.size() == 13))
            return refused(kSymbology, QStringLiteral("は 8、12、13 桁の数字です"));
        if (mod10CheckDigit(text.chopped(1)) != text.back().digitValue())
            return refused(kCheckDigit, QStringLiteral("のチェックデジットが合いません"));
        // With the GTIN setting, the read is padded on the left with zeros to 14 characters after
        // the check, so the check digit stays last. A 13-digit read gains one leading 0.
        if (item.KBGTIN)
            text = text.rightJustified(14, u'0');
        return text;
    }
    case symbology::Itf:
    case symbology::Stf: {
        if (!allOf(text, kDigitChars) || (box == symbology::Itf && text.size() % 2 != 0))
            return refused(kSymbology, box == symbology::Itf ? QStringLiteral("は偶数桁の数字です") : QStringLiteral("は数字です"));
        // Without a check digit chosen, ITF and STF data go through as read once their characters
        // pass.
        if (!withCD)
            return text;
        // The size test keeps a one-digit read from being checked against an empty body.
        if (text.size() < 2 || mod10CheckDigit(text.chopped(1)) != text.back().digitValue())
            return refused(kCheckDigit, QStringLiteral("のチェックデジットが合いません"));
        // Each symbology has its own removal setting, so ITF and STF can differ.
        return (box == symbology::Itf ? item.KBItfDelCD : item.KBStfDelCD) ? text.chopped(1) : text;
    }
    case symbology::NW7: {
        // Start and stop characters (A-D) are kept as read; the check digit is the last data
        // character before the stop.
        const bool ends = text.size() >= 2 && kNW7Ends.contains(text.front()) && kNW7Ends.contains(text.back());
        // Only A to D at both ends count as start and stop. Otherwise the whole text is the body
        // and must hold only digits and the six symbols.
        const QString body = ends ? text.mid(1, text.size() - 2) : text;
        if (!allOf(body, kNW7Chars))
            return refused(kSymbology, QStringLiteral("に使えない文字があります"));
        if (!withCD)
            return text;
        // Worked example: A1.B sums 16 + 1 + 14 + 17 = 48, a multiple of 16, so it passes. With
        // removal it becomes A1B.
        int sum = 0;
        for (QChar c : body)
            sum += nw7Value(c);
        if (ends)
            sum += nw7Value(text.front()) + nw7Value(text.back());
        // At least two body characters are needed, one of data and the check character.
        if (body.size() < 2 || sum % 16 != 0)
            return refused(kCheckDigit, QStringLiteral("のチェックデジットが合いません"));
        if (!item.KBNW7DelCD)
            return text;
        // Removal drops the last body character, while the start and stop characters stay as read.
        return ends ? text.front() + body.chopped(1) + text.back() : body.chopped(1);
    }
    case symbology::Code39: {
        if (!allOf(text, kCode39Chars))
            return refused(kSymbology, QStringLiteral("に使えない文字があります"));
        if (!withCD)
            return text;
        // Modulus 43: every character but the last is summed by its position in the allowed set,
        // and the character at the sum's remainder must be last. ABL passes, since A and B are 10
        // and 11 and position 21 is L.
        int sum = 0;
        for (QChar c : text.chopped(1))
            sum += int(kCode39Chars.indexOf(c));
        if (text.size() < 2 || kCode39Chars.at(sum % 43) != text.back())
            return refused(kCheckDigit, QStringLiteral("のチェックデジットが合いません"));
        return item.KBC39DelCD ? text.chopped(1) : text;
    }
    // Symbologies without a case here are passed through unchanged.
    default:
        return text;
    }
}

// The data split by the item's format: fixed (one field), separated fields, or AI elements.
struct TFields {
    QStringList fields;            // separated formats, field 1 first
    QMap<QString, QString> ai;     // AI format: code -> data
};

// Only fieldsOf calls this, for formats between Fixed and Ai.
QChar separatorOf(int format) {
    switch (format) {
    case barrules::Comma: return u',';
    case barrules::Colon: return u':';
    case barrules::Semicolon: return u';';
    case barrules::Space: return u' ';
    case barrules::Tab: return u'\t';
    default: return u'\r';
    }
}

// GS1 element strings: each AI listed in the table, its data of the table's fixed length or up to
// a separator (variable length, at most the table's length).
std::variant<QMap<QString, QString>, TRefusal> aiElements(const QString &data, const QList<TAiCode> &codes) {
    QMap<QString, QString> elements;
    qsizetype at = 0;
    // Walks the data once: separators between elements are skipped, then each step takes one AI
    // and its data.
    while (at < data.size()) {
        if (data[at] == kGs) {
            ++at;
            continue;
        }
        const TAiCode *code = nullptr;
        // When several table codes match at this position, the longest wins, so a long AI is not
        // read as a shorter one that shares its start.
        for (const TAiCode &c : codes)
            if (!c.code.isEmpty() && QStringView(data).mid(at).startsWith(c.code) && (!code || c.code.size() > code->code.size()))
                code = &c;
        if (!code)
            return TRefusal{kFormat, QStringLiteral("ＡＩコードが AiCode.Tbl にありません（%1 桁目から）").arg(at + 1)};
        at += code->code.size();
        // A fixed AI takes exactly its table length. A variable one runs to the next separator, or
        // to the end of the data when none follows. Example with 01 fixed at 14 and 10 variable at
        // 20: 01 plus 14 digits, then 10ABC, gives 01 the 14 digits and 10 the text ABC.
        qsizetype end = code->fixed ? at + code->length : data.indexOf(kGs, at);
        if (end < 0)
            end = data.size();
        // Refuses a fixed AI cut short by the end of the data, and a variable AI longer than its
        // table length.
        if (end > data.size() || (!code->fixed && end - at > code->length))
            return TRefusal{kFormat, QStringLiteral("ＡＩ(%1)のデータ桁数が AiCode.Tbl の %2 桁と合いません")
                                         .arg(code->code).arg(code->length)};
        // A repeated AI keeps its last data, since insert replaces the earlier value.
        elements.insert(code->code, data.mid(at, end - at));
        at = end;
    }
    return elements;
}

std::variant<TFields, TRefusal> fieldsOf(const TKoData &item, const QString &data, const TBarContext &context) {
    TFields f;
    // The AI format needs the AI table; without it, every read of such an item is refused.
    if (item.KBFmt == barrules::Ai) {
        if (!context.aiCodes)
            return TRefusal{kFormat, QStringLiteral("AiCode.Tbl がないのでＡＩコードを読めません")};
        auto elements = aiElements(data, *context.aiCodes);
        if (auto *r = std::get_if<TRefusal>(&elements))
            return *r;
        f.ai = std::get<QMap<QString, QString>>(elements);
    } else if (item.KBFmt > barrules::Fixed && item.KBFmt < barrules::Ai) {
        f.fields = data.split(separatorOf(item.KBFmt));
    }
    return f;
}

// The part of the data a field number, an AI code or a start and length name.
std::optional<QString> partOf(const TKoData &item, const QString &data, const TFields &f, int fieldNo,
                              const QString &ai, int top, int length) {
    // Field numbers and start positions count from 1, as the editor shows them; for example, start
    // 3 and length 4 on ABCDEFG give CDEF. Any part outside the data gives nothing, which callers
    // turn into a refusal.
    switch (item.KBFmt) {
    case barrules::Fixed:
        if (top < 1 || length < 1 || top - 1 + length > data.size())
            return std::nullopt;
        return data.mid(top - 1, length);
    case barrules::Ai:
        if (!f.ai.contains(ai))
            return std::nullopt;
        return f.ai.value(ai);
    default:
        if (fieldNo < 1 || fieldNo > f.fields.size())
            return std::nullopt;
        return f.fields[fieldNo - 1];
    }
}

// Decimal numbers compare as numbers, anything else as CP932 bytes.
int compare(const QString &a, const QString &b) {
    // Both sides must parse as numbers to compare numerically. 10 against 9 then gives 1, where
    // the CP932 bytes would give -1.
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return x < y ? -1 : x > y ? 1 : 0;
    const QByteArray ab = sjis::encodeLenient(a), bb = sjis::encodeLenient(b);
    // Otherwise the byte order of the CP932 text decides.
    return ab < bb ? -1 : ab > bb ? 1 : 0;
}

// Whether the read-NG condition holds between the checked data and the comparison value.
bool ngHolds(int ngMode, int order) {
    // order is compare(checked, against). Mode 0 makes a mismatch NG and mode 1 a match; modes 2
    // to 5 make less, less or equal, greater or equal, and greater NG. An unknown mode never
    // refuses.
    switch (ngMode) {
    case 0: return order != 0;
    case 1: return order == 0;
    case 2: return order < 0;
    case 3: return order <= 0;
    case 4: return order >= 0;
    case 5: return order > 0;
    default: return false;
    }
}

std::optional<TRefusal> dataCheck(const TKoData &item, const QString &data, const TFields &f, const TBarContext &context) {
    if (!item.KBDatChk)
        return std::nullopt;
    // The compare ID picks what is compared against. 0 and 1 use the fixed check string, and 1
    // also requires the checked slice to be a number. A to J and a to j use another item's current
    // value, with the letter case choosing the group flag passed to valueOf.
    const char id = item.KBCmpID;
    QString against;
    if (id == '0' || id == '1')
        against = item.KBChkStr;
    else if (id >= 'A' && id <= 'J')
        against = context.valueOf ? context.valueOf(true, id - 'A') : QString();
    else if (id >= 'a' && id <= 'j')
        against = context.valueOf ? context.valueOf(false, id - 'a') : QString();
    else
        return std::nullopt;   // the compare-date setting and the system date are the terminal's
    // In the fixed format the check slice is cut from the whole data. In the others it is cut from
    // the field or AI element the setting names, so the 1, 1 passed here are not used.
    const std::optional<QString> source = item.KBFmt == barrules::Fixed
        ? std::optional<QString>(data)
        : partOf(item, data, f, item.KBChkDNo, item.KBChkAi, 1, 1);
    if (!source)
        return TRefusal{kDataCheck, item.KBFmt == barrules::Ai ? QStringLiteral("ＡＩ(%1)のデータがありません").arg(item.KBChkAi)
                                                               : QStringLiteral("データＮｏ %1 がありません").arg(item.KBChkDNo)};
    // Check start and length are 1-based within that source. A slice reaching past its end refuses
    // the read instead of comparing a shorter text.
    if (item.KBChkTop < 1 || item.KBChkLen < 1 || item.KBChkTop - 1 + item.KBChkLen > source->size())
        return TRefusal{kDataCheck, QStringLiteral("チェックデータ位置 %1 桁目から %2 桁がありません").arg(item.KBChkTop).arg(item.KBChkLen)};
    const QString checked = source->mid(item.KBChkTop - 1, item.KBChkLen);
    if (id == '1') {
        bool isNumber = false;
        checked.toDouble(&isNumber);
        if (!isNumber)
            return TRefusal{kDataCheck, QStringLiteral("チェックデータ %1 が数値ではありません").arg(checked)};
    }
    // The read passes when the NG condition does not hold.
    if (!ngHolds(item.KBChkNgMd, compare(checked, against)))
        return std::nullopt;
    return TRefusal{kDataCheck, QStringLiteral("NG「%1」: %2 と %3")
                                    .arg(barrules::ngCaptions().value(item.KBChkNgMd).simplified(), checked, against)};
}

} // namespace

int mod10CheckDigit(const QString &digits) {
    int sum = 0;
    // Weights run 3, 1, 3, ... from the rightmost digit. Example: 1234567 gives 21 + 6 + 15 + 4 +
    // 9 + 2 + 3 = 60, and (10 - 0) % 10 = 0; the outer modulus turns a remainder of 0 into 0
    // rather than 10.
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits[i].digitValue() * weight;
        weight = weight == 3 ? 1 : 3;
    }
    return (10 - sum % 10) % 10;
}

QString acceptedSymbologies(const TKoData &item) {
    return symbology::normalise(item.KBar);
}

QString symbologyCaption(char letter) {
    // The user letter has no symbology box, so it gets its own caption before the box search.
    if (letter == symbology::kUserLetter)
        return QStringLiteral("ユーザー定義");
    const int box = boxOf(letter);
    return box < 0 ? QString() : QString::fromUtf16(symbology::table()[size_t(box)].caption);
}

std::variant<TBarRead, TRefusal> readBarcode(const TKoData &item, const TScan &scan, const TBarContext &context) {
    const QString accepted = acceptedSymbologies(item);
    if (accepted.isEmpty())
        return TRefusal{kSymbology, QStringLiteral("この項目には読取バーコードが設定されていません")};
    const int box = boxOf(scan.letter);
    // An item whose accepted letters are only the user letter takes any scan letter and skips the
    // symbology checks.
    const bool user = accepted == QString(QChar(symbology::kUserLetter));
    if (box < 0 && !user)
        return TRefusal{kSymbology, QStringLiteral("%1 はコード文字ではありません").arg(QChar::fromLatin1(scan.letter))};
    const symbology::TChoice choice = symbology::read(accepted);
    // For a user item the box may be -1; the short-circuit keeps it from indexing choice.
    if (!user && !choice.checked[size_t(box)])
        return TRefusal{kSymbology, symbologyCaption(scan.letter) + QStringLiteral("はこの項目の読取バーコードではありません")};
    if (scan.text.isEmpty())
        return TRefusal{kSymbology, QStringLiteral("データがありません")};
    // The digit limits count the data as read, before a check digit is dropped or a GTIN made.
    const qsizetype read = scan.text.size();
    if (read < item.KBMin || read > item.KBMax)
        return TRefusal{kDigits, QStringLiteral("%1 桁は %2～%3 桁の外です").arg(read).arg(item.KBMin).arg(item.KBMax)};
    QString data = scan.text;
    if (!user) {
        // The choice's check-digit flag for this box decides whether a check digit is verified and
        // possibly removed.
        auto checked = symbologyData(item, box, choice.withCD[size_t(box)], scan.text);
        if (auto *r = std::get_if<TRefusal>(&checked))
            return *r;
        data = std::get<QString>(checked);
    }
    // The split and the data check work on the data after check-digit removal and GTIN padding,
    // not on the raw read.
    auto fields = fieldsOf(item, data, context);
    if (auto *r = std::get_if<TRefusal>(&fields))
        return *r;
    const TFields &f = std::get<TFields>(fields);
    if (auto r = dataCheck(item, data, f, context))
        return *r;
    // own starts as the whole data; a split entry aimed at this item replaces it.
    TBarRead result{data, {}};
    if (!item.FWDatChk)
        return result;
    // At most kMaxKo split entries are used, however many FWCount claims. Targets after this item
    // and inside the list become parts, and targets before it or outside the list are dropped. A
    // missing part for any entry refuses the whole read.
    for (int i = 0; i < std::min(item.FWCount, kMaxKo); ++i) {
        const int target = item.FWDstKo[size_t(i)];
        const auto part = partOf(item, data, f, item.FWDatNo[size_t(i)], item.FWAiCd[size_t(i)], item.FWTop[size_t(i)],
                                 item.FWLength[size_t(i)]);
        if (!part)
            return TRefusal{kSplit, QStringLiteral("振り分け %1 のデータがありません").arg(i + 1)};
        // When several entries aim at this item, the last one sets own.
        if (target == context.index)
            result.own = *part;
        else if (target > context.index && target < context.count)
            result.parts.append({target, *part});
    }
    return result;
}

} // namespace rehearsal
