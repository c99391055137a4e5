/*
 * Runs one job of a job settings file against a script of inputs and prints each screen, input,
 * message, refusal and record to standard output. The arguments, the file, the job number, the
 * output folder and the script are checked in that order, and each failure gets its own message
 * before anything runs. Script lines are then entered one by one until an end line, the last line
 * or a failed write to the output. The exit code is ExitRefused when the job is blocked, the final
 * flush fails or a finished record was refused by its data file.
 */
#include "cli/jobrehearse.h"

#include "common/platform/safefile.h"
#include "common/sjis.h"
#include "manager/jobfile/bnffile.h"
#include "manager/rehearsal/rehearsal.h"
#include "manager/rehearsal/screentext.h"
#include "manager/rehearsal/script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace rehearsal;

// A script is typed by hand: a longer line is no answer to a screen.
constexpr qint64 kMaxLine = 64 * 1024;
// The size is checked after each chunk, so reading stops no more than one 64 KiB chunk past the
// limit.
constexpr qint64 kMaxScript = 16 * 1024 * 1024;

// job stays 0 until --job parses; out defaults to the current folder.
struct Options {
    QString file;
    int job = 0;
    QString script;
    QString out = QStringLiteral(".");
};

// Starts at index 1 to skip "rehearse". An option needs a following value, so an option given last
// falls through to the refusal, and so does a second file argument; a repeated option takes its
// last value. Example: "rehearse A.BNF --job 2 --input s.txt" gives file A.BNF, job 2, out ".".
std::optional<Options> parse(const QStringList &args) {
    Options o;
    bool haveJob = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--job") && hasValue)
            o.job = args[++i].toInt(&haveJob);
        else if (a == QLatin1String("--input") && hasValue)
            o.script = args[++i];
        else if (a == QLatin1String("--out") && hasValue)
            o.out = args[++i];
        else if (!a.startsWith(QLatin1String("--")) && o.file.isEmpty())
            o.file = a;
        else
            return std::nullopt;
    }
    // A --job value that is not a number leaves haveJob false and refuses the arguments like a
    // missing one.
    if (o.file.isEmpty() || !haveJob || o.script.isEmpty())
        return std::nullopt;
    return o;
}

// An empty error means the whole script was read and parsed.
struct Script {
    QList<std::pair<int, TScriptLine>> lines;   // line number, line
    QString error;
};

// The script is read as a stream to its end: it may come from a pipe (standard input, a process
// substitution), which has no size to ask for and no position to go back to.
Script readScript(const QString &path) {
    QFile file;
    // A path that is a folder gets its own hint in the message.
    if (const platform::FileError error = platform::openStream(path, file)) {
        const bool folder = error.fault == platform::FileFault::NotRegular;
        return {{}, path + QStringLiteral(": cannot open the script") + (folder ? QStringLiteral(" (a folder)") : QString())};
    }
    QByteArray text;
    // An empty chunk ends the loop; with an error set it is a read failure, otherwise the end of
    // the stream.
    for (;;) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return {{}, path + QStringLiteral(": cannot read the script: ") + file.errorString()};
            break;
        }
        text += chunk;
        if (text.size() > kMaxScript)
            return {{}, path + QStringLiteral(": the script is larger than 16 MB")};
    }
    Script s;
    int number = 1;
    // Each slice includes its '\n', and a last line without one still counts, so an empty file
    // gives no lines. Lines are numbered from 1, and the number is kept so refusals can point at
    // it.
    for (qsizetype at = 0; at < text.size(); ++number) {
        const qsizetype lf = text.indexOf('\n', at);
        const qsizetype end = lf < 0 ? text.size() : lf + 1;
        const QByteArray bytes = text.mid(at, end - at);
        at = end;
        // The length excludes the newline: content of 65535 bytes or more is refused, so the
        // longest line taken is 65534 bytes plus '\n'.
        if (bytes.size() - (lf < 0 ? 0 : 1) >= kMaxLine - 1)
            return {{}, QStringLiteral("%1:%2: the line is longer than 64 KB").arg(path).arg(number)};
        // The first line that fails to parse stops the whole read and is reported as path:number:
        // reason.
        auto parsed = parseScriptLine(QString::fromUtf8(bytes));
        if (auto *why = std::get_if<QString>(&parsed))
            return {{}, QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(*why)};
        s.lines.append({number, std::get<TScriptLine>(parsed)});
    }
    return s;
}

void printScreen(QTextStream &out, const TTermScreen &screen) {
    // The frame is a plus, kTermColumns dashes and a plus, matching the width of the screen lines.
    const QString edge = QStringLiteral("+") + QString(kTermColumns, u'-') + QStringLiteral("+\n");
    out << edge;
    for (const QString &line : screenLines(screen))
        out << '|' << line << "|\n";
    out << edge;
}

