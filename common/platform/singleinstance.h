#pragma once
// One running copy per user (and per settings root): a lock file plus a local socket through
// which a second copy asks the first to bring its window to the front.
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

signals:
    void activationRequested();

private:
    QString serverName_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};
