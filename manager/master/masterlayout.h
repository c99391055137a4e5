#pragma once
// The layout of a master file: a search key and one to five reference data fields, each a fixed
// number of CP932 bytes, the record ending in CR LF. Rules for layouts, records and file names as
// pure functions.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

namespace master {

inline constexpr int MaxFields = 6;            // the key and five reference data fields
inline constexpr int RecordBuffer = 21101;     // a record with its CR LF must fit
inline constexpr int PageRows = 20;

struct TMasterLayout {
    int FldCnt = 0;                      // fields in use, the key included
    std::array<int, MaxFields> MstFld{}; // widths in field order; places not in use hold 0
    int FldLen() const;                  // the record length without CR LF
    int recordLength() const { return FldLen() + 2; }
    int start(int field) const;          // byte offset of a field within the record
    // "8,20,6": the widths in use joined with commas, as the companion ".fld" holds them.
    QString widthList() const;
    bool operator==(const TMasterLayout &) const = default;
};

// The layout of a companion ".fld" line; nothing when a width is not a number or not positive,
// when there are more than six widths, or when a record would not fit the record buffer.
std::optional<TMasterLayout> layoutFromList(const QString &commaList);

// Field names as the messages say them: "参照キー", "参照データ１" … "参照データ５".
QString fieldName(int field);
// Grid headers: "検索キー(8桁)", "参照データ１(20桁)" …
QString columnHeader(int field, int width);

// What the field definition dialog was given: the key width, the number of reference fields
// (1–5) and the texts of the reference width edits.
struct FieldInput {
    QString key;
    int refCount = 1;
    std::array<QString, 5> refs;
};
// The layout, or the message naming the first width that is empty, zero or out of range
// (key 1–99, reference data 1–100). Widths of the fields not counted are zero.
std::variant<TMasterLayout, QString> checkFieldInput(const FieldInput &input);

// A record of blanks: every field spaces, then CR LF.
QByteArray blankRecord(const TMasterLayout &layout);
// A field's text as shown: its bytes decoded (an invalid byte shows as U+FFFD), trailing blanks
// removed.
QString fieldText(const TMasterLayout &layout, QByteArrayView record, int field);
// The record with one field replaced by text, encoded, cut to the width and padded with spaces.
// The caller has made sure the text is CP932 (cellText).
QByteArray withField(const TMasterLayout &layout, QByteArrayView record, int field, const QString &text);
// Text typed into a cell: nothing when a character has no CP932 form, else the text cut on a
// character boundary to the field's width in bytes.
std::optional<QString> cellText(const QString &typed, int width);

// The extensions the editor never opens or saves as a master (programs, job and field files).
bool isRefusedExtension(const QString &path);
// The import sources, which a save must never overwrite.
bool isImportSource(const QString &path);
// Terminal-side name derived from a master file's name: the name upper-cased when it is at most
// 12 bytes of ".", digits, letters and "[\]^_`" and the send dialog would accept it; else empty.
QString deriveTermName(const QString &fileName);

} // namespace master
