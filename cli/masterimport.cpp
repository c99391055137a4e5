/*
 * Fills a master file from a table source, and lists a source's tables with their columns, both
 * for the master command. An import checks its arguments and refuses an output that is the source
 * itself or a name never used for a master. It then takes the master's lock and holds it until the
 * function returns, after the new file is saved. The field widths come from --widths or the
 * master's stored list, and their count must equal the number of named columns. The store starts
 * empty or, with --append, from the old records; source work runs inside guardSource, and the
 * master is saved only when neither guardSource nor the import reports an error.
 */
#include "cli/masterimport.h"

#include "common/platform/console.h"
#include "common/platform/safefile.h"
#include "manager/records/fld.h"
#include "manager/records/placement.h"
#include "manager/master/import/masterimport.h"
#include "manager/master/import/tablesource.h"
#include "manager/master/masterlayout.h"
#include "manager/master/masterlock.h"
#include "manager/master/mastersave.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <optional>

namespace {

// The parsed command line; columns keep the order given, and an empty widths lets the stored
// companion list decide.
struct ImportArgs {
    QString source;
    QString table;
    QStringList columns;
    QString out;
    QString widths;
    bool append = false;
};

std::optional<ImportArgs> parse(const QStringList &args) {
    if (args.isEmpty() || args[0].startsWith(u"--"))
        return std::nullopt;
    ImportArgs a;
    a.source = args[0];
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &opt = args[i];
        if (opt == u"--append") {
            a.append = true;
            continue;
        }
        // An option standing last without its value makes the whole line a usage error.
        if (i + 1 >= args.size())
            return std::nullopt;
        const QString &value = args[++i];
        if (opt == u"--table")
            a.table = value;
        else if (opt == u"--columns")
            a.columns = value.split(u',');
        else if (opt == u"--out")
            a.out = value;
        else if (opt == u"--widths")
            a.widths = value;
        else
            return std::nullopt;
    }
    if (a.columns.isEmpty() || a.out.isEmpty())
        return std::nullopt;
    return a;
}

// Every kind other than Numeric is shown as text.
QString kindName(ColumnKind kind) {
    return kind == ColumnKind::Numeric ? QStringLiteral("numeric") : QStringLiteral("text");
}

// The table named, or the only one there is; throws SourceError otherwise.
QString pickTable(TableSource &source, const QString &wanted) {
    // A named table is returned without looking it up in the source.
    if (!wanted.isEmpty())
        return wanted;
    const QStringList tables = source.tables();
    // With no table or several, the error lists every name so the user can pick one with --table.
    if (tables.size() == 1)
        return tables[0];
    throw SourceError(QStringLiteral("--table を指定してください（%1）").arg(tables.join(QStringLiteral(", "))));
}

// The source column of each master field, by name; throws SourceError for an unknown name.
QList<FieldSource> fieldSources(const QList<SourceColumn> &columns, const QStringList &names, const QString &table) {
    QList<FieldSource> fields;
    for (const QString &name : names) {
        // Names are matched exactly and the first matching column wins; each field records that
        // column's index and kind, so naming a column twice gives two fields from the same column.
        const auto it = std::find_if(columns.begin(), columns.end(), [&](const SourceColumn &c) { return c.name == name; });
        if (it == columns.end())
            throw SourceError(QStringLiteral("テーブル「%1」に列「%2」がありません。").arg(table, name));
        fields.append({int(it - columns.begin()), it->kind, name});
    }
    return fields;
}

} // namespace

namespace {

// Why out may not take the import: it is the source itself, or a name the editor never saves
// a master under. Empty when it may.
QString refusedOut(const ImportArgs &a) {
    // sameFile is asked first, so an output that is the source gets that message even when its
    // name would also be refused.
    if (platform::sameFile(a.source, a.out))
        return QStringLiteral("--out は取り込み元のファイルそのものです。マスターにすると取り込み元がなくなります。");
    if (master::isRefusedExtension(a.out) || master::isImportSource(a.out))
        return QStringLiteral("このファイル名は指定できません（マスターにしない拡張子です）。");
    return {};
}

// Waits while another import or save holds the master, telling so once.
platform::NameLock::Wait waitTelling(const QString &out, CommandIo &io) {
    // told lives inside the mutable lambda, so the message appears once however often the lock is
    // retried; each retry sleeps 100 ms, and returning false on an interrupt gives up the wait.
    // out and io are captured by reference and must outlive acquire, as they do here.
    return [&out, &io, told = false]() mutable {
        if (!told) {
            io.err << out << ": 他の処理がこのマスターに書き込み中です。終わるまで待ちます…\n";
            io.err.flush();
            told = true;
        }
        QThread::msleep(100);
        return !platform::interruptRequested();
    };
}

QString fileError(const platform::FileError &error) {
    const QString why = describeFileError(error);
    // The detail is added in parentheses only when it says more than the description; an empty
    // detail or one equal to the description is not repeated.
    return why == error.detail || error.detail.isEmpty() ? why : why + QStringLiteral("（") + error.detail + QStringLiteral("）");
}

} // namespace

