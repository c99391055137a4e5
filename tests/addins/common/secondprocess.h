#pragma once
// Runs a settings program's test driver as the second process of a round trip, the way the
// manager starts a settings program: quietly, with message boxes answered on standard error.
#include "common/addin/handshakekey.h"
#include "common/sjis.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct SecondRun {
    int exitCode = -1;
    QString err;
    QString out;
};

inline SecondRun runSecondProcess(const QString &driver, const QStringList &args) {
    QProcess p;
    const QTemporaryDir runtime;   // the platform wants a private runtime folder
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    env.insert(u"ZEL_AUTO_ANSWER"_qs, u"1"_qs);
    env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    p.setProcessEnvironment(env);
    p.start(driver, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()), QString::fromUtf8(p.readAllStandardOutput())};
}

// A string of the key as CP932 bytes, as the manager takes it.
inline QByteArray storedPara(const QString &name) {
    const auto v = SettingsStore(HandshakeKey::path()).stringValue(name);
    EXPECT_EQ(v.presence, SettingsStore::Presence::Present) << name.toStdString();
    return sjis::encodeLenient(v.value);
}
