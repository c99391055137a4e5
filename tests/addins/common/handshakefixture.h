#pragma once
// A private handshake key per test, written as the manager writes it before a start.
#include "common/addin/handshake.h"
#include "common/para.h"
#include "common/sjis.h"

#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

class HandshakeFixture : public testing::Test {
protected:
    void SetUp() override {
        saved_ = qgetenv("ZEL_SETTINGS_DIR");
        freshKey();
    }
    void TearDown() override { qputenv("ZEL_SETTINGS_DIR", saved_); }

    // An empty settings folder of its own, for each case of a table.
    void freshKey() {
        dir_ = std::make_unique<QTemporaryDir>();
        qputenv("ZEL_SETTINGS_DIR", dir_->path().toLocal8Bit());
    }

    // The manager's step before the start: the job, the model, the count and the strings, Result 0.
    static void managerWrites(const QString &gyName, int setCount, const QList<QString> &para) {
        SettingsStore key(HandshakeKey::path());
        key.writeString(u"GyName"_qs, gyName);
        key.writeInteger(u"TermType"_qs, handshake::kTermType);
        key.writeInteger(u"SetCount"_qs, setCount);
        for (int i = 0; i < para.size(); ++i)
            key.writeString(handshake::paraName(i), para[i]);
        key.writeInteger(u"Result"_qs, 0);
    }

    // A Para0 of 468 characters (all single-byte) ending with id.
    static QString para0(const QByteArray &id, const QString &fields = u"FIELDS"_qs) {
        return QString::fromLatin1(PadPara(*sjis::encode(fields), handshake::kPara0Length - 3) + id);
    }

    static SettingsStore::Stored<qint32> integer(const QString &name) {
        return SettingsStore(HandshakeKey::path()).integerValue(name);
    }
    static SettingsStore::Stored<QString> string(const QString &name) {
        return SettingsStore(HandshakeKey::path()).stringValue(name);
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray saved_;
};
