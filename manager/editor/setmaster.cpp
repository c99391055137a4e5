/*
 * A dialog that loads the master reference of the editor's current item into its widgets, lets the
 * user edit it, and writes it back only on "確定". The constructor records the item's place and
 * builds list_, a working copy of the master definitions. build() creates the widgets and their
 * connections, and GetMstDat() then fills them. choice() reads every widget into a
 * masterref::Choice, and showChoice() writes one back. While SetFlag is true, signals from widgets
 * being filled by code raise no change. ChangeFlag and the enabled "確定" button record edits by the
 * user, and closeEvent() asks before dropping them.
 */
#include "manager/editor/setmaster.h"

#include "common/nedit.h"
#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/editor/defmaster.h"
#include "manager/editor/editwidgets.h"
#include "manager/editor/jobeditor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Bundles the editor's TmpGyNo value, the current item list and the item's index in that list, so
// the dialog keeps pointing at the same item while it is open.
masterref::ItemPlace currentPlace(const JobEditor &ed) {
    const EditList list = ed.currentItemList();
    return {ed.TmpGyNo(), list, ed.currentItemIndex(list)};
}

} // namespace

// place_ must be initialised before list_, because list_ is built from it; the header declares
// them in that order.
TSetMasterForm::TSetMasterForm(JobEditor &editor, QWidget *parent)
    : QDialog(parent), ed_(editor), place_(currentPlace(editor)), list_(editor.set(), place_) {
    setObjectName(QStringLiteral("TSetMasterForm"));
    setWindowTitle(QStringLiteral("マスター参照設定"));
    setFont(ui::japaneseFont(9));
    build();
    // Filling runs after build() because it writes into the widgets that build() creates.
    GetMstDat();
}

void TSetMasterForm::build() {
    setFixedSize(420, 372);
    editui::label(this, QStringLiteral("マスターファイル"), {12, 14, 100, 21});
    MasterCB = editui::combo(this, QStringLiteral("MasterCB"), {}, {112, 12, 150, 22});
    AddMasterBtn = editui::button(this, QStringLiteral("AddMasterBtn"), QStringLiteral("ﾏｽﾀｰ追加/変更"), {274, 11, 134, 24});

    KeySetChk = editui::checkBox(this, QStringLiteral("KeySetChk"), QStringLiteral("部分検索キー設定"), {12, 44, 160, 21});
    KeySetLbl = {editui::label(this, QStringLiteral("入力データ"), {30, 70, 64, 21}),
                 editui::label(this, QStringLiteral("桁目から"), {144, 70, 56, 21}),
                 editui::label(this, QStringLiteral("桁"), {252, 70, 20, 21})};
    // The start column is limited to 1–9999 in four digits, and the length further down to 1–99 in
    // two.
    KeyTopNE = editui::numberEdit(this, QStringLiteral("KeyTopNE"), {96, 69, 44, 22});
    KeyTopNE->setMaxDegits(4);
    KeyTopNE->setMaxValue(9999);
    KeyTopNE->setMinValue(1);
    KeyLenNE = editui::numberEdit(this, QStringLiteral("KeyLenNE"), {204, 69, 44, 22});
    KeyLenNE->setMaxDegits(2);
    KeyLenNE->setMaxValue(99);
    KeyLenNE->setMinValue(1);
    MstChkChk = editui::checkBox(this, QStringLiteral("MstChkChk"), QStringLiteral("ﾏｽﾀｰﾃﾞｰﾀがない場合ｴﾗｰ"), {12, 98, 220, 21});

    auto *display = editui::group(this, QStringLiteral("表示文字列"), {12, 126, 396, 50});
    DspChk = editui::checkBox(display, QStringLiteral("DspChk"), QStringLiteral("使用する"), {10, 20, 90, 21});
    DspLbl = editui::label(display, QStringLiteral("参照データ"), {110, 20, 70, 21});
    DspCB = editui::combo(display, QStringLiteral("DspCB"), {}, {184, 19, 130, 22});

    editui::label(this, QStringLiteral("データ参照項目数"), {12, 188, 110, 21});
    CountCB = editui::combo(this, QStringLiteral("CountCB"), {}, {126, 186, 60, 22});
    RowPanel = new QFrame(this);
    RowPanel->setObjectName(QStringLiteral("RowPanel"));
    RowPanel->setFrameShape(QFrame::StyledPanel);
    RowPanel->setGeometry(12, 214, 396, 116);
    // The rows are stacked 22 px apart from y = 4, so the second row (i = 1) sits at y = 26. The
    // combo names are zero-padded, giving QD01CB and Save01CB for the first row.
    for (int i = 0; i < masterref::kMaxRefs; ++i) {
        const int y = 4 + 22 * i;
        RowLbl[i] = editui::label(RowPanel, QStringLiteral("データ参照%1").arg(i + 1), {8, y + 1, 80, 20});
        QDCB[i] = editui::combo(RowPanel, QStringLiteral("QD%1CB").arg(i + 1, 2, 10, QLatin1Char('0')), {}, {90, y, 120, 21});
        SaveLbl[i] = editui::label(RowPanel, QStringLiteral("→ 保存項目"), {216, y + 1, 70, 20});
        SaveCB[i] = editui::combo(RowPanel, QStringLiteral("Save%1CB").arg(i + 1, 2, 10, QLatin1Char('0')), {}, {288, y, 100, 21});
    }
    EndBtn = editui::button(this, QStringLiteral("EndBtn"), QStringLiteral("確定"), {228, 338, 86, 26});
    CancelBtn = editui::button(this, QStringLiteral("CancelBtn"), QStringLiteral("キャンセル"), {322, 338, 86, 26});

    // While SetFlag is set, code is refilling MasterCB, so the refit done by GetMaster() is
    // skipped there to avoid running it again from inside showChoice().
    connect(MasterCB, &QComboBox::currentIndexChanged, this, [this] {
        if (SetFlag)
            return;
        changed();
        GetMaster();
    });
    connect(AddMasterBtn, &QPushButton::clicked, this, &TSetMasterForm::AddMasterBtnClick);
    connect(KeySetChk, &QCheckBox::toggled, this, &TSetMasterForm::KeySetChkClick);
    for (TNEdit *e : {KeyTopNE, KeyLenNE})
        connect(e, &QLineEdit::textEdited, this, &TSetMasterForm::changed);
    // Builds the text as it would read after this digit and asks masterref::keyStartTakes whether
    // to allow it; clearing key drops the keystroke. For example, with "12" and "2" selected, the
    // digit 3 is inserted at 1 giving "132", then one character is removed from 2 giving "13".
    connect(KeyTopNE, &TNEdit::keyPress, this, [this](QChar &key) {
        // A null key or a non-digit is left untouched here.
        if (key.isNull() || !key.isDigit())
            return;
        QString result = KeyTopNE->text();
        result.insert(KeyTopNE->hasSelectedText() ? KeyTopNE->selectionStart() : KeyTopNE->cursorPosition(), key);
        if (KeyTopNE->hasSelectedText())
            result.remove(KeyTopNE->selectionStart() + 1, KeyTopNE->selectedText().size());
        if (!masterref::keyStartTakes(result)) {
            key = QChar();
            editui::beep();
        }
    });
    connect(MstChkChk, &QCheckBox::toggled, this, &TSetMasterForm::changed);
    connect(DspChk, &QCheckBox::toggled, this, [this](bool on) {
        DspLbl->setEnabled(on);
        DspCB->setEnabled(on);
        changed();
    });
    connect(CountCB, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the combo is empty; it is clamped to 0, which hides every row.
        DspSaveField(std::max(index, 0));
        changed();
    });
    for (int i = 0; i < masterref::kMaxRefs; ++i) {
        connect(QDCB[i], &QComboBox::currentIndexChanged, this, &TSetMasterForm::changed);
        connect(SaveCB[i], &QComboBox::currentIndexChanged, this, &TSetMasterForm::changed);
    }
    connect(EndBtn, &QPushButton::clicked, this, &TSetMasterForm::EndBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::close);
}

