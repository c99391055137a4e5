/*
 * A fixed-layout dialog that collects a new job's name, its mode and the settings of that mode,
 * and copies them into the given template only when 追加 passes every check. Each CheckedEdit keeps
 * its last accepted text in a Tmp field, or for the name in the template. GModeCBChange shows only
 * the widgets of the chosen mode. The template's add-in block is emptied on opening. Choosing
 * another program name sets the block aside through addinowner, and a saved run of the settings
 * program through AddInSetup fills it. Cancel and close leave GyName empty.
 */
#include "manager/editor/addgyoumu.h"

#include "common/sjis.h"
#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/editor/addinsetup.h"
#include "manager/editor/dialogrules.h"
#include "manager/editor/editwidgets.h"
#include "manager/jobfile/addinlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <utility>

namespace {

const QString kCaption = QStringLiteral("業務追加");

// A nullopt refuses and leaves slot unchanged. An accepted name is stored in slot, which the
// getter that each file-name field passes to setCheck returns.
rules::TVerdict fileNameVerdict(const std::optional<QString> &accepted, QString &slot) {
    if (!accepted)
        return {rules::Outcome::Refuse, QString(), std::nullopt, false};
    slot = *accepted;
    return {rules::Outcome::Accept, *accepted, std::nullopt, false};
}

// Puts the empty block into the template: count 0 and the default lines.
void resetAddIn(TAddGyDat &t) {
    setAddInParams(t, addinowner::emptyParams());
}

} // namespace

