/*
 * Prepares one send: it checks that the source file exists, that a record file's width list gives
 * a nonzero record size, and that the terminal name and its field definition name encode to CP932
 * within the block 0 limit. It then opens the data. A CSV source is converted into a temporary
 * fixed-length file whose size must equal (record size + 2) × records; any other kind is opened as
 * it is. From the data size it derives the block count, the block 0 frame and, for record files,
 * the field definition text and its header, then reports the gauge maximum. Every failure returns
 * a TxPrepared that carries only a result code.
 */
#include "manager/comm/ymodemprepare.h"

#include "common/sjis.h"
#include "manager/comm/filekind.h"
#include "manager/records/fld.h"
#include "manager/comm/ymodemcsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

using namespace ymodem;

namespace {

// Used both as the read size and as the amount of buffered output at which records are written
// out.
constexpr qint64 ReadChunk = 64 * 1024;

TxPrepared failed(int result) {
    TxPrepared p;
    p.result = result;
    return p;
}

// Converts every line of the CSV file into a record with CR LF in a temporary file.
// Returns the temporary file at its start, or nothing on a file error.
std::unique_ptr<QTemporaryFile> convertCsv(const QString &path, const QString &tempFolder,
                                           const QList<int> &widths, bool dblQuoted, qint64 *records) {
    QFile csv(path);
    if (!csv.open(QIODevice::ReadOnly))
        return nullptr;
    const QString folder = tempFolder.isEmpty() ? QDir::tempPath() : tempFolder;
    auto out = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("zelcsvXXXXXX.tmp")));
    if (!out->open())
        return nullptr;
    bool writeOk = true;
    QByteArray pending;
    auto writePending = [&] {
        // Once a write falls short, writeOk stays false and later writes are skipped, so the
        // function returns nothing at its end.
        writeOk = writeOk && out->write(pending) == pending.size();
        pending.clear();
    };
    fld::LineSplitter splitter([&](QByteArrayView line) {
        pending += csvLineToRecord(line, widths, dblQuoted);
        pending += "\r\n";
        if (pending.size() >= ReadChunk)
            writePending();
    });
    while (!csv.atEnd()) {
        const QByteArray chunk = csv.read(ReadChunk);
        // An empty read before atEnd is taken as a read error.
        if (chunk.isEmpty())
            return nullptr;
        splitter.feed(chunk);
    }
    // Hands over a last line that has no terminator.
    splitter.finish();
    writePending();
    // The sender reads the temporary file from its start, hence the rewind.
    if (!writeOk || !out->flush() || !out->seek(0))
        return nullptr;
    *records = splitter.lines();
    return out;
}

} // namespace

TxPrepared TxPrepare(const TxRequest &request, YmSink &sink) {
    const QFileInfo info(request.TxFName);
    if (!info.exists() || !info.isFile())
        return failed(comresult::FileMissing);

    const QString &termName = request.TermFName;
    sink.report({YmReportKind::DspFName, 0, YmStage::Name, termName, 0});
    const TFileType type = filekind::sendType(termName);
    sink.report({YmReportKind::DspFName, 0, YmStage::Send, termName, 0});

    QList<int> widths;
    int recSize = 0;
    if (isRecordFile(type)) {
        recSize = fld::GetFieldWidths(fld::commasToSpaces(request.FieldsDat), &widths);
        if (recSize == 0)
            return failed(comresult::BadWidths);
    }

    // Both names must fit block 0 before anything is sent; a name that cannot be written in
    // CP932 has no terminal form at all.
    const std::optional<QByteArray> nameBytes = sjis::encode(termName);
    if (!nameBytes || nameBytes->isEmpty() || nameBytes->size() > MAX_TERM_NAME_BYTES)
        return failed(comresult::BadTermName);
    const QByteArray fldName = fld::FldFileName(*nameBytes);
    if (isRecordFile(type) && fldName.size() > MAX_TERM_NAME_BYTES)
        return failed(comresult::BadTermName);

    TxPrepared p;
    YmSendJob &job = p.job;
    job.termName = termName;
    job.fileType = type;
    job.dataPath = request.TxFName;
    if (type == TFileType::CSV) {
        qint64 records = 0;
        auto converted = convertCsv(request.TxFName, request.tempFolder, widths, request.DblQuotFlg, &records);
        if (!converted)
            return failed(comresult::FileAccess);
        job.records = records;
        // Each record is recSize bytes plus CR LF: recSize 30 with 100 records gives 3200 bytes. A
        // converted file of any other length fails with FileAccess.
        job.dataSize = (qint64(recSize) + 2) * records;
        if (converted->size() != job.dataSize)
            return failed(comresult::FileAccess);
        job.data = std::move(converted);
    } else {
        auto file = std::make_unique<QFile>(request.TxFName);
        if (!file->open(QIODevice::ReadOnly))
            return failed(comresult::FileAccess);
        job.dataSize = file->size();
        if (type == TFileType::DATA)
            job.records = fld::DataRecordCount(job.dataSize, recSize);
        job.data = std::move(file);
    }
    // Block 0 carries the size as decimal text that the terminal reads into 32 bits.
    if (job.dataSize > MAX_FILE_SIZE)
        return failed(comresult::FileAccess);
    // Rounds up to whole long blocks, so one byte past a full block needs one more block; a zero
    // size gives zero blocks.
    job.endBlock = (job.dataSize + LONG_BLOCK - 1) / LONG_BLOCK;
    if (job.endBlock == 0)
        return failed(comresult::EmptyFile);

    job.dataHeader = makeHeaderBlock(*nameBytes, job.dataSize);
    if (isRecordFile(type)) {
        job.fldText = fld::MakeFldText(*nameBytes, job.dataSize, job.records, widths);
        job.fldHeader = makeHeaderBlock(fldName, job.fldText.size());
        // For record files the gauge counts field definition blocks: 1 when the text fits one long
        // block, otherwise 2.
        p.GaugeMaxValue = job.fldText.size() > LONG_BLOCK ? 2 : 1;
    } else {
        p.GaugeMaxValue = job.endBlock;
    }
    sink.report({YmReportKind::DspGaugeMax, p.GaugeMaxValue, {}, {}, 0});
    return p;
}
