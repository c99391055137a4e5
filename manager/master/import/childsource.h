#pragma once
// A table source read by the table reader program in a process of its own. The .xls and Access
// readers run on libraries that parse the whole file in C, the .xlsx reader inflates what the
// file holds; a file crafted to break them or to take all memory must not take the manager, and
// the user's unsaved work, down with it. Each request starts the program once
// ("PATH tables", "PATH columns TABLE", "PATH rows TABLE") and reads its frames as they come, so
// memory stays flat in the number of rows. A program that ends without a complete answer, sends
// a broken answer or falls silent for quietMs is a SourceError naming the file.
#include "manager/master/import/tablesource.h"

class ChildSource : public TableSource {
public:
    ChildSource(QString program, QString path, int quietMs = DefaultQuietMs);

    QStringList tables() override;
    QList<SourceColumn> columns(const QString &table) override;
    // The answer starts with the columns, so every row is checked to have one value per column.
    std::unique_ptr<TableRows> rows(const QString &table) override;

    static constexpr int DefaultQuietMs = 60000;

private:
    QString program_;
    QString path_;
    int quietMs_;
};

// The table reader program in the program folder.
QString tableReaderProgram();
