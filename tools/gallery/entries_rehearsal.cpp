/*
 * Gallery entries for the rehearsal form. form() loads a two-job set into a JobSetDocument and
 * gives it a fixed clock and a temporary folder. type() enters text and presses the key button.
 * The entries use these steps to bring the form to the menu, to a data item, or to a refused scan.
 */
#include "tools/gallery/gallery.h"

#include "manager/rehearsal/rehearsalform.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// A receiving job: a location for the group, then a JAN code read by the scanner and a quantity.
TJobSet sampleSet() {
    TJobSet set = newJobSet();
    // Two jobs, but only job 0 is filled in; job 1 has just a name.
    set.GyCount = 2;
    TGyData &job = set.GyData[0];
    job.GyName = QStringLiteral("入荷検品");
    job.FName = QStringLiteral("NYUKA.DAT");
    job.TStamp = 3;
    job.AddIDChk = true;
    job.GrCount = 1;
    InitKoData(job.GrKoDa[0], QStringLiteral("ロケーション"), 'A');
    job.GrKoDa[0].KDLen = 8;
    job.GrKoDa[0].KDMax = QStringLiteral("8");
    job.DaCount = 2;
    InitKoData(job.DaKoDa[0], QStringLiteral("商品コード"), 'A');
    job.DaKoDa[0].KDInpMode = 3;
    job.DaKoDa[0].KBar = QStringLiteral("AK");
    job.DaKoDa[0].KDLen = 13;
    job.DaKoDa[0].KDMax = QStringLiteral("13");
    InitKoData(job.DaKoDa[1], QStringLiteral("数量"), 'a');
    set.GyData[1].GyName = QStringLiteral("棚卸");
    return set;
}

TRehearsalForm *form() {
    // Static, so the folder is shared by every form as both its master and its data folder.
    static QTemporaryDir folder;
    rehearsal::TEnvironment env;
    // A fixed clock, so any time shown is the same on every run.
    env.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(10, 20, 30)); };
    env.masterFolder = folder.path();
    env.dataFolder = folder.path();
    auto *document = new JobSetDocument;
    document->replace(sampleSet(), QString());
    auto *f = new TRehearsalForm(*document, env);
    // The form becomes the document's parent, so the document is deleted with the form.
    document->setParent(f);
    return f;
}

void type(TRehearsalForm *f, const QString &text) {
    f->findChild<QLineEdit *>(QStringLiteral("InputSE"))->setText(text);
    f->KeyBtnClick();
}

} // namespace

GALLERY_ENTRY(rehearsal-menu) {
    return form();
}

GALLERY_ENTRY(rehearsal-item) {
    TRehearsalForm *f = form();
    // Chooses menu entry 1, then enters A-01-3 for the location; the code below is left in the box
    // without being entered.
    type(f, QStringLiteral("1"));
    type(f, QStringLiteral("A-01-3"));
    f->findChild<QLineEdit *>(QStringLiteral("InputSE"))->setText(QStringLiteral("49012345"));
    return f;
}

GALLERY_ENTRY(rehearsal-refusal) {
    TRehearsalForm *f = form();
    type(f, QStringLiteral("1"));
    type(f, QStringLiteral("A-01-3"));
    f->findChild<QLineEdit *>(QStringLiteral("InputSE"))->setText(QStringLiteral("4901234567890"));
    // The full thirteen-digit code is submitted through the scan button instead of the key button.
    f->ScanBtnClick();
    return f;
}
