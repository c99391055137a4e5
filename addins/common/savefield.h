#pragma once
// The catalogue of the fields an add-in program writes to its result file ("保存フィールド",
// "フィールドデータ"): each kind's code in the parameter string, its name in the row lists, and
// the position and length it forces. Which kinds a program allows depends on its settings; the
// builders below return them in list order (SaveDatDef with SaveDatStr).
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

struct SaveFieldKind {
    QByteArray code;     // "H"; ScanMatch1300's codes have two characters ("# ", "D1")
    QString name;
    int position = 0;    // forced first position; 0: typed or kept by the row
    int length = 0;      // forced length or the length of the setting it follows; 0: typed or kept
    friend bool operator==(const SaveFieldKind &, const SaveFieldKind &) = default;
};

// The kinds allowed at a moment, in the order the row lists show them.
class SaveFieldList {
public:
    SaveFieldList() = default;
    explicit SaveFieldList(QList<SaveFieldKind> kinds) : kinds_(std::move(kinds)) {}

    void add(const SaveFieldKind &kind) { kinds_.append(kind); }
    void add(const QList<SaveFieldKind> &kinds) { kinds_.append(kinds); }

    int size() const { return int(kinds_.size()); }
    const SaveFieldKind &at(int index) const { return kinds_[index]; }
    // -1 when the code is not allowed.
    int indexOf(QByteArrayView code) const;
    bool allows(QByteArrayView code) const { return indexOf(code) >= 0; }
    // The code when it is allowed, else fallback (a program's rule: the first kind, "M", "A" ...).
    QByteArray codeOr(QByteArrayView code, QByteArrayView fallback) const;
    // SaveDatDef: the codes one after the other.
    QByteArray codes() const;
    // SaveDatStr: the names, one per row list entry.
    QStringList names() const;

private:
    QList<SaveFieldKind> kinds_;
};

namespace savefields {

// Date and time stamps "<>()[]{}" with their lengths; position 1 where the program forces it.
QList<SaveFieldKind> stamps(int position);

struct DataMatchSettings {
    int dataClassItems = 0;    // 0-3
    int additionalData = 0;    // 0-3
    char result = 'O';         // the save condition: 'O', 'N' or 'W'
};
SaveFieldList dataMatch(const DataMatchSettings &s);

struct ScanMatchSettings {
    int dataClassItems = 0;    // 0-3
    int maxCmpCnt = 1;         // matching data, 1-30
};
SaveFieldList scanMatch(const ScanMatchSettings &s);

// An item whose name heads its field; the default name stands for an empty one.
struct NamedItem {
    bool used = false;
    QString name;
    int length = 1;
};

struct StockIOSettings {
    bool shipping = false;     // "出庫検品"
    NamedItem dataClass;       // length: most digits
    NamedItem voucher;         // length: the voucher class field
    bool location = false;
    int locationLen = 1, productLen = 1, perBoxLen = 1, boxesLen = 1;
    bool productInfo = false;
    int productInfoLen = 1;
};
SaveFieldList stockIO(const StockIOSettings &s);

struct KanbanCheckSettings {
    NamedItem dataClass;
};
SaveFieldList kanbanCheck(const KanbanCheckSettings &s);

struct DateCheckSettings {
    bool dataClass = false;
    int dataClassDigits = 1;   // most digits of the data class
};
// The length of "A" comes from the AI table per row; it is 0 here.
SaveFieldList dateCheck(const DateCheckSettings &s);

struct PickCheckSettings {
    bool picking = false;      // "ピッキング"
    NamedItem dataClass;
    NamedItem voucher;
    int productLen = 1, productInfoLen = 1, quantityLen = 1;
};
SaveFieldList pickCheck(const PickCheckSettings &s);

} // namespace savefields
