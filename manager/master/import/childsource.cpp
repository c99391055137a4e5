/*
 * Runs the table reader program once per request and turns its framed answer into table names,
 * columns or a stream of rows. ReaderRun starts the process, feeds its output into a FrameDecoder
 * and hands out frames one at a time. An error frame, an exit before a complete answer or a
 * silence of quietMs becomes a SourceError, and its destructor kills a process still running.
 * tables and columns expect one answer frame followed by End; rows hands the run to ChildRows,
 * which reads the Columns frame first to learn the width and then yields Row frames until End.
 */
#include "manager/master/import/childsource.h"

#include "manager/master/import/tableframes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

using tableframes::Frame;
using tableframes::Kind;

namespace {

// Each read takes at most 65536 bytes from the pipe, so one feed to the decoder stays bounded
// however much the reader has written.
constexpr qint64 ReadChunk = 1 << 16;

// One run of the reader program and the frames of its answer.
class ReaderRun {
public:
    ReaderRun(const QString &program, const QString &path, const QStringList &request, int quietMs)
        : fileName_(QFileInfo(path).fileName()), quietMs_(quietMs) {
        // The reader's standard error goes to this process's standard error rather than into the
        // pipe, so only standard output carries frames.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, QStringList{path} + request, QIODevice::ReadOnly);
        if (!process_.waitForStarted(quietMs_))
            throw SourceError(QStringLiteral("読み取りプログラム %1 を起動できません（%2）。")
                                  .arg(QDir::toNativeSeparators(program), process_.errorString()));
    }

    // A run dropped early, by an exception or by a caller that stopped reading, must not leave the
    // reader running; kill and then wait reaps it.
    ~ReaderRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    ReaderRun(const ReaderRun &) = delete;
    ReaderRun &operator=(const ReaderRun &) = delete;

    // The next frame other than an error, which is thrown as the reader's message.
    Frame next() {
        Frame frame = read();
        if (frame.kind == Kind::Error)
            throw SourceError(frame.strings.value(0));
        return frame;
    }

    // The next frame, which must be of kind; its strings.
    QStringList expect(Kind kind) {
        Frame frame = next();
        if (frame.kind != kind)
            unexpected();
        return frame.strings;
    }

    [[noreturn]] void unexpected() const {
        throw SourceError(QStringLiteral("%1: 読み取りプログラムの応答が順序どおりではありません。").arg(fileName_));
    }

private:
    // Frames already buffered in the decoder are handed out before more is read, so a frame that
    // arrived together with the process's exit is still delivered.
    Frame read() {
        for (;;) {
            try {
                if (auto frame = decoder_.next())
                    return *std::move(frame);
            } catch (const SourceError &e) {
                throw SourceError(QStringLiteral("%1: %2").arg(fileName_, e.message()));
            }
            if (process_.bytesAvailable() > 0) {
                decoder_.feed(process_.read(ReadChunk));
                continue;
            }
            // Reached only once the pipe is drained and the decoder holds no whole frame, so an
            // ended process here means its answer stopped short.
            if (process_.state() == QProcess::NotRunning)
                throw SourceError(QStringLiteral("%1 を読む途中で読み取りプログラムが異常終了しました。ファイルが壊れている可能性があります。")
                                      .arg(fileName_));
            // A false result while the process still runs means quietMs passed with no output. A
            // false result because it just ended loops back to drain what is left.
            if (!process_.waitForReadyRead(quietMs_) && process_.state() != QProcess::NotRunning) {
                process_.kill();
                process_.waitForFinished();
                throw SourceError(QStringLiteral("%1 を読む読み取りプログラムが応答しません。").arg(fileName_));
            }
        }
    }

    QString fileName_;
    int quietMs_;
    QProcess process_;
    tableframes::FrameDecoder decoder_;
};

class ChildRows : public TableRows {
public:
    // The width comes from the Columns frame that starts every rows answer, read before any row is
    // asked for.
    explicit ChildRows(std::unique_ptr<ReaderRun> run)
        : run_(std::move(run)), width_(tableframes::decodeColumns(run_->expect(Kind::Columns)).size()) {}

    bool next(QStringList &values) override {
        if (!run_)
            return false;
        Frame frame = run_->next();
        if (frame.kind == Kind::End) {
            // Dropping the run after End ends the process now, and later calls return false
            // without reading.
            run_.reset();
            return false;
        }
        // A row with more or fewer values than there are columns counts as an out-of-order answer,
        // like any other frame kind here.
        if (frame.kind != Kind::Row || frame.strings.size() != width_)
            run_->unexpected();
        values = std::move(frame.strings);
        return true;
    }

private:
    std::unique_ptr<ReaderRun> run_;  // null after the last row
    qsizetype width_;
};

} // namespace

ChildSource::ChildSource(QString program, QString path, int quietMs)
    : program_(std::move(program)), path_(std::move(path)), quietMs_(quietMs) {
    // A missing file is reported by its path here, before any process is started.
    if (!QFileInfo(path_).isFile())
        throw SourceError(QStringLiteral("%1 がありません。").arg(QDir::toNativeSeparators(path_)));
}

QStringList ChildSource::tables() {
    ReaderRun run(program_, path_, {QStringLiteral("tables")}, quietMs_);
    QStringList names = run.expect(Kind::Tables);
    // Waiting for End makes an error or an extra frame after the answer throw instead of passing
    // unnoticed.
    run.expect(Kind::End);
    return names;
}

QList<SourceColumn> ChildSource::columns(const QString &table) {
    ReaderRun run(program_, path_, {QStringLiteral("columns"), table}, quietMs_);
    const QStringList list = run.expect(Kind::Columns);
    run.expect(Kind::End);
    return tableframes::decodeColumns(list);
}

// Both the start of the process and the Columns frame are handled in these constructors, so a
// reader that fails at once throws from rows itself.
std::unique_ptr<TableRows> ChildSource::rows(const QString &table) {
    return std::make_unique<ChildRows>(
        std::make_unique<ReaderRun>(program_, path_, QStringList{QStringLiteral("rows"), table}, quietMs_));
}

QString tableReaderProgram() {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("zel-table-reader.exe");
#else
    const QString name = QStringLiteral("zel-table-reader");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}
