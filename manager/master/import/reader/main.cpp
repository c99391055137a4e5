// The table reader program: reads one request on a workbook or an Access database and writes the
// answer as frames to standard output. It runs apart from the manager so that a file that breaks
// a reader, or makes it take all the memory it may, ends this process only.
//   zel-table-reader PATH tables | PATH columns TABLE | PATH rows TABLE
// The reading libraries tell of some damage only on standard error and carry on with what they
// could read; whatever they print there ends the answer as an error in their own words, so a
// damaged file never passes for a smaller whole one.
#include "common/platform/console.h"
#include "common/platform/stderrcapture.h"
#include "manager/master/import/mdbsource.h"
#include "manager/master/import/tableframes.h"
#include "manager/master/import/xlssource.h"
#include "manager/master/import/xlsxsource.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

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

// Standard error held for the time of an answer; Qt's own messages are this program's, not a
// library's complaint, and go to the standard error it had before.
class Complaints {
public:
    explicit Complaints(QString path) : path_(std::move(path)) {
        current = &capture_;
        qInstallMessageHandler(toOriginal);
    }
    ~Complaints() {
        qInstallMessageHandler(nullptr);
        current = nullptr;
    }
    Complaints(const Complaints &) = delete;
    Complaints &operator=(const Complaints &) = delete;

    // Throws the first complaint a library printed since the last check.
    void check() {
        const QByteArray words = capture_.take().trimmed();
        if (!words.isEmpty())
            throw SourceError(QStringLiteral("%1 を読む途中で読み取りライブラリが異常を報告しました（%2）。ファイルが壊れている可能性があります。")
                                  .arg(QFileInfo(path_).fileName(), QString::fromLocal8Bit(words).simplified()));
    }

private:
    static void toOriginal(QtMsgType, const QMessageLogContext &, const QString &message) {
        if (current)
            current->original(message.toLocal8Bit() + '\n');
    }

    static inline platform::StderrCapture *current = nullptr;
    platform::StderrCapture capture_;
    QString path_;
};

std::unique_ptr<TableSource> open(const QString &path) {
    const auto format = sourceFormat(path);
    if (format == SourceFormat::Xlsx)
        return std::make_unique<XlsxSource>(path);
    if (format == SourceFormat::Xls)
        return std::make_unique<XlsSource>(path);
    if (format == SourceFormat::Access)
        return std::make_unique<MdbSource>(path);
    throw SourceError(QStringLiteral("読み取りプログラムはエクセルとアクセスのファイルだけを読みます。"));
}

// Every frame goes out only after the library had its say on what it holds.
void answer(const QStringList &args, Output &out) {
    Complaints complaints(args[0]);
    const auto put = [&](Kind kind, const QStringList &strings) {
        complaints.check();
        out.put(kind, strings);
    };
    try {
        const auto source = open(args[0]);
        const QString &request = args[1];
        if (request == u"tables" && args.size() == 2) {
            put(Kind::Tables, source->tables());
        } else if (request == u"columns" && args.size() == 3) {
            put(Kind::Columns, tableframes::encodeColumns(source->columns(args[2])));
        } else if (request == u"rows" && args.size() == 3) {
            put(Kind::Columns, tableframes::encodeColumns(source->columns(args[2])));
            const auto rows = source->rows(args[2]);
            for (QStringList values; rows->next(values);)
                put(Kind::Row, values);
        } else {
            throw SourceError(QStringLiteral("読み取りプログラムへの要求が不正です。"));
        }
    } catch (const SourceError &) {
        // A complaint printed before the failure says more than the failure itself.
        complaints.check();
        throw;
    }
    complaints.check();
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
