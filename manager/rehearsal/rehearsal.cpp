/*
 * Runs one job of a job set as the terminal would, one input at a time. The constructor copies the
 * job, checks its mode, builds the record layout, checks the data file name and moves to the first
 * item that takes input. enter() passes each input through the method check, barcode reading,
 * checkValue, the duplicate check and the master look-up, then stores the value and its split
 * parts. advance() then moves on and, past the last data item, completeRecord() builds the record
 * and either appends it or adds its quantity to a matching one. group_ and data_ hold entered
 * values, the Filled arrays hold values set by splits or masters, and the Previous arrays hold
 * each item's last value for initial values.
 */
#include "manager/rehearsal/rehearsal.h"

#include "common/fixedfield.h"
#include "common/sjis.h"
#include "manager/records/fld.h"
#include "manager/preview/dspterm.h"

#include <algorithm>

namespace rehearsal {

namespace {

// Rule name shown for every refusal that comes from reading or writing the data file.
const QString kSaveFile = QStringLiteral("保存ファイル");

// A value in its field: CP932, left-aligned and padded with spaces, cut on a character boundary.
QByteArray fieldBytes(const QString &value, int width) {
    return fixedfield::text(sjis::encodeLenient(value), width);
}

// The item types whose quantities the item-quantity total adds up.
bool isNumberType(int type) {
    return type == KdUnsigned || type == KdSigned || type == KdAmount;
}

// A decimal sum done on the text, so that no digit is lost: "12.5" + "3" = "15.5".
QString decimalSum(const QString &a, const QString &b) {
    // Splits at the first dot into integer and fraction text; without a dot the fraction is empty.
    auto parts = [](const QString &t) {
        const qsizetype dot = t.indexOf(u'.');
        return std::pair<QString, QString>(dot < 0 ? t : t.left(dot), dot < 0 ? QString() : t.mid(dot + 1));
    };
    const auto [ai, af] = parts(a.trimmed());
    const auto [bi, bf] = parts(b.trimmed());
    // Both operands are scaled to the longer fraction by right-padding it with zeros and read as
    // whole numbers: "12.5"+"3" gives decimals 1, x=125, y=30, sum 155. A minus sign stays in
    // front of the joined digits, so "-1.5" becomes -150 at two decimals.
    const qsizetype decimals = std::max(af.size(), bf.size());
    const qint64 x = (ai + af.leftJustified(decimals, u'0')).toLongLong();
    const qint64 y = (bi + bf.leftJustified(decimals, u'0')).toLongLong();
    const qint64 sum = x + y;
    // Left-padding to decimals+1 digits keeps a digit before the dot: a sum of 5 at two decimals
    // becomes "005" and then "0.05". The sign is put back from the sum.
    QString digits = QString::number(std::abs(sum)).rightJustified(decimals + 1, u'0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, u'.');
    return (sum < 0 ? QStringLiteral("-") : QString()) + digits;
}

// The count and total lines' numbers: full-width digits with thousands separators.
QString wideNumber(const QString &number) {
    QString grouped = number;
    const qsizetype dot = grouped.indexOf(u'.');
    // Commas go only into the integer part, after any leading sign.
    qsizetype end = dot < 0 ? grouped.size() : dot;
    const qsizetype start = grouped.startsWith(u'-') || grouped.startsWith(u'+') ? 1 : 0;
    // Inserting from the right leaves the earlier positions valid: "-1234567.5" gets a comma at 5
    // and then at 2, giving "-1,234,567.5". The loop stops before the sign.
    for (qsizetype at = end - 3; at > start; at -= 3)
        grouped.insert(at, u',');
    QString wide;
    for (QChar c : grouped)
        wide += c == u' ' ? c : QChar(c.unicode() + 0xFEE0);
    return wide;
}

// An entered value as the screen's data lines: lines of the item's width, the rest blank.
QList<TTermData> valueLines(const TKoData &item, const QString &value, int lines) {
    QString text = value;
    // When KDSize is 1, the printable ASCII characters 0x21 to 0x7E are shown full-width; spaces
    // and other characters stay as they are.
    if (item.KDSize == 1) {
        text.clear();
        for (QChar c : value)
            text += c.unicode() > 0x20 && c.unicode() < 0x7F ? QChar(c.unicode() + 0xFEE0) : c;
    }
    QByteArray bytes = sjis::encodeLenient(text);
    // Only string items are left-aligned on the screen.
    const bool left = item.KDType == KdString;
    QList<TTermData> out;
    // Each line takes as many bytes as sjis::cutBytes allows within kTermColumns. Lines after the
    // text runs out are all spaces, and text beyond the given line count is dropped.
    for (int i = 0; i < lines; ++i) {
        const QByteArray line = sjis::cutBytes(bytes, kTermColumns);
        bytes = bytes.mid(line.size());
        out.append({line.isEmpty() ? QByteArray(kTermColumns, ' ') : line, left});
    }
    return out;
}

// Gives the preview panel this rehearsal's values and its count and total lines. It keeps a
// reference to the job, so it must not outlive the Rehearsal that made it.
class EnteredValues : public TermValues {
public:
    using ValueOf = std::function<QString(TTermItem)>;
    EnteredValues(const TGyData &job, ValueOf valueOf, QByteArray count, QByteArray total)
        : job_(job), valueOf_(std::move(valueOf)), count_(std::move(count)), total_(std::move(total)) {}
    QList<TTermData> itemData(const TKoData &item, TTermItem which) const override {
        // The number of lines an item shows comes from itemDataLines for the item's group or data
        // side.
        return valueLines(item, valueOf_(which), itemDataLines(job_, item, which.group));
    }
    QByteArray countText() const override { return count_; }
    QByteArray totalText() const override { return total_; }

private:
    const TGyData &job_;
    ValueOf valueOf_;
    QByteArray count_, total_;
};

// Only collect and item-quantity jobs with a file name write records; other modes, or an empty
// name, save none.
bool savesRecords(const TGyData &job) {
    return (job.GyMode == GyCollect || job.GyMode == GyItemQty) && !job.FName.isEmpty();
}

// Offsets of the record's fields, from the layout.
QList<int> fieldStarts(const TTermFileFld &f) {
    QList<int> starts;
    int at = 0;
    // Running sum of the widths: widths 4, 10, 2 give starts 0, 4, 14. It stops at the shorter of
    // Count and the Width array.
    for (int i = 0; i < std::min(f.Count, int(f.Width.size())); ++i) {
        starts.append(at);
        at += f.Width[size_t(i)];
    }
    return starts;
}

} // namespace

// The job index is clamped into the set, so an out-of-range number opens the first or the last
// job.
Rehearsal::Rehearsal(const TJobSet &set, int job, TEnvironment environment)
    : job_(set.GyData[size_t(std::clamp(job, 0, kMaxGy - 1))]),
      base_(set.BaseSet),
      env_(std::move(environment)),
      masters_(env_.masterFolder) {
    const int mode = job_.GyMode;
    // Only collect, item-quantity and bar-info jobs have items to enter. For any other mode,
    // blocked_ is set, the rest of construction is skipped and enter() refuses every input.
    if (mode != GyCollect && mode != GyItemQty && mode != GyBarInfo) {
        blocked_ = QStringLiteral("「%1」は%2の業務です。入力する項目はありません。")
                       .arg(job_.GyName, codes::GyMode().caption(mode));
        return;
    }
    applyModeRules(job_);
    // A bar-info job has no group items.
    if (mode == GyBarInfo)
        job_.GrCount = 0;
    // The counts are clamped so the fixed-size arrays are never indexed past kMaxKo; a job always
    // has at least one data item.
    job_.GrCount = std::clamp(job_.GrCount, 0, kMaxKo);
    job_.DaCount = std::clamp(job_.DaCount, 1, kMaxKo);
    // GetTermFld fills job_.TermFileFld, the layout that record(), duplicateOf(), countRecord()
    // and the data file widths below all read.
    GetTermFld(job_);
    if (savesRecords(job_)) {
        // The name is checked upper-cased, and sjis::encode gives nothing for a name CP932 cannot
        // hold. A wildcard name, or one that fails the checks, leaves dataFile_ empty and adds a
        // note, so records are built and shown but not saved.
        const QString name = job_.FName.toUpper();
        const std::optional<QByteArray> bytes = sjis::encode(name);
        if (name.contains(u'*') || name.contains(u'#'))
            dataFileNote_ = QStringLiteral("保存ファイル名 %1 の「*」「#」が端末で何に置き換わるかは業務設定では決まっていません。"
                                           "ここではレコードを表示するだけで保存しません。").arg(name);
        else if (!bytes || bytes->size() > 12 || !fld::isSafeTermFileName(*bytes) || bytes->contains('\\')
                 || name.endsWith(QStringLiteral(".FLD")))
            // A ".FLD" name would be overwritten by the definition written beside it.
            dataFileNote_ = QStringLiteral("保存ファイル名 %1 は端末のファイル名になりません。レコードを保存しません。").arg(name);
        else {
            QList<int> widths;
            for (int i = 0; i < job_.TermFileFld.Count; ++i)
                widths.append(std::max(job_.TermFileFld.Width[size_t(i)], 1));
            dataFile_.emplace(env_.dataFolder, name, widths);
            dataFile_->setDeferredSync(env_.deferSync);
        }
    }
    // The file's existing records are counted before the first input, so the count and total lines
    // start from them.
    countRecords();
    // Entry starts at the first group item when there are any, else at the first data item.
    current_ = {job_.GrCount > 0, 0};
    // An opening item that takes no input is given its shown value and passed. Because mayComplete
    // is false, opening never writes a record, even for a job made only of such items.
    if (inputMethod(currentItem()) == 0) {
        TStep ignored;
        valueRef(current_) = shownValue();
        advance(ignored, false);
    }
}

int Rehearsal::count(bool group) const {
    return group ? job_.GrCount : job_.DaCount;
}

const TKoData &Rehearsal::item(TTermItem which) const {
    return which.group ? job_.GrKoDa[size_t(which.index)] : job_.DaKoDa[size_t(which.index)];
}

const TKoData &Rehearsal::currentItem() const {
    return item(current_);
}

QString &Rehearsal::valueRef(TTermItem which) {
    return which.group ? group_[size_t(which.index)] : data_[size_t(which.index)];
}

QString Rehearsal::valueOf(TTermItem which) const {
    // Indexes outside the side's count give an empty value; barcode reading asks for values by
    // index through its context.
    if (which.index < 0 || which.index >= count(which.group))
        return {};
    // The current item reports what it shows, not its stored value. A split or master value of
    // this entry wins over what was stored.
    if (which == current_)
        return shownValue();
    const auto &filled = which.group ? groupFilled_ : dataFilled_;
    if (filled[size_t(which.index)])
        return *filled[size_t(which.index)];
    return which.group ? group_[size_t(which.index)] : data_[size_t(which.index)];
}

// An item of a type above 2 takes keys even where its method says barcode.
int Rehearsal::inputMethod(const TKoData &item) const {
    if (item.KDType > KdDigits && (item.KDInpMode == 2 || item.KDInpMode == 3))
        return 1;
    // Methods outside 0..3 are clamped. enter() refuses typed text for methods 0 and 2, and
    // refuses a scan for anything but 2 and 3.
    return std::clamp(item.KDInpMode, 0, 3);
}

QString Rehearsal::initialValue(TTermItem which) const {
    const TKoData &it = item(which);
    // '1' gives the fixed default, '2' the last value entered for this item (kept across records),
    // and '3' the clock's date or time for the item's type, or empty when no clock is given.
    switch (it.KDefType) {
    case '1': return it.KDefDat;
    case '2': return (which.group ? groupPrevious_ : dataPrevious_)[size_t(which.index)];
    case '3': return env_.now ? dateTimeText(it.KDType, env_.now()) : QString();
    default: return {};
    }
}

QString Rehearsal::shownValue() const {
    const auto &filled = current_.group ? groupFilled_ : dataFilled_;
    if (filled[size_t(current_.index)])
        return *filled[size_t(current_.index)];
    return initialValue(current_);
}

QString Rehearsal::scanLetters() const {
    const int method = inputMethod(currentItem());
    return method == 2 || method == 3 ? acceptedSymbologies(currentItem()) : QString();
}

TStep Rehearsal::enter(const TInput &input) {
    TStep step;
    // A blocked job refuses every input, with the operating mode as the rule.
    if (!blocked_.isEmpty()) {
        step.refusal = TRefusal{QStringLiteral("動作モード"), blocked_};
        return step;
    }
    const TKoData &it = currentItem();
    const int method = inputMethod(it);
    const QString methodName = QStringLiteral("入力方法");
    QString value;
    QList<std::pair<int, QString>> parts;
    if (input.kind == TInput::Kind::Key) {
        if (!input.text.isEmpty() && (method == 0 || method == 2)) {
            step.refusal = TRefusal{methodName, method == 0 ? QStringLiteral("この項目は入力しません（入力方法「入力しない」）")
                                                            : QStringLiteral("この項目はバーコードで入力します")};
            return step;
        }
        // Enter with nothing typed takes the shown value; this is how items with methods 0 and 2
        // are passed by key.
        value = input.text.isEmpty() ? shownValue() : input.text;
    } else {
        if (method != 2 && method != 3) {
            step.refusal = TRefusal{methodName, QStringLiteral("この項目はバーコードを読みません（入力方法「%1」）")
                                                    .arg(codes::InputMethod().caption(method))};
            return step;
        }
        // The context lets the barcode reader see the other items' values and the AI code table
        // when it splits a code into parts.
        TBarContext context;
        context.index = current_.index;
        context.count = count(current_.group);
        context.aiCodes = env_.aiCodes;
        context.valueOf = [this](bool group, int index) { return valueOf({group, index}); };
        auto read = readBarcode(it, {input.letter, input.text}, context);
        if (auto *r = std::get_if<TRefusal>(&read)) {
            step.refusal = *r;
            return step;
        }
        // own is the current item's value; parts are (item index, value) pairs for items on the
        // current side.
        value = std::get<TBarRead>(read).own;
        parts = std::get<TBarRead>(read).parts;
    }
    // checkValue either refuses or returns the value in the form it is stored.
    auto checked = checkValue(it, value);
    if (auto *r = std::get_if<TRefusal>(&checked)) {
        step.refusal = *r;
        return step;
    }
    value = std::get<QString>(checked);
    // Only the first data item is checked for duplicates, and it is checked with the value as
    // entered, before a master reference can replace it.
    if (!current_.group && current_.index == 0) {
        if (auto r = duplicateOf(value)) {
            step.refusal = *r;
            return step;
        }
    }
    // lookUp may replace the value and add parts. A refusal here leaves nothing stored.
    if (auto r = lookUp(it, value, parts, step)) {
        step.refusal = *r;
        return step;
    }
    // The value is stored and remembered for a '2' initial value, and this item's own fill is
    // cleared. The split or master parts are then set as fills of later items, which show them
    // when advance reaches them.
    valueRef(current_) = value;
    (current_.group ? groupPrevious_ : dataPrevious_)[size_t(current_.index)] = value;
    (current_.group ? groupFilled_ : dataFilled_)[size_t(current_.index)].reset();
    for (const auto &[target, part] : parts)
        (current_.group ? groupFilled_ : dataFilled_)[size_t(target)] = part;
    // A refusal from advance, such as a failed save, comes after the value is stored. In that case
    // the current item is not moved back to the first data item.
    if (auto r = advance(step))
        step.refusal = *r;
    return step;
}

std::optional<TRefusal> Rehearsal::lookUp(const TKoData &it, QString &value, QList<std::pair<int, QString>> &parts,
                                          TStep &step) {
    if (!it.KMstFlag)
        return std::nullopt;
    const QString rule = QStringLiteral("マスター参照");
    // Master numbers are 1-based and must fall within both the set's master count and kMaxMst.
    if (it.KMFNo < 1 || it.KMFNo > std::min(base_.MstCount, kMaxMst))
        return TRefusal{rule, QStringLiteral("マスター番号 %1 のマスター定義がありません").arg(it.KMFNo)};
    const TMstDat &definition = base_.MstDat[size_t(it.KMFNo - 1)];
    // With KMFKeySet, the key is KMFKeyLen characters starting at the 1-based KMFKeyTop:
    // "ABC12345" with top 4 and length 3 gives "123". Trailing spaces are removed in either case.
    QString key = it.KMFKeySet ? value.mid(std::max(it.KMFKeyTop, 1) - 1, std::max(it.KMFKeyLen, 0)) : value;
    while (key.endsWith(u' '))
        key.chop(1);
    auto found = masters_.find(definition, key);
    // KMstChk turns an unreadable master or a missing key into a refusal. Without it the input
    // goes on, and the step only carries a message.
    if (auto *why = std::get_if<QString>(&found)) {
        if (it.KMstChk)
            return TRefusal{rule, *why};
        step.messages.append(QStringLiteral("マスター参照できません: ") + *why);
        return std::nullopt;
    }
    const std::optional<QStringList> &references = std::get<MasterFolder::Found>(found).references;
    if (!references) {
        if (it.KMstChk)
            return TRefusal{QStringLiteral("ﾏｽﾀｰﾃﾞｰﾀがない場合ｴﾗｰ"),
                            QStringLiteral("%1 にキー %2 のレコードがありません").arg(definition.MFName, key)};
        step.messages.append(QStringLiteral("%1 にキー %2 のレコードはありません").arg(definition.MFName, key));
        return std::nullopt;
    }
    // Reference numbers are 1-based; QStringList::value gives an empty string for a number past
    // the record's references.
    if (it.DspQDNo >= 1) {
        step.display = references->value(it.DspQDNo - 1);
        step.messages.append(QStringLiteral("表示文字列: ") + step.display);
    }
    // At most five references are saved. One aimed at the current item replaces its value, and one
    // aimed at a later item on the same side becomes a part. Targets that are earlier or out of
    // range are dropped.
    for (int r = 0; r < std::clamp(it.SaveQDNum, 0, 5); ++r) {
        const int target = it.SDNo[size_t(r)];
        const QString reference = references->value(it.QDNo[size_t(r)] - 1);
        if (target == current_.index)
            value = reference;
        else if (target > current_.index && target < count(current_.group))
            parts.append({target, reference});
    }
    return std::nullopt;
}

std::optional<TRefusal> Rehearsal::duplicateOf(const QString &value) const {
    const TKoData &first = job_.DaKoDa[0];
    const TTermFileFld &f = job_.TermFileFld;
    // The check runs only when the first data item asks for it and is saved, a data file exists,
    // and the item has a field in the layout.
    if (first.KDouble == 0 || !first.KDSaveFlg || !dataFile_ || f.DKFldNo[0] < 1)
        return std::nullopt;
    const QList<int> starts = fieldStarts(f);
    auto field = [&](const QByteArray &record, int fieldNo) {
        return record.mid(starts.value(fieldNo - 1), f.Width[size_t(fieldNo - 1)]);
    };
    // The entered value is encoded at the item's length and compared byte for byte with the
    // record's field.
    const QByteArray wanted = fieldBytes(value, first.KDLen);
    bool duplicate = false;
    // The callback returns true for a record that is not a duplicate and false once a duplicate is
    // found.
    const std::optional<QString> problem = dataFile_->forEach([&](qint64, const QByteArray &record) {
        if (field(record, f.DKFldNo[0]) != wanted)
            return true;
        bool sameGroup = true;
        // With KDouble 1, the group fields must match too, each encoded at its own field width.
        // Other nonzero KDouble values compare only the first data field.
        for (int k = 0; k < job_.GrCount && first.KDouble == 1; ++k)
            if (f.GKFldNo[size_t(k)] > 0 && field(record, f.GKFldNo[size_t(k)]) != fieldBytes(group_[size_t(k)], f.Width[size_t(f.GKFldNo[size_t(k)] - 1)]))
                sameGroup = false;
        duplicate = sameGroup;
        return !duplicate;
    });
    if (problem)
        return TRefusal{kSaveFile, *problem};
    if (!duplicate)
        return std::nullopt;
    return TRefusal{QStringLiteral("重複処理"), codes::Double().caption(first.KDouble) + QStringLiteral(": %1 は登録済みです").arg(value)};
}

std::optional<TRefusal> Rehearsal::advance(TStep &step, bool mayComplete) {
    // Items that take no input are passed with what they show; at most one record per input, so
    // that a job of such items alone cannot go round for ever.
    bool completed = !mayComplete;
    // Each pass makes one move. The bound of 3*kMaxKo+1 moves ends the loop even if skips keep it
    // from stopping.
    for (int moves = 0; moves <= 3 * kMaxKo; ++moves) {
        // KDNext skips that many further items: KDNext 2 at index 1 moves to index 4.
        const int next = current_.index + 1 + std::max(currentItem().KDNext, 0);
        if (next < count(current_.group)) {
            current_.index = next;
        } else if (current_.group) {
            current_ = {false, 0};
            startEntry();
        } else {
            // A second arrival at the end within one input, or any arrival when mayComplete is
            // false, stops at the first data item without writing.
            if (completed) {
                current_ = {false, 0};
                return std::nullopt;
            }
            // A failed save returns before the entry is cleared, so the current item stays where
            // the walk reached.
            if (auto r = completeRecord(step))
                return r;
            completed = true;
            startEntry();
            current_ = {false, 0};
        }
        // An item that takes input stops the walk; one that takes none stores what it shows, and
        // the walk goes on.
        if (inputMethod(currentItem()) != 0)
            return std::nullopt;
        valueRef(current_) = shownValue();
    }
    return std::nullopt;
}

void Rehearsal::startEntry() {
    // Only data values and fills are cleared; group values and previous values are kept for the
    // next records.
    data_.fill(QString());
    dataFilled_.fill(std::nullopt);
}

QByteArray Rehearsal::record(const QDateTime &at) const {
    const TTermFileFld &f = job_.TermFileFld;
    // Fields are filled by 1-based field number, and numbers outside the layout are ignored. A
    // field set twice keeps the later value, and a field never set becomes spaces of its width.
    QList<QByteArray> fields(f.Count);
    auto put = [&](int fieldNo, const QString &value) {
        if (fieldNo >= 1 && fieldNo <= f.Count)
            fields[fieldNo - 1] = fieldBytes(value, f.Width[size_t(fieldNo - 1)]);
    };
    if (f.TSFldNo > 0) {
        const QString date = at.toString(QStringLiteral("yyyy/MM/dd"));
        const QString time = at.toString(QStringLiteral("HH:mm:ss"));
        // TStamp 2 writes the time alone; 3 writes the date here and the time in the next field;
        // any other value writes the date.
        put(f.TSFldNo, job_.TStamp == 2 ? time : date);
        if (job_.TStamp == 3)
            put(f.TSFldNo + 1, time);
    }
    put(f.HtNoFldNo, env_.terminalNo);
    for (int k = 0; k < job_.GrCount; ++k)
        put(f.GKFldNo[size_t(k)], group_[size_t(k)]);
    for (int k = 0; k < job_.DaCount; ++k)
        put(f.DKFldNo[size_t(k)], data_[size_t(k)]);
    QByteArray out;
    for (int i = 0; i < f.Count; ++i)
        out += fields[i].isEmpty() ? QByteArray(f.Width[size_t(i)], ' ') : fields[i];
    return out;
}

std::optional<TRefusal> Rehearsal::completeRecord(TStep &step) {
    // Jobs that save nothing finish the record silently for bar-info and with a message otherwise.
    if (!savesRecords(job_)) {
        if (job_.GyMode != GyBarInfo)
            step.messages.append(QStringLiteral("保存ファイル名がないのでレコードは保存しません"));
        return std::nullopt;
    }
    const QDateTime at = env_.now ? env_.now() : QDateTime();
    QByteArray made = record(at);
    // The record is returned in the step even when the file name was refused and nothing is
    // written.
    step.record = made;
    if (!dataFile_)
        return std::nullopt;
    const TTermFileFld &f = job_.TermFileFld;
    const int last = job_.DaCount - 1;
    const TKoData &lastItem = job_.DaKoDa[size_t(last)];
    const int lastField = f.DKFldNo[size_t(last)];
    qint64 sameAt = -1;
    QByteArray sameRecord;
    // Adding to a matching record needs DaAddNum, at least two data items, and a signed or
    // unsigned last item that has a field.
    if (job_.DaAddNum && job_.DaCount >= 2 && (lastItem.KDType == KdUnsigned || lastItem.KDType == KdSigned) && lastField > 0) {
        // The same record but for the quantity (and the time stamps, which always differ).
        const QList<int> starts = fieldStarts(f);
        auto withoutQuantity = [&](const QByteArray &r) {
            QByteArray key;
            for (int i = 1; i <= f.Count; ++i) {
                const bool stamp = f.TSFldNo > 0 && i >= f.TSFldNo && i < f.TSFldNo + (job_.TStamp == 3 ? 2 : 1);
                if (i != lastField && !stamp)
                    key += r.mid(starts[i - 1], f.Width[size_t(i - 1)]);
            }
            return key;
        };
        // The record added to is the first existing one equal in every field except the quantity
        // and the stamp fields.
        const QByteArray wanted = withoutQuantity(made);
        if (auto problem = dataFile_->forEach([&](qint64 index, const QByteArray &r) {
                if (withoutQuantity(r) != wanted)
                    return true;
                sameAt = index;
                sameRecord = r;
                return false;
            }))
            return TRefusal{kSaveFile, *problem};
        if (sameAt >= 0) {
            // An old quantity of "5" and an entered "3" give the sum "8". The sum is checked under
            // the last item's rules before it replaces the quantity field in the old record, whose
            // time stamps stay.
            const QString old = QString::fromLatin1(sameRecord.mid(starts[lastField - 1], f.Width[size_t(lastField - 1)])).trimmed();
            const QString sum = decimalSum(old, data_[size_t(last)]);
            auto checked = checkValue(lastItem, sum);
            if (auto *r = std::get_if<TRefusal>(&checked))
                return TRefusal{QStringLiteral("同一ﾃﾞｰﾀの場合に数値を加算"), QStringLiteral("合計 %1: ").arg(sum) + r->rule + u' ' + r->text};
            made = sameRecord;
            made.replace(starts[lastField - 1], f.Width[size_t(lastField - 1)], fieldBytes(sum, f.Width[size_t(lastField - 1)]));
            step.record = made;
        }
    }
    // A sum is written over the matching record at its index; anything else is appended.
    const std::optional<QString> error = sameAt >= 0 ? dataFile_->replace(sameAt, made) : dataFile_->append(made);
    if (error)
        return TRefusal{kSaveFile, *error};
    step.recordWritten = true;
    step.messages.append(sameAt >= 0 ? QStringLiteral("%1 のレコード %2 に加算しました").arg(dataFile_->name()).arg(sameAt + 1)
                                     : QStringLiteral("%1 に保存しました").arg(dataFile_->name()));
    // A record added changes the count by itself; a sum changed in place is counted again.
    if (sameAt >= 0)
        countRecords();
    else
        countRecord(made);
    return std::nullopt;
}

std::optional<QString> Rehearsal::flush() {
    return dataFile_ ? dataFile_->flush() : std::nullopt;
}

void Rehearsal::countRecord(const QByteArray &record) {
    const TTermFileFld &f = job_.TermFileFld;
    const int last = job_.DaCount - 1;
    const int lastField = f.DKFldNo[size_t(last)];
    // Every record counts. Only item-quantity jobs whose numeric last data item has a field also
    // add that quantity field to total_.
    ++recordCount_;
    if (job_.GyMode == GyItemQty && lastField > 0 && isNumberType(job_.DaKoDa[size_t(last)].KDType)) {
        const int start = fieldStarts(f).value(lastField - 1);
        total_ = decimalSum(total_, QString::fromLatin1(record.mid(start, f.Width[size_t(lastField - 1)])).trimmed());
    }
}

void Rehearsal::countRecords() {
    // The count and total start over and are rebuilt from the records the file gives; a read
    // problem is kept for dataFileProblem().
    recordCount_ = 0;
    total_ = QStringLiteral("0");
    dataFileProblem_.clear();
    if (!dataFile_)
        return;
    if (auto problem = dataFile_->forEach([&](qint64, const QByteArray &r) {
            countRecord(r);
            return true;
        }))
        dataFileProblem_ = *problem;
}

TTermScreen Rehearsal::screen(const QString &typing) const {
    // The count is right-aligned in 12 bytes and the total in 16, both as full-width grouped
    // digits.
    const QByteArray count = termtext::bytes(QStringLiteral("登録件数"))
        + termtext::right(termtext::bytes(wideNumber(QString::number(recordCount_))), 12);
    const QByteArray total = termtext::bytes(QStringLiteral("合計"))
        + termtext::right(termtext::bytes(wideNumber(total_)), 16);
    const EnteredValues values(
        job_,
        [this, &typing](TTermItem which) { return which == current_ && !typing.isEmpty() ? typing : valueOf(which); },
        count, total);
    return DspTermPanel(job_, current_, values);
}

QStringList Rehearsal::notes() const {
    QStringList n;
    // A blocked job has only the reason it is blocked.
    if (!blocked_.isEmpty())
        return {blocked_};
    n << QStringLiteral("基本設定（ｵｰﾄﾊﾟﾜｰｵﾌ時間、２度読み防止時間、読取動作、ｴﾗｰﾒｯｾｰｼﾞ表示時間、メニュー表示、保存ﾃﾞｰﾀ修正機能）が"
                        "端末で何をするかは端末の業務プログラムが決めます。ここでは働きません。")
      << QStringLiteral("ブザーとWAVファイルの通知音は鳴らしません。どの場面でどう鳴るかは端末が決めます。");
    if (savesRecords(job_))
        n << QStringLiteral("レコードの各フィールドは値を左詰めにして空白で埋めています。端末が値をフィールドのどこに置くかは"
                            "業務設定では決まっていません。");
    if (!dataFileNote_.isEmpty())
        n << dataFileNote_;
    if (savesRecords(job_) && job_.AddIDChk)
        n << QStringLiteral("HtNo は端末ごとの番号です。ここでは %1 を書きます。").arg(env_.terminalNo);
    if (job_.GrCount > 0)
        n << QStringLiteral("グループ項目は最初に一度入力し、以後のレコードに使います。端末でグループ項目に戻る操作は"
                            "ここにはありません。");
    // The flags gather, over every group and data item, which terminal-side features this job
    // uses, so each note appears at most once.
    bool timer = false, filled = false, userDef = false, dates = false;
    for (bool group : {true, false})
        for (int k = 0; k < count(group); ++k) {
            const TKoData &it = item({group, k});
            timer = timer || it.KDNextTm > 0;
            filled = filled || (it.FWDatChk && it.FWCount > 1) || (it.KMstFlag && it.SaveQDNum > 0);
            // An item counts as user-defined when its accepted symbologies are exactly "u" and it
            // reads barcodes.
            userDef = userDef || (acceptedSymbologies(it) == QStringLiteral("u") && inputMethod(it) >= 2);
            dates = dates || (it.KBDatChk && (it.KBCmpID == '2' || it.KBCmpID == '3'));
        }
    if (timer)
        n << QStringLiteral("タイマー（入力後の自動移動）はここでは働きません。Enter で次へ進みます。");
    if (filled)
        n << QStringLiteral("振り分けやマスター参照で値が入った項目は、その値を表示して止まります（Enter で確定）。"
                            "端末が止まらずに進むかは業務設定では決まっていません。");
    if (userDef)
        n << QStringLiteral("ユーザー定義の読取仕様は端末が解釈します。ここではどのコードも読取桁数とデータフォーマットだけを確かめます。");
    if (dates)
        n << QStringLiteral("バーコードデータチェックの「比較日付設定」「ｼｽﾃﾑ日付」との比較は端末が決めるため、ここではしません。");
    if (savesRecords(job_) && job_.DaAddNum && job_.TStamp != 0)
        n << QStringLiteral("同一データに数値を加算したレコードのタイムスタンプは、元のレコードのままにしています。");
    return n;
}

TTermScreen menuScreen(const TJobSet &set, int page) {
    TTermScreen s;
    s.TitleLabel = {true, kTermTitleHalfLine, 0, termtext::centre(termtext::bytes(QStringLiteral("業務メニュー"))),
                    TermBlack, TermGreen};
    // At least one job line is shown, and never more than kMaxGy.
    const int count = std::clamp(set.GyCount, 1, kMaxGy);
    for (int line = 0; line < kTermTextLines; ++line) {
        // Each page lists kTermTextLines jobs; lines past the last job are blank.
        const int job = page * kTermTextLines + line;
        QByteArray text(kTermColumns, ' ');
        if (job < count)
            text = termtext::left(termtext::bytes(QStringLiteral("%1 ").arg(job + 1, 2) + set.GyData[size_t(job)].GyName));
        // Text lines sit on every second row.
        s.DLabel[size_t(line)] = {true, 2 * line, 0, text, TermBlack, TermWhite};
    }
    return s;
}

int menuPages(const TJobSet &set) {
    // Ceiling division: with eleven lines a page, 23 jobs give (23+10)/11 = 3 pages.
    return (std::clamp(set.GyCount, 1, kMaxGy) + kTermTextLines - 1) / kTermTextLines;
}

} // namespace rehearsal
