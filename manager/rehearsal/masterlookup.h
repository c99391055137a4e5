#pragma once
// The master files of a folder as a job run on the PC looks values up in them: each master is
// found by the name its definition gives (any case), read with the layout of that definition
// through the master editor's storage, page by page, and searched for a key.
#include "manager/master/masterstore.h"
#include "manager/model/datatype.h"

#include <map>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

namespace rehearsal {

class MasterFolder {
public:
    explicit MasterFolder(QString folder) : folder_(std::move(folder)) {}

    const QString &folder() const { return folder_; }

    struct Found {
        std::optional<QStringList> references;   // reference data 1..n, trailing blanks removed; nothing: no such key
    };
    // The record of the key in the master of the definition, or why the master cannot be read.
    std::variant<Found, QString> find(const TMstDat &definition, const QString &key);

private:
    struct Opened {
        std::unique_ptr<master::MasterStore> store;
        QList<int> widths;
    };
    std::variant<Opened *, QString> open(const TMstDat &definition);

    QString folder_;
    std::map<QString, Opened> opened_;
};

} // namespace rehearsal
