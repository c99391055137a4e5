#pragma once
// The barcode reading setting of one item of an add-in program, as the shared barcode dialog
// edits it, and what sets the five programs' dialogs apart. Each program converts the record to
// and from its own parameter string; the record holds every field any of them stores, and a
// program simply ignores the fields its string has no room for (see BarVariant).
#include <QChar>
#include <QString>
#include <array>

inline constexpr int kBarRows = 5;   // matching data A-E

struct TBarDat {
    QString BarType;        // symbology letters of common/barsymbology; "u" alone: user-defined only
    QString BarUser;        // the user definition
    int BMax = 16;          // most and fewest digits read (programs with a digit range)
    int BMin = 1;
    bool BGTIN = false;     // JAN/EAN/UPC converted to a GTIN code
    bool BDelCD = false;    // the check digit of ITF/STF/NW7/Code39 dropped
    // The format letter: "N" fixed length, "K" comma, "S" space, "T" tab, "C" CR, or the
    // separator itself. Where the separator is stored apart (PickCheck1300): "X" with BSpChar.
    QChar BFmt = u'N';
    QChar BSpChar;
    int BChkMode = 0;       // data check: 0 none, 1 error when not equal, 2 error when equal
    int BChkDNo = 1;        // data number checked (separated formats)
    int BChkTop = 1;        // first position checked
    QString BChkStr;
    bool BDblChk = false;   // double-read check (KanbanCheck1300)
    int BDblTop = 1;
    int BDblLen = 9999;
    int DCN = 1;            // matching data cut from the barcode, 1-5; one for the other programs
    // Per datum: first position and length (fixed length), or data number and 1 (separated).
    std::array<int, kBarRows> DTop{1, 1, 1, 1, 1};
    std::array<int, kBarRows> DLen{20, 20, 20, 20, 20};
    bool DelChrFl = false;  // programs that keep the flag apart from the characters
    QString DelChar;        // up to 3 characters; elsewhere empty means none
    friend bool operator==(const TBarDat &, const TBarDat &) = default;
};

// What one program's barcode dialog does differently. The limits are those of the program's
// parameter string: a number never gets more digits than its slot has.
struct BarVariant {
    // How the program's target codes choose the rows and panels (BarTarget::of).
    enum class Targets { Plain, DataMatch, DataClass, Kanban };

    QString program = {};
    Targets targets = Targets::Plain;
    bool bookShown = true;           // the box "書籍コード"
    QString userDefChars = {};          // what the user definition accepts
    int digitLimit = 0;              // BMax / BMin; 0: the record has no digit range
    bool dataCheck = true;           // the group "データチェックを使用する"
    bool matchingRows = false;       // DCN rows "照合データＡ"... instead of one "入力データ選択" row
    int positionLimit = 3000;        // positions of the data check and of the data taken
    bool position9999 = true;        // 9999 is taken beyond the limit
    int lengthLimit = 3000;          // lengths of the data taken
    bool separatorFiltered = true;   // the separator edit takes only the 28 separators
    bool formatApart = false;        // BFmt "X" with BSpChar instead of the separator as BFmt
    bool deleteFlag = false;         // DelChrFl kept apart from DelChar
    bool confirmStartsEnabled = true;
    bool confirmIsChange = false;    // confirming counts as a change even without an edit
    QString commaCaption = {};          // entry 1 of the format list
    QString separatorMissing = {};      // the confirm messages that differ
    QString inputPositionMissing = {};
    QString inputLengthMissing = {};
    QString deleteMissing = {};

    static const BarVariant &dataMatch();
    static const BarVariant &stockIO();
    static const BarVariant &kanbanCheck();
    static const BarVariant &dateCheck();
    static const BarVariant &pickCheck();
};

// What the dialog offers for the record it opens on.
struct BarTarget {
    enum class Rows {
        Input,      // one "入力データ選択" row
        DataClass,  // one row labelled "データ選択", the group without a caption
        Single,     // one row "照合データＡ" in the group "照合データ数"
        Counted,    // rows "照合データＡ"... as many as "照合データ数" (1-5) says
    };
    Rows rows = Rows::Input;
    bool doubleRead = false;    // the double-read check panel
    bool formatFixed = false;   // the format list disabled on "固定長"

    // The program's target code: DataMatch1300 "1"-"3", "M", "C", "a"-"c"; KanbanCheck1300 "D",
    // "K"; the others any code (their targets differ only in the record and the caption).
    static BarTarget of(const BarVariant &variant, QChar code);
};

namespace bardat {
// The 28 characters that may separate the data of a barcode.
inline constexpr const char16_t *kSeparators = u",.:;<>()[]+-*/|･!?\"#$\\%&^~_@";
bool isSeparator(QChar c);
}
