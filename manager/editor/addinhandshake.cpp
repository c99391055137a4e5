#include "manager/editor/addinhandshake.h"

#include "addins/common/handshake.h"
#include "common/sjis.h"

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
        const qsizetype width = sjis::isLeadByte(uchar(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        const std::optional<QString> character = sjis::decode(bytes.sliced(i, width));
        text += character ? *character : QStringLiteral(" ");
        i += character ? width : 1;
    }
    return text;
}

// A line the settings program left; nothing when it is absent, of another type, or no parameter
// line (a character without a CP932 form, or a control character that would break the job file).
std::optional<QByteArray> lineValue(const HandshakeKey &key, int index) {
    const auto value = key.stringValue(handshake::paraName(index));
    if (value.presence != Presence::Present)
        return std::nullopt;
    if (std::any_of(value.value.cbegin(), value.value.cend(), [](QChar c) { return c.unicode() < 0x20; }))
        return std::nullopt;
    return sjis::encode(value.value);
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
    for (int k = 0; count >= 1 && k <= count; ++k)
        lines.append(lineText(params.data[k]));

    const std::unique_ptr<HandshakeKey> key = open_();
    if (!key || !key->isOpen() || !key->writeString(kGyName, jobName)
        || !key->writeInteger(kTermType, handshake::kTermType) || !key->writeInteger(kSetCount, count))
        return false;
    for (int k = 0; k < lines.size(); ++k)
        if (!key->writeString(handshake::paraName(k), lines[k]))
            return false;
    if (!key->writeInteger(kResult, 0))
        return false;

    const std::unique_ptr<HandshakeKey> back = open_();
    if (!back || !back->isOpen() || !readsAs(*back, kGyName, jobName)
        || !readsAs(*back, kTermType, handshake::kTermType) || !readsAs(*back, kSetCount, count)
        || !readsAs(*back, kResult, 0))
        return false;
    for (int k = 0; k < lines.size(); ++k)
        if (!readsAs(*back, handshake::paraName(k), lines[k]))
            return false;
    return true;
}

std::optional<AddInParams> AddInHandshake::readAfterEnd() const {
    const std::unique_ptr<HandshakeKey> key = open_();
    if (!key || !key->isOpen() || !readsAs(*key, kResult, 1))
        return std::nullopt;
    const bool editor = caller_ == AddInCaller::Editor;
    const int least = editor ? 0 : 1;
    const auto setCount = key->integerValue(kSetCount);
    int count = setCount.presence == Presence::Present ? std::clamp(setCount.value, least, maxCount()) : least;

    AddInParams params;
    const std::optional<QByteArray> first = lineValue(*key, 0);
    if (!first)
        return std::nullopt;
    params.data[0] = *first;
    for (int k = 1; k <= count; ++k) {
        const std::optional<QByteArray> line = lineValue(*key, k);
        if (!line) {
            // The dialog keeps a one-line answer whose second line is missing.
            count = editor || k > 1 ? k - 1 : 1;
            break;
        }
        params.data[k] = *line;
    }
    if (count < 1)
        return std::nullopt;
    params.count = count;
    return params;
}
