/*
 * Builds, parses and checks fixed-length record layouts: width lists, the ".FLD" definition text
 * exchanged with the terminal, and the companion width file beside a PC data file. ChkFldData
 * pulls keyword values off the front of a received text with GetFldValue, in a fixed order, and
 * holds them to the same limits GetFieldWidths applies to lists that are sent. Companion files are
 * found by fldCompanionPath, read as one bounded line and written whole through a replacing file.
 * LineSplitter turns CSV bytes fed in pieces of any size into lines, carrying a cut line and a
 * pending CR from one piece to the next, so CountLines and a converter with a sink see the same
 * lines.
 */
#include "manager/records/fld.h"

#include "common/platform/safefile.h"
#include "common/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace fld {

namespace {

// A decimal whole number as the field code reads it; nothing for anything else.
std::optional<qint32> readInteger(QByteArrayView text) {
    // Empty or non-numeric text, or a value outside qint32, leaves ok false and gives nothing
    // rather than 0.
    bool ok = false;
    const qint32 value = text.toByteArray().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// indexOf finds the text anywhere in the name, and the match is case-sensitive.
bool hasExtension(QByteArrayView name, const char *ext) { return name.indexOf(ext) >= 0; }

} // namespace

int GetFieldWidths(QStringView listWithSpaces, QList<int> *widths) {
    QList<int> found;
    // Every failure path goes through here, so *widths never keeps a partial list.
    const auto fail = [&] {
        if (widths)
            widths->clear();
        return 0;
    };
    const QStringView list = listWithSpaces.trimmed();
    if (list.isEmpty())
        return fail();
    qint64 total = 0;
    // tokenize keeps empty pieces: "8  20" yields an empty piece, which fails toInt, becomes width
    // 0 and rejects the whole list.
    for (const QStringView piece : list.tokenize(u' ')) {
        bool ok = false;
        int width = piece.toInt(&ok, 10);
        if (!ok)
            width = 0;
        if (width < 1 || width > MaxFieldWidth)
            return fail();
        // Checked before appending, so exactly 256 widths pass and a 257th fails.
        if (found.size() == MaxFields)
            return fail();
        found.append(width);
        total += width;
    }
    // For example, eight widths of 8192 sum to 65536, one above the limit.
    if (total > MaxRecordLength)
        return fail();
    if (widths)
        *widths = found;
    return int(total);
}

QString commasToSpaces(QStringView list) {
    QString out = list.toString();
    out.replace(u',', u' ');
    return out;
}

// Only the last dot counts: "A.B.TXT" becomes "A.B.FLD", and a name without a dot keeps all of it
// before ".FLD".
QByteArray FldFileName(QByteArrayView termName) {
    const qsizetype dot = termName.lastIndexOf('.');
    QByteArray base = (dot < 0 ? termName : termName.first(dot)).toByteArray();
    return base + ".FLD";
}

QByteArray MakeFldText(QByteArrayView termName, qint64 size, qint64 records, const QList<int> &widths) {
    QByteArray list;
    for (int w : widths) {
        if (!list.isEmpty())
            list += ' ';
        list += QByteArray::number(w);
    }
    QByteArray text = "* created by VAZ\r\n";
    text += "file\t" + termName.toByteArray() + "\r\n";
    text += "size\t" + QByteArray::number(size) + "\r\n";
    text += "records\t" + QByteArray::number(records) + "\r\n";
    // The keyword is singular for exactly one width; otherwise, including for an empty list, it is
    // "fields".
    text += (widths.size() == 1 ? "field\t" : "fields\t") + list + "\r\n";
    return text;
}

QByteArray GetFldValue(QByteArray &text, QByteArrayView keyword) {
    // Because each call removes everything up to the line it read, keywords must be asked for in
    // the order they appear in the text.
    const qsizetype at = text.indexOf(keyword);
    if (at < 0)
        return {};
    // For "size\t360\r\n" at offset 0, the value starts at 5, the line end is at 8, the value is
    // "360", and 10 bytes are removed.
    const qsizetype valueStart = at + keyword.size() + 1;   // skips the one separator byte
    const qsizetype lineEnd = valueStart <= text.size() ? text.indexOf("\r\n", valueStart) : -1;
    // Without a line end, the text up to the value is dropped and the keyword counts as missing.
    if (lineEnd < 0) {
        text.remove(0, std::min(valueStart, text.size()));
        return {};
    }
    QByteArray value = text.mid(valueStart, lineEnd - valueStart);
    text.remove(0, lineEnd + 2);
    return value;
}

namespace {

// Device names that Windows resolves in any folder, with or without an extension.
bool isReservedDeviceName(const QString &name) {
    // indexOf gives -1 without a dot and left(-1) returns the whole name, so "nul" and "nul.txt"
    // both reduce to "NUL".
    const QString base = name.left(name.indexOf(u'.')).toUpper();
    static const QStringList reserved = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                         QStringLiteral("NUL")};
    if (reserved.contains(base))
        return true;
    // Exactly one digit 1 to 9 follows, so "COM1" and "lpt9.log" are reserved, while "COM0" and
    // "COM10" are not.
    return base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT")) && base[3] >= u'1'
        && base[3] <= u'9';
}

} // namespace

