/*
 * Implements both loading paths and the save exchange over HandshakeKey. LoadPara opens the key
 * once and passes it to the lenient loader or to StrictLoader. Each loader reads GyName, TermType,
 * SetCount and then the Para strings in that order, collecting notices as it goes. SavePara checks
 * Para0 and decodes every string before touching the key. It then chains four steps, each on a
 * freshly opened key, and stops at the first false, so Result 1 is written only after the whole
 * set has read back unchanged.
 */
#include "common/addin/handshake.h"

#include "common/para.h"
#include "common/sjis.h"

#include <functional>

using Presence = SettingsStore::Presence;

namespace handshake {

QString errorTitle() {
    return u"設定エラー"_qs;
}

QString saveFailed() {
    return u"設定データの一時保存ができません"_qs;
}

QString paraName(int index) {
    return u"Para"_qs + QString::number(index);
}

// A name longer than 15 characters is refused on its character count alone, since each character
// takes at least one byte. Otherwise the encoded byte length decides.
std::optional<QString> jobNameProblem(const QString &name) {
    // Counted in characters first: a name of millions of characters is refused without converting it.
    const qsizetype bytes = name.size() > kJobNameBytes ? name.size() : sjis::byteLength(name);
    if (bytes <= kJobNameBytes)
        return std::nullopt;
    return QStringLiteral("業務名(GyName)が長すぎます（上限 %1 バイト）。").arg(kJobNameBytes);
}

} // namespace handshake

namespace {

const QString kGyName = u"GyName"_qs;
const QString kTermType = u"TermType"_qs;
const QString kSetCount = u"SetCount"_qs;
const QString kResult = u"Result"_qs;

// A separator " " gives " (VAZ-1300)".
QString modelSuffix(const AddinProgram &program) {
    return program.modelSeparator + u"(VAZ-"_qs + QString::number(handshake::kTermType) + u")"_qs;
}

QByteArray dataIdOf(const QByteArray &para0) {
    // The three bytes from offset 465. On a shorter Para0, mid returns only what lies past that
    // offset, which may be nothing.
    return para0.mid(handshake::kPara0Length - 3, 3);
}

// A stored string as CP932 bytes; nothing when it is missing, of another type or not encodable.
std::optional<QByteArray> paraBytes(const SettingsStore::Stored<QString> &v) {
    // Absent and WrongType both give nothing here, so callers that must tell them apart check
    // presence themselves.
    if (v.presence != Presence::Present)
        return std::nullopt;
    return sjis::encode(v.value);
}

class StrictLoader {
public:
    StrictLoader(const AddinProgram &program, HandshakeKey *key) : program_(program), key_(key) {}

    // Each refusal ends the run with para cleared: the key not open, TermType missing, zero or not
    // 1300, SetCount missing or negative, or a bad string. A missing or too-long job name is only
    // told, and the caption then holds the message instead.
    LoadedPara run() {
        if (!key_ || !key_->isOpen())
            return refuse(u"カレントユーザーレジストリにアクセスできません"_qs);
        readJobName();
        const auto term = key_->integerValue(kTermType);
        if (term.presence != Presence::Present || term.value == 0)
            return refuse(u"端末機種を取得できません"_qs);
        if (term.value != handshake::kTermType)
            return refuse(u"VAZ-"_qs + QString::number(term.value) + u"には対応していません。"_qs);
        const auto count = key_->integerValue(kSetCount);
        if (count.presence != Presence::Present || count.value < 0)
            return refuse(u"設定データ数を取得できません"_qs);
        out_.setCount = count.value;
        // A count past the table's end, or one marked -1, gives -1; readStrings then sets setCount
        // to -1, which the check below refuses.
        readStrings(program_.stringsRead(count.value));
        if (out_.setCount < 0)
            return refuse(u"設定データが異常です"_qs);
        out_.caption += modelSuffix(program_);
        out_.outcome = LoadedPara::Outcome::Loaded;
        return out_;
    }

private:
    void readJobName() {
        const auto name = key_->stringValue(kGyName);
        const std::optional<QString> tooLong =
            name.presence == Presence::Present ? handshake::jobNameProblem(name.value) : std::nullopt;
        if (name.presence == Presence::Present && !tooLong) {
            out_.jobName = name.value;
            out_.caption = name.value + program_.captionSuffix;
            return;
        }
        // A too-long name is Present, so the caption gets the second message while the notice
        // gives the length limit.
        out_.caption = name.presence == Presence::Absent ? u"業務名がありません"_qs : u"業務名を取得できません"_qs;
        tell(tooLong ? *tooLong : out_.caption);
    }

