#pragma once
// A handshake key held in memory, for pictures of the windows and for tests that need no store:
// every opening sees the values the earlier ones wrote.
#include "common/addin/handshakekey.h"

#include <QMap>
#include <QVariant>
#include <memory>

class MemoryHandshakeKey final : public HandshakeKey {
public:
    using Values = QMap<QString, QVariant>;   // QString or qint32 values

    explicit MemoryHandshakeKey(std::shared_ptr<Values> values) : values_(std::move(values)) {}

    bool isOpen() const override { return true; }
    SettingsStore::Stored<QString> stringValue(const QString &name) const override;
    SettingsStore::Stored<qint32> integerValue(const QString &name) const override;
    bool writeString(const QString &name, const QString &value) override;
    bool writeInteger(const QString &name, qint32 value) override;
    bool remove(const QString &name) override;

    // An opener on the values; the manager's step before a start when given a job.
    static HandshakeKeyOpener opener(std::shared_ptr<Values> values);
    static std::shared_ptr<Values> job(const QString &gyName, int setCount, const QList<QByteArray> &para);

private:
    std::shared_ptr<Values> values_;
};
