/*
 * Runs the add-in settings program behind AddInSetup. run looks the program up under the
 * upper-cased name and checks that the path is an existing file. runFound then matches the file's
 * base name to a known add-in program and takes the handshake lock. exchange writes the job's
 * parameters through the handshake, runs the program to its end while the caller waits, and reads
 * back what it saved. Every failure tells the user before returning, except NotListed, which is
 * left to the caller.
 */
#include "manager/editor/addinsetuprunner.h"

#include "common/addin/addinprogram.h"
#include "common/addin/handshake.h"
#include "common/platform/namelock.h"
#include "common/platform/processrunner.h"
#include "common/ui/messages.h"
#include "manager/editor/addinwaitpanel.h"
#include "manager/jobfile/addinlist.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {

const QString kCaption = QStringLiteral("アドインプログラム設定");

// The message body is the text followed by the path on its own line, with the platform's
// separators, under the fixed caption and a stop icon.
void tellStop(QWidget *caller, const QString &text, const QString &path) {
    Messages::current()->show(caller, kCaption, text + QStringLiteral("\r\n") + QDir::toNativeSeparators(path),
                              MsgIcon::Stop);
}

void tellCannotRun(QWidget *caller, const QString &program) {
    tellStop(caller, QStringLiteral("設定プログラムを実行できません。"), program);
}

// While the settings program runs: the caller is disabled, refuses to close and shows the
// waiting panel; it keeps repainting. Everything is put back at the end.
class CallerWaits : public QObject {
public:
    // With a null caller nothing is done here or in the destructor. The caller's earlier disabled
    // state is recorded so the destructor restores it instead of simply enabling the caller.
    CallerWaits(QWidget *caller, const QString &program) : caller_(caller) {
        if (!caller_)
            return;
        wasDisabled_ = caller_->testAttribute(Qt::WA_Disabled);
        caller_->installEventFilter(this);
        caller_->setEnabled(false);
        // The panel is a child of the caller and is created after the caller is disabled, so it is
        // disabled with it.
        panel_ = new AddInWaitPanel(caller_, program);
    }
    // Both pointers are QPointer. If the caller is destroyed during the run, caller_ turns null
    // and nothing is touched. If the panel went with its parent, deleting a null panel_ does
    // nothing.
    ~CallerWaits() override {
        if (!caller_)
            return;
        delete panel_;
        caller_->setEnabled(!wasDisabled_);
        caller_->removeEventFilter(this);
    }

    // Only Close events sent to the caller are swallowed, so the window cannot be closed while the
    // program runs. Everything else passes through.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == caller_ && event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> caller_;
    QPointer<AddInWaitPanel> panel_;
    bool wasDisabled_ = false;
};

} // namespace

AddInSetupRunner::AddInSetupRunner(QString programFolder, HandshakeKeyOpener open)
    : programFolder_(std::move(programFolder)), open_(std::move(open)) {}

AddInSetup::Result AddInSetupRunner::run(QWidget *caller, AddInCaller kind, const QString &programName,
                                         const QString &jobName, AddInParams &params) {
    using Outcome = SettingsProgramLookup::Outcome;
    // The list is searched with the upper-cased name. NotListed returns without a message, while
    // the two list problems tell the user and report CannotRun.
    const SettingsProgramLookup found = GetAddInSetPrg(programFolder_, programName.toUpper());
    switch (found.outcome) {
    case Outcome::NotListed:
        return Result::NotListed;
    case Outcome::ListUnreadable:
        tellStop(caller, QStringLiteral("設定プログラムの一覧を読み込めません。"), found.path);
        return Result::CannotRun;
    case Outcome::OutsideFolder:
        tellStop(caller, QStringLiteral("設定プログラムはプログラムフォルダーの中のファイル名で指定してください。"),
                 found.path);
        return Result::CannotRun;
    case Outcome::Found:
        break;
    }
    // A listed path that is not an existing file is reported the same way as a program that cannot
    // be started.
    if (!QFileInfo(found.path).isFile()) {
        tellCannotRun(caller, found.path);
        return Result::CannotRun;
    }
    return runFound(caller, kind, found.path, jobName, params);
}

AddInSetup::Result AddInSetupRunner::runFound(QWidget *caller, AddInCaller kind, const QString &program,
                                              const QString &jobName, AddInParams &params) {
    // Only a set marked by the settings program that was started is taken: its identifier.
    const AddinProgram *known = addinprograms::byName(QFileInfo(program).completeBaseName());
    if (!known) {
        tellCannotRun(caller, program);
        return Result::CannotRun;
    }
    // One exchange at a time per key, in this manager or another: a lock of a manager that has
    // ended is taken over.
    platform::NameLock lock;
    // The lock file sits beside the handshake key. Both GivenUp and Failed end as NotSaved after a
    // message, so params stay untouched.
    switch (lock.acquireFile(SettingsStore::lockFilePath(HandshakeKey::path()))) {
    case platform::NameLock::Outcome::Held:
        break;
    case platform::NameLock::Outcome::GivenUp:
        Messages::current()->show(caller, kCaption,
                                  QStringLiteral("他のアドインプログラム設定が実行中です。\r\n"
                                                 "その設定プログラムを終了してから、もう一度実行してください。"),
                                  MsgIcon::Warning);
        return Result::NotSaved;
    case platform::NameLock::Outcome::Failed:
        Messages::current()->show(caller, kCaption, handshake::saveFailed(), MsgIcon::Stop);
        return Result::NotSaved;
    }
    // lock is a local of this method, so it lives until exchange has returned.
    return exchange(caller, kind, program, known->dataId, jobName, params);
}

AddInSetup::Result AddInSetupRunner::exchange(QWidget *caller, AddInCaller kind, const QString &program,
                                              const QByteArray &dataId, const QString &jobName,
                                              AddInParams &params) {
    // The parameters go into the handshake before the program starts. If that write fails, the
    // program is never run.
    const AddInHandshake handshake(open_, kind, dataId);
    if (!handshake.writeBeforeStart(jobName, params)) {
        Messages::current()->show(caller, kCaption, handshake::saveFailed(), MsgIcon::Stop);
        return Result::NotSaved;
    }
    bool started = false;
    {
        const CallerWaits waits(caller, program);
        started = platform::runToEnd(program);
    }
    if (!started) {
        tellCannotRun(caller, program);
        return Result::NotSaved;
    }
    // A read-back problem is shown as a warning even when parameters came back. params is replaced
    // only when the read-back holds a set.
    const AddInReadBack back = handshake.readAfterEnd();
    if (!back.problem.isEmpty())
        Messages::current()->show(caller, kCaption, back.problem, MsgIcon::Warning);
    if (!back.params)
        return Result::NotSaved;
    params = *back.params;
    return Result::Saved;
}
