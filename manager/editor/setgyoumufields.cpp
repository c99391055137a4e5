// The job editor's job fields, the signals of its base settings page and item editor, and the
// Enter key that moves the focus on.
#include "manager/editor/setgyoumu.h"

#include "common/ui/messages.h"
#include "manager/editor/addinsetup.h"
#include "manager/editor/basesettingspage.h"
#include "manager/editor/dialogrules.h"
#include "manager/editor/editwidgets.h"
#include "manager/editor/itemeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

// Each handler below writes straight into currentJob() and then calls changed(). The combo and
// check handlers return early while ed_.SetFlag() is true, so a value set while that flag is up is
// not stored or counted as a change.
void TSetGyForm::connectJobFields() {
    connect(basePage_, &BaseSettingsPage::changed, this, &TSetGyForm::changed);
    connect(basePage_, &BaseSettingsPage::protocolsChanged, this, &TSetGyForm::ShowProtocols);
    // A change in the item editor can alter the item's add-number state, so the add-number display
    // is refilled along with the change mark.
    connect(itemEditor_, &ItemEditor::changed, this, [this] {
        changed();
        ShowAddNum();
    });
    // Renames the current item's row in whichever list, group or data, holds it. item() gives null
    // for an index outside the list, and then no row is touched.
    connect(itemEditor_, &ItemEditor::nameChanged, this, [this](const QString &text) {
        const EditList list = ed_.currentItemList();
        if (QListWidgetItem *line = listWidget(list)->item(ed_.currentItemIndex(list)))
            line->setText(text);
    });

    // The limit is in bytes, with a full-width character taken as two. For example, 20 bytes reads
    // as 10 full-width or 20 half-width characters.
    GNameSE->setAllowedText(QStringLiteral("全角%1文字・半角%2文字まで").arg(rules::kGyNameBytes / 2).arg(rules::kGyNameBytes));
    // The first lambda checks the text and stores it through rules::changeGyName, returning its
    // verdict. The second reads back the stored name.
    GNameSE->setCheck([this](const QString &t) { return rules::changeGyName(currentJob(), t); },
                      [this] { return currentJob().GyName; });
    // After a name is accepted, the job list row at TmpGyNo shows it.
    connect(GNameSE, &CheckedEdit::accepted, this, [this](const QString &text) {
        if (QListWidgetItem *line = GMenuList->item(ed_.TmpGyNo()))
            line->setText(text);
        changed();
    });
    connect(GModeCB, &QComboBox::currentIndexChanged, this, &TSetGyForm::GModeCBChange);

    FNameSE->setFileNameKind(rules::FileNameKind::FName);
    FNameSE->setCheck([this](const QString &t) { return rules::changeFName(currentJob(), t); },
                      [this] { return currentJob().FName; });
    connect(FNameSE, &CheckedEdit::accepted, this, [this] {
        // Whether the total checkbox is offered depends on the accepted file name, as
        // rules::dspTotalVisible judges it.
        DspTotalChk->setVisible(rules::dspTotalVisible(currentJob()));
        changed();
    });
    RNameSE->setFileNameKind(rules::FileNameKind::RName);
    RNameSE->setCheck([this](const QString &t) { return rules::changeRName(currentJob(), t); },
                      [this] { return currentJob().RName; });
    PNameSE->setFileNameKind(rules::FileNameKind::PName);
    PNameSE->setCheck(
        [this](const QString &t) {
            // The old name is kept so addinowner::nameChanged can compare it with the new one. The
            // add-in parameters are written back only when the verdict accepts the name and
            // nameChanged returns true.
            TGyData &job = currentJob();
            const QString before = job.PName;
            const rules::TVerdict v = rules::changePName(job, t);
            AddInParams params = addInParamsOf(job);
            if (v.accepted() && addinowner::nameChanged(before, job.PName, params, job.AddInAside))
                setAddInParams(job, params);
            return v;
        },
        [this] { return currentJob().PName; });
    // These two fields only mark a change. The job name and file name have handlers of their own
    // above.
    for (CheckedEdit *e : {RNameSE, PNameSE})
        connect(e, &CheckedEdit::accepted, this, [this] { changed(); });
    connect(AddInBtn, &QPushButton::clicked, this, &TSetGyForm::AddInBtnClick);

    // Connects a combo whose index is stored into the current job. An index below zero means the
    // combo has no selection, and it is ignored.
    auto jobCombo = [this](QComboBox *combo, std::function<void(TGyData &, int)> store) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, store](int index) {
            if (ed_.SetFlag() || index < 0)
                return;
            store(currentJob(), index);
            changed();
        });
    };
    jobCombo(TStampCB, [this](TGyData &job, int i) {
        job.TStamp = i;
        // The time-stamp location is shown only when a time stamp is chosen, that is, for any
        // index but 0.
        TSLocCB->setVisible(i != 0);
    });
    jobCombo(TSLocCB, [](TGyData &job, int i) { job.TSLoc = i; });
    jobCombo(RcvProtoCB, [](TGyData &job, int i) { job.RcvProto = i; });
    auto jobCheck = [this](QCheckBox *check, std::function<void(bool)> store) {
        connect(check, &QCheckBox::toggled, this, [this, store](bool on) {
            if (ed_.SetFlag())
                return;
            store(on);
            changed();
        });
    };
    jobCheck(AddIDChk, [this](bool on) { currentJob().AddIDChk = on; });
    jobCheck(DspTotalChk, [this](bool on) { currentJob().DspTotal = on; });
    // Unlike the other checkboxes, this one belongs to the current item's rules, not to the job.
    jobCheck(AddNumChk, [this](bool on) { ed_.currentItemRules().changeAddNum(on); });
}