// Control characters in a scan show as tags so each echoed input stays on one line. For example,
// letter A with text "12\t3" gives "scan:A:12<TAB>3", and a key input gives "key:" followed by its
// text.
QString inputText(const TInput &input) {
    if (input.kind == TInput::Kind::Key)
        return QStringLiteral("key:") + input.text;
    QString shown = input.text;
    shown.replace(QChar(kGs), QStringLiteral("<GS>")).replace(u'\t', QStringLiteral("<TAB>")).replace(u'\r', QStringLiteral("<CR>"));
    return QStringLiteral("scan:") + QChar::fromLatin1(input.letter) + u':' + shown;
}

} // namespace

int rehearseJob(const QStringList &args, CommandIo &io) {
    const std::optional<Options> o = parse(args);
    if (!o) {
        io.err << "usage: zel1300 " << kRehearseUsage << "\n";
        return ExitUsage;
    }
    auto opened = bnffile::OpenBnf(o->file);
    if (auto *e = std::get_if<JobFileError>(&opened)) {
        io.err << o->file << ": " << e->caption << ": " << e->message << "\n";
        return ExitRefused;
    }
    const TJobSet &set = std::get<TJobSet>(opened);
    // Jobs are numbered from 1 on the command line, up to GyCount.
    if (o->job < 1 || o->job > set.GyCount) {
        io.err << o->file << ": there is no job " << o->job << " (jobs 1 to " << set.GyCount << ")\n";
        return ExitRefused;
    }
    // The output folder must already exist; it is not created.
    if (!QFileInfo(o->out).isDir()) {
        io.err << o->out << ": no such folder\n";
        return ExitRefused;
    }
    // The script is read and parsed completely before the run starts, so a bad line near its end
    // refuses with no partial output.
    const Script script = readScript(o->script);
    if (!script.error.isEmpty()) {
        io.err << script.error << "\n";
        return ExitRefused;
    }

    // The masters and the AI code table beside the job settings file, as the terminal keeps
    // them beside its own; the table shipped with the program when there is none.
    const QString folder = QFileInfo(o->file).absolutePath();
    TEnvironment env;
    env.now = [] { return QDateTime::currentDateTime(); };
    env.masterFolder = folder;
    env.dataFolder = o->out;
    env.deferSync = true;   // once at the end, not after each of thousands of records
    env.aiCodes = ReadAiCodeTable(folder);
    if (!env.aiCodes)
        env.aiCodes = ReadAiCodeTable(QCoreApplication::applicationDirPath());
    // The command line's one-based job number becomes a zero-based index here.
    Rehearsal run(set, o->job - 1, env);
    io.out << "業務 " << o->job << " 「" << run.job().GyName << "」";
    if (run.dataFile())
        io.out << " -> " << QDir::toNativeSeparators(run.dataFile()->path());
    io.out << "\n";
    for (const QString &note : run.notes())
        io.out << "注: " << note << "\n";
    // The notes are printed before refusing, so a blocked job still says why.
    if (!run.blocked().isEmpty())
        return ExitRefused;
    // A data file problem is only a note; the run goes on.
    if (!run.dataFileProblem().isEmpty())
        io.out << "注: " << run.dataFileProblem() << "\n";

    printScreen(io.out, run.screen());
    int written = 0, refused = 0;
    bool lost = false;
    // A failed write to standard output stops the run before the next line, Skip lines are passed
    // over, and an End line is echoed and ends the run.
    for (const auto &[number, line] : script.lines) {
        if (!outputOk(io.out))
            break;
        if (line.kind == TScriptLine::Kind::Skip)
            continue;
        if (line.kind == TScriptLine::Kind::End) {
            io.out << "> end\n";
            break;
        }
        io.out << "> " << inputText(line.input) << "\n";
        const TStep step = run.enter(line.input);
        for (const QString &m : step.messages)
            io.out << "  " << m << "\n";
        // A refused input is counted and its screen is not printed; continue moves to the next
        // script line.
        if (step.refusal) {
            ++refused;
            // A completed record the data file did not take: the run did not do its work.
            lost = lost || (step.record && step.refusal->rule == QStringLiteral("保存ファイル"));
            io.out << "  NG " << step.refusal->rule << ": " << step.refusal->text << " (" << o->script << ":" << number << ")\n";
            continue;
        }
        if (step.record) {
            io.out << "  レコード \"" << sjis::decodeLenient(*step.record) << "\"\n";
            // A record that was produced but not written counts as neither written nor refused.
            written += step.recordWritten ? 1 : 0;
        }
        printScreen(io.out, run.screen());
    }
    // With deferSync set, the data reaches disk here. A failure goes to standard error and exits
    // with ExitRefused before the summary is printed.
    if (const std::optional<QString> problem = run.flush()) {
        io.err << *problem << "\n";
        return ExitRefused;
    }
    io.out << written << " records written, " << refused << " refused\n";
    // The summary is printed either way, but a finished record that the data file refused still
    // makes the exit code ExitRefused.
    return lost ? ExitRefused : ExitOk;
}
