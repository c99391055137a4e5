/*
 * Keeps a handshake key's named values in a QMap shared through a shared_ptr, so every
 * MemoryHandshakeKey built on the same map reads what the others wrote. Reads report Absent for a
 * missing name and WrongType when the stored QVariant is not the type asked for. Writes and
 * removals go straight into the map and always report success. job() fills a fresh map the way a
 * job starts, and opener() turns a map into a function that builds a new key over it on each call.
 */
#include "common/addin/memoryhandshakekey.h"

#include "common/addin/handshake.h"
#include "common/sjis.h"

using Presence = SettingsStore::Presence;

SettingsStore::Stored<QString> MemoryHandshakeKey::stringValue(const QString &name) const {
    const auto it = values_->constFind(name);
    if (it == values_->constEnd())
        return {Presence::Absent, {}};
    // A value written as an integer is WrongType here; no conversion between QString and int is
    // tried.
    if (it->typeId() != QMetaType::QString)
        return {Presence::WrongType, {}};
    return {Presence::Present, it->toString()};
}

SettingsStore::Stored<qint32> MemoryHandshakeKey::integerValue(const QString &name) const {
    const auto it = values_->constFind(name);
    if (it == values_->constEnd())
        return {Presence::Absent, 0};
    if (it->typeId() != QMetaType::Int)
        return {Presence::WrongType, 0};
    return {Presence::Present, it->toInt()};
}

bool MemoryHandshakeKey::writeString(const QString &name, const QString &value) {
    values_->insert(name, value);
    return true;
}

bool MemoryHandshakeKey::writeInteger(const QString &name, qint32 value) {
    // Stored as a plain int so that integerValue's QMetaType::Int check matches it.
    values_->insert(name, QVariant(int(value)));
    return true;
}

bool MemoryHandshakeKey::remove(const QString &name) {
    values_->remove(name);
    return true;
}

HandshakeKeyOpener MemoryHandshakeKey::opener(std::shared_ptr<Values> values) {
    // The lambda holds its own copy of the shared_ptr, so the map lives as long as the opener or
    // any key made from it.
    return [values] { return std::unique_ptr<HandshakeKey>(new MemoryHandshakeKey(values)); };
}

std::shared_ptr<MemoryHandshakeKey::Values> MemoryHandshakeKey::job(const QString &gyName, int setCount,
                                                                      const QList<QByteArray> &para) {
    auto values = std::make_shared<Values>();
    values->insert(u"GyName"_qs, gyName);
    values->insert(u"TermType"_qs, handshake::kTermType);
    values->insert(u"SetCount"_qs, setCount);
    for (int i = 0; i < para.size(); ++i)
        values->insert(handshake::paraName(i), sjis::decode(para[i]).value_or(QString()));
    values->insert(u"Result"_qs, 0);
    return values;
}
