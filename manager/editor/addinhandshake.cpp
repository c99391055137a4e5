/*
 * Writes a job's add-in lines and header values to a handshake key before a settings program
 * starts, then checks them through a second opening. After the program ends, it reads the saved
 * lines back under checks. Lines are CP932 bytes in the job and strings in the key: lineText
 * converts one way, and readLine the other with a size limit. The caller decides, through
 * maxCount, how many lines are exchanged.
 */
#include "manager/editor/addinhandshake.h"

#include "common/addin/handshake.h"
#include "common/sjis.h"
#include "manager/jobfile/bnflayout.h"

#include <algorithm>
#include <memory>

using Presence = SettingsStore::Presence;

namespace {

const QString kGyName = u"GyName"_qs;
const QString kTermType = u"TermType"_qs;
const QString kSetCount = u"SetCount"_qs;
const QString kResult = u"Result"_qs;

// A line as the key holds it. A byte that is no CP932 character (the half of a character that an
// older writer cut at a field's end) becomes a space, so every field keeps its position.
QString lineText(QByteArrayView bytes) {
    if (const std::optional<QString> text = sjis::decode(bytes))
        return *text;
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        // A lead byte takes its trail byte only when one follows; a lead byte at the very end is
        // tried alone. A piece that fails becomes one space and the loop advances a single byte,
        // so a good character after a bad lead byte is still decoded on the next step.
        const qsizetype width = sjis::isLeadByte(uchar(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        const std::optional<QString> character = sjis::decode(bytes.sliced(i, width));
        text += character ? *character : QStringLiteral(" ");
        i += character ? width : 1;
    }
    return text;
}

// One parameter line the settings program left: absent, taken (its CP932 bytes), or refused with
// the reason.
struct LineRead {
    enum class State { Absent, Taken, Refused };
    State state = State::Absent;
    QByteArray bytes;
    QString problem;
};

LineRead refusedLine(const QString &problem) {
    return {LineRead::State::Refused, {}, problem};
}

// A control character (DEL too) would break the job file; a line longer than its slot in the job
// file would be cut there.
LineRead readLine(const HandshakeKey &key, int index, qsizetype slot) {
    // A value of any type other than string is Refused, not Absent. The checks then run in order:
    // control characters, CP932 encoding, and the byte length against the slot.
    const auto value = key.stringValue(handshake::paraName(index));
    if (value.presence == Presence::Absent)
        return {};
    if (value.presence != Presence::Present)
        return refusedLine(u"文字列ではありません。"_qs);
    if (std::any_of(value.value.cbegin(), value.value.cend(),
                    [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }))
        return refusedLine(u"制御文字が含まれています。"_qs);
    std::optional<QByteArray> bytes = sjis::encode(value.value);
    if (!bytes)
        return refusedLine(u"Shift-JIS(CP932)で書けない文字が含まれています。"_qs);
    if (bytes->size() > slot)
        return refusedLine(QStringLiteral("%1 バイトあり、上限の %2 バイトを超えています。").arg(bytes->size()).arg(slot));
    return {LineRead::State::Taken, std::move(*bytes), {}};
}

AddInReadBack refusedSet(int index, const QString &reason) {
    return {std::nullopt, QStringLiteral("設定プログラムが保存した %1 を取り込めません。").arg(handshake::paraName(index))
                              + reason + u"\r\n業務のアドインプログラム設定は変更していません。"_qs};
}

// Para0 of the started settings program: exactly its length, ending with its identifier.
std::optional<QString> para0Problem(const QByteArray &para0, const QByteArray &dataId) {
    if (para0.size() != handshake::kPara0Length)
        return QStringLiteral("長さが %1 バイトです（%2 バイトでなければなりません）。")
            .arg(para0.size())
            .arg(handshake::kPara0Length);
    const QByteArray id = para0.right(dataId.size());
    if (id != dataId)
        return QStringLiteral("データ識別子が「%1」です（「%2」でなければなりません）。")
            .arg(sjis::decodeLenient(id), QString::fromLatin1(dataId));
    return std::nullopt;
}

bool readsAs(const HandshakeKey &key, const QString &name, qint32 value) {
    const auto stored = key.integerValue(name);
    return stored.presence == Presence::Present && stored.value == value;
}

bool readsAs(const HandshakeKey &key, const QString &name, const QString &value) {
    const auto stored = key.stringValue(name);
    return stored.presence == Presence::Present && stored.value == value;
}

} // namespace

int AddInHandshake::maxCount() const {
    return caller_ == AddInCaller::Editor ? kAddInLines - 1 : 5;
}

bool AddInHandshake::writeBeforeStart(const QString &jobName, const AddInParams &params) const {
    const int count = std::clamp(params.count, 0, maxCount());
    QList<QString> lines;
    // With count 0 no line is written, not even Para0. With count 2, Para0, Para1 and Para2 are
    // written.
    for (int k = 0; count >= 1 && k <= count; ++k)
        lines.append(lineText(params.data[k]));

    const std::unique_ptr<HandshakeKey> key = open_();
    if (!key || !key->isOpen() || !key->writeString(kGyName, jobName)
        || !key->writeInteger(kTermType, handshake::kTermType) || !key->writeInteger(kSetCount, count))
        return false;
    // Lines past those in use are removed, so a value that an earlier run left cannot be read back
    // with this set.
    for (int k = 0; k < kAddInLines; ++k) {
        const QString name = handshake::paraName(k);
        if (!(k < lines.size() ? key->writeString(name, lines[k]) : key->remove(name)))
            return false;
    }
    if (!key->writeInteger(kResult, 0))
        return false;

    // The check reads through a new opening, so it tests what a later reader of the key will find.
    const std::unique_ptr<HandshakeKey> back = open_();
    if (!back || !back->isOpen() || !readsAs(*back, kGyName, jobName)
        || !readsAs(*back, kTermType, handshake::kTermType) || !readsAs(*back, kSetCount, count)
        || !readsAs(*back, kResult, 0))
        return false;
    for (int k = 0; k < kAddInLines; ++k) {
        const QString name = handshake::paraName(k);
        if (k < lines.size() ? !readsAs(*back, name, lines[k])
                             : back->stringValue(name).presence != Presence::Absent)
            return false;
    }
    return true;
}

AddInReadBack AddInHandshake::readAfterEnd() const {
    const std::unique_ptr<HandshakeKey> key = open_();
    // Without Result 1 the program did not save, and the empty read-back carries neither a set nor
    // a problem.
    if (!key || !key->isOpen() || !readsAs(*key, kResult, 1))
        return {};
    const bool editor = caller_ == AddInCaller::Editor;
    const int least = editor ? 0 : 1;
    const auto setCount = key->integerValue(kSetCount);
    // A missing SetCount counts as the least. For the editor that is 0, so it takes nothing; for
    // the add-job dialog it is 1, so Para0 and Para1 are still read. For the add-job dialog a
    // SetCount of 9 is clamped to 5.
    int count = setCount.presence == Presence::Present ? std::clamp(setCount.value, least, maxCount()) : least;
    if (count < 1)
        return {};

    AddInParams params;
    // Para0 must be present and must pass both the length and the identifier check, or the whole
    // set is refused.
    const LineRead first = readLine(*key, 0, handshake::kPara0Length);
    if (first.state == LineRead::State::Absent)
        return refusedSet(0, u"値がありません。"_qs);
    if (first.state == LineRead::State::Refused)
        return refusedSet(0, first.problem);
    if (const std::optional<QString> problem = para0Problem(first.bytes, dataId_))
        return refusedSet(0, *problem);
    params.data[0] = first.bytes;
    for (int k = 1; k <= count; ++k) {
        const LineRead line = readLine(*key, k, bnf::kLineWidth);
        if (line.state == LineRead::State::Refused)
            return refusedSet(k, line.problem);
        // For the add-job dialog a missing Para1 keeps count 1 with Para0 alone, and a missing
        // Para3 keeps 2. For the editor a missing Para1 gives 0, which drops the set below as not
        // saved.
        if (line.state == LineRead::State::Absent) {
            // The dialog keeps a one-line answer whose second line is missing.
            count = editor || k > 1 ? k - 1 : 1;
            break;
        }
        params.data[k] = line.bytes;
    }
    if (count < 1)
        return {};
    params.count = count;
    return {params, {}};
}
