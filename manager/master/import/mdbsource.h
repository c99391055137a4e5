#pragma once
// Access databases (.mdb, .mde, .accdb) through libmdb, page by page. Column kinds come from the
// column types; numbers and dates are taken raw from the row and formatted by sourcevalue, since
// libmdb's own printout writes large doubles with an exponent and dates in its own way.
#include "manager/master/import/tablesource.h"

#include <QStringList>

#include <memory>

class MdbSource : public TableSource {
public:
    // Opens the database and reads its catalogue. Throws SourceError.
    explicit MdbSource(const QString &path);
    ~MdbSource() override;
    MdbSource(const MdbSource &) = delete;
    MdbSource &operator=(const MdbSource &) = delete;

    // The user tables; system tables and other objects are left out.
    QStringList tables() override;
    QList<SourceColumn> columns(const QString &table) override;
    // The rows read through a handle of their own: libmdb reads a table through the page
    // buffer of its handle, which another table's reads would overwrite.
    std::unique_ptr<TableRows> rows(const QString &table) override;

    class Database;  // an open handle and its user tables

private:
    QString path_;
    std::unique_ptr<Database> db_;
};
