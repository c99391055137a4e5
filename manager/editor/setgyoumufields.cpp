// The job editor's fields: each change goes through the item rules, and Enter moves the focus on.
#include "manager/editor/setgyoumu.h"

#include "common/nedit.h"
#include "common/ui/messages.h"
#include "manager/editor/addinsetup.h"
#include "manager/editor/basesettingspage.h"
#include "manager/editor/editwidgets.h"
#include "manager/editor/screenpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

void TSetGyForm::itemTextChanged(QLineEdit *edit,
                                 const std::function<rules::TVerdict(rules::ItemRules &, const QString &)> &change,
                                 const std::function<QString(const TKoData &)> &modelText) {
    if (ed_.SetFlag())
        return;
    const int caret = edit->cursorPosition();
    rules::ItemRules r = itemRules();
    const rules::TVerdict v = change(r, edit->text());
    editui::applyVerdict(edit, v, modelText(currentItem()), caret);
    if (v.accepted()) {
        changed();
        ShowKoData(edit);
    }
}

void TSetGyForm::itemComboChanged(QComboBox *combo, const std::function<rules::TVerdict(rules::ItemRules &, int)> &change,
                                  const std::function<int(const TKoData &)> &modelIndex) {
    if (ed_.SetFlag() || combo->currentIndex() < 0)
        return;
    rules::ItemRules r = itemRules();
    const rules::TVerdict v = change(r, combo->currentIndex());
    if (v.message)
        editui::showRuleMessage(this, *v.message);
    if (v.accepted())
        changed();
    ShowKoData();
    if (!v.accepted()) {
        JobEditor::Filling filling(ed_);
        combo->setCurrentIndex(modelIndex(currentItem()));
    }
}

