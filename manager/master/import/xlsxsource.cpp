/*
 * Reads an .xlsx workbook as a set of tables. The constructor fills the Book in a fixed order:
 * first workbook.xml and its relationships give each sheet's name and zip entry, then the shared
 * strings, then the cell styles, each turned into the number form it shows. columns() and rows()
 * each open a new XlsxSheetCursor on the sheet's entry. The cursor streams rows through an
 * XmlGuard over the zip entry and is handed to sheetColumns or sheetRows. A cursor holds a
 * reference to book_, so the source must outlive every cursor it hands out.
 */
#include "manager/master/import/xlsxsource.h"

#include "manager/master/import/sheetrows.h"
#include "manager/master/import/sourcevalue.h"
#include "manager/master/import/xmlguard.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

// Excel's limits; a reference beyond them is a damaged file.
constexpr int MaxColumns = 16384;
constexpr qint64 MaxRows = 1048576;

// The message names the part and the reader's current line. Being noreturn lets callers use it as
// a guard with no return path after it.
[[noreturn]] void xmlFail(const QXmlStreamReader &xml, const QString &part, const QString &why) {
    throw SourceError(QStringLiteral("%1 の %2 行目: %3").arg(part).arg(xml.lineNumber()).arg(why));
}

// A failure of the guard (or of the zip entry below it) comes first: the XML reader would only
// see the document end early.
void checkXml(const QXmlStreamReader &xml, const QString &part) {
    // The cast gives null for a device that is not an XmlGuard; then only the reader's own error
    // is reported.
    if (const auto *guard = dynamic_cast<const XmlGuard *>(xml.device()); guard && !guard->failure().isEmpty())
        xmlFail(xml, part, guard->failure() + QStringLiteral("。"));
    if (xml.hasError())
        xmlFail(xml, part, xml.errorString());
}

// Every part in this file is read through an XmlGuard, so token length and nesting are bounded.
// ZipReader::open throws for a missing entry, so callers that need a part to be optional check
// contains() first.
std::unique_ptr<QIODevice> openPart(const XlsxSource::Book &book, const QString &part) {
    return std::make_unique<XmlGuard>(book.zip.open(part));
}

// Refuses a list read whole (sheets, relationships, formats, styles) that grows beyond its limit.
void checkCount(qsizetype count, const QXmlStreamReader &xml, const QString &part) {
    // This is called at each start element with the size reached so far, so the refusal comes at
    // the first element read after the list has passed the limit.
    if (count > XlsxSource::MaxListEntries)
        xmlFail(xml, part, QStringLiteral("項目の数が上限（%1）を超えています。").arg(XlsxSource::MaxListEntries));
}

// Cell text escapes characters XML cannot carry as _xHHHH_ (and a literal "_x" as _x005F_x).
QString unescape(const QString &text) {
    // This is the fast path: text with no "_x" in it is returned as it is.
    if (!text.contains(u"_x"))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    // Text between matches is copied as it is. Example: "a_x000D_b" gives 'a', U+000D, 'b'.
    // "_x005F_x0041_" gives '_' and then "x0041_" unchanged, because the match consumed the
    // underscore. Four hex digits always fit in one UTF-16 unit.
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// The text of the element the reader stands on: its <t> parts, without phonetic runs (<rPh>),
// which carry the reading of the text and not the text. At most MaxCellChars characters.
QString readRichText(QXmlStreamReader &xml, const QString &part) {
    // The caller leaves the reader on the start element (si or is). The walk ends just after its
    // matching end element.
    QString text;
    int phonetic = 0;
    int inText = 0;  // open <t> elements
    // depth counts from the element the reader stands on, so nested runs (r, t, rPh) are consumed
    // here and the caller resumes after the whole element.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t")
                ++inText;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == u"t")
                --inText;
            break;
        case QXmlStreamReader::Characters:
            // Only characters inside a t that is not inside any rPh are kept. Whitespace between
            // runs is dropped.
            if (inText > 0 && phonetic == 0) {
                // The size is checked before appending, so text never exceeds MaxCellChars.
                // unescape can only shorten it.
                if (text.size() + xml.text().size() > XlsxSource::MaxCellChars)
                    xmlFail(xml, part, QStringLiteral("文字列が上限（%1 文字）を超えています。").arg(XlsxSource::MaxCellChars));
                text += xml.text();
            }
            break;
        default:
            break;
        }
    }
    checkXml(xml, part);
    return unescape(text);
}

