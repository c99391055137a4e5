#include "manager/master/import/childsource.h"
#include "manager/master/import/tableframes.h"
#include "readtable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace tableframes;

// A stand-in for the reader program: a shell script that prints prepared bytes and then does
// what a reader broken by its file would do.
class FakeReader {
public:
    FakeReader(const QByteArray &answer, const QByteArray &then) {
        QFile bytes(dir_.filePath("answer"));
        EXPECT_TRUE(bytes.open(QIODevice::WriteOnly));
        bytes.write(answer);
        bytes.close();
        QFile script(program());
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncat '" + QFile::encodeName(dir_.filePath("answer")) + "'\n" + then + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile source(path());
        EXPECT_TRUE(source.open(QIODevice::WriteOnly));
    }
    QString program() const { return dir_.filePath("reader"); }
    QString path() const { return dir_.filePath("book.xls"); }

private:
    QTemporaryDir dir_;
};

QByteArray columns() {
    return encode(Kind::Columns, encodeColumns({{"a", ColumnKind::Text}, {"b", ColumnKind::Numeric}}));
}

// Whatever becomes of the reader, the caller gets the rows it sent and then a message naming
// the file: never a crash, never an answer taken as complete.
TEST(ChildSource, ReaderFailuresBecomeMessages) {
    struct Case {
        const char *what;
        QByteArray answer;
        QByteArray then;
        const char *message;  // part of the message
    };
    const QByteArray row = encode(Kind::Row, {"x", "1"});
    const std::vector<Case> cases{
        {"killed mid-row", columns() + row + row.left(6), "kill -SEGV $$", "異常終了"},
        {"ends without an end", columns() + row, "exit 0", "異常終了"},
        {"reports an error", columns() + row + encode(Kind::Error, {"book.xls: 壊れています"}), "", "壊れています"},
        {"row of the wrong width", columns() + encode(Kind::Row, {"x"}), "", "順序"},
        {"garbage", QByteArray("garbage"), "", "壊れています"},
    };
    for (const Case &c : cases) {
        FakeReader reader(c.answer, c.then);
        ChildSource source(reader.program(), reader.path());
        int rows = 0;
        const QString message = guardSource([&] {
            const auto r = source.rows("S");
            for (QStringList values; r->next(values); ++rows)
                EXPECT_EQ(values, (QStringList{"x", "1"})) << c.what;
        });
        EXPECT_TRUE(message.contains(u"book.xls") && message.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << message.toStdString();
        EXPECT_LE(rows, 1) << c.what;
    }
}

TEST(ChildSource, MissingReaderProgramIsAMessage) {
    FakeReader reader({}, {});
    ChildSource source(reader.program() + "-none", reader.path());
    EXPECT_TRUE(guardSource([&] { source.tables(); }).contains(u"reader-none"));
}

} // namespace
