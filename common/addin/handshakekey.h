#pragma once
// The handshake key between the manager and an add-in settings program, as one side sees it.
// Contract: reads are strict (absent, value, or wrong type) and see what the other process wrote
// last; a write or a removal reports whether it reached the store.
#include "common/settingsstore.h"

#include <QString>
#include <functional>
#include <memory>

class HandshakeKey {
public:
    virtual ~HandshakeKey() = default;
    virtual bool isOpen() const = 0;
    virtual SettingsStore::Stored<QString> stringValue(const QString &name) const = 0;
    virtual SettingsStore::Stored<qint32> integerValue(const QString &name) const = 0;
    virtual bool writeString(const QString &name, const QString &value) = 0;
    virtual bool writeInteger(const QString &name, qint32 value) = 0;
    // Only the manager removes values, the lines an exchange does not use; a key that cannot
    // remove reports failure.
    virtual bool remove(const QString &) { return false; }

    static const QString &path();   // "Software\Quillon\TorvaneAddInPrg"
};

// The key in the settings store of the current user.
class StoreHandshakeKey final : public HandshakeKey {
public:
    StoreHandshakeKey() : store_(path()) {}
    bool isOpen() const override { return store_.isOpen(); }
    SettingsStore::Stored<QString> stringValue(const QString &name) const override { return store_.stringValue(name); }
    SettingsStore::Stored<qint32> integerValue(const QString &name) const override { return store_.integerValue(name); }
    bool writeString(const QString &name, const QString &value) override { return store_.writeString(name, value); }
    bool writeInteger(const QString &name, qint32 value) override { return store_.writeInteger(name, value); }
    bool remove(const QString &name) override { return store_.remove(name); }

private:
    SettingsStore store_;
};

// Opens the key afresh for each step of an exchange, so a read-back never sees a cached copy.
using HandshakeKeyOpener = std::function<std::unique_ptr<HandshakeKey>()>;

// Opens the key in the settings store.
HandshakeKeyOpener storeHandshakeKey();