// "A1" → column 0, row 1; nothing for anything else.
bool parseReference(QStringView ref, int &column, qint64 &row) {
    // Columns are letters in bijective base 26, upper case only. Example: "AB12" gives A=1, then
    // 1*26+2=28, minus 1 = column 27, row 12. "XFD" reaches exactly 16384, which is allowed, and
    // becomes index 16383.
    qsizetype i = 0;
    column = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') {
        column = column * 26 + (ref[i].unicode() - u'A' + 1);
        if (column > MaxColumns)
            return false;
        ++i;
    }
    // Refuses a reference with no letters ("12") or no row ("A"). The rest must parse whole as a
    // row from 1 to MaxRows, so "A0" and "A1x" fail.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    row = ref.mid(i).toLongLong(&ok);
    --column;
    return ok && row >= 1 && row <= MaxRows;
}

// A relationship Target is relative to xl/, where workbook.xml lives; a leading slash means from
// the archive root. Example: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
// "/xl/worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml", and cleanPath folds "../" steps.
QString resolvePart(const QString &target) {
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

// Skips to the next start element at any depth. At the end or on an error it returns some other
// token type, and the caller then runs checkXml.
QXmlStreamReader::TokenType nextStart(QXmlStreamReader &xml) {
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return QXmlStreamReader::StartElement;
    return xml.tokenType();
}

// Elements are matched by local name anywhere in the document. Sheets keep document order, and
// sheetNames and sheetParts end with the same length and index.
void readWorkbook(XlsxSource::Book &book) {
    const QString part = QStringLiteral("xl/workbook.xml");
    if (!book.zip.contains(part))
        throw SourceError(QStringLiteral("エクセルのブックではありません（%1 がありません）。").arg(part));
    QStringList ids;
    {
        const auto device = openPart(book, part);
        QXmlStreamReader xml(device.get());
        while (nextStart(xml) == QXmlStreamReader::StartElement) {
            // Only the sheet list is capped here; other elements pass this check while it stays
            // under the limit.
            checkCount(ids.size(), xml, part);
            const auto a = xml.attributes();
            if (xml.name() == u"workbookPr")
                book.date1904 = a.value(QLatin1String("date1904")) == u"1" || a.value(QLatin1String("date1904")) == u"true";
            else if (xml.name() == u"sheet") {
                book.sheetNames << a.value(QLatin1String("name")).toString();
                // The sheet's relationship id is matched by namespace URI, not by prefix, so any
                // prefix the file declares works.
                ids << a.value(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"), QStringLiteral("id")).toString();
            }
        }
        checkXml(xml, part);
    }
    QHash<QString, QString> targets;
    const QString rels = QStringLiteral("xl/_rels/workbook.xml.rels");
    {
        const auto device = openPart(book, rels);
        QXmlStreamReader xml(device.get());
        while (nextStart(xml) == QXmlStreamReader::StartElement) {
            checkCount(targets.size(), xml, rels);
            if (xml.name() == u"Relationship")
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                               resolvePart(xml.attributes().value(QLatin1String("Target")).toString()));
        }
        checkXml(xml, rels);
    }
    // Any sheet whose id has no relationship refuses the whole workbook rather than dropping that
    // sheet.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString target = targets.value(ids[i]);
        if (target.isEmpty())
            throw SourceError(QStringLiteral("シート「%1」の場所が %2 にありません。").arg(book.sheetNames[i], rels));
        book.sheetParts << target;
    }
}

// This part is optional. The position of a string in sharedStrings is the number that a cell of
// type "s" holds.
void readSharedStrings(XlsxSource::Book &book) {
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    if (!book.zip.contains(part))
        return;
    const auto device = openPart(book, part);
    QXmlStreamReader xml(device.get());
    qint64 chars = 0;
    while (nextStart(xml) == QXmlStreamReader::StartElement) {
        // readRichText consumes each si whole, so the elements seen here are the si elements and
        // the root.
        if (xml.name() != u"si")
            continue;
        // The count is checked before a string is read, and the total characters after it.
        if (book.sharedStrings.size() >= XlsxSource::MaxSharedStrings)
            xmlFail(xml, part, QStringLiteral("共有文字列の数が上限（%1）を超えています。").arg(XlsxSource::MaxSharedStrings));
        book.sharedStrings << readRichText(xml, part);
        chars += book.sharedStrings.last().size();
        if (chars > XlsxSource::MaxSharedStringChars)
            xmlFail(xml, part, QStringLiteral("共有文字列の文字数が上限（%1 文字）を超えています。").arg(XlsxSource::MaxSharedStringChars));
    }
    checkXml(xml, part);
}

