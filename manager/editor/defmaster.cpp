/*
 * Edits the master file list in place: selecting a row loads that master's definition into the
 * fields. Any edit marks the dialog changed and disables "終了". "追加／変更" checks the fields, then
 * overwrites a master of the same name or adds a new one, and "削除" removes a master that no item
 * uses. Both emit definitionsChanged. SetFlag mutes the handlers while the code itself sets the
 * fields or the list. Closing with unsaved edits asks before discarding them.
 */
#include "manager/editor/defmaster.h"

#include "common/nedit.h"
#include "common/ui/fonts.h"
#include "common/ui/masternameedit.h"
#include "common/ui/messages.h"
#include "manager/editor/editwidgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The labels take their digit from this string by reference index, so it needs at least
// masterref::kMaxRefs characters.
const QString kFullWidthDigits = QStringLiteral("１２３４５");

// A field width: 1 to the largest a master field takes.
NEditProps sizeProps() {
    // Allows at most two digits, from 1 up to masterref::kMaxSize.
    NEditProps p;
    p.MaxDegits = 2;
    p.MaxValue = masterref::kMaxSize;
    p.MinValue = 1;
    return p;
}

} // namespace

TDefMasterForm::TDefMasterForm(masterref::MasterList &list, QWidget *parent) : QDialog(parent), list_(list) {
    setObjectName(QStringLiteral("TDefMasterForm"));
    setWindowTitle(QStringLiteral("マスターファイル追加/変更"));
    setFont(ui::japaneseFont(9));
    build();
    // The initial fill runs under SetFlag. DspFieldDat(0) shows a single reference field, and "終了"
    // and "削除" stay off until a master is selected or added.
    SetFlag = true;
    MasterList->addItems(list_.names());
    DspFieldDat(0);
    SetFlag = false;
    EndBtn->setEnabled(false);
    DelBtn->setEnabled(false);
}

void TDefMasterForm::build() {
    setFixedSize(430, 300);
    editui::label(this, QStringLiteral("マスターファイル一覧"), {12, 8, 150, 20});
    MasterList = new QListWidget(this);
    MasterList->setObjectName(QStringLiteral("MasterList"));
    MasterList->setGeometry(12, 30, 150, 222);
    editui::label(this, QStringLiteral("マスターファイル名"), {176, 32, 110, 21});
    MFNameSE = new MasterNameEdit(mastername::Chars::Definition, this);
    MFNameSE->setObjectName(QStringLiteral("MFNameSE"));
    MFNameSE->setGeometry(290, 31, 128, 22);
    MFNameSE->setBeeper([] { editui::beep(); });
    editui::label(this, QStringLiteral("検索キー桁数"), {176, 60, 110, 21});
    KeySizeNE = editui::numberEdit(this, QStringLiteral("KeySizeNE"), {290, 59, 44, 22}, sizeProps());
    editui::label(this, QStringLiteral("参照データ数"), {176, 88, 110, 21});
    // The combo index is the count minus one; index 0 stands for one reference.
    QDNumCB = editui::combo(this, QStringLiteral("QDNumCB"), {"1", "2", "3", "4", "5"}, {290, 87, 50, 22});
    for (int i = 0; i < masterref::kMaxRefs; ++i) {
        // The reference rows are 26 pixels apart; for example, row 2 sits at y 170.
        const int y = 118 + 26 * i;
        QDLabel[i] = editui::label(this, QStringLiteral("参照データ%1桁数").arg(kFullWidthDigits[i]), {176, y + 1, 110, 21});
        QDSizeNE[i] = editui::numberEdit(this, QStringLiteral("QDSize%1NE").arg(i + 1), {290, y, 44, 22}, sizeProps());
        QDSLabel[i] = editui::label(this, QStringLiteral("桁"), {338, y + 1, 20, 21});
    }
    AddBtn = editui::button(this, QStringLiteral("AddBtn"), QStringLiteral("追加／変更"), {12, 262, 94, 28});
    DelBtn = editui::button(this, QStringLiteral("DelBtn"), QStringLiteral("削除"), {112, 262, 80, 28});
    EndBtn = editui::button(this, QStringLiteral("EndBtn"), QStringLiteral("終了"), {240, 262, 86, 28});
    CancelBtn = editui::button(this, QStringLiteral("CancelBtn"), QStringLiteral("キャンセル"), {332, 262, 86, 28});

    connect(MasterList, &QListWidget::itemSelectionChanged, this, &TDefMasterForm::MasterListClick);
    connect(MFNameSE, &MasterNameEdit::nameEdited, this, &TDefMasterForm::edited);
    connect(KeySizeNE, &QLineEdit::textEdited, this, &TDefMasterForm::edited);
    for (TNEdit *e : QDSizeNE)
        connect(e, &QLineEdit::textEdited, this, &TDefMasterForm::edited);
    // Index -1 is treated as 0, so at least one reference field stays visible.
    connect(QDNumCB, &QComboBox::currentIndexChanged, this, [this](int index) {
        DspFieldDat(std::max(index, 0));
        edited();
    });
    connect(AddBtn, &QPushButton::clicked, this, &TDefMasterForm::AddBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TDefMasterForm::DelBtnClick);
    // "終了" is enabled only when no edit is pending, so ChangeFlag is cleared and closing does not
    // ask.
    connect(EndBtn, &QPushButton::clicked, this, [this] {
        ChangeFlag = false;
        close();
    });
    // Cancel goes through close, so closeEvent asks before discarding edits.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::close);
}

