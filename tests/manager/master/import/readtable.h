#pragma once
// Reading whole tables in the reader tests.
#include "manager/master/import/tablesource.h"

#include <QStringList>

#include <vector>

namespace readtable {

inline std::vector<QStringList> allRows(TableSource &source, const QString &table) {
    std::vector<QStringList> out;
    const auto rows = source.rows(table);
    for (QStringList values; rows->next(values);)
        out.push_back(values);
    return out;
}

// Opens the file and reads every row of every table: the message of the first failure, or
// empty when everything could be read.
inline QString readEverything(const QString &path) {
    return guardSource([&] {
        const auto source = openTableSource(path);
        for (const QString &table : source->tables())
            allRows(*source, table);
    });
}

} // namespace readtable