// Only xf elements inside cellXfs are counted. The xf elements of cellStyleXfs would otherwise
// shift the index that a cell's s attribute points at.
void readStyles(XlsxSource::Book &book) {
    const QString part = QStringLiteral("xl/styles.xml");
    if (!book.zip.contains(part))
        return;
    const auto device = openPart(book, part);
    QXmlStreamReader xml(device.get());
    QHash<int, sourcevalue::NumberForm> custom;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // One check covers both lists by using the larger size.
        checkCount(std::max(custom.size(), book.styles.size()), xml, part);
        const auto a = xml.attributes();
        if (xml.name() == u"numFmt")
            custom.insert(a.value(QLatin1String("numFmtId")).toInt(), sourcevalue::numberForm(a.value(QLatin1String("formatCode")).toString()));
        else if (xml.name() == u"cellXfs")
            inCellXfs = true;
        else if (xml.name() == u"xf" && inCellXfs) {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            // A custom numFmt read so far overrides the built-in form with the same id.
            book.styles << custom.value(id, sourcevalue::builtinNumberForm(id));
        }
    }
    checkXml(xml, part);
}

// Walks a sheet's rows in order, each as its cells placed by their references (a row or cell
// left empty is not in the file at all).
class XlsxSheetCursor : public SheetCursor {
public:
    // Each cursor opens its own stream of the sheet's entry, so cursors do not share reading
    // position.
    XlsxSheetCursor(const XlsxSource::Book &book, qsizetype sheet)
        : book_(book), name_(book.sheetNames[sheet]), part_(book.sheetParts[sheet]),
          device_(openPart(book, part_)), xml_(device_.get()) {}

    // The next row that has a value, with its number; false after the last.
    bool next(QList<SheetCell> &cells, qint64 &rowNumber) override {
        while (nextStart(xml_) == QXmlStreamReader::StartElement) {
            if (xml_.name() != u"row")
                continue;
            const auto r = xml_.attributes().value(QLatin1String("r"));
            // A row without r takes the number after the last row. With r, the number must rise
            // strictly. Example: r=1, then none gives 2, r=5 gives 5, and r=3 is refused.
            qint64 number = lastRow_ + 1;
            if (!r.isEmpty()) {
                bool ok = false;
                number = r.toLongLong(&ok);
                if (!ok || number <= lastRow_ || number > MaxRows)
                    fail(QStringLiteral("行番号 %1 が正しくありません。").arg(r.toString()));
            }
            // lastRow_ advances even for a row with no values, so skipped rows keep the numbering.
            lastRow_ = number;
            cells.clear();
            readRow(cells, number);
            if (!cells.isEmpty()) {
                rowNumber = number;
                return true;
            }
        }
        checkXml(xml_, part_);
        return false;
    }

private:
    [[noreturn]] void fail(const QString &why) const {
        xmlFail(xml_, part_, QStringLiteral("シート「%1」: %2").arg(name_, why));
    }

