#pragma once
// "業務テスト": a job of the job set run on the PC. The terminal's screen at its own scale, the
// job menu first, then the chosen job's item screens; the user types values or "reads" a barcode
// of one of the item's symbologies, and sees what each input did: the refusal and the rule that
// refused it, master look-ups, the records written. What the job set leaves to the terminal is
// listed as notes. The job set is the editor's, copied: the test never changes it.
#include "manager/model/datatype.h"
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
    TRehearsalForm(const TJobSet &set, rehearsal::TEnvironment environment, QWidget *parent = nullptr);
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
    void showMenu();
    void startJob(int job);
    void showStep(const rehearsal::TInput &input, const rehearsal::TStep &step);
    void refresh();
    // The job's screen with what is typed, and the message line over it.
    void showScreen();
    void log(const QString &line);

    TJobSet set_;
    rehearsal::TEnvironment env_;
    std::optional<rehearsal::Rehearsal> run_;
    int menuPage_ = 0;
    TTermLabel termMessage_;   // the message line of the last input's answer

    GamenPanel *gamen_;
    QLineEdit *input_;
    QComboBox *symbologies_;
    QPushButton *keyBtn_, *scanBtn_, *menuBtn_, *folderBtn_, *endBtn_;
    QLabel *message_, *folder_, *status_;
    QListWidget *notes_, *log_;
};