    // n < 0: the count is not one the program accepts.
    void readStrings(int n) {
        if (n < 0) {
            out_.setCount = -1;
            return;
        }
        for (int i = 0; i < n; ++i) {
            const auto value = key_->stringValue(handshake::paraName(i));
            // An absent string gets no notice of its own; the general refusal message covers it.
            if (value.presence == Presence::Absent) {
                out_.setCount = -1;
                return;
            }
            const auto bytes = paraBytes(value);
            if (!bytes) {
                // mid gives an empty letter past the end of failureLetters instead of failing.
                tell(u"設定データ"_qs + program_.failureLetters.mid(i, 1) + u"を取得できません"_qs);
                out_.setCount = -1;
                return;
            }
            // Only Para0 carries the identifier, and any id the program accepts passes, not only
            // the one it writes.
            if (i == 0 && !program_.acceptedIds.contains(dataIdOf(*bytes))) {
                tell(u"データ識別子が違います"_qs);
                out_.setCount = -1;
                return;
            }
            out_.para.append(*bytes);
        }
    }

    void tell(const QString &text) { out_.notices.append({handshake::errorTitle(), text}); }

    // Clears the strings read before the failure; the caption and notices are kept.
    LoadedPara refuse(const QString &text) {
        tell(text);
        out_.outcome = LoadedPara::Outcome::Refused;
        out_.para.clear();
        return out_;
    }

