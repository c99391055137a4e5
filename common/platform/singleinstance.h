#pragma once
// One running copy per user (and per settings root): a lock file plus a local socket through
// which a second copy asks the first to bring its window to the front. Both live in a folder
// only the user can write to, so no other user can take the names first.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &title, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only copy. Otherwise the running copy has been asked to show itself.
    bool acquire();

    // The lock file; empty when the user has no private folder to keep it in (then every copy
    // starts: refusing would let a hostile environment keep the program from running).
    const QString &lockPath() const { return lockPath_; }

    // The user's private runtime folder: XDG_RUNTIME_DIR when it is the user's own and closed to
    // others, else a folder of the user's own under the cache location, made on first use.
    static QString runtimeFolder();

signals:
    void activationRequested();

private:
    QString serverName_;
    QString lockPath_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};
