#pragma once
// The barcode reading setting of the scan matching program and its 45-byte parameter string:
// one symbology letter with its digit range, the NW7 and check-digit options, the data format,
// an optional data check, the part of the data taken and one character deleted. Every barcode
// item holds up to three such settings, alternatives A, B and C.
// In the namespace scanmatch: the other add-in programs have a record of the same name.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <array>
#include <optional>

namespace scanmatch {

struct TBarDat {
    QChar BarType = u'A';
    int BMax = 3500;
    int BMin = 1;
    QChar BStartChk = u'a';   // NW7 start and stop character required: "a"-"d", "n" for none
    QChar BStopChk = u'a';
    bool BDelSChar = false;   // the NW7 start and stop characters dropped
    bool BCDChk = false;      // the symbology carries a check digit
    bool BDelCD = false;      // the check digit dropped
    QChar BFmt = u'N';        // "NKSTC" or one of the 28 separators
    int BChkMode = 0;         // 0 none, 1 error when not equal, 2 error when equal
    int BChkDNo = 1;
    int BChkTop = 1;
    QString BChkStr;          // up to 12 bytes
    int DTop = 1;             // first position, or the data number of a separated format
    int Dlen = 20;            // length, 1 for a separated format
    bool DelChrFl = false;
    QChar DelChar = u' ';
    friend bool operator==(const TBarDat &, const TBarDat &) = default;
};

inline constexpr int kAlternatives = 3;

// The alternatives of one barcode item and how many of them apply (1-3).
struct BarSet {
    int mode = 1;
    std::array<TBarDat, kAlternatives> alt{};
    friend bool operator==(const BarSet &, const BarSet &) = default;
};

namespace bardat {
inline constexpr int kLength = 45;
inline constexpr int kDigitLimit = 3500;     // digits, positions and lengths
inline constexpr int kAppended = 9999;       // a position beyond the limit that is kept
inline constexpr int kChkStrBytes = 12;
// The letters loading and validation accept.
inline constexpr const char16_t *kTypes = u"AgIHMNLKRQGVXYZ";
bool acceptedType(QChar letter);
// "NKSTC" or one of the 28 separators.
bool acceptedFormat(QChar letter);
bool separated(QChar format);
}

// The string of the record; nothing when a value does not fit its slot.
std::optional<QByteArray> GetBarDat(const TBarDat &bar);

// The record in a string, every value pulled into its range.
TBarDat SetBarDat(QByteArrayView s);

// The name the summary gives a type ("JAN/UPC" for a letter it does not know).
QString barTypeName(QChar letter);

// The three lines of the condition dialog's summary of one alternative.
QString barSummary(const TBarDat &bar);

// The first fault of a stored setting that the save node refuses; nothing when it is usable.
std::optional<QString> checkBarDat(const TBarDat &bar);

} // namespace scanmatch
