#pragma once
// The key rules of the numeric edit box TNEdit, without any widget: what one character key does to
// the text, the caret and the selection, and which pasted or dropped texts the box may take.
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// The properties the rules depend on (the box's ReadOnly included).
struct NEditProps {
    bool ZeroDisplay = false;   // false: the text never gains a leading zero
    bool CanNegative = false;   // true: the text carries a sign "+" / "-" as its first character
    bool CanDot = false;        // true: one decimal point may be typed
    int MaxDegits = 10;         // most characters, not counting the sign (the point counts); 1..12
    qint32 MaxValue = 2147483647;   // largest integer part
    qint32 MinValue = 0;            // smallest integer part
    bool ReadOnly = false;
};

// The box as the rules see it. With a selection, caret is where the selection starts.
struct NEditState {
    QString text;
    int caret = 0;
    int selLength = 0;

    friend bool operator==(const NEditState &, const NEditState &) = default;
};

enum class NEditVerdict {
    Typed,      // the key leaves the filter and the box types it in (Backspace: deletes)
    Consumed,   // the filter handled the key itself (it may have changed the text); nothing is typed
    Refused,    // nothing is typed
};

struct NEditKeyResult {
    NEditVerdict verdict = NEditVerdict::Refused;
    bool beep = false;   // refused with the warning beep
    // The box after the filter's own changes and before the key is typed. The filter's own changes
    // leave no selection; otherwise the selection is kept for the typed key to replace.
    NEditState state;
    // The key as it leaves the filter: the key itself when Typed, the null character otherwise.
    QChar key;
};

namespace neditfilter {

inline constexpr int MaxLength = 12;   // the box never holds more characters
inline constexpr QChar Backspace = QChar(8);
inline constexpr QChar Enter = QChar(13);

// Filters one character key (Backspace and Enter included) typed into the box.
NEditKeyResult filterKey(const NEditState &state, const NEditProps &props, QChar key);

// The box's own typing of a key that left the filter: Backspace deletes the selection or the
// character before the caret; any other key replaces the selection unless the text would grow
// beyond MaxLength.
NEditState typeKey(const NEditState &state, QChar key);

// filterKey followed by typeKey: the box after one key press.
struct NEditPress {
    NEditState state;
    NEditVerdict verdict;
    bool beep;
};
NEditPress pressKey(const NEditState &state, const NEditProps &props, QChar key);

// The Left arrow is swallowed when the caret stands right after a leading "-".
bool swallowsLeft(const NEditState &state);

// Whether typing could have produced the text under props: an optional sign (with CanNegative),
// digits with at most one point (with CanDot) after a non-empty integer part, no more than
// MaxDegits characters after the sign and MaxLength in all, no leading zero unless ZeroDisplay,
// and an integer part within MinValue..MaxValue.
bool couldBeTyped(QStringView text, const NEditProps &props);

// The box after a paste or drop of incoming at the caret (replacing the selection), or nothing
// when the resulting text is not one that typing could have produced.
std::optional<NEditState> insertText(const NEditState &state, QStringView incoming,
                                     const NEditProps &props);

}   // namespace neditfilter