// Each SaveCB gets the same save-item names once, with nothing selected; showChoice() later only
// picks an index in them. KMFKeySet0 keeps the stored key setting for KeySetChkClick(). The dialog
// ends unchanged, with "確定" disabled.
void TSetMasterForm::GetMstDat() {
    SetFlag = true;
    const QStringList saveNames = masterref::saveItemNames(ed_.currentJob(), place_);
    for (QComboBox *combo : SaveCB)
        editui::setItemsOrNone(combo, saveNames, -1);
    const TKoData &item = ed_.currentItem();
    KMFKeySet0 = item.KMFKeySet;
    showChoice(masterref::choiceOf(item, place_.index, list_, int(saveNames.size())));
    SetFlag = false;
    ChangeFlag = false;
    EndBtn->setEnabled(false);
}

// Takes what the widgets show, lets masterref::fitToMaster adjust it to the selected master in
// list_, and shows the result. The previous SetFlag value is restored rather than cleared.
void TSetMasterForm::GetMaster() {
    masterref::Choice c = choice();
    masterref::fitToMaster(c, list_);
    const bool filling = std::exchange(SetFlag, true);
    showChoice(c);
    SetFlag = filling;
}

void TSetMasterForm::showChoice(const masterref::Choice &c) {
    KeySetChk->setChecked(c.keySet);
    enableKey(c.keySet);
    KeyTopNE->setText(c.keyTop);
    KeyLenNE->setText(c.keyLen);
    // Each caller sets SetFlag beforehand, so refilling these combos raises neither changed() nor
    // GetMaster().
    editui::setItemsOrNone(MasterCB, list_.names(), c.sel);
    const QStringList refs = masterref::referenceEntries(list_, c.sel);
    MstChkChk->setChecked(c.missingIsError);
    DspChk->setChecked(c.display);
    DspLbl->setEnabled(c.display);
    DspCB->setEnabled(c.display);
    editui::setItemsOrNone(DspCB, refs, c.displaySel);
    editui::setItemsOrNone(CountCB, masterref::countEntries(list_, c.sel), c.countSel);
    for (int i = 0; i < masterref::kMaxRefs; ++i) {
        editui::setItemsOrNone(QDCB[i], refs, c.qdSel[i]);
        // An index past the save items filled in by GetMstDat() shows no selection (-1).
        SaveCB[i]->setCurrentIndex(c.saveSel[i] < SaveCB[i]->count() ? c.saveSel[i] : -1);
    }
    // A countSel of -1 hides the panel and every row.
    DspSaveField(c.countSel);
}

