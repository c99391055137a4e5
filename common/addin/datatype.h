#pragma once
// The data types an add-in item can take ("データ形式"): the list's entries, the letters stored in
// the parameter strings, and the digits a date or time type fixes. DataMatch1300, ScanMatch1300
// and DateCheck1300 offer seven types, StockIO1300, KanbanCheck1300 and PickCheck1300 eleven.
// Also the digit limits that the display ("標準" / "横倍") sets.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

struct DataType {
    QChar letter;
    QString caption;
    int fixedDigits = 0;   // a date or time type: both digit edits show this; 0 for text and numbers
};

class DataTypeList {
public:
    explicit DataTypeList(QList<DataType> types) : types_(std::move(types)) {}

    // The list's entries, in order.
    QStringList captions() const;
    int size() const { return int(types_.size()); }
    const DataType &at(int index) const { return types_[index]; }

    // SetDaType: the entry of a stored letter, 0 ("文字列") for any other letter.
    int SetDaType(QChar letter) const;
    // GetDaType: the letter of an entry, "A" for an index beyond the list.
    QChar GetDaType(int index) const;
    // Text and number types: digits typed, barcode and master offered.
    bool typed(int index) const;

    static const DataTypeList &seven();
    static const DataTypeList &eleven();

private:
    QList<DataType> types_;
};

// The most digits an item's digit edits take, by its display.
struct DigitLimits {
    int standard = 80;   // "標準"
    int wide = 40;       // "横倍"

    int limit(bool wide) const { return wide ? this->wide : standard; }

    // The most digits raised to 1 or lowered to the limit, the fewest lowered to the most (both
    // as typed; an empty edit stays empty).
    struct Digits {
        QString most, fewest;
        friend bool operator==(const Digits &, const Digits &) = default;
    };
    Digits clamp(bool wide, const Digits &digits) const;
};

// The matching programs' items: at most 40 digits, 20 when shown wide.
inline constexpr DigitLimits kMatchDigits{40, 20};

// The digits a matching program's item shows: a date or time type's own (of the seven types),
// otherwise its digits within the limit of its display.
DigitLimits::Digits matchTypeDigits(int type, bool wide, const DigitLimits::Digits &digits);