// The mode decides which area of the job page applies, so the job is reselected and use counts are
// recounted before the fields are refilled and the state updated.
void TSetGyForm::GModeCBChange() {
    if (ed_.SetFlag() || GModeCB->currentIndex() < 0)
        return;
    currentJob().GyMode = GModeCB->currentIndex();
    ed_.selectJob(ed_.TmpGyNo());
    recountUseCount(jobSet());
    changed();
    ShowGyData();
    updateState();
}

void TSetGyForm::AddInBtnClick() {
    const QString caption = QStringLiteral("アドインプログラム");
    const QString name = PNameSE->text().toUpper();
    // The name is upper-cased before the check. An empty name and an unusable one get different
    // warnings, and focus returns to the field.
    if (name.isEmpty() || !dialogrules::programNameUsable(name)) {
        Messages::current()->show(this, caption,
                                  name.isEmpty() ? QStringLiteral("プログラム名を入力してください。")
                                                 : QStringLiteral("プログラム名を再入力してください。"),
                                  MsgIcon::Warning);
        PNameSE->setFocus();
        return;
    }
    AddInSetup *setup = AddInSetup::current();
    TGyData &job = currentJob();
    AddInParams params = addInParamsOf(job);
    // Without an AddInSetup, the result counts as NotListed. Only Saved stores the parameters; any
    // other result leaves the job unchanged.
    const AddInSetup::Result result = setup ? setup->run(this, AddInCaller::Editor, name, GNameSE->text(), params)
                                            : AddInSetup::Result::NotListed;
    if (result == AddInSetup::Result::NotListed) {
        Messages::current()->show(this, QStringLiteral("アドインプログラム設定"),
                                  QStringLiteral("設定プログラムはありません。"), MsgIcon::Warning);
    } else if (result == AddInSetup::Result::Saved) {
        setAddInParams(job, params);
        job.AddInAside.reset();   // the name is confirmed as the program of the new block
        changed();
    }
}

void TSetGyForm::buildEnterChains() {
    // Enter moves on from the job name only when the name is non-empty.
    editui::onEnter(GNameSE, [this] {
        if (!GNameSE->text().isEmpty())
            GModeCB->setFocus();
    });
    // From the mode combo, focus goes to the first field of the current job's mode.
    editui::onEnter(GModeCB, [this] {
        editui::focusFirstFieldOfMode(currentJob().GyMode,
                                      {.fileName = FNameSE,
                                       .itemName = itemEditor_->field(rules::FieldId::KNameSE),
                                       .transferName = RNameSE,
                                       .programName = PNameSE});
    });
    editui::enterChain({RNameSE, RcvProtoCB},
                       [](QWidget *w) { return !static_cast<QLineEdit *>(w)->text().isEmpty(); });
    // Enter in the program name has no follow-on field.
    editui::onEnter(PNameSE, [] {});
    // The file name lets focus move on only when it is non-empty; the other widgets always pass it
    // along. The chain ends at the item editor's item-name field.
    editui::enterChain({FNameSE, AddIDChk, TStampCB, TSLocCB, itemEditor_->field(rules::FieldId::KNameSE)},
                       [this](QWidget *w) { return w != FNameSE || !FNameSE->text().isEmpty(); });
}

// Finds a field's widget by id: first on the base page, then in the item editor, then among the
// job page's own fields. Any other id gives null.
QWidget *TSetGyForm::fieldWidget(rules::FieldId field) const {
    if (QWidget *w = basePage_->field(field))
        return w;
    if (QWidget *w = itemEditor_->field(field))
        return w;
    using F = rules::FieldId;
    switch (field) {
    case F::GNameSE: return GNameSE;
    case F::FNameSE: return FNameSE;
    case F::RNameSE: return RNameSE;
    case F::PNameSE: return PNameSE;
    case F::AddInBtn: return AddInBtn;
    case F::AddNumChk: return AddNumChk;
    default: return nullptr;
    }
}
