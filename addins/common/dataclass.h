#pragma once
// The data class item ("データ区分") that the inspection programs offer before their work: its page
// as typed, the head of its parameter group (used flag, name, type, display, digits, barcode flag)
// that those programs store alike, and the checks of its page. The barcode and the master file
// behind the head differ per program and stay with it.
#include "common/addin/datatype.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

struct DataClassInput {
    bool used = false;        // DKKubunChk / DKubunChk
    QString name;             // DKNameSE
    int type = 0;             // DKTypeCB
    bool wide = false;        // DKFontCB "横倍"
    QString most = u"16"_qs;  // DKMaxNE, as typed
    QString fewest = u"1"_qs; // DKMinNE
    bool barcode = false;     // DKBarChk
    bool master = false;      // DKMstChk
    QString masterFile;       // DKMstFileSE
    bool masterErr = false;   // DKMstChkErr
    friend bool operator==(const DataClassInput &, const DataClassInput &) = default;
};

namespace dataclass {

inline constexpr int kNameBytes = 20;
// The digits of the inspection programs' data class: 80, 40 when shown wide.
inline constexpr DigitLimits kDigits{80, 40};

// The name's slot: the bytes written, and of them the bytes read back.
struct NameSlot {
    int width = kNameBytes;
    int read = kNameBytes;
};

// The bytes after the used flag: name, type letter, display, most and fewest digits, barcode
// flag. Nothing when a value does not fit its slot.
std::optional<QByteArray> head(const DataClassInput &in, const DataTypeList &types, NameSlot name = {});

// The head at 1-based position at (the byte after the used flag): every value brought into what
// the page can show (digits 1 to the display's limit, the fewest not above the most).
void readHead(QByteArrayView para, int at, const DataTypeList &types, const DigitLimits &limits, DataClassInput &out,
              NameSlot name = {});

// The most digits the display allows, for an edit that may be typed in.
int digitLimit(const DataClassInput &in, const DigitLimits &limits);

// The texts of the page's refusals, which the programs word each in their own way.
struct Messages {
    QString name, most, fewest, mostAgain, fewestAgain, range, masterFile;
};
const Messages &prefixedMessages();   // "データ区分項目名を入力してください。" ...
const Messages &plainMessages();      // "項目名を入力してください。" ...

enum class Field { Name, Most, Fewest, Barcode, MasterFile };
struct Problem {
    Field field;
    QString text;
    friend bool operator==(const Problem &, const Problem &) = default;
};

// The first refusal of the page, nothing when it passes or the item is not used. barcodeProblem
// is the program's verdict on the item's barcode setting.
std::optional<Problem> check(const DataClassInput &in, const DigitLimits &limits, const Messages &messages,
                             const std::optional<QString> &barcodeProblem);

} // namespace dataclass