TAdGyForm::TAdGyForm(TAddGyDat &addGyDat, const ProtocolList &protocols, QWidget *parent)
    : QDialog(parent), AddGyDat(addGyDat) {
    setObjectName(QStringLiteral("TAdGyForm"));
    setWindowTitle(kCaption);
    setFont(ui::japaneseFont(9));
    // The size is fixed because every widget below is placed by absolute geometry.
    setFixedSize(372, 262);

    editui::label(this, QStringLiteral("業務名"), {12, 14, 80, 20});
    GNameSE = new CheckedEdit(this);
    GNameSE->setObjectName(QStringLiteral("GNameSE"));
    GNameSE->setGeometry(96, 12, 160, 22);
    GNameSE->setAttribute(Qt::WA_InputMethodEnabled, true);
    GNameSE->setText(AddGyDat.GyName);
    // The limit counts CP932 bytes, and a full-width character takes two. A 20-byte limit
    // therefore reads as 10 full-width or 20 half-width characters.
    GNameSE->setAllowedText(QStringLiteral("全角%1文字・半角%2文字まで").arg(rules::kGyNameBytes / 2).arg(rules::kGyNameBytes));
    GNameSE->setCheck(
        [this](const QString &text) -> rules::TVerdict {
            // A negative byteLength is refused, as is any character below U+0020. An accepted name
            // goes straight into the template's GyName.
            const qsizetype bytes = sjis::byteLength(text);
            const bool control = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
            if (bytes < 0 || bytes > rules::kGyNameBytes || control)
                return {rules::Outcome::Refuse, QString(), std::nullopt, false};
            AddGyDat.GyName = text;
            return {rules::Outcome::Accept, text, std::nullopt, false};
        },
        [this] { return AddGyDat.GyName; });

    editui::label(this, QStringLiteral("動作モード"), {12, 42, 80, 20});
    GModeCB = editui::combo(this, QStringLiteral("GModeCB"), codes::GyMode().captions(), {96, 40, 180, 22});

    SaveGroup = new QGroupBox(QStringLiteral("保存ファイル"), this);
    SaveGroup->setGeometry(12, 70, 348, 96);
    editui::label(SaveGroup, QStringLiteral("ﾌｧｲﾙ名"), {10, 22, 70, 20});
    FNameSE = new CheckedEdit(SaveGroup);
    FNameSE->setObjectName(QStringLiteral("FNameSE"));
    FNameSE->setGeometry(84, 20, 110, 22);
    FNameSE->setFileNameKind(rules::FileNameKind::FName);
    FNameSE->setCheck([this](const QString &t) { return fileNameVerdict(dialogrules::saveFileName(t), TmpFName); },
                      [this] { return TmpFName; });
    AddIDChk = new QCheckBox(QStringLiteral("HtNoをﾃﾞｰﾀに付加"), SaveGroup);
    AddIDChk->setObjectName(QStringLiteral("AddIDChk"));
    AddIDChk->setGeometry(204, 20, 140, 22);
    editui::label(SaveGroup, QStringLiteral("タイムスタンプ"), {10, 56, 84, 20});
    TStampCB = editui::combo(SaveGroup, QStringLiteral("TStampCB"), codes::TimeStamp().captions(), {98, 54, 136, 22});
    TSLocCB = editui::combo(SaveGroup, QStringLiteral("TSLocCB"), codes::TimeStampLoc().captions(), {238, 54, 68, 22});

    DspTotalChk = new QCheckBox(QStringLiteral("合計数量表示"), this);
    DspTotalChk->setObjectName(QStringLiteral("DspTotalChk"));
    DspTotalChk->setGeometry(20, 172, 140, 22);

    // ProtoPanel sits where SaveGroup does, and the mode decides which of the two is visible.
    ProtoPanel = new QFrame(this);
    ProtoPanel->setObjectName(QStringLiteral("ProtoPanel"));
    ProtoPanel->setGeometry(12, 70, 348, 68);
    ProtoPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ProtoPanel->setStyleSheet(QStringLiteral("QFrame#ProtoPanel { background: #ffff80; }"));
    editui::label(ProtoPanel, QStringLiteral("ﾌｧｲﾙ転送ﾌﾟﾛﾄｺﾙ"), {10, 10, 100, 20});
    RcvProtoCB = editui::combo(ProtoPanel, QStringLiteral("RcvProtoCB"), editui::protocolCaptions(protocols),
                               {116, 8, 220, 22});
    RNameLbl = editui::label(ProtoPanel, QStringLiteral("送信ﾌｧｲﾙ名"), {10, 38, 100, 20});
    RNameSE = new CheckedEdit(ProtoPanel);
    RNameSE->setObjectName(QStringLiteral("RNameSE"));
    RNameSE->setGeometry(116, 36, 110, 22);
    RNameSE->setFileNameKind(rules::FileNameKind::RName);
    RNameSE->setCheck([this](const QString &t) { return fileNameVerdict(dialogrules::transferFileName(t), TmpRName); },
                      [this] { return TmpRName; });

    // The program-name row also overlaps that area; only the add-in mode shows it.
    PNameLbl = editui::label(this, QStringLiteral("プログラム名"), {12, 76, 80, 20});
    PNameCB = new QComboBox(this);
    PNameCB->setObjectName(QStringLiteral("PNameCB"));
    PNameCB->setGeometry(96, 74, 112, 22);
    PNameCB->setEditable(true);
    PNameCB->setInsertPolicy(QComboBox::NoInsert);
    // Created without a parent; setLineEdit below hands it to the combo box.
    PNameSE = new CheckedEdit;
    PNameSE->setObjectName(QStringLiteral("PNameSE"));
    PNameCB->setLineEdit(PNameSE);
    // Completion would change the text past the field's check; the list is picked from instead.
    PNameCB->setCompleter(nullptr);
    // No entry is selected at the start, so the field is not filled with the first program.
    PNameCB->setCurrentIndex(-1);
    PNameSE->setFileNameKind(rules::FileNameKind::PName);
    PNameSE->setCheck(
        [this](const QString &t) {
            rules::TVerdict v = rules::checkFileName(rules::FileNameKind::PName, t);
            // On acceptance TmpPName takes the new name and PNameChange receives the previous one,
            // so it can compare before and after.
            if (v.accepted())
                PNameChange(std::exchange(TmpPName, v.value));
            return v;
        },
        [this] { return TmpPName; });
    connect(PNameCB, &QComboBox::textActivated, PNameSE, &CheckedEdit::choose);
    AddInBtn = editui::button(this, QStringLiteral("AddInBtn"), QStringLiteral("アドインプログラム設定"), {214, 73, 146, 24});

    CancelBtn = editui::button(this, QStringLiteral("CancelBtn"), QStringLiteral("キャンセル"), {176, 226, 88, 26});
    AddBtn = editui::button(this, QStringLiteral("AddBtn"), QStringLiteral("追加"), {272, 226, 88, 26});

    // The template's add-in block starts empty in every opening.
    resetAddIn(AddGyDat);
    // A stored index out of range, such as -1 or one past the last caption, is clamped to the
    // nearest entry.
    GModeCB->setCurrentIndex(std::clamp(AddGyDat.GyMode, 0, GModeCB->count() - 1));
    TStampCB->setCurrentIndex(std::clamp(AddGyDat.TStamp, 0, TStampCB->count() - 1));
    TSLocCB->setCurrentIndex(std::clamp(AddGyDat.TSLoc, 0, TSLocCB->count() - 1));
    RcvProtoCB->setCurrentIndex(0);

    connect(GModeCB, &QComboBox::currentIndexChanged, this, &TAdGyForm::GModeCBChange);
    connect(TStampCB, &QComboBox::currentIndexChanged, this, &TAdGyForm::TStampCBChange);
    connect(AddInBtn, &QPushButton::clicked, this, &TAdGyForm::AddInBtnClick);
    connect(AddBtn, &QPushButton::clicked, this, &TAdGyForm::AddBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TAdGyForm::CancelBtnClick);

    // Enter moves through the fields.
    editui::onEnter(GNameSE, [this] {
        // Enter stays on the field while the name is empty.
        if (!GNameSE->text().isEmpty())
            GModeCB->setFocus();
    });
    editui::onEnter(GModeCB, [this] {
        editui::focusFirstFieldOfMode(GModeCB->currentIndex(),
                                      {.fileName = FNameSE, .transferName = RNameSE, .programName = PNameSE});
    });
    editui::onEnter(FNameSE, [this] {
        if (!FNameSE->text().isEmpty())
            AddIDChk->setFocus();
    });
    editui::onEnter(AddIDChk, [this] { TStampCB->setFocus(); });
    editui::onEnter(TStampCB, [this] {
        if (TSLocCB->isVisible())
            TSLocCB->setFocus();
    });
    editui::onEnter(RNameSE, [] {});
    editui::onEnter(PNameSE, [] {});

    // Run once so that visibility matches the starting indices; the connections above fire only on
    // later changes.
    GModeCBChange();
    TStampCBChange();
}

