#pragma once
// The symbology group of every barcode reading dialog, without widgets: the sixteen symbology boxes
// with their code letters, the check-digit choice of ITF, STF, NW7 and Code39, the user
// definition, and the symbology string composed from them ("AabRIiHhNnMmLKQGXYZVu" order, or
// "u" alone).
#include <QChar>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace symbology {

// Every code letter, in the order a composed string keeps them.
inline constexpr const char *kLetters = "AabRIiHhNnMmLKQGXYZVu";
inline constexpr char kUserLetter = 'u';

enum Box {
    Jan, Book, Magazine, Rss, Itf, Stf, NW7, Code39, Code93, Code128, Qr, IQr, MaxiCode, PDF417, DataMatrix,
    Composite, BoxCount
};

struct TSymbology {
    char letter;          // the letter when checked (without a check digit)
    char letterWithCD;    // the letter with the check digit ("あり"); 0 where there is no choice
    const char16_t *box;  // the check box's name
    const char16_t *caption;
};
const std::array<TSymbology, BoxCount> &table();
// ITF, STF, NW7 and Code39 carry a check-digit choice.
bool hasCheckDigit(int box);

// What the group's controls hold.
struct TChoice {
    std::array<bool, BoxCount> checked{};
    std::array<bool, BoxCount> withCD{};   // the radio group is on "あり"; boxes with a choice only
    bool user = false;                     // "ユーザー定義"
    friend bool operator==(const TChoice &, const TChoice &) = default;
};

// The string of the checked boxes in table order; "u" when user-defined is on.
QString compose(const TChoice &choice);
// The boxes of a symbology string: each code letter checks its box (and sets the check-digit
// choice); other characters are ignored, order does not matter.
TChoice read(QStringView letters);
// A stored symbology string as the job's reader takes it: only the code letters remain, in their
// order (surrounding blanks, like everything else, are dropped).
QString normalise(QStringView stored);

// Whether any of ITF, STF, NW7, Code39 is enabled (user-defined off), checked and "あり".
bool CheckBarCD(const TChoice &choice);

// Which controls of the group are enabled.
struct TGroupView {
    bool userDef = false;                   // the definition edit
    std::array<bool, BoxCount> boxes{};
    std::array<bool, BoxCount> checkDigit{};  // the radio groups (boxes with a choice only)
    bool delCD = false;                      // "…のﾁｪｯｸﾃﾞｼﾞｯﾄをﾃﾞｰﾀに含めない"
};
TGroupView view(const TChoice &choice);

// ---- The user definition ----

inline constexpr int kUserDefMax = 32;
inline constexpr const char16_t *kUserDefChars = u"ABCDEHIKLMNOQRSVXYZ0123456789,;:-&";

enum class KeyAnswer { Type, Swallow, Beep };
struct TKey {
    KeyAnswer answer = KeyAnswer::Beep;
    QChar key;   // what is typed (upper-cased) when answer is Type
};
// One key typed into the definition: letters upper-cased; characters outside allowed beep; ","
// beeps in an empty field or after a ","; Enter types nothing; Backspace is typed.
TKey userDefKey(QStringView text, QChar key, QStringView allowed = kUserDefChars);
// A whole value (paste, input method): upper-cased when every character is allowed and it holds at
// most kUserDefMax characters; nothing otherwise.
std::optional<QString> userDefText(QStringView proposed, QStringView allowed = kUserDefChars);

} // namespace symbology
