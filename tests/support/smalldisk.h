#pragma once
// A file system of a few kilobytes, for tests of what a full disk does: a tmpfs mounted on a
// temporary folder, unmounted again at the end. Mounting needs root.
#include "tests/support/needs.h"

#include <QProcess>
#include <QTemporaryDir>

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        mounted_ = dir_.isValid() &&
                   QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                               QStringLiteral("size=%1k,mode=0700").arg(kilobytes),
                                                               QStringLiteral("tmpfs"), dir_.path()}) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {dir_.path()});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Skips (or, under CI, fails) the test when the disk is not there.
#define REQUIRE_SMALL_DISK(disk) NEEDS((disk).mounted(), "a tmpfs could not be mounted (root is needed)")
