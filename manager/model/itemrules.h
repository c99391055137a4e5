#pragma once
// The rules a job set keeps while it is edited: what each field of the job editor takes, how an
// item's data type shapes its other fields, and the check of one item. No widgets: the editor
// passes the proposed value, and shows and applies the verdict. Every limit counts CP932 bytes.
#include "common/neditfilter.h"
#include "manager/model/datatype.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace rules {

// The editor's fields a rule may name, by control; the editor maps them to its widgets.
enum class FieldId {
    None,
    // base settings page
    APOffTimeNE, Bar2ReadNE, DspErrTimeNE, BzHzNE, BzCountNE, BzOnTimeNE, BzOffTimeNE, WavFileSE,
    ComPrg1SE, ComPrg2SE,
    // job page
    GNameSE, FNameSE, RNameSE, PNameSE,
    AddInBtn,     // "アドインプログラム設定"
    // item editor
    KNameSE, KDInpCB, KDTypeCB, KDSizeCB, KDLenNE, KDSaveChk, KDMaxNE, KDMinNE, DefaultCB,
    DefaultDatSE, KDNextTmNE, KDNextCB, UseMasterChk, AddNumChk,
    BarCodeBtn,   // "ﾊﾞｰｺｰﾄﾞ設定"
    MasterBtn,    // "設定" of the master reference group
};

// A rule's message; always shown with the warning icon.
struct TRuleMsg {
    QString caption;
    QString text;
    friend bool operator==(const TRuleMsg &, const TRuleMsg &) = default;
};

enum class Outcome {
    Accept,   // the model took the value; the field shows `value`
    Refuse,   // the field goes back to the model's value, the caret one left, and a beep sounds
    Revert,   // the field goes back to the model's value without a beep (a choice undone)
};

struct TVerdict {
    Outcome outcome = Outcome::Accept;
    QString value;                     // Accept: what the field shows now (may differ from the proposal)
    std::optional<TRuleMsg> message;   // shown before the field is set
    bool keepFocus = false;            // the field takes the focus back after the message

    bool accepted() const { return outcome == Outcome::Accept; }
};

// The caret after a refusal: one to the left, within 0..length of the restored text.
int refusedCaret(int caret, int textLength);

// ---- Names ----

constexpr int kGyNameBytes = 15;
constexpr int kKNameBytes = 20;
constexpr int kDefDatBytes = 64;
constexpr int kFileNameBytes = 12;

// Job name: at most 15 bytes, every character with a CP932 form. Stores GyName on acceptance.
TVerdict changeGyName(TGyData &job, const QString &proposed);
// Item label: at most 20 bytes. Stores KName on acceptance.
TVerdict changeKName(TKoData &item, const QString &proposed);
// The preview title: the name followed by ">入力" in modes 0 and 1, the bare name otherwise.
QString previewTitle(const TGyData &job);

// ---- File-name fields ----

enum class FileNameKind {
    ComPrg,     // the two add-in communication programs (".PD4")
    WavFile,    // the WAV file of a notification event (".WAV")
    RName,      // the file name of modes 2, 4, 5
    PName,      // the program name of mode 8
    FName,      // the save file name; also takes "#" and "*"
};

enum class KeyOutcome {
    Type,      // the key goes on to the field (as `key`, upper-cased)
    Swallow,   // nothing happens
    Beep,      // refused with a beep
};
struct TKeyVerdict {
    KeyOutcome outcome = KeyOutcome::Beep;
    QChar key;
};

// One key typed with the caret at `caret` (Backspace is QChar(8), Enter QChar(13)).
TKeyVerdict fileNameKey(FileNameKind kind, const QString &text, int caret, QChar key);
// The whole value, whatever produced it (keys, paste, drop): Accept with the upper-cased name, or
// Refuse. An empty value is accepted.
TVerdict checkFileName(FileNameKind kind, const QString &proposed);

// Stores the add-in communication program `which` (1 or 2) and clamps the data protocol and every
// job's protocol to the rebuilt list (the last entry when beyond it).
TVerdict changeComPrg(TJobSet &set, int which, const QString &proposed);
// Enter in a non-empty communication program field whose extension is not ".PD4" beeps and keeps
// the focus.
bool comPrgEnterRefused(const QString &text);
// Clamps DataFtp and every job's RcvProto to the set's protocol list.
void clampProtocols(TJobSet &set);
// The WAV file of an event; the file name of modes 2, 4, 5; the program name; the save file name.
TVerdict changeWavFile(TBaseSetDat &base, int event, const QString &proposed);
TVerdict changeRName(TGyData &job, const QString &proposed);
TVerdict changePName(TGyData &job, const QString &proposed);
TVerdict changeFName(TGyData &job, const QString &proposed);
// "合計数量表示" is shown in mode 1 while the save file name is not empty.
bool dspTotalVisible(const TGyData &job);

// ---- Base settings fields ----

