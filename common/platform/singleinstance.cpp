#include "common/platform/singleinstance.h"

#include "common/settingsstore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString scopeId(const QString &title) {
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    const QByteArray scope = (title + QLatin1Char('\n') + user + QLatin1Char('\n') + SettingsStore::rootFolder()).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(scope, QCryptographicHash::Sha1).toHex().left(16));
}

#ifndef Q_OS_WIN
// A folder (not a link) of this user that nobody else may enter or write to.
bool isPrivateFolder(const QString &path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString ownCacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    const QString folder = QDir(cache).filePath(QStringLiteral("zel1300-run"));
    // Made closed from the start; an entry that was there already must pass the check below.
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return folder;
}
#endif

} // namespace

QString SingleInstance::runtimeFolder() {
#ifdef Q_OS_WIN
    // The user's own local application data: other users cannot write there.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
#else
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    const QString own = ownCacheFolder();
    return isPrivateFolder(own) ? own : QString();
#endif
}

SingleInstance::SingleInstance(const QString &title, QObject *parent) : QObject(parent) {
    const QString name = QStringLiteral("zel1300-") + scopeId(title);
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return;
    lockPath_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
#ifdef Q_OS_WIN
    serverName_ = name;
#else
    // A full path puts the socket beside the lock instead of in the shared temporary folder.
    serverName_ = QDir(folder).filePath(name + QStringLiteral(".sock"));
#endif
    lock_ = std::make_unique<QLockFile>(lockPath_);
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    if (!lock_)
        return true;
    if (!lock_->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return false;
    }
    server_ = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(serverName_);   // a socket left by a copy that crashed
    server_->listen(serverName_);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *c = server_->nextPendingConnection()) {
            connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
            emit activationRequested();
        }
    });
    return true;
}