int runMasterImport(const QStringList &args, CommandIo &io) {
    const std::optional<ImportArgs> a = parse(args);
    if (!a) {
        io.err << "usage: zel1300 " << MasterImportUsage << "\n";
        return ExitUsage;
    }
    if (const QString why = refusedOut(*a); !why.isEmpty()) {
        io.err << a->out << ": " << why << "\n" << a->out << ": not changed\n";
        return ExitUsage;
    }
    // Held from reading the old master until the new one is in place.
    master::MasterLock lock(a->out);
    // Only Held goes on; the two other outcomes leave the output untouched.
    switch (lock.acquire(waitTelling(a->out, io))) {
    case platform::NameLock::Outcome::Held: break;
    case platform::NameLock::Outcome::GivenUp:
        io.err << a->out << ": not changed\n";
        return ExitRefused;
    case platform::NameLock::Outcome::Failed:
        io.err << a->out << ": ファイルエラー: このフォルダーにロックファイルを作れません\n";
        return ExitRefused;
    }
    platform::FileError fldError;
    const QString oldWidths = fld::ReadFldFile(a->out, &fldError);
    if (fldError.fault == platform::FileFault::NotRegular) {
        io.err << a->out << ": フィールド情報エラー: " << fld::fldCompanionPath(a->out) << " is not a regular file\n";
        return ExitRefused;
    }
    // --widths wins over the stored list; widths "8,20,6" with --columns KEY,NAME give three
    // fields for two columns and are refused.
    const QString widths = a->widths.isEmpty() ? oldWidths : a->widths;
    const auto layout = master::layoutFromList(widths);
    if (!layout || layout->FldCnt != a->columns.size()) {
        io.err << a->out << ": フィールド情報エラー: widths \"" << widths << "\" do not give one field per column ("
               << a->columns.size() << ")\n";
        return ExitRefused;
    }
    // Only an append with explicit widths is checked: widths unlike the stored ones would split
    // the old records differently, so the command stops before anything is read or written.
    if (a->append && !a->widths.isEmpty() && master::fldDiffers(a->out, layout->widthList())) {
        io.err << a->out << ": " << QFileInfo(fld::fldCompanionPath(a->out)).fileName() << " のフィールド情報 \""
               << oldWidths << "\" と --widths \"" << a->widths
               << "\" が異なります。前のレコードと合わないため追加できません。\n"
               << a->out << ": not changed\n";
        return ExitUsage;
    }
    // The old master is read only through its own entry: a link planted under its name is refused.
    const QFileInfo entry(a->out);
    // Appending to a name that does not exist yet starts empty, as without --append; a dangling
    // link fails exists() but passes isSymLink(), so it still goes to open and is refused there.
    const bool append = a->append && (entry.exists() || entry.isSymLink());
    platform::FileError opened;
    auto store = master::MasterStore::open(append ? a->out : QString(), layout->recordLength(), QDir::tempPath(),
                                           &opened, platform::Links::Refuse);
    if (!store) {
        io.err << a->out << ": ファイルエラー: ファイルアクセスができません: "
               << (append ? QStringLiteral("前のファイルを読み込めないため追加できません。") : QString()) << fileError(opened)
               << "\n";
        return ExitRefused;
    }
    ImportResult result;
    const QString why = guardSource([&] {
        const auto source = openTableSource(a->source);
        const QString table = pickTable(*source, a->table);
        RecordMaker maker(*layout, fieldSources(source->columns(table), a->columns, table));
        result = importTable(*source, table, maker, *store);
    });
    // A reason from guardSource takes precedence over the import's own error; a value too wide
    // exits with ExitDataError, other failures with ExitRefused, and the master is not saved.
    const QString error = why.isEmpty() ? result.error : why;
    if (!error.isEmpty()) {
        io.err << a->source << ": " << error << "\n" << a->out << ": not changed\n";
        return result.valueTooWide ? ExitDataError : ExitRefused;
    }
    // Saving runs only after the whole import reported no error.
    if (const platform::FileError saved = master::saveMaster(*store, a->out, layout->widthList())) {
        io.err << a->out << ": ファイルエラー: ファイルアクセスができません: " << fileError(saved) << "\n";
        return ExitRefused;
    }
    // The count of replaced characters is reported only once the master is saved; the completion
    // lines are joined with spaces onto one output line.
    if (result.unmappable > 0)
        io.err << a->source << ": " << result.unmappable << " characters without a CP932 form stored as \"?\"\n";
    io.out << completionLines(result).join(u' ') << "\n";
    return ExitOk;
}

int runMasterTables(const QStringList &args, CommandIo &io) {
    // Exactly one argument, the source, is accepted.
    if (args.size() != 1) {
        io.err << "usage: zel1300 " << MasterImportUsage << "\n";
        return ExitUsage;
    }
    const QString why = guardSource([&] {
        const auto source = openTableSource(args[0]);
        for (const QString &table : source->tables()) {
            // Output is checked before each table, so a failed write ends the listing at the next
            // table; the return leaves only the lambda, why stays empty and the command exits with
            // ExitOk.
            if (!outputOk(io.out))
                return;
            io.out << table << "\n";
            for (const SourceColumn &c : source->columns(table))
                io.out << "\t" << c.name << "\t" << kindName(c.kind) << "\n";
        }
    });
    if (!why.isEmpty()) {
        io.err << args[0] << ": " << why << "\n";
        return ExitRefused;
    }
    return ExitOk;
}