// GyCollect and GyItemQty show the save group, GySend, GyReceive and GyRemote the protocol panel,
// and GyAddIn the program row. Any other mode shows none of them. The transfer label reads 送信 only
// for GySend.
void TAdGyForm::GModeCBChange() {
    const int mode = GModeCB->currentIndex();
    const bool save = mode == GyCollect || mode == GyItemQty;
    const bool transfer = mode == GySend || mode == GyReceive || mode == GyRemote;
    const bool addIn = mode == GyAddIn;
    SaveGroup->setVisible(save);
    DspTotalChk->setVisible(mode == GyItemQty);
    ProtoPanel->setVisible(transfer);
    RNameLbl->setText(mode == GySend ? QStringLiteral("送信ﾌｧｲﾙ名") : QStringLiteral("受信ﾌｧｲﾙ名"));
    PNameLbl->setVisible(addIn);
    PNameCB->setVisible(addIn);
    AddInBtn->setVisible(addIn);
    // A mode change forgets a saved setup, so 追加 in the add-in mode runs the settings program
    // again.
    SetAdinFlg = false;
}

void TAdGyForm::TStampCBChange() {
    // The location combo shows for every timestamp choice but the first.
    TSLocCB->setVisible(TStampCB->currentIndex() != 0);
}

// Entries without an add-in name are skipped. Each row shows the program and, in a second column,
// the base name of its settings file. The typed text is saved before setModel and
// setCurrentIndex(-1) and put back afterwards, so offering the list does not replace what was
// typed.
void TAdGyForm::offerPrograms(const AddInList &list) {
    auto *programs = new QStandardItemModel(0, 2, PNameCB);
    for (const AddInList::Entry &entry : list.entries()) {
        if (entry.addIn.isEmpty())
            continue;
        programs->appendRow({new QStandardItem(entry.addIn),
                             new QStandardItem(QFileInfo(entry.settings).completeBaseName())});
    }
    auto *view = new QTreeView;
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    PNameCB->setView(view);
    const QString typed = PNameSE->text();
    PNameCB->setModel(programs);
    PNameCB->setCurrentIndex(-1);
    PNameSE->setText(typed);
    view->resizeColumnToContents(0);
    view->resizeColumnToContents(1);
    // The popup is widened to both columns plus the frame on each side, so neither column is cut.
    view->setMinimumWidth(view->columnWidth(0) + view->columnWidth(1) + view->frameWidth() * 2);
}

// Shows the warning under the dialog's caption, then puts the focus back on the field at fault.
void TAdGyForm::refuse(QWidget *field, const QString &text) {
    Messages::current()->show(this, kCaption, text, MsgIcon::Warning);
    field->setFocus();
}

