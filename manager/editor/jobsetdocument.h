#pragma once
// The job set the editor works on, and its file commands: open, save, the bytes sent to the
// terminal, a set received from it, and the check before the set is written. Nothing here asks
// or shows anything: a refusal comes back as a value, in the words the user is to see. It lives
// apart from the windows that show it (the job editor, the job test) and tells them by signals
// what changed, so each shows the same set.
#include "manager/jobfile/addinlist.h"
#include "manager/jobfile/jobfileerror.h"
#include "manager/model/checkbnf.h"
#include "manager/model/datatype.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>
#include <variant>

class JobSetDocument : public QObject {
    Q_OBJECT
public:
    explicit JobSetDocument(QObject *parent = nullptr);

    TJobSet &set() { return set_; }
    const TJobSet &set() const { return set_; }
    int GyCount() const { return set_.GyCount; }
    bool ChangeFlag() const { return set_.ChangeFlag; }
    // The set changed (ChangeFlag); modifiedChanged when it was unchanged.
    void setChanged();
    // A view changed the fields or items of the job in place, or the base settings.
    void jobEdited(int index);
    void baseEdited();
    // A set is open: new, opened or received, and not closed since (EditFlag).
    bool isOpen() const { return open_; }
    // The path the set was opened from or saved to, or is to be saved as when it was received;
    // empty for a new set.
    const QString &fileName() const { return fileName_; }
    // The set was opened from or saved to fileName: a save may write there in place.
    bool hasFile() const { return hasFile_; }

    // ---- Jobs ----
    // Each keeps the count within 1..20 and returns false, changing nothing, when it cannot.
    // A new job from the template after the last one.
    bool addJob(const TAddGyDat &tmpl);
    // The job goes before index; the following jobs move down.
    bool insertJob(int index, const TGyData &job);
    // The following jobs move up; the freed slot keeps a copy of the job that was last.
    bool removeJob(int index);
    // The jobs in between shift by one place.
    bool moveJob(int from, int to);
    bool replaceJob(int index, const TGyData &job);

    // ---- Without a file ----
    // A new single-job set, open and unchanged.
    void newSet();
    // Closed and unchanged; the set itself stays.
    void close();
    // A set read whole replaces the current one: open and unchanged.
    void replace(TJobSet set, const QString &fileName);

    // ---- File commands ----
    // The job settings file at path. Another extension than ".BNF" (any case) and a file that
    // cannot be read are refused; the current set then stays as it was.
    std::optional<JobFileError> open(const QString &path);
    // Writes the set to path; on success the set bears that name and is unchanged. On a failure
    // the old file, the name and ChangeFlag stay. Writing adjusts the set as BnfWriter describes.
    std::optional<JobFileError> save(const QString &path, const QDateTime &now, const std::optional<AddInList> &addIns);
    // The file's bytes as they are sent to the terminal.
    std::variant<QByteArray, JobFileError> fileBytes(const QDateTime &now, const std::optional<AddInList> &addIns);
    // A job settings file received from the terminal. It is named to be saved in folder (with its
    // trailing separator) as "業務設定受信ファイル.Bnf"; nothing is written there.
    std::optional<JobFileError> receive(QByteArrayView bytes, const QString &folder);

    // The check before the set is saved or sent, of the set and of the field texts on screen.
    // It upper-cases the file names and recomputes the record layouts as CheckBnfDat does.
    rules::TCheckResult check(const rules::TScreenTexts &screen, const std::optional<AddInList> &addIns);

    // The name a set is saved under: any extension other than ".BNF" (any case) becomes ".bnf".
    static QString bnfSavePath(const QString &chosen);

signals:
    // A whole set took the place of what was shown: new, opened or received.
    void reset();
    void closed();
    void jobAdded(int index);
    void jobRemoved(int index);
    void jobMoved(int from, int to);
    // The job's fields or items changed.
    void jobChanged(int index);
    void baseChanged();
    void modifiedChanged(bool modified);
    void saved(const QString &fileName);

private:
    void adopt(TJobSet set, const QString &fileName, bool hasFile);
    void setModified(bool modified);
    // A job was added, removed or moved: the masters' use counts follow.
    void jobsEdited();

    TJobSet set_;
    bool open_ = false;
    QString fileName_;
    bool hasFile_ = false;
};

// Counts, for every master definition, the items that refer to it, as reading the file written
// from this set would: items of modes 0 and 1, and data item 0 of mode 6, whose master
// reference is on and names one of the 20 definitions.
void recountUseCount(TJobSet &set);