// Digits and range of a numeric field of the base settings page, as its TNEdit takes them.
NEditProps baseFieldProps(FieldId field);
// The text a base field shows for the selected event (the four notification fields use `event`).
QString baseFieldText(const TBaseSetDat &base, int event, FieldId field);
// While typing: "0" becomes "1" where the field starts at 1, a frequency above 5000 becomes 5000;
// a non-empty value is stored. An empty field stores nothing.
TVerdict changeBaseField(TBaseSetDat &base, int event, FieldId field, const QString &text);
// On leaving: an empty field shows its message (caption "入力エラー") and keeps the focus; a
// frequency of 3 to 61 becomes 62.
TVerdict leaveBaseField(TBaseSetDat &base, int event, FieldId field, const QString &text);
// The message of an empty base field (also used by the validation).
QString emptyBaseFieldMessage(FieldId field);

// ---- Type rules ----

// What the item editor shows for an item, by its type, width, mode and place.
struct TItemView {
    // input method and barcode button
    bool inpModeEnabled = true;
    bool barCodeBtnVisible = false;
    // data type
    bool typeEnabled = true;
    // width
    bool lenEnabled = true;
    NEditProps lenProps;
    QString lenLabel;          // "ﾃﾞｰﾀ保存桁数" or "データ桁数"
    QString lenText;
    // maximum and minimum
    bool maxMinVisible = true;
    QString maxLabel, minLabel;
    NEditProps maxProps, minProps;
    QString maxText, minText;
    // initial value
    QStringList defaultKinds;
    int defaultKind = 0;       // list position
    bool defaultDatVisible = false;
    bool defaultDatNumeric = false;   // a TNEdit with defaultDatProps instead of a text entry
    NEditProps defaultDatProps;
    int defaultDatMaxBytes = kDefDatBytes;
    QString defaultDat;
    // other groups
    bool doubleVisible = false;       // "重複処理"
    bool masterVisible = true;
    bool masterBtnEnabled = false;
    bool addNumVisible = false;       // "同一ﾃﾞｰﾀの場合に数値を加算"
    bool nextEnabled = true;          // "入力後移動": fixed in mode 6, whose file holds no move
    NEditProps nextTmProps;           // the timer, 0-99
};

// The width range of a type: 1..max (max 3500, 10, 12; with double width 8 or 7); fixed types
// have min == max.
struct TLenRange {
    int min;
    int max;
    bool fixed;
};
TLenRange lenRange(int kdType, bool doubleWidth);

// The rules of one item's fields, for the item `index` of the group or data list of `job`.
class ItemRules {
public:
    ItemRules(TGyData &job, bool group, int index);

    TKoData &item() const;
    int mode() const { return job_.GyMode; }
    // "データ保存桁数" for a saved item, "データ桁数" otherwise.
    QString widthName() const;

    // Apply the rules of the item's type. Display only: the item stays as it is and the view shows
    // its values within the type's rules. Otherwise the item takes those values.
    TItemView ChangeType(bool displayOnly);

    TVerdict changeKDInpMode(int method);
    // Accept (the method may change, with a message); then ChangeType with the initial value cleared.
    TVerdict changeKDType(int type);
    TVerdict changeKDSize(int size);
    TVerdict changeKDLen(const QString &text);
    void changeKDSaveFlg(bool on);
    TVerdict changeKDMax(const QString &text);
    TVerdict changeKDMin(const QString &text);
    void changeDefaultKind(int position);
    // While typing: the characters of the type and the byte limit.
    TVerdict changeDefaultDat(const QString &text);
    // On leaving: the date or time shape of types W, X, Y, Z.
    TVerdict leaveDefaultDat(const QString &text);
    TVerdict changeKDNextTm(const QString &text);
    // Entering an empty timer field puts "0" in it.
    static QString enterKDNextTm(const QString &text);

    // The "入力後移動" list: labels of the following items and the closing entry; the position of
    // KDNext in it (the last entry when beyond). In mode 6 the choice stays on the next item.
    QStringList nextList() const;
    int nextPosition() const;
    void changeKDNext(int position);

    // Unchecking "使用する" on an item that names a master asks this question (Yes/No) first.
    std::optional<TRuleMsg> useMasterUncheckQuestion() const;
    // Unchecking clears the master fields and lowers the master's UseCount (not below 0).
    void changeUseMaster(bool on, TBaseSetDat &base);
    // "同一ﾃﾞｰﾀの場合に数値を加算": shown for the last data item of a job with at least two, of type a or b.
    bool addNumVisible() const;
    void changeAddNum(bool on);

private:
    TGyData &job_;
    bool group_;
    int index_;
};

// ---- The check of one item ----

struct TItemProblem {
    QString text;
    FieldId field = FieldId::None;
    friend bool operator==(const TItemProblem &, const TItemProblem &) = default;
};

// The first problem of one item, or nothing. base: the master definitions the item may refer to.
std::optional<TItemProblem> ChkKoDa(int mode, const TBaseSetDat &base, bool group, const TKoData &item);

// True when the text is a valid date or time of the type's shape (W "YYYY/MM/DD", X "YY/MM/DD",
// Y "MM/DD", Z "HH:MM").
bool isValidDateTime(int kdType, const QString &text);

} // namespace rules
