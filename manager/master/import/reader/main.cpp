// The table reader program: reads one request on an .xls workbook or an Access database and
// writes the answer as frames to standard output. It runs apart from the manager so that a file
// that breaks the reading libraries ends this process only.
//   zel-table-reader PATH tables | PATH columns TABLE | PATH rows TABLE
#include "common/platform/console.h"
#include "manager/master/import/mdbsource.h"
#include "manager/master/import/tableframes.h"
#include "manager/master/import/xlssource.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using tableframes::Kind;

namespace {

class Output {
public:
    Output() {
        platform::setStdoutBinary();
        if (!out_.open(stdout, QIODevice::WriteOnly))
            std::exit(2);
    }
    // A failed write means the manager has gone: nothing is left to answer.
    void put(Kind kind, const QStringList &strings) {
        if (out_.write(tableframes::encode(kind, strings)) < 0)
            std::exit(2);
    }
    void finish() {
        if (!out_.flush())
            std::exit(2);
    }

private:
    QFile out_;
};

std::unique_ptr<TableSource> open(const QString &path) {
    const auto format = sourceFormat(path);
    if (format == SourceFormat::Xls)
        return std::make_unique<XlsSource>(path);
    if (format == SourceFormat::Access)
        return std::make_unique<MdbSource>(path);
    throw SourceError(QStringLiteral("読み取りプログラムはエクセル 97-2003 とアクセスのファイルだけを読みます。"));
}

void answer(const QStringList &args, Output &out) {
    const auto source = open(args[0]);
    const QString &request = args[1];
    if (request == u"tables" && args.size() == 2) {
        out.put(Kind::Tables, source->tables());
    } else if (request == u"columns" && args.size() == 3) {
        out.put(Kind::Columns, tableframes::encodeColumns(source->columns(args[2])));
    } else if (request == u"rows" && args.size() == 3) {
        out.put(Kind::Columns, tableframes::encodeColumns(source->columns(args[2])));
        const auto rows = source->rows(args[2]);
        for (QStringList values; rows->next(values);)
            out.put(Kind::Row, values);
    } else {
        throw SourceError(QStringLiteral("読み取りプログラムへの要求が不正です。"));
    }
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    Output out;
    if (args.size() < 2) {
        out.put(Kind::Error, {QStringLiteral("読み取りプログラムへの要求が不正です。")});
    } else if (const QString why = guardSource([&] { answer(args, out); }); !why.isEmpty()) {
        out.put(Kind::Error, {why});
    } else {
        out.put(Kind::End, {});
    }
    out.finish();
    return 0;
}