    void readRow(QList<SheetCell> &cells, qint64 rowNumber) {
        // column is the index of the last cell seen, so a cell without r lands at column+1, and
        // the first one at 0.
        int column = -1;
        qint64 chars = 0;
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::EndElement && xml_.name() == u"row")
                break;
            if (token != QXmlStreamReader::StartElement || xml_.name() != u"c")
                continue;
            const auto a = xml_.attributes();
            const QString ref = a.value(QLatin1String("r")).toString();
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            if (ref.isEmpty()) {
                ++column;
            } else {
                int c = 0;
                qint64 r = 0;
                // A referenced cell must be in this row and to the right of the previous one.
                // Example in row 3: "A3" then "C3" gives columns 0 and 2, and "B3" after "C3" is
                // refused.
                if (!parseReference(ref, c, r) || r != rowNumber || c <= column)
                    fail(QStringLiteral("セル番地 %1 が正しくありません。").arg(ref));
                column = c;
            }
            if (column >= MaxColumns)
                fail(QStringLiteral("列が多すぎます。"));
            SheetCell cell = readCell(type, style, ref);
            // Empty cells are dropped before the list grows, so trailing empty cells never widen
            // the row and chars counts only kept text.
            if (cell.text.isEmpty())
                continue;
            chars += cell.text.size();
            if (chars > XlsxSource::MaxRowChars)
                fail(QStringLiteral("行の文字数が上限（%1 文字）を超えています。").arg(XlsxSource::MaxRowChars));
            // Gaps are padded with default cells. Example: a lone "C3" gives three entries, and
            // only the last holds text.
            if (cells.size() <= column)
                cells.resize(column + 1);
            cells[column] = std::move(cell);
        }
        checkXml(xml_, part_);
    }

    // Reads the v or is child up to the end of c; any other child, such as a formula, is skipped.
    // The second field of the result is true only for numbers.
    SheetCell readCell(const QString &type, int style, const QString &ref) {
        QString value;
        bool inline_ = false;
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::EndElement && xml_.name() == u"c")
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml_.name() == u"v") {
                value = xml_.readElementText();
                if (value.size() > XlsxSource::MaxCellChars)
                    fail(QStringLiteral("セル %1 の値が上限（%2 文字）を超えています。").arg(ref).arg(XlsxSource::MaxCellChars));
            }
            else if (xml_.name() == u"is") {
                value = readRichText(xml_, part_);
                inline_ = true;
            }
        }
        checkXml(xml_, part_);
        // Error cells and cells with no value come back empty, so readRow drops them.
        if (value.isEmpty() || type == u"e")
            return {};
        if (type == u"s") {
            bool ok = false;
            const qsizetype i = value.trimmed().toLongLong(&ok);
            if (!ok || i < 0 || i >= book_.sharedStrings.size())
                fail(QStringLiteral("セル %1 の文字列番号 %2 がありません。").arg(ref, value));
            return {book_.sharedStrings[i], false};
        }
        // An inline string is known by its type or simply by the presence of is.
        if (type == u"str" || type == u"inlineStr" || inline_)
            return {unescape(value), false};
        // Only "1" gives True; every other value gives False.
        if (type == u"b")
            return {value.trimmed() == u"1" ? QStringLiteral("True") : QStringLiteral("False"), false};
        // Everything left is taken as a number, whatever its type letter.
        bool ok = false;
        double v = value.trimmed().toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("セル %1 の値「%2」は数値ではありません。").arg(ref, value));
        if (type == u"d")
            fail(QStringLiteral("セル %1 の日付の形式には対応していません。").arg(ref));
        // A cell without s parses as style 0. A style with no entry in styles falls back to a
        // default NumberForm.
        const sourcevalue::NumberForm form = style >= 0 && style < book_.styles.size() ? book_.styles[style] : sourcevalue::NumberForm{};
        if (form.kind == sourcevalue::NumberForm::Kind::Date) {
            // The serial is read in the workbook's own date system. Out-of-range serials refuse
            // the workbook.
            const auto date = sourcevalue::dateSerial(v, book_.date1904 ? sourcevalue::DateSystem::Excel1904 : sourcevalue::DateSystem::Excel1900);
            if (!date)
                fail(QStringLiteral("セル %1 の日付 %2 が範囲外です。").arg(ref, value));
            return {*date, false};
        }
        const auto number = sourcevalue::formatted(v, form);
        if (!number)
            fail(QStringLiteral("セル %1 の値「%2」は数値ではありません。").arg(ref, value));
        return {*number, true};
    }

    const XlsxSource::Book &book_;
    QString name_;
    QString part_;
    std::unique_ptr<QIODevice> device_;
    QXmlStreamReader xml_;
    qint64 lastRow_ = 0;
};

} // namespace

// readWorkbook runs first, so a file that is no workbook is refused before the optional parts are
// looked at.
XlsxSource::XlsxSource(const QString &path) : book_(path) {
    readWorkbook(book_);
    readSharedStrings(book_);
    readStyles(book_);
}

QStringList XlsxSource::tables() {
    return book_.sheetNames;
}

qsizetype XlsxSource::sheetIndex(const QString &table) const {
    // For duplicate sheet names, indexOf gives the first one.
    const qsizetype i = book_.sheetNames.indexOf(table);
    if (i < 0)
        throw SourceError(QStringLiteral("シート「%1」がありません。").arg(table));
    return i;
}

QList<SourceColumn> XlsxSource::columns(const QString &table) {
    XlsxSheetCursor cursor(book_, sheetIndex(table));
    return sheetColumns(cursor);
}

std::unique_ptr<TableRows> XlsxSource::rows(const QString &table) {
    const qsizetype sheet = sheetIndex(table);
    // The width comes from a full pass through columns(). The rows are then streamed by a second
    // cursor, so the sheet is read twice.
    const qsizetype width = columns(table).size();
    return sheetRows(std::make_unique<XlsxSheetCursor>(book_, sheet), width);
}
