// Names and file names: what the job name, item label and the file-name fields take.
#include "manager/model/itemrules.h"

#include "common/sjis.h"

#include <algorithm>
#include <array>

namespace rules {

namespace {

// A verdict that stores nothing beyond the shown value and carries no message and no focus
// request.
TVerdict accept(const QString &value) {
    return {Outcome::Accept, value, std::nullopt, false};
}

// A refusal carries an empty value; the editor restores the model's value itself, so the value is
// never read.
TVerdict refuse() {
    return {Outcome::Refuse, QString(), std::nullopt, false};
}

// A name the terminal can show: no control characters, every character with a CP932 form, and
// within the byte limit.
bool fitsName(const QString &text, int maxBytes) {
    // A control character is anything below a space, or DEL.
    const bool control = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
    // A negative byte length is refused along with one over the limit, so a name must convert
    // fully and fit.
    const qsizetype bytes = sjis::byteLength(text);
    return !control && bytes >= 0 && bytes <= maxBytes;
}

// The slot is written only after the name passes, so a 16-byte job name leaves GyName as it was.
TVerdict changeName(QString &slot, const QString &proposed, int maxBytes) {
    if (!fitsName(proposed, maxBytes))
        return refuse();
    slot = proposed;
    return accept(proposed);
}

bool isAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Every kind takes ASCII letters, digits, '_', '-' and '.'; only the save file name also takes '#'
// and '*'.
bool allowedChar(FileNameKind kind, QChar c) {
    if (isAsciiDigit(c) || isAsciiLetter(c) || c == u'_' || c == u'-' || c == u'.')
        return true;
    return kind == FileNameKind::FName && (c == u'#' || c == u'*');
}

// Characters a name may not start with.
bool badFirstChar(QChar c) {
    return isAsciiDigit(c) || c == u'.' || c == u'-' || c == u'_' || c == u'#' || c == u'*';
}

constexpr int kBaseChars = 8;   // before the dot
constexpr int kExtChars = 3;    // after the dot
constexpr int kMaxHashes = 4;   // "#" placeholders in a save file name

// The extension with its dot, or empty.
QString extensionOf(const QString &name) {
    // The last dot decides, so "A.B.C" gives ".C"; checkFileName has already refused a second dot
    // before it gets here.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

// The comparison is exact and case-sensitive, so checkFileName passes it the upper-cased name. The
// communication program, WAV file and program name kinds have no forbidden list.
bool forbiddenExtension(FileNameKind kind, const QString &ext) {
    static const std::array<const char *, 8> transfer{".PD3", ".EX3", ".EXE", ".BAT",
                                                      ".DLL", ".FLD", ".BNF", ".TMP"};
    static const std::array<const char *, 15> save{".PD3", ".PD4", ".EX3", ".FN3", ".FLD",
                                                   ".EXE", ".BAT", ".DLL", ".LCS", ".BMP",
                                                   ".JPG", ".WAV", ".ZIP", ".BNF", ".TMP"};
    auto in = [&ext](const auto &list) {
        return std::any_of(list.begin(), list.end(),
                           [&ext](const char *e) { return ext == QLatin1String(e); });
    };
    if (kind == FileNameKind::RName)
        return in(transfer);
    if (kind == FileNameKind::FName)
        return in(save);
    return false;
}

// Programs and WAV files: a name longer than 4 bytes may have a full three-letter extension only
// when it is the expected one.
bool wrongFullExtension(FileNameKind kind, const QString &name) {
    QLatin1String expected;
    if (kind == FileNameKind::ComPrg || kind == FileNameKind::PName)
        expected = QLatin1String(".PD4");
    else if (kind == FileNameKind::WavFile)
        expected = QLatin1String(".WAV");
    else
        return false;
    const QString ext = extensionOf(name);
    // The dot counts in the extension, so only a full three letters is checked. "ABCDE.PD3" has
    // size 9 and extension ".PD3", which is not ".PD4", so it is refused; "ABCDE.PD" is not
    // checked.
    return name.size() > 4 && ext.size() > 3 && ext != expected;
}

} // namespace

int refusedCaret(int caret, int textLength) {
    // The caret steps one left and is clamped to the text. Caret 0 stays 0; caret 7 in a
    // 3-character text becomes 3.
    return std::clamp(caret - 1, 0, std::max(textLength, 0));
}

TVerdict changeGyName(TGyData &job, const QString &proposed) {
    return changeName(job.GyName, proposed, kGyNameBytes);
}

TVerdict changeKName(TKoData &item, const QString &proposed) {
    return changeName(item.KName, proposed, kKNameBytes);
}

QString previewTitle(const TGyData &job) {
    if (job.GyMode == GyCollect || job.GyMode == GyItemQty)
        return job.GyName + QStringLiteral(">入力");
    return job.GyName;
}

TKeyVerdict fileNameKey(FileNameKind kind, const QString &text, int caret, QChar key) {
    // Backspace always goes through unchanged, and Enter is swallowed here; comPrgEnterRefused
    // judges Enter separately.
    if (key == neditfilter::Backspace)
        return {KeyOutcome::Type, key};
    if (key == neditfilter::Enter)
        return {KeyOutcome::Swallow, QChar()};
    const TKeyVerdict beep{KeyOutcome::Beep, QChar()};
    if (!allowedChar(kind, key))
        return beep;
    // A caret at 0 means the key would become the first character.
    if (caret <= 0 && badFirstChar(key))
        return beep;
    const qsizetype dot = text.indexOf(u'.');
    // A second dot beeps, as does a dot after more than eight base characters. "ABCDEFGH" with the
    // caret at 8 still takes the dot.
    if (key == u'.' && (dot >= 0 || caret > kBaseChars))
        return beep;
    // The length limits apply only when typing at the end of the text; checkFileName measures the
    // whole value.
    if (caret >= text.size()) {
        // "ABCDEFGH" has no dot and eight characters, so 'X' beeps while '.' may still be typed.
        if (dot < 0 && key != u'.' && text.size() >= kBaseChars)
            return beep;
        // In "ABC.PD4" the dot is at 3, and 7 - 3 - 1 = 3 extension characters, so any further key
        // beeps.
        if (dot >= 0 && text.size() - dot - 1 >= kExtChars)
            return beep;
    }
    if (kind == FileNameKind::FName && key == u'#' && text.count(u'#') >= kMaxHashes)
        return beep;
    return {KeyOutcome::Type, key.toUpper()};
}

TVerdict checkFileName(FileNameKind kind, const QString &proposed) {
    if (proposed.isEmpty())
        return accept(QString());
    if (!std::all_of(proposed.cbegin(), proposed.cend(),
                     [kind](QChar c) { return allowedChar(kind, c); }))
        return refuse();
    // Every later check sees the upper-cased name, so "a.wav" becomes "A.WAV" and matches the
    // expected extension.
    const QString name = proposed.toUpper();
    if (badFirstChar(name.front()) || name.count(u'.') > 1)
        return refuse();
    const qsizetype dot = name.indexOf(u'.');
    // With no dot, the whole name is the base: "ABCDEFGHI" has 9 base characters and is refused.
    const qsizetype base = dot < 0 ? name.size() : dot;
    const qsizetype ext = dot < 0 ? 0 : name.size() - dot - 1;
    if (base > kBaseChars || ext > kExtChars)
        return refuse();
    if (kind == FileNameKind::FName && name.count(u'#') > kMaxHashes)
        return refuse();
    if (wrongFullExtension(kind, name) || forbiddenExtension(kind, extensionOf(name)))
        return refuse();
    return accept(name);
}

void clampProtocols(TJobSet &set) {
    const int last = set.protocols().count() - 1;
    set.BaseSet.DataFtp = std::clamp(set.BaseSet.DataFtp, 0, last);
    // The loop is bounded both by GyCount and by the array size kMaxGy.
    for (int i = 0; i < set.GyCount && i < kMaxGy; ++i)
        set.GyData[i].RcvProto = std::clamp(set.GyData[i].RcvProto, 0, last);
}

TVerdict changeComPrg(TJobSet &set, int which, const QString &proposed) {
    TVerdict v = checkFileName(FileNameKind::ComPrg, proposed);
    if (!v.accepted())
        return v;
    (which == 2 ? set.ComPrg2 : set.ComPrg1) = v.value;
    // Clamping runs after the store, so the protocol list it reads already reflects the new
    // program.
    clampProtocols(set);
    return v;
}

bool comPrgEnterRefused(const QString &text) {
    // The extension is compared upper-cased, so "x.pd4" passes; a name with no dot has an empty
    // extension and is refused.
    return !text.isEmpty() && extensionOf(text.toUpper()) != QLatin1String(".PD4");
}

namespace {

TVerdict changeFileName(FileNameKind kind, QString &slot, const QString &proposed) {
    TVerdict v = checkFileName(kind, proposed);
    // On refusal the slot keeps its old value.
    if (v.accepted())
        slot = v.value;
    return v;
}

} // namespace

TVerdict changeWavFile(TBaseSetDat &base, int event, const QString &proposed) {
    // The event is range-checked before WavFile is indexed.
    if (event < 0 || event >= kBzEvents)
        return refuse();
    return changeFileName(FileNameKind::WavFile, base.WavFile[event], proposed);
}

TVerdict changeRName(TGyData &job, const QString &proposed) {
    return changeFileName(FileNameKind::RName, job.RName, proposed);
}

TVerdict changePName(TGyData &job, const QString &proposed) {
    return changeFileName(FileNameKind::PName, job.PName, proposed);
}

TVerdict changeFName(TGyData &job, const QString &proposed) {
    return changeFileName(FileNameKind::FName, job.FName, proposed);
}

bool dspTotalVisible(const TGyData &job) {
    return job.GyMode == GyItemQty && !job.FName.isEmpty();
}

} // namespace rules
