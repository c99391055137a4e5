#pragma once
// Received fixed-length records into the lines of the file stored on the PC: the record as it is
// (DATA) or its fields as comma-separated values (CSV). Works on CP932 bytes as they arrive,
// block by block; a record cut by the end of a block is completed by the next one.
#include "manager/records/fld.h"
#include "manager/comm/ymodem.h"

#include <QByteArray>
#include <QByteArrayView>

struct RxOptions {
    bool LastSpace = false;   // CSV: keep trailing blanks of the values
    bool DblQuoted = false;   // CSV: every value in double quotes
    bool AddZero = false;     // append the deletion flag "0"
};

class RxConverter {
public:
    // type: DATA or CSV; layout: the checked field definition announcing the file.
    RxConverter(TFileType type, const fld::FldDefinition &layout, RxOptions options);

    // Appends one block's data. The lines (with CR LF) of the records it completes go to the end
    // of out; bytes after the last announced record are ignored.
    void feed(QByteArrayView data, QByteArray &out);

    qint64 recordsWritten() const { return written_; }
    bool complete() const { return written_ >= layout_.iRecords; }

private:
    void convertRecord(const char *record, QByteArray &out) const;
    void appendCsvValue(const char *value, qsizetype size, QByteArray &out) const;

    TFileType type_;
    fld::FldDefinition layout_;
    RxOptions options_;
    QByteArray carry_;   // the start of a record cut by the end of a block
    qint64 written_ = 0;
};
