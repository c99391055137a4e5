#pragma once
// What the terminal keeps: received files in one folder. A data file is only accepted right after
// a field definition (".FLD") that announces it, and is checked against that definition.
#include <QByteArray>
#include <QList>
#include <QString>

namespace vaz {

class FileStore {
public:
    enum class Kind { Whole, Definition, Data };

    explicit FileStore(QString folder) : folder_(std::move(folder)) {}

    static Kind kindOf(const QByteArray &name);

    // Whether a block 0 for this name and size is taken; *why says why not.
    bool acceptHeader(const QByteArray &name, qint64 size, QString *why) const;

    // Stores a complete file and returns its report line.
    QString finish(const QByteArray &name, const QByteArray &content);

private:
    struct Definition {
        QByteArray file;
        qint64 size = 0;
        qint64 records = 0;
        QList<int> widths;
    };
    static bool parseDefinition(const QByteArray &text, Definition *out, QString *why);
    static bool safeName(const QByteArray &name);
    QString checkData(const QByteArray &name, const QByteArray &content) const;
    bool save(const QByteArray &name, const QByteArray &content, QString *why) const;

    QString folder_;
    bool haveDefinition_ = false;
    Definition definition_;
};

} // namespace vaz
