#pragma once
// The main window that every add-in settings program derives from: a navigation tree at the left,
// a stack of pages at the right, the handshake on start and on save, and the discard question.
// A program adds its pages in the order of its descriptor's page nodes and overrides the hooks.
#include "common/addin/bardat.h"
#include "addins/common/bzdat.h"
#include "common/addin/handshake.h"

#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TAddinMainForm : public QDialog {
    Q_OBJECT
public:
    // The strings a program writes: the count and Para0 upward.
    struct ParaSet {
        int setCount = 1;
        QList<QByteArray> para;

        // Para0 and an empty Para1 under the count of 1, so that the manager, which reads Para0 ...
        // ParaN for a count N, takes the save even for a job that had no parameters before. No
        // Para0: nothing to write, which the save refuses with its message.
        static ParaSet withEmptyPara1(const std::optional<QByteArray> &para0);
    };

    TAddinMainForm(const AddinProgram &program, HandshakeKeyOpener open, QWidget *parent = nullptr);

    // Sets the defaults, loads the key and fills the pages. False: the program is to end now,
    // before its window is shown (the user has been told why).
    bool start();

    bool SetFlag = true;
    bool ChangeFlag = false;

    const AddinProgram &program() const { return program_; }
    // The job's name as loaded; empty without one.
    const QString &jobName() const { return jobName_; }
    int currentPage() const;
    void TreeView1Click(QTreeWidgetItem *node);
    QTreeWidget *tree() const { return TreeView1; }

    // Every user change of a setting comes here; nothing happens while the window fills itself.
    void changed();

    // Opens the OK ("O") or NG ("N") buzzer dialog on the record. A confirmed dialog counts as
    // a change, so that no edited signal is discarded without the question.
    void editBuzzer(QChar SetBzType, TBzDat &record);

    // Opens the program's barcode dialog on the record for the target code (SetType /
    // SetBarType); captionStart is the item name or the target's name ("商品コード"). A confirm
    // that changed the record counts as a change (DataMatch1300: every confirm).
    void editBarcode(QChar target, TBarDat &record, const QString &captionStart);

protected:
    // Pages in the order of the descriptor's page nodes. The page's drop-down lists become
    // selection-only (selectionOnly); lists made later are passed to it by the program.
    void addPage(QWidget *page);
    // A drop-down list that types nothing; Enter passes on to the window unless the program's
    // lists discard it too.
    void selectionOnly(QComboBox *list) const;
    // Shows the page and selects its node.
    void showPage(QWidget *page);

    // Refuses an input: selects the page, focuses the field and tells the user under "入力エラー".
    bool refuse(QWidget *page, QWidget *field, const QString &text);

    // Connects the change signals of every edit, combo box and check box under w to changed().
    void watchChanges(QWidget *w);

    virtual void setDefaults() {}
    // Fills the pages from the loaded strings; the text of an input error when they are not usable.
    virtual std::optional<QString> fillFrom(const LoadedPara &) { return std::nullopt; }
    virtual void refreshPage(int) {}
    virtual bool CheckData() { return true; }
    virtual ParaSet buildPara() const;

    void reject() override;

private:
    bool FormCloseQuery();
    void save();
    void tell(const HandshakeNotice &notice);

    const AddinProgram &program_;
    HandshakeKeyOpener open_;
    QTreeWidget *TreeView1;
    QStackedWidget *pages_;
    QList<QTreeWidgetItem *> pageNodes_;
    QTreeWidgetItem *cancelNode_ = nullptr;
    QTreeWidgetItem *saveNode_ = nullptr;
    QString jobName_;
};