// The template changes only when nameChanged moves the block, either back from aside or aside.
// SetAdinFlg then holds only if the block now in place has lines in use, so an emptied block
// (count 0) leaves it false.
void TAdGyForm::PNameChange(const QString &before) {
    AddInParams params = addInParamsOf(AddGyDat);
    if (!addinowner::nameChanged(before, TmpPName, params, addInAside_))
        return;
    setAddInParams(AddGyDat, params);
    SetAdinFlg = params.count >= 1;
}

AddInSetup::Result TAdGyForm::runAddInSetup() {
    AddInSetup *setup = AddInSetup::current();
    AddInParams params = addInParamsOf(AddGyDat);
    // Without a setup service the result is NotListed, the same as for a program with no settings
    // program.
    const AddInSetup::Result result =
        setup ? setup->run(this, AddInCaller::AddJob, PNameSE->text(), GNameSE->text(), params)
              : AddInSetup::Result::NotListed;
    // Only Saved changes the template. The block set aside is dropped because the saved block now
    // belongs to the current name.
    if (result == AddInSetup::Result::Saved) {
        setAddInParams(AddGyDat, params);
        addInAside_.reset();
        SetAdinFlg = true;
    }
    return result;
}

void TAdGyForm::AddInBtnClick() {
    // An empty name is checked first, then whether the name can be used; either failure stops
    // before the settings program runs.
    if (PNameSE->text().isEmpty()) {
        refuse(PNameSE, QStringLiteral("プログラム名を入力してください。"));
        return;
    }
    if (!dialogrules::programNameUsable(PNameSE->text())) {
        refuse(PNameSE, QStringLiteral("プログラム名を再入力してください。"));
        return;
    }
    // NotListed gets its own notice; NotSaved and Saved end silently.
    if (runAddInSetup() == AddInSetup::Result::NotListed)
        Messages::current()->show(this, QStringLiteral("アドインプログラム設定"),
                                  QStringLiteral("設定プログラムはありません。"), MsgIcon::Warning);
}

void TAdGyForm::AddBtnClick() {
    const int mode = GModeCB->currentIndex();
    // The checks run in order, and the first failure focuses its field and stops. The fields are
    // copied into the template only after all checks pass.
    if (GNameSE->text().isEmpty())
        return refuse(GNameSE, QStringLiteral("業務名を入力してください"));
    if (mode == GySend && RNameSE->text().isEmpty())
        return refuse(RNameSE, QStringLiteral("送信ファイル名を入力してください"));
    if ((mode == GyReceive || mode == GyRemote) && RNameSE->text().isEmpty())
        return refuse(RNameSE, QStringLiteral("受信ファイル名を入力してください"));
    // Any mode but add-in drops the program name and empties the block, so a block set up before a
    // mode change is not added.
    if (mode != GyAddIn) {
        PNameSE->clear();
        resetAddIn(AddGyDat);
    } else {
        // In the add-in mode a setup already saved is not run again; only a run that ends NotSaved
        // stops the add and keeps the dialog open.
        if (PNameSE->text().isEmpty())
            return refuse(PNameSE, QStringLiteral("プログラム名を入力してください"));
        if (!dialogrules::programNameUsable(PNameSE->text()))
            return refuse(PNameSE, QStringLiteral("プログラム名を再入力してください。"));
        // Not listed or not runnable: the job is added with the template's block as it is.
        if (!SetAdinFlg && runAddInSetup() == AddInSetup::Result::NotSaved)
            return;
    }
    // Every field is copied whatever the mode, so hidden fields and boxes are stored with whatever
    // they hold.
    AddGyDat.GyName = GNameSE->text();
    AddGyDat.GyMode = mode;
    AddGyDat.DspTotal = DspTotalChk->isChecked();
    AddGyDat.PName = PNameSE->text();
    AddGyDat.RName = RNameSE->text();
    AddGyDat.RcvProto = RcvProtoCB->currentIndex();
    AddGyDat.FName = FNameSE->text();
    AddGyDat.AddIDChk = AddIDChk->isChecked();
    AddGyDat.TStamp = TStampCB->currentIndex();
    AddGyDat.TSLoc = TSLocCB->currentIndex();
    accept();
}

void TAdGyForm::CancelBtnClick() {
    reject();
}

// Reached from キャンセル, Escape and closing the window alike, so each of them empties GyName.
void TAdGyForm::reject() {
    AddGyDat.GyName.clear();
    QDialog::reject();
}