masterref::Choice TSetMasterForm::choice() const {
    masterref::Choice c;
    c.keySet = KeySetChk->isChecked();
    c.keyTop = KeyTopNE->text();
    c.keyLen = KeyLenNE->text();
    c.sel = MasterCB->currentIndex();
    c.missingIsError = MstChkChk->isChecked();
    c.display = DspChk->isChecked();
    c.displaySel = DspCB->currentIndex();
    c.countSel = CountCB->currentIndex();
    for (int i = 0; i < masterref::kMaxRefs; ++i) {
        c.qdSel[i] = QDCB[i]->currentIndex();
        c.saveSel[i] = SaveCB[i]->currentIndex();
    }
    return c;
}

// Shows the first count rows; for example, count 2 shows rows 0 and 1. The panel is hidden when
// count is 0 or less.
void TSetMasterForm::DspSaveField(int count) {
    RowPanel->setVisible(count > 0);
    for (int i = 0; i < masterref::kMaxRefs; ++i) {
        RowLbl[i]->setVisible(i < count);
        QDCB[i]->setVisible(i < count);
        SaveLbl[i]->setVisible(i < count);
        SaveCB[i]->setVisible(i < count);
    }
}

// Only edits made by the user count; widgets filled by code are ignored through SetFlag.
void TSetMasterForm::changed() {
    if (SetFlag)
        return;
    ChangeFlag = true;
    EndBtn->setEnabled(true);
}

// Switching back to the stored setting raises no change, but it does not clear a change marked
// earlier.
void TSetMasterForm::KeySetChkClick() {
    const bool on = KeySetChk->isChecked();
    enableKey(on);
    if (on != KMFKeySet0)
        changed();
}

void TSetMasterForm::enableKey(bool on) {
    for (QLabel *l : KeySetLbl)
        l->setEnabled(on);
    KeyTopNE->setEnabled(on);
    KeyLenNE->setEnabled(on);
}

// The definitions dialog edits list_ in place. Its definitionsChanged signal marks the change
// directly, without the SetFlag test that changed() applies.
void TSetMasterForm::AddMasterBtnClick() {
    TDefMasterForm dialog(list_, this);
    connect(&dialog, &TDefMasterForm::definitionsChanged, this, [this] {
        ChangeFlag = true;
        EndBtn->setEnabled(true);
    });
    const QString chosen = MasterCB->currentIndex() >= 0 ? MasterCB->currentText() : QString();
    dialog.exec();
    // A deletion moves the entries after it up: the choice stays on the file it named, and is
    // none when that file was deleted, never the definition that took its place.
    const int kept = chosen.isEmpty() ? -1 : list_.find(chosen);
    // The refill is done under SetFlag so that the MasterCB signal does not fit the choice again;
    // GetMaster() then fits it once.
    const bool filling = std::exchange(SetFlag, true);
    editui::setItemsOrNone(MasterCB, list_.names(), kept);
    SetFlag = filling;
    GetMaster();
}

// masterref::check returns the first refusal; focus moves to its widget before the warning is
// shown. Every field not named in the switch falls to the save combo of the refused row.
void TSetMasterForm::EndBtnClick() {
    const masterref::Choice c = choice();
    if (const std::optional<masterref::Refusal> refusal = masterref::check(c)) {
        QWidget *focus = nullptr;
        switch (refusal->field) {
        case masterref::Field::KeyTop: focus = KeyTopNE; break;
        case masterref::Field::KeyLen: focus = KeyLenNE; break;
        case masterref::Field::Master: focus = MasterCB; break;
        case masterref::Field::Display: focus = DspCB; break;
        case masterref::Field::Count: focus = CountCB; break;
        case masterref::Field::Reference: focus = QDCB[refusal->row]; break;
        default: focus = SaveCB[refusal->row]; break;
        }
        focus->setFocus();
        Messages::current()->show(this, QStringLiteral("入力エラー"), refusal->message, MsgIcon::Warning);
        return;
    }
    // Writes the item and the definitions. confirmed_ then keeps closeEvent() from asking.
    masterref::confirm(ed_.set(), place_, list_, c);
    confirmed_ = true;
    accept();
}

// Asks only when there are unconfirmed changes. The default answer is No, and any answer but Yes
// keeps the dialog open.
void TSetMasterForm::closeEvent(QCloseEvent *event) {
    if (!confirmed_ && ChangeFlag
        && Messages::current()->show(this, QStringLiteral("マスター参照設定"),
                                     QStringLiteral("変更したデータを破棄してもいいですか？"), MsgIcon::Question,
                                     MsgButtons::YesNo, MsgAnswer::No)
               != MsgAnswer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

// Routing reject() through close() gives Escape the same question as the close box.
void TSetMasterForm::reject() {
    close();
}
