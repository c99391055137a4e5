#pragma once
// "業務テスト": a job of the job set run on the PC. The terminal's screen at its own scale, the
// job menu first, then the chosen job's item screens; the user types values or "reads" a barcode
// of one of the item's symbologies, and sees what each input did: the refusal and the rule that
// refused it, master look-ups, the records written. What the job set leaves to the terminal is
// listed as notes. The job set is the editor's document, viewed, never changed: a job changed in
// the editor is the job the test runs, from its first item again.
#include "manager/editor/jobsetdocument.h"
#include "manager/rehearsal/rehearsal.h"

#include <QDialog>

#include <optional>

class GamenPanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TRehearsalForm : public QDialog {
    Q_OBJECT
public:
    // environment: the clock, the master folder, the AI code table and the folder the data
    // files go to (which the user may change while the job menu shows).
    TRehearsalForm(const JobSetDocument &document, rehearsal::TEnvironment environment, QWidget *parent = nullptr);
    ~TRehearsalForm() override;

    const QString &dataFolder() const { return env_.dataFolder; }

    // The commands, as the buttons and keys give them.
    void KeyBtnClick();    // Enter: the job number on the menu, the typed value in a job
    void ScanBtnClick();   // F2: the typed text read as the chosen symbology
    void MenuBtnClick();   // back to the job menu
    void FolderBtnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    const TJobSet &set() const { return doc_.set(); }
    void showMenu();
    void startJob(int job);
    // The document's jobs were added, removed, moved or replaced: their numbers may be others.
    void jobsChanged();
    // A job or the base settings changed: the job running starts again on what it is now.
    void jobChanged(int job);
    void showStep(const rehearsal::TInput &input, const rehearsal::TStep &step);
    void refresh();
    // The job's screen with what is typed, and the message line over it.
    void showScreen();
    void log(const QString &line);

    const JobSetDocument &doc_;
    rehearsal::TEnvironment env_;
    std::optional<rehearsal::Rehearsal> run_;
    int runJob_ = -1;
    int menuPage_ = 0;
    TTermLabel termMessage_;   // the message line of the last input's answer

    GamenPanel *gamen_;
    QLineEdit *input_;
    QComboBox *symbologies_;
    QPushButton *keyBtn_, *scanBtn_, *menuBtn_, *folderBtn_, *endBtn_;
    QLabel *message_, *folder_, *status_;
    QListWidget *notes_, *log_;
};
