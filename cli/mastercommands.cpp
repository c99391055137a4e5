// zel1300 master check FILE / zel1300 master dump FILE [--csv]
// A master's layout comes from its companion ".fld"; its records are read page by page from the
// file itself, as the editor does, so a master of any size costs the same memory.
#include "cli/commandtable.h"
#include "cli/masterimport.h"
#include "common/sjis.h"
#include "manager/records/fld.h"
#include "manager/comm/rxconvert.h"
#include "manager/master/masterlayout.h"
#include "manager/master/masterstore.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace {

// The text printed when the arguments fit no subcommand; the lines shown in the general usage come
// from MasterUsage at the end of the file.
const char Usage[] = "usage: zel1300 master check FILE | zel1300 master dump FILE [--csv]\n";

// A master ready to read: the layout parsed from the companion list, and a store opened with that
// layout's record length, which every subcommand needs together.
struct OpenedMaster {
    master::TMasterLayout layout;
    std::unique_ptr<master::MasterStore> store;
};

// The master with its layout, or nothing after telling why on err.
std::optional<OpenedMaster> openMaster(const QString &path, QTextStream &err) {
    // A companion that is not a regular file gets its own message, tested before the empty list so
    // the more precise reason is told first.
    platform::FileError fldError;
    const QString list = fld::ReadFldFile(path, &fldError);
    if (fldError.fault == platform::FileFault::NotRegular) {
        err << path << ": フィールド情報エラー: " << fld::fldCompanionPath(path) << " is not a regular file\n";
        return std::nullopt;
    }
    if (list.isEmpty()) {
        err << path << ": フィールド情報エラー: " << fld::fldCompanionPath(path) << " is missing or empty\n";
        return std::nullopt;
    }
    // An unparsable list gives no layout; the raw list is echoed in the message so the bad entry
    // can be seen.
    const auto layout = master::layoutFromList(list);
    if (!layout) {
        err << path << ": フィールド情報エラー: フィールドデータが異常です。 (" << list << ")\n";
        return std::nullopt;
    }
    platform::FileError error;
    auto store = master::MasterStore::open(path, layout->recordLength(), QDir::tempPath(), &error);
    if (!store) {
        const qint64 size = QFileInfo(path).size();
        err << path << ": ファイルエラー: ファイルアクセスができません";
        // The reason is chosen in order: not a regular file, then a size that is no multiple of
        // the record length (1000 bytes with 42-byte records leaves 34 over), then whatever detail
        // the store gave.
        if (error.fault == platform::FileFault::NotRegular)
            err << " (not a regular file)";
        else if (QFileInfo(path).isFile() && size % layout->recordLength() != 0)
            err << " (" << size << " bytes is not a whole number of " << layout->recordLength() << "-byte records)";
        else if (!error.detail.isEmpty())
            err << " (" << error.detail << ")";
        err << "\n";
        return std::nullopt;
    }
    return OpenedMaster{*layout, std::move(store)};
}

// Calls each with every record and its number (from 1), page by page; false when a read fails.
template <typename Each>
bool forEachRecord(const master::MasterStore &store, Each each) {
    // With 10000 records the reads start at 0, 4096 and 8192, and the loop over records.size()
    // takes whatever the last read holds.
    constexpr qint64 Batch = 4096;
    QList<QByteArray> records;
    for (qint64 first = 0; first < store.count(); first += Batch) {
        if (!store.read(first, Batch, &records))
            return false;
        // A false from each ends the walk but still counts as a good read, so callers tell an
        // early stop apart by their own state.
        for (qsizetype i = 0; i < records.size(); ++i)
            if (!each(first + i + 1, records[i]))
                return true;
    }
    return true;
}

// The first fault of a record: a field that is not CP932, or a missing CR LF.
QString recordFault(const master::TMasterLayout &layout, const QByteArray &record) {
    // Fields are checked in layout order and the first bad one wins; the byte is 1-based, so a
    // field starting at offset 8 is reported as byte 9.
    for (int f = 0; f < layout.FldCnt; ++f) {
        const QByteArrayView bytes = QByteArrayView(record).sliced(layout.start(f), layout.MstFld[size_t(f)]);
        if (!sjis::decode(bytes))
            return master::fieldName(f) + QStringLiteral(" (byte ") + QString::number(layout.start(f) + 1)
                + QStringLiteral("): not valid CP932");
    }
    // The line end is checked only after every field passed, so a record with both faults reports
    // just the field.
    if (!record.endsWith("\r\n"))
        return QStringLiteral("does not end in CR LF");
    return {};
}

