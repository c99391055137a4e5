#pragma once
// A job of a job set run on the PC as the terminal's job runner would run it, without widgets:
// the items in order, each taking a value typed or read under the item's rules, master look-ups,
// split parts, initial values, duplicate handling and, after the last item, the record in the
// layout of GetTermFld written to the job's data file. The clock, the folders and the AI code
// table are given; the job set is copied and never changed.
#include "common/terminal/aicodetable.h"
#include "manager/model/datatype.h"
#include "common/terminal/termscreen.h"
#include "manager/preview/termvalues.h"
#include "manager/rehearsal/barread.h"
#include "manager/rehearsal/datafile.h"
#include "manager/rehearsal/entrycheck.h"
#include "manager/rehearsal/masterlookup.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace rehearsal {

struct TInput {
    enum class Kind { Key, Scan };
    Kind kind = Kind::Key;
    QString text;       // Key: typed (empty: Enter takes what the item shows)
    char letter = 0;    // Scan: the symbology's code letter
};

struct TEnvironment {
    std::function<QDateTime()> now;
    QString masterFolder;
    std::optional<QList<TAiCode>> aiCodes;   // nothing: no AiCode.Tbl
    QString dataFolder;
    QString terminalNo = QStringLiteral("0001");
    // The records of many inputs at once (a script) reach the disk at flush(), not one by one.
    bool deferSync = false;
};

// What one input did.
struct TStep {
    std::optional<TRefusal> refusal;
    QStringList messages;                // master display strings, a look-up that could not be made
    QString display;                     // the master's display string, as the terminal shows it
    std::optional<QByteArray> record;    // the record this input completed (without CR LF)
    bool recordWritten = false;
};

class Rehearsal {
public:
    Rehearsal(const TJobSet &set, int job, TEnvironment environment);

    // Why the job has nothing to enter (its mode has no items); empty when it has.
    const QString &blocked() const { return blocked_; }
    const TGyData &job() const { return job_; }
    TTermItem current() const { return current_; }
    const TKoData &currentItem() const;
    // The value the current item shows before anything is typed: a split or master value of this
    // entry, else its initial value.
    QString shownValue() const;
    // The symbology letters the current item reads; empty when it takes no barcode.
    QString scanLetters() const;

    TStep enter(const TInput &input);

    // The terminal's screen, the current item showing typing (or what it shows before input).
    TTermScreen screen(const QString &typing = {}) const;
    // What the job set leaves to the terminal, as it concerns this job.
    QStringList notes() const;
    // The data file of the job; nothing when records are not saved.
    const std::optional<DataFile> &dataFile() const { return dataFile_; }
    qint64 recordCount() const { return recordCount_; }
    // A problem with the data file found when counting its records.
    const QString &dataFileProblem() const { return dataFileProblem_; }
    // The records added forced onto the disk and the definition written (after a run whose
    // syncing was deferred); why not, when that failed.
    std::optional<QString> flush();

private:
    using Values = std::array<QString, kMaxKo>;
    using Filled = std::array<std::optional<QString>, kMaxKo>;
    int count(bool group) const;
    const TKoData &item(TTermItem which) const;
    QString &valueRef(TTermItem which);
    QString valueOf(TTermItem which) const;
    int inputMethod(const TKoData &item) const;
    QString initialValue(TTermItem which) const;

    std::optional<TRefusal> lookUp(const TKoData &item, QString &value, QList<std::pair<int, QString>> &parts,
                                   TStep &step);
    std::optional<TRefusal> duplicateOf(const QString &value) const;
    // After the item: moves on past the items that take no input, completing the record after
    // the last data item (when it may: opening the job writes nothing).
    std::optional<TRefusal> advance(TStep &step, bool mayComplete = true);
    std::optional<TRefusal> completeRecord(TStep &step);
    QByteArray record(const QDateTime &at) const;
    void startEntry();
    void countRecords();
    void countRecord(const QByteArray &record);

    TGyData job_;
    TBaseSetDat base_;
    TEnvironment env_;
    MasterFolder masters_;
    std::optional<DataFile> dataFile_;
    QString blocked_;
    QString dataFileNote_;
    TTermItem current_;
    Values group_, data_;
    Filled groupFilled_, dataFilled_;
    Values groupPrevious_, dataPrevious_;
    qint64 recordCount_ = 0;
    QString total_;
    QString dataFileProblem_;
};

// The job menu: the jobs of the set by number, a page of eleven.
TTermScreen menuScreen(const TJobSet &set, int page = 0);
int menuPages(const TJobSet &set);

} // namespace rehearsal