void TSetGyForm::connectJobFields() {
    connect(basePage_, &BaseSettingsPage::changed, this, &TSetGyForm::changed);
    connect(basePage_, &BaseSettingsPage::protocolsChanged, this, &TSetGyForm::ShowProtocols);

    GNameSE->setCheck([this](const QString &t) { return rules::changeGyName(currentJob(), t); },
                      [this] { return currentJob().GyName; });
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
        DspTotalChk->setVisible(rules::dspTotalVisible(currentJob()));
        changed();
    });
    RNameSE->setFileNameKind(rules::FileNameKind::RName);
    RNameSE->setCheck([this](const QString &t) { return rules::changeRName(currentJob(), t); },
                      [this] { return currentJob().RName; });
    PNameSE->setFileNameKind(rules::FileNameKind::PName);
    PNameSE->setCheck([this](const QString &t) { return rules::changePName(currentJob(), t); },
                      [this] { return currentJob().PName; });
    for (CheckedEdit *e : {RNameSE, PNameSE})
        connect(e, &CheckedEdit::accepted, this, [this] { changed(); });
    connect(AddInBtn, &QPushButton::clicked, this, &TSetGyForm::AddInBtnClick);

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
    jobCheck(AddNumChk, [this](bool on) { itemRules().changeAddNum(on); });

    // Item editor
    KNameSE->setCheck([this](const QString &t) { return rules::changeKName(currentItem(), t); },
                      [this] { return currentItem().KName; });
    connect(KNameSE, &CheckedEdit::accepted, this, [this](const QString &text) {
        const EditList list = ed_.currentItemList();
        QListWidget *widget = list == EditList::Group ? GroupList : DataList;
        if (QListWidgetItem *line = widget->item(ed_.currentItemIndex(list)))
            line->setText(text);
        changed();
    });
    auto itemCombo = [this](QComboBox *combo, std::function<void(TKoData &, int)> store) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, store](int index) {
            if (ed_.SetFlag() || index < 0)
                return;
            store(currentItem(), index);
            changed();
        });
    };
    itemCombo(KNfColorCB, [](TKoData &k, int i) { k.KNfColor = i; });
    itemCombo(KNbColorCB, [](TKoData &k, int i) { k.KNbColor = i; });
    itemCombo(KDfColorCB, [](TKoData &k, int i) { k.KDfColor = i; });
    itemCombo(KDbColorCB, [](TKoData &k, int i) { k.KDbColor = i; });
    itemCombo(KDoubleCB, [](TKoData &k, int i) { k.KDouble = i; });

    connect(KDTypeCB, &QComboBox::currentIndexChanged, this, [this] {
        itemComboChanged(KDTypeCB, [](rules::ItemRules &r, int i) { return r.changeKDType(i); },
                         [](const TKoData &k) { return k.KDType; });
    });
    connect(KDSizeCB, &QComboBox::currentIndexChanged, this, [this] {
        itemComboChanged(KDSizeCB, [](rules::ItemRules &r, int i) { return r.changeKDSize(i); },
                         [](const TKoData &k) { return k.KDSize; });
    });
    connect(KDInpCB, &QComboBox::currentIndexChanged, this, [this] {
        itemComboChanged(KDInpCB, [](rules::ItemRules &r, int i) { return r.changeKDInpMode(i); },
                         [](const TKoData &k) { return k.KDInpMode; });
    });
    connect(DefaultCB, &QComboBox::currentIndexChanged, this, [this] {
        itemComboChanged(DefaultCB,
                         [](rules::ItemRules &r, int i) {
                             r.changeDefaultKind(i);
                             return rules::TVerdict{};
                         },
                         [](const TKoData &) { return 0; });
    });
    connect(KDNextCB, &QComboBox::currentIndexChanged, this, [this] {
        itemComboChanged(KDNextCB,
                         [](rules::ItemRules &r, int i) {
                             r.changeKDNext(i);
                             return rules::TVerdict{};
                         },
                         [](const TKoData &) { return 0; });
    });
    connect(KDSaveChk, &QCheckBox::toggled, this, [this](bool on) {
        if (ed_.SetFlag())
            return;
        itemRules().changeKDSaveFlg(on);
        changed();
        ShowKoData();
    });
    connect(KDLenNE, &QLineEdit::textEdited, this, [this] {
        itemTextChanged(KDLenNE, [](rules::ItemRules &r, const QString &t) { return r.changeKDLen(t); },
                        [](const TKoData &k) { return QString::number(k.KDLen); });
    });
    connect(KDMaxNE, &QLineEdit::textEdited, this, [this] {
        itemTextChanged(KDMaxNE, [](rules::ItemRules &r, const QString &t) { return r.changeKDMax(t); },
                        [](const TKoData &k) { return k.KDMax; });
    });
    connect(KDMinNE, &QLineEdit::textEdited, this, [this] {
        itemTextChanged(KDMinNE, [](rules::ItemRules &r, const QString &t) { return r.changeKDMin(t); },
                        [](const TKoData &k) { return k.KDMin; });
    });
    for (QLineEdit *e : {static_cast<QLineEdit *>(DefaultDatSE), static_cast<QLineEdit *>(DefaultDatNE)}) {
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            itemTextChanged(e, [](rules::ItemRules &r, const QString &t) { return r.changeDefaultDat(t); },
                            [](const TKoData &k) { return k.KDefDat; });
        });
        editui::onFocusLeft(e, [this, e] {
            if (ed_.SetFlag() || !ed_.EditFlag() || e->text().isEmpty())
                return;
            const rules::TVerdict v = itemRules().leaveDefaultDat(e->text());
            editui::applyVerdict(e, v, currentItem().KDefDat, e->cursorPosition());
        });
    }
    connect(KDNextTmNE, &QLineEdit::textEdited, this, [this] {
        itemTextChanged(KDNextTmNE, [](rules::ItemRules &r, const QString &t) { return r.changeKDNextTm(t); },
                        [](const TKoData &k) { return QString::number(k.KDNextTm); });
    });
    editui::onFocusGained(KDNextTmNE, [this] { settleTimer(); });
    connect(UseMasterChk, &QCheckBox::toggled, this, &TSetGyForm::UseMasterChkClick);
}

void TSetGyForm::settleTimer() {
    const QString entered = rules::ItemRules::enterKDNextTm(KDNextTmNE->text());
    if (entered != KDNextTmNE->text()) {
        JobEditor::Filling filling(ed_);
        KDNextTmNE->setText(entered);
    }
}

