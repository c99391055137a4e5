#pragma once
// Record layouts of fixed-length files in their three forms: the field width list ("8,20,6" on the
// PC, "8 20 6" in transfers), the companion ".fld" file next to a data file, and the ".FLD"
// definition text that travels in front of every record file.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace platform {
struct FileError;
}

namespace fld {

inline constexpr int MaxFieldWidth = 8192;
inline constexpr int MaxRecordLength = 65535;
inline constexpr int MaxFields = 256;   // the size of the worker's field table

struct TField {
    int start = 0;   // offset within the record, from 0
    int width = 0;
};

// Record length of a width list separated by single spaces, or 0 when the list is not valid
// (a width outside 1..8192, an empty piece, more than 256 widths, a sum above 65535).
// The widths go to *widths when the list is valid; it is cleared otherwise.
int GetFieldWidths(QStringView listWithSpaces, QList<int> *widths = nullptr);

// The PC form "8,20,6" as the transfer form "8 20 6".
QString commasToSpaces(QStringView list);

// Terminal-side name of the definition file announcing a data file: DATA.TXT -> DATA.FLD.
QByteArray FldFileName(QByteArrayView termName);

// The ".FLD" text (CP932, lines ending in CR LF): "* created by VAZ", file, size, records and
// fields (or "field" when there is one width).
QByteArray MakeFldText(QByteArrayView termName, qint64 size, qint64 records, const QList<int> &widths);

// Takes the value of one keyword from the front of a received text and removes what it used.
QByteArray GetFldValue(QByteArray &text, QByteArrayView keyword);

// A received definition, checked.
struct FldDefinition {
    QByteArray ChkFName;      // announced terminal-side name of the data file
    qint64 ChkSize = 0;       // its size in bytes
    qint64 iRecords = 0;
    QByteArray FieldsDat;     // the width list as received, with spaces
    QList<TField> Field;
    int iNFields() const { return int(Field.size()); }
    int iRecSize = 0;         // sum of the widths
    int iRecSize0 = 0;        // record length in the data, line end included
};

// Parses and checks a received ".FLD" text (trailing 0x00 filler allowed); nothing when invalid.
// Beyond the layout rules, the announced name must be a plain file name (isSafeTermFileName).
std::optional<FldDefinition> ChkFldData(QByteArrayView text);

// True for a plain file name that stays in the receive folder: valid CP932, no control character
// and none of \ / : * ? " < > |, no leading or trailing dot or space (so not "." or ".."), and
// not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension).
bool isSafeTermFileName(QByteArrayView name);

// Path of the companion width file of a data file: an existing file of the same complete base
// name with the extension ".fld" in any case, else <folder>/<complete base name>.fld.
QString fldCompanionPath(const QString &dataPath);

// First line of the companion file, trimmed; empty when it is missing or unreadable (why goes
// to *error). Only a plain file is read: a pipe, device or folder under the name is refused
// (NotRegular) without waiting for it. CP932 or ASCII, a UTF-8 byte-order mark and LF-only
// lines are accepted.
QString ReadFldFile(const QString &dataPath, platform::FileError *error = nullptr);

// Writes the comma list as the companion file's one line (CP932, CR LF), replacing it whole.
// Returns false when it could not be written; the old file then stays as it was.
bool WriteFldFile(const QString &dataPath, const QString &commaList);

// Records of a fixed-length data file of fSize bytes and record length recSize (without CR LF):
// whole records of recSize + 2, plus one for a remainder longer than 2 bytes.
qint64 DataRecordCount(qint64 fSize, int recSize);

// Splits CSV text into lines, fed in pieces of any size. Line ends are CR LF, LF or a lone CR.
// A final line break adds no line; empty lines in the middle count; a last line without a line
// end counts. Counting and conversion both use this, so they always agree.
class LineSplitter {
public:
    using Sink = std::function<void(QByteArrayView line)>;
    explicit LineSplitter(Sink sink) : sink_(std::move(sink)) {}
    void feed(QByteArrayView bytes);
    void finish();   // hands over a last line without a line end
    qint64 lines() const { return lines_; }

private:
    void keep(QByteArrayView piece);
    void emitLine(QByteArrayView tail);
    Sink sink_;
    QByteArray pending_;     // the start of a line cut by the end of a piece (with a sink)
    bool hasPending_ = false;
    bool afterCr_ = false;
    qint64 lines_ = 0;
};

// Number of lines of the whole text by the rule of LineSplitter.
qint64 CountLines(QByteArrayView text);

} // namespace fld