int check(const QString &path, const OpenedMaster &m, CommandIo &io) {
    QString fault;
    qint64 at = 0;
    // The lambda keeps the fault and number of the record last looked at, and stopping on the
    // first fault leaves at naming that record; with no records fault stays empty and the master
    // passes with 0 records.
    const bool read = forEachRecord(*m.store, [&](qint64 number, const QByteArray &record) {
        fault = recordFault(m.layout, record);
        at = number;
        return fault.isEmpty();
    });
    // A failed read is reported before any fault, since the records after it were never checked.
    if (!read) {
        io.err << path << ": ファイルエラー: ファイルアクセスができません\n";
        return ExitRefused;
    }
    if (!fault.isEmpty()) {
        io.err << path << ": record " << at << ", " << fault << "\n";
        return ExitRefused;
    }
    io.out << path << ": OK, " << m.store->count() << " records, widths " << m.layout.widthList() << "\n";
    return ExitOk;
}

int dumpText(const QString &path, const OpenedMaster &m, CommandIo &io) {
    io.out << "No";
    for (int f = 0; f < m.layout.FldCnt; ++f)
        io.out << '\t' << master::columnHeader(f, m.layout.MstFld[size_t(f)]);
    io.out << '\n';
    // Each line starts with the 1-based record number; a failed write stops the walk, and its
    // reason is left for the end of the program to report.
    const bool read = forEachRecord(*m.store, [&](qint64 number, const QByteArray &record) {
        io.out << number;
        for (int f = 0; f < m.layout.FldCnt; ++f)
            io.out << '\t' << master::fieldText(m.layout, record, f);
        io.out << '\n';
        return outputOk(io.out);
    });
    if (!read) {
        io.err << path << ": ファイルエラー: ファイルアクセスができません\n";
        return ExitRefused;
    }
    return ExitOk;
}

// The records as CP932 CSV, the bytes of each field as they are (trailing blanks removed), the
// same conversion as received files get.
int dumpCsv(const QString &path, const OpenedMaster &m, CommandIo &io) {
    // The definition gives each field's start and width, both record sizes and the count, so
    // RxConverter can convert the master like a received file.
    fld::FldDefinition definition;
    for (int f = 0; f < m.layout.FldCnt; ++f)
        definition.Field.append({m.layout.start(f), m.layout.MstFld[size_t(f)]});
    definition.iRecSize = m.layout.FldLen();
    definition.iRecSize0 = m.layout.recordLength();
    definition.iRecords = m.store->count();
    RxConverter converter(TFileType::CSV, definition, {});
    // The stream is flushed before bytes go straight to its device, so nothing it still buffers
    // lands after the CSV.
    io.out.flush();
    QIODevice *out = io.out.device();
    QByteArray csv;
    bool written = true;
    // streamTo hands the file over in chunks; each is converted into csv and written, and a short
    // write ends the stream with an error carrying the device's reason.
    const platform::FileError error = m.store->streamTo([&](QByteArrayView bytes) {
        csv.clear();
        converter.feed(bytes, csv);
        written = out->write(csv) == csv.size();
        return written ? platform::FileError{} : platform::FileError{platform::FileFault::Other, out->errorString()};
    });
    if (!written)
        return ExitOutput;   // the reason is the output's, told once the command ends
    if (error) {
        io.err << path << ": ファイルエラー: ファイルアクセスができません";
        if (!error.detail.isEmpty())
            io.err << " (" << error.detail << ")";
        io.err << "\n";
        return ExitRefused;
    }
    return ExitOk;
}

int runMaster(const QStringList &args, CommandIo &io) {
    // import and tables take the rest of the arguments before the shape check below, which knows
    // only check and dump.
    if (!args.isEmpty() && args[0] == QLatin1String("import"))
        return runMasterImport(args.mid(1), io);
    if (!args.isEmpty() && args[0] == QLatin1String("tables"))
        return runMasterTables(args.mid(1), io);
    // The accepted shapes are "check FILE", "dump FILE" and "dump FILE --csv"; "check FILE --csv"
    // sets csv but is still refused.
    const bool csv = args.size() == 3 && args[2] == QLatin1String("--csv");
    const bool ok = (args.size() == 2 && (args[0] == QLatin1String("check") || args[0] == QLatin1String("dump")))
        || (csv && args[0] == QLatin1String("dump"));
    if (!ok) {
        io.err << Usage;
        return ExitUsage;
    }
    const QString &path = args[1];
    const std::optional<OpenedMaster> m = openMaster(path, io.err);
    if (!m)
        return ExitRefused;
    if (args[0] == QLatin1String("check"))
        return check(path, *m, io);
    return csv ? dumpCsv(path, *m, io) : dumpText(path, *m, io);
}

// Within one file static objects are built in definition order, so MasterUsage exists before
// registration takes its constData pointer, and both live as long as the program.
const QByteArray MasterUsage = QByteArray("master check FILE        check a master file against its .fld\n"
                                          "master dump FILE [--csv] list its records (text, or CP932 CSV)\n")
    + MasterImportUsage;
const CommandRegistration registration({"master", MasterUsage.constData(), runMaster});

} // namespace