    const AddinProgram &program_;
    HandshakeKey *key_;
    LoadedPara out_;
};

// The program that says little and opens with its defaults whenever the key is of no use.
// A new job (count 0) keeps the defaults even when an earlier run left a Para0 in the key.
// A value of the wrong type is told under the caption, in the words of the other programs.
LoadedPara loadLeniently(const AddinProgram &program, HandshakeKey *key) {
    // Every early return keeps Defaults and any notices gathered so far. Absent values stop
    // silently; only a wrong type is told.
    LoadedPara out;
    out.outcome = LoadedPara::Outcome::Defaults;
    out.caption = program.captionWithoutJob;
    // Returns true for any presence other than Present, so the caller can stop.
    const auto unreadable = [&out](Presence presence, const QString &text) {
        if (presence == Presence::WrongType)
            out.notices.append({out.caption, text});
        return presence != Presence::Present;
    };
    if (!key || !key->isOpen())
        return out;
    const auto name = key->stringValue(kGyName);
    const std::optional<QString> tooLong =
        name.presence == Presence::Present ? handshake::jobNameProblem(name.value) : std::nullopt;
    if (name.presence == Presence::Present && !tooLong) {
        out.jobName = name.value;
        out.caption = name.value + program.captionSuffix;
    }
    // A too-long name keeps the caption without a job name and is told under it.
    if (tooLong)
        out.notices.append({out.caption, *tooLong});
    // The result is ignored: the lack of a usable name never stops the load.
    unreadable(name.presence, u"業務名を取得できません"_qs);
    const auto term = key->integerValue(kTermType);
    // A TermType other than 1300 ends the load silently, and the caption then lacks the model
    // suffix.
    if (unreadable(term.presence, u"端末機種を取得できません"_qs) || term.value != handshake::kTermType)
        return out;
    out.caption += modelSuffix(program);
    const auto count = key->integerValue(kSetCount);
    // Counts below 1 stop here. Whatever the count, only Para0 is read, unlike the strict loader.
    if (unreadable(count.presence, u"設定データ数を取得できません"_qs) || count.value < 1)
        return out;
    const auto stored = key->stringValue(handshake::paraName(0));
    const auto para0 = paraBytes(stored);
    if (!para0) {
        // paraBytes also fails on a present string that cannot be encoded, so every case other
        // than Absent is passed as WrongType to get the notice.
        unreadable(stored.presence == Presence::Absent ? Presence::Absent : Presence::WrongType,
                   u"設定データAを取得できません"_qs);
        return out;
    }
    if (!program.acceptedIds.contains(dataIdOf(*para0))) {
        out.notices.append({out.caption, u"設定データのバージョンが違います。"_qs});
        return out;
    }
    out.outcome = LoadedPara::Outcome::Loaded;
    out.setCount = count.value;
    out.para = {*para0};
    return out;
}

// Result 0 goes first, so it stays 0 until a later step marks the set complete. Strings are
// written as Para0 upward in list order.
bool writeSet(HandshakeKey &key, int setCount, const QList<QString> &strings) {
    if (!key.writeInteger(kResult, 0) || !key.writeInteger(kSetCount, setCount))
        return false;
    for (int i = 0; i < strings.size(); ++i)
        if (!key.writeString(handshake::paraName(i), strings[i]))
            return false;
    return true;
}

// Compares encoded bytes rather than text, and the count must equal setCount exactly.
bool setReadsBack(const HandshakeKey &key, int setCount, const QList<QByteArray> &para) {
    const auto count = key.integerValue(kSetCount);
    if (count.presence != Presence::Present || count.value != setCount)
        return false;
    for (int i = 0; i < para.size(); ++i)
        if (paraBytes(key.stringValue(handshake::paraName(i))) != para[i])
            return false;
    return true;
}

// The key lives for this one step only. A null or unopened key fails without running the step.
bool openedAndDo(const HandshakeKeyOpener &open, const std::function<bool(HandshakeKey &)> &step) {
    const std::unique_ptr<HandshakeKey> key = open();
    return key && key->isOpen() && step(*key);
}

} // namespace

LoadedPara LoadPara(const AddinProgram &program, const HandshakeKeyOpener &open) {
    // The key object outlives the loader call, which gets only a raw pointer, null if the opener
    // gave none.
    const std::unique_ptr<HandshakeKey> key = open();
    if (program.lenient)
        return loadLeniently(program, key.get());
    return StrictLoader(program, key.get()).run();
}

bool SavePara(const AddinProgram &program, const HandshakeKeyOpener &open, int setCount,
              const QList<QByteArray> &para) {
    // Checked before anything is written: a 468-byte Para0 whose last three bytes are not dataId
    // fails with the key untouched.
    if (para.isEmpty() || para[0].size() != handshake::kPara0Length || dataIdOf(para[0]) != program.dataId)
        return false;
    QList<QString> strings;
    for (const QByteArray &bytes : para) {
        // All strings must decode before the first write, so an undecodable one leaves the key
        // unchanged.
        const auto text = sjis::decode(bytes);
        if (!text)
            return false;
        strings.append(*text);
    }
    return openedAndDo(open, [&](HandshakeKey &key) { return writeSet(key, setCount, strings); })
        && openedAndDo(open, [&](HandshakeKey &key) { return setReadsBack(key, setCount, para); })
        && openedAndDo(open, [](HandshakeKey &key) { return key.writeInteger(kResult, 1); })
        && openedAndDo(open, [](HandshakeKey &key) {
               const auto result = key.integerValue(kResult);
               return result.presence == Presence::Present && result.value == 1;
           });
}

// The result meets SavePara's 468-byte check only when dataId has three bytes.
QByteArray finishPara0(const AddinProgram &program, QByteArrayView fields) {
    return PadPara(fields, handshake::kPara0Length - 3) + program.dataId;
}