void TSetGyForm::UseMasterChkClick() {
    if (ed_.SetFlag())
        return;
    rules::ItemRules r = itemRules();
    if (!UseMasterChk->isChecked()) {
        if (auto question = r.useMasterUncheckQuestion()) {
            if (Messages::current().show(this, question->caption, question->text, MsgIcon::Question,
                                         MsgButtons::YesNo) != MsgAnswer::Yes) {
                JobEditor::Filling filling(ed_);
                UseMasterChk->setChecked(true);
                return;
            }
        }
    }
    r.changeUseMaster(UseMasterChk->isChecked(), jobSet().BaseSet);
    changed();
    ShowKoData();
}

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
    AddInSetup *setup = AddInSetup::current();
    if (!setup)
        return;
    TGyData &job = currentJob();
    AddInSetup::Result result = AddInSetup::NotSaved;
    runBusy([&] { result = setup->run(this, job.PName, job.GyName, job.AddInCount, job.AddInData); });
    if (result == AddInSetup::Saved)
        changed();
}

void TSetGyForm::buildEnterChains() {
    editui::onEnter(GNameSE, [this] {
        if (!GNameSE->text().isEmpty())
            GModeCB->setFocus();
    });
    editui::onEnter(GModeCB, [this] {
        switch (currentJob().GyMode) {
        case GyCollect:
        case GyItemQty:
            FNameSE->setFocus();
            break;
        case GyBarInfo:
            KNameSE->setFocus();
            break;
        case GySend:
        case GyReceive:
        case GyRemote:
            RNameSE->setFocus();
            break;
        case GyAddIn:
            PNameSE->setFocus();
            break;
        default:
            break;
        }
    });
    editui::enterChain({RNameSE, RcvProtoCB},
                       [](QWidget *w) { return !static_cast<QLineEdit *>(w)->text().isEmpty(); });
    editui::onEnter(PNameSE, [] {});
    editui::enterChain({FNameSE, AddIDChk, TStampCB, TSLocCB, KNameSE},
                       [this](QWidget *w) { return w != FNameSE || !FNameSE->text().isEmpty(); });
    editui::enterChain({KNameSE, KNfColorCB, KNbColorCB, KDSizeCB, KDfColorCB, KDbColorCB, KDTypeCB, KDSaveChk,
                        KDInpCB, KDLenNE, KDoubleCB, KDMaxNE, KDMinNE, DefaultCB, DefaultDatSE, DefaultDatNE,
                        KDNextCB, KDNextTmNE, UseMasterChk},
                       [this](QWidget *w) { return w != KNameSE || !KNameSE->text().isEmpty(); });
}

QWidget *TSetGyForm::fieldWidget(rules::FieldId field) const {
    if (QWidget *w = basePage_->field(field))
        return w;
    using F = rules::FieldId;
    switch (field) {
    case F::GNameSE: return GNameSE;
    case F::FNameSE: return FNameSE;
    case F::RNameSE: return RNameSE;
    case F::PNameSE: return PNameSE;
    case F::AddInBtn: return AddInBtn;
    case F::KNameSE: return KNameSE;
    case F::KDInpCB: return KDInpCB;
    case F::KDTypeCB: return KDTypeCB;
    case F::KDSizeCB: return KDSizeCB;
    case F::KDLenNE: return KDLenNE;
    case F::KDSaveChk: return KDSaveChk;
    case F::KDMaxNE: return KDMaxNE;
    case F::KDMinNE: return KDMinNE;
    case F::DefaultCB: return DefaultCB;
    case F::DefaultDatSE: return DefaultDatSE->isVisible() ? static_cast<QWidget *>(DefaultDatSE) : DefaultDatNE;
    case F::KDNextTmNE: return KDNextTmNE;
    case F::KDNextCB: return KDNextCB;
    case F::UseMasterChk: return UseMasterChk;
    case F::AddNumChk: return AddNumChk;
    case F::BarCodeBtn: return BarCodeBtn;
    case F::MasterBtn: return MasterBtn;
    default: return nullptr;
    }
}
