// The simulator's own checks: its framing against known values, and the field definition check
// that tells a test whether the manager sent a record file as it announced it.
#include "tools/vazsim/filestore.h"
#include "tools/vazsim/frames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vaz::FileStore;

namespace {

QByteArray definition(const QByteArray &file, int size, int records, const QByteArray &fields) {
    return "* created by VAZ\r\nfile\t" + file + "\r\nsize\t" + QByteArray::number(size) + "\r\nrecords\t"
           + QByteArray::number(records) + "\r\n" + fields + "\r\n";
}

} // namespace

TEST(VazsimFrames, CrcAndHeaderParsing) {
    EXPECT_EQ(vaz::crc16("123456789"), 0x31C3);
    QByteArray name;
    qint64 size = 0;
    bool isNull = false;
    QByteArray data = QByteArray("A.PD4\0" "5120", 10);
    data.append(118, '\0');
    ASSERT_TRUE(vaz::parseHeader(data, &name, &size, &isNull));
    EXPECT_FALSE(isNull);
    EXPECT_EQ(name, "A.PD4");
    EXPECT_EQ(size, 5120);
    EXPECT_TRUE(vaz::parseHeader(QByteArray(128, '\0'), &name, &size, &isNull));
    EXPECT_TRUE(isNull);
    EXPECT_FALSE(vaz::parseHeader(QByteArray("ABCDEFGHIJKLM\0" "1", 15), &name, &size, &isNull));
    EXPECT_FALSE(vaz::parseHeader(QByteArray("A.PD4\0", 6), &name, &size, &isNull));
}

TEST(VazsimFileStore, DataIsCheckedAgainstItsDefinition) {
    QTemporaryDir dir;
    const QByteArray good = "ABCD12\r\nEFGH34\r\n";
    struct Case { QByteArray fld; QByteArray data; QString line; };
    const Case cases[] = {
        {definition("D.TXT", 16, 2, "fields\t4 2"), good, "DATA D.TXT 16 records=2 fields=4,2 OK"},
        {definition("D.TXT", 16, 2, "fields\t4 2"), "ABCD12xxEFGH34\r\n",
         "DATA D.TXT 16 records=2 fields=4,2 BAD record 1 does not end in CR LF"},
        {definition("D.TXT", 16, 2, "fields\t4 5"), good,
         "DATA D.TXT 16 records=2 fields=4,5 BAD record length 8 does not fit fields of 9 bytes"},
        {definition("D.TXT", 16, 3, "fields\t4 2"), good,
         "DATA D.TXT 16 records=3 fields=4,2 BAD size 16 is not a multiple of 3 records"},
    };
    for (const Case &c : cases) {
        FileStore store(dir.path());
        ASSERT_EQ(store.finish("D.FLD", c.fld), QStringLiteral("FLD D.FLD %1").arg(c.fld.size()));
        QString why;
        ASSERT_TRUE(store.acceptHeader("D.TXT", c.data.size(), &why)) << why.toStdString();
        EXPECT_EQ(store.finish("D.TXT", c.data), c.line);
    }
    QFile stored(QDir(dir.path()).filePath("D.TXT"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), good);
}

TEST(VazsimFileStore, HeadersThatAreRefused) {
    QTemporaryDir dir;
    FileStore store(dir.path());
    QString why;
    EXPECT_FALSE(store.acceptHeader("D.TXT", 16, &why));   // no definition announced it
    EXPECT_EQ(store.finish("D.FLD", definition("D.TXT", 16, 2, "fields\t4 2")), "FLD D.FLD 62");
    EXPECT_FALSE(store.acceptHeader("E.TXT", 16, &why));   // another file
    EXPECT_FALSE(store.acceptHeader("D.TXT", 18, &why));   // another size
    EXPECT_TRUE(store.acceptHeader("D.TXT", 16, &why));
    for (const QByteArray &name : {QByteArray("../X.PD4"), QByteArray("A/B.PD4"), QByteArray(".PD4"),
                                   QByteArray("A\x01.PD4"), QByteArray("\x83")})
        EXPECT_FALSE(store.acceptHeader(name, 1, &why)) << name.toStdString();
    EXPECT_TRUE(store.acceptHeader("A.PD4", 1, &why));
}

TEST(VazsimFileStore, BadDefinitionsAreReported) {
    QTemporaryDir dir;
    FileStore store(dir.path());
    EXPECT_EQ(store.finish("D.FLD", "file\tD.TXT\r\n"), "FLD D.FLD 12 BAD first line is not \"* created by VAZ\"");
    EXPECT_TRUE(store.finish("D.FLD", definition("D.TXT", 16, 2, "fields\t4 0")).contains("BAD bad width"));
    EXPECT_TRUE(store.finish("D.FLD", definition("D.TXT", 16, 2, "field\t4 2")).contains("BAD"));
    QString why;
    EXPECT_FALSE(store.acceptHeader("D.TXT", 16, &why));
}
