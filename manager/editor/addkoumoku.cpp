/*
 * Asks for the name and data type of a new item and writes them into the caller's template. The
 * name field runs the item-name rule against a throwaway item only to check the text. "追加" copies
 * the name and type into the template, while any cancel leaves the template's name empty.
 */
#include "manager/editor/addkoumoku.h"

#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/editor/editwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TAdKoForm::TAdKoForm(TAddKoDat &addKoDat, QWidget *parent) : QDialog(parent), AddKoDat(addKoDat) {
    setObjectName(QStringLiteral("TAdKoForm"));
    setWindowTitle(AddKoDat.KName + QStringLiteral("追加"));
    setFont(ui::japaneseFont(9));
    setFixedSize(300, 124);

    NameLbl = editui::label(this, AddKoDat.KName + QStringLiteral("名"), {12, 14, 90, 20});
    AddNameSE = new CheckedEdit(this);
    AddNameSE->setObjectName(QStringLiteral("AddNameSE"));
    AddNameSE->setGeometry(106, 12, 180, 22);
    AddNameSE->setAttribute(Qt::WA_InputMethodEnabled, true);
    AddNameSE->setAllowedText(QStringLiteral("全角%1文字・半角%2文字まで").arg(rules::kKNameBytes / 2).arg(rules::kKNameBytes));
    // The rule runs on a scratch item, so the template is never changed while the user types.
    // TmpName keeps the last accepted text, which the edit restores when a later text is refused.
    AddNameSE->setCheck(
        [this](const QString &text) {
            TKoData scratch;
            rules::TVerdict v = rules::changeKName(scratch, text);
            if (v.accepted())
                TmpName = v.value;
            return v;
        },
        [this] { return TmpName; });

    editui::label(this, QStringLiteral("データ形式"), {12, 46, 90, 20});
    KDTypeCB = editui::combo(this, QStringLiteral("KDTypeCB"), codes::DataType().captions(), {106, 44, 180, 22});
    // The preselected type is clamped into the combo's range; for example, a KDType of 9 with five
    // entries selects index 4.
    KDTypeCB->setCurrentIndex(std::clamp(AddKoDat.KDType, 0, KDTypeCB->count() - 1));

    CancelBtn = editui::button(this, QStringLiteral("CancelBtn"), QStringLiteral("キャンセル"), {104, 88, 88, 26});
    AddBtn = editui::button(this, QStringLiteral("AddBtn"), QStringLiteral("追加"), {198, 88, 88, 26});
    connect(AddBtn, &QPushButton::clicked, this, &TAdKoForm::AddBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TAdKoForm::reject);
    // Enter moves focus on to the type only once a name has been typed.
    editui::onEnter(AddNameSE, [this] {
        if (!AddNameSE->text().isEmpty())
            KDTypeCB->setFocus();
    });
    editui::onEnter(KDTypeCB, [this] { AddBtn->setFocus(); });
}

void TAdKoForm::AddBtnClick() {
    // An empty name is not accepted: the warning uses the name label's text as its caption, and
    // focus returns to the field.
    if (AddNameSE->text().isEmpty()) {
        Messages::current()->show(this, NameLbl->text(), QStringLiteral("入力してください"), MsgIcon::Warning);
        AddNameSE->setFocus();
        return;
    }
    AddKoDat.KName = AddNameSE->text();
    AddKoDat.KDType = KDTypeCB->currentIndex();
    accept();
}

// Clearing KName is how the caller learns the dialog was cancelled. QDialog also routes Escape and
// closing the window through reject.
void TAdKoForm::reject() {
    AddKoDat.KName.clear();
    QDialog::reject();
}