bool isSafeTermFileName(QByteArrayView name) {
    // The name must be valid CP932 to become a file name at all. It is looked at as text: a trail
    // byte of a double-byte character may be 0x5C ("\\", as in "ソ" = 83 5C).
    const std::optional<QString> text = sjis::decode(name);
    if (!text || text->isEmpty())
        return false;
    for (const QChar c : *text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"\\/:*?\"<>|").contains(c))
            return false;
    }
    // Windows drops a trailing dot or space, and a leading dot covers "." and "..".
    const QChar first = text->front();
    const QChar last = text->back();
    if (first == u'.' || first == u' ' || last == u'.' || last == u' ')
        return false;
    return !isReservedDeviceName(*text);
}

std::optional<FldDefinition> ChkFldData(QByteArrayView received) {
    QByteArray text = received.toByteArray();
    FldDefinition d;

    // Keywords are read in the order MakeFldText writes them.
    d.ChkFName = GetFldValue(text, "file");
    if (d.ChkFName.isEmpty() || !isSafeTermFileName(d.ChkFName))
        return std::nullopt;

    const auto size = readInteger(GetFldValue(text, "size"));
    // Zero, negative or unreadable sizes are refused; the size is later divided by the record
    // count.
    if (!size || *size < 1)
        return std::nullopt;
    d.ChkSize = *size;

    QByteArray records = GetFldValue(text, "records");
    if (records.isEmpty())
        records = GetFldValue(text, "record");
    const auto recordCount = readInteger(records);
    if (!recordCount || *recordCount < 1)
        return std::nullopt;
    d.iRecords = *recordCount;

    d.FieldsDat = GetFldValue(text, "fields");
    if (d.FieldsDat.isEmpty())
        d.FieldsDat = GetFldValue(text, "field");
    if (d.FieldsDat.isEmpty())
        return std::nullopt;

    // Checked like a list that is sent: widths 1..8192, 1..256 fields, sum at most 65535.
    // An empty piece (two spaces in a row) adds nothing.
    qint64 total = 0;
    for (const QByteArray &piece : d.FieldsDat.split(' ')) {
        if (piece.isEmpty())
            continue;
        const int width = readInteger(piece).value_or(0);
        if (width < 1 || width > MaxFieldWidth || d.Field.size() == MaxFields)
            return std::nullopt;
        // Each field starts where the earlier ones end: widths 8 20 6 give starts 0, 8 and 28.
        d.Field.append({int(total), width});
        total += width;
    }
    if (d.Field.isEmpty() || total > MaxRecordLength)
        return std::nullopt;
    d.iRecSize = int(total);

    // Whole-file kinds are not checked against the layout, and their record length is the width
    // sum.
    for (const char *whole : {".LCS", ".BMP", ".JPG", ".WAV", ".ZIP"}) {
        if (hasExtension(d.ChkFName, whole)) {
            d.iRecSize0 = d.iRecSize;
            return d;
        }
    }
    if (d.ChkSize % d.iRecords != 0)
        return std::nullopt;
    const qint64 perRecord = d.ChkSize / d.iRecords;
    // Widths 8 20 6 sum to 34; size 360 with 10 records gives 36 per record, accepted as 34 plus a
    // two-byte line end. Up to 2 extra bytes are allowed.
    if (perRecord < d.iRecSize || perRecord > d.iRecSize + 2)
        return std::nullopt;
    d.iRecSize0 = int(perRecord);
    return d;
}