void TDefMasterForm::MasterListClick() {
    if (SetFlag)
        return;
    const int row = MasterList->currentRow();
    // itemSelectionChanged also fires on deselection, so the fields are loaded only when the
    // current row is valid and actually selected.
    if (row < 0 || row >= list_.count() || !MasterList->currentItem()->isSelected())
        return;
    Sel = row;
    const masterref::Definition d = masterref::definitionOf(list_.at(row));
    // The fields are set under SetFlag, so edited() ignores them. The loaded master then counts as
    // unchanged.
    SetFlag = true;
    MFNameSE->setName(d.name);
    KeySizeNE->setText(d.keySize);
    QDNumCB->setCurrentIndex(d.countSel);
    for (int i = 0; i < masterref::kMaxRefs; ++i)
        QDSizeNE[i]->setText(d.sizes[i]);
    DspFieldDat(d.countSel);
    SetFlag = false;
    ChangeFlag = false;
    EndBtn->setEnabled(true);
    DelBtn->setEnabled(true);
}

void TDefMasterForm::edited() {
    if (SetFlag)
        return;
    ChangeFlag = true;
    EndBtn->setEnabled(false);
}

// Fields up to and including count are shown; for example, count 2 shows three reference rows and
// hides the rest.
void TDefMasterForm::DspFieldDat(int count) {
    for (int i = 0; i < masterref::kMaxRefs; ++i) {
        QDLabel[i]->setVisible(i <= count);
        QDSizeNE[i]->setVisible(i <= count);
        QDSLabel[i]->setVisible(i <= count);
    }
}

masterref::Definition TDefMasterForm::fields() const {
    masterref::Definition d;
    d.name = MFNameSE->text();
    d.keySize = KeySizeNE->text();
    // An empty combo selection is read as 0.
    d.countSel = std::max(QDNumCB->currentIndex(), 0);
    for (int i = 0; i < masterref::kMaxRefs; ++i)
        d.sizes[i] = QDSizeNE[i]->text();
    return d;
}

void TDefMasterForm::refuse(const masterref::Refusal &refusal) {
    // The refusal's field picks the focus target; for a reference size, its row selects which size
    // field.
    QWidget *focus = refusal.field == masterref::Field::Name      ? static_cast<QWidget *>(MFNameSE)
                     : refusal.field == masterref::Field::KeySize ? static_cast<QWidget *>(KeySizeNE)
                                                                  : static_cast<QWidget *>(QDSizeNE[refusal.row]);
    focus->setFocus();
    Messages::current()->show(this, QStringLiteral("入力エラー"), refusal.message, MsgIcon::Warning);
}

void TDefMasterForm::AddBtnClick() {
    const masterref::Definition d = fields();
    // Nothing changes in the list until the definition passes the check.
    if (const std::optional<masterref::Refusal> refusal = masterref::checkDefinition(d)) {
        refuse(*refusal);
        return;
    }
    const int same = list_.find(d.name);
    // A master with the same name is overwritten only after a Yes; any other answer leaves the
    // list as it was.
    if (same >= 0) {
        if (Messages::current()->show(this, QStringLiteral("マスター変更"),
                                      QStringLiteral("同一ファイル名のマスターが存在します。\r\nフィールドデータを上書きしますか？"),
                                      MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
            != MsgAnswer::Yes)
            return;
        list_.change(same, masterref::masterOf(d, list_.at(same)));
        Sel = same;
    } else {
        // add returns no index when the list cannot take another master; the warning is then shown
        // and nothing else changes.
        const std::optional<int> added = list_.add(masterref::masterOf(d));
        if (!added) {
            Messages::current()->show(this, QStringLiteral("入力エラー"), QStringLiteral("これ以上マスターファイルを追加できません。"),
                                      MsgIcon::Warning);
            return;
        }
        Sel = *added;
        SetFlag = true;
        MasterList->addItem(d.name);
        SetFlag = false;
    }
    // The row is selected under SetFlag, so MasterListClick does not reload the fields that were
    // just saved.
    SetFlag = true;
    MasterList->setCurrentRow(Sel);
    SetFlag = false;
    afterListChange();
    EndBtn->setEnabled(true);
    DelBtn->setEnabled(true);
}

void TDefMasterForm::DelBtnClick() {
    if (Sel < 0 || Sel >= list_.count())
        return;
    // A master whose UseCount is above zero cannot be deleted.
    if (list_.at(Sel).UseCount > 0) {
        Messages::current()->show(this, QStringLiteral("マスター削除"), QStringLiteral("他の項目で使用していますので、削除できません。"),
                                  MsgIcon::Warning);
        return;
    }
    if (Messages::current()->show(this, QStringLiteral("マスター削除"), QStringLiteral("削除してもいいですか？"),
                                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
        != MsgAnswer::Yes)
        return;
    list_.remove(Sel);
    SetFlag = true;
    // Removing the row and clearing the selection happen under SetFlag, so MasterListClick is not
    // triggered. The fields keep the deleted master's values.
    delete MasterList->takeItem(Sel);
    MasterList->clearSelection();
    MasterList->setCurrentRow(-1);
    SetFlag = false;
    Sel = -1;
    DelBtn->setEnabled(false);
    afterListChange();
}

void TDefMasterForm::afterListChange() {
    // Clears the pending-edit mark and tells listeners the list changed.
    ChangeFlag = false;
    emit definitionsChanged();
}

void TDefMasterForm::reject() {
    // Escape goes through close as well, so the discard question applies to it too.
    close();
}

void TDefMasterForm::closeEvent(QCloseEvent *event) {
    // The question is asked only while an edit is pending. Its default answer is No, and anything
    // but Yes keeps the dialog open.
    if (ChangeFlag
        && Messages::current()->show(this, QStringLiteral("マスター追加/変更"), QStringLiteral("変更したデータを破棄してもいいですか？"),
                                     MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
               != MsgAnswer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}