QString fldCompanionPath(const QString &dataPath) {
    const QFileInfo info(dataPath);
    // completeBaseName keeps all but the last suffix, so "a.b.txt" looks for "a.b.fld".
    const QString wanted = info.completeBaseName() + QStringLiteral(".fld");
    const QDir dir = info.dir();
    if (dir.exists(wanted))
        return dir.filePath(wanted);
    // The scan finds a companion whose name differs only in case. The path returned when nothing
    // matches is where WriteFldFile creates the file.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : entries) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return dir.filePath(wanted);
}

QString ReadFldFile(const QString &dataPath, platform::FileError *error) {
    QFile file;
    if (const platform::FileError opened = platform::openRegularFile(fldCompanionPath(dataPath), file)) {
        if (error)
            *error = opened;
        return {};
    }
    // The list is one short line; a bounded read keeps a huge stray file harmless.
    QByteArray bytes = file.read(64 * 1024);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const qsizetype lf = bytes.indexOf('\n');
    QByteArray line = lf < 0 ? bytes : bytes.left(lf);
    // A CR anywhere in the first line ends it, which also covers CR LF endings.
    if (const qsizetype cr = line.indexOf('\r'); cr >= 0)
        line.truncate(cr);
    return sjis::decodeLenient(line).trimmed();
}

bool WriteFldFile(const QString &dataPath, const QString &commaList) {
    const auto bytes = sjis::encode(commaList);
    if (!bytes)
        return false;
    platform::ReplacingFile file;
    // Each step's error is true on failure, and && stops at the first one, so commit runs only
    // after a successful open and write.
    return !file.open(fldCompanionPath(dataPath)) && !file.write(*bytes + "\r\n") && !file.commit();
}

qint64 DataRecordCount(qint64 fSize, int recSize) {
    // With recSize 34: 360 bytes give 10 records, 395 bytes give 11 (a remainder of 35), and 362
    // bytes give 10, because a remainder of 2 bytes or fewer is not counted.
    const qint64 recordBytes = qint64(recSize) + 2;
    return fSize / recordBytes + (fSize % recordBytes > 2 ? 1 : 0);
}

namespace {

// The first CR or LF in [from, end), or end.
const char *lineEnd(const char *from, const char *end) {
    // LF is found first and CR only before it, so the earlier of the two wins: in "ab\r\ncd" the
    // CR at offset 2 ends the line.
    const auto *lf = static_cast<const char *>(std::memchr(from, '\n', size_t(end - from)));
    const char *limit = lf ? lf : end;
    const auto *cr = static_cast<const char *>(std::memchr(from, '\r', size_t(limit - from)));
    return cr ? cr : limit;
}

} // namespace

void LineSplitter::feed(QByteArrayView bytes) {
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        // afterCr_ carries over between pieces, so a CR ending one piece and an LF starting the
        // next make a single line end.
        if (afterCr_ && *p == '\n') {   // the LF of a CR LF: the CR already ended the line
            afterCr_ = false;
            ++p;
            continue;
        }
        afterCr_ = false;
        const char *eol = lineEnd(p, end);
        // The piece ends inside a line; its bytes wait for a later piece or for finish.
        if (eol == end) {
            keep(QByteArrayView(p, end));
            return;
        }
        emitLine(QByteArrayView(p, eol));
        afterCr_ = *eol == '\r';
        p = eol + 1;
    }
}

void LineSplitter::finish() {
    // A last line without a line end is counted here: "a\nb" gives 2 lines and "a\n" gives 1.
    if (hasPending_)
        emitLine({});
    afterCr_ = false;
}

void LineSplitter::keep(QByteArrayView piece) {
    if (piece.isEmpty())
        return;
    // Set even without a sink, so counting alone, which stores no bytes, still counts the last
    // line.
    hasPending_ = true;
    if (sink_)
        pending_.append(piece);
}

void LineSplitter::emitLine(QByteArrayView tail) {
    ++lines_;
    if (sink_) {
        // A line that arrived in one piece goes out without a copy.
        if (pending_.isEmpty()) {
            sink_(tail);
        } else {
            pending_.append(tail);
            // A start kept from earlier pieces is completed by the tail: "a" and then "b\n" hand
            // over "ab".
            sink_(pending_);
        }
    }
    pending_.clear();
    hasPending_ = false;
}

qint64 CountLines(QByteArrayView text) {
    LineSplitter splitter(nullptr);
    splitter.feed(text);
    splitter.finish();
    return splitter.lines();
}

} // namespace fld
