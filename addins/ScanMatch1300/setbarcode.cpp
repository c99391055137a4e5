/*
 * Edits one alternative of a barcode record in a modal dialog. The constructor builds every
 * control, fills them from GetBar(record_) while SetFlag is still true, and connects each combo
 * box, check box, line edit and ParaTextEdit to edited. Each user edit then sets edited_ and
 * re-runs applyView, which asks view(input()) which groups and rows to show. On 確定, EndBtnClick
 * checks input() with checkBarCode. A problem moves the focus to the offending widget through
 * field and shows a warning. Otherwise SetBar writes the record through the reference and the
 * dialog is accepted.
 */
#include "addins/ScanMatch1300/setbarcode.h"

#include "addins/ScanMatch1300/formparts.h"
#include "common/addin/bardat.h"
#include "addins/common/formrows.h"
#include "addins/common/paratextedit.h"
#include "common/nedit.h"
#include "common/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace scanmatch {

using formrows::listBox;
using formrows::text;

namespace {

// Adds the alternative to the code of 'A', so 0 gives "A" and 2 gives "C".
QString letterOf(int alternative) {
    return QString(QChar(u'A' + alternative));
}

} // namespace

// The members are built in the order the class declares them, not the order of this list. record_
// is a reference, so 確定 writes straight into the caller's record.
TSetBarCodeForm::TSetBarCodeForm(int alternative, TBarDat &record, QWidget *parent)
    : QDialog(parent), record_(record), BarTypeCB(listBox(u"BarTypeCB"_qs, barTypeCaptions())),
      BarMaxNE(numberEdit(u"BarMaxNE"_qs, bardat::kDigitLimit, 1)),
      BarMinNE(numberEdit(u"BarMinNE"_qs, bardat::kDigitLimit, 1)),
      DFormatCB(listBox(u"DFormatCB"_qs, barform::formatCaptions(barVariant()))),
      BSpCharSE(new ParaTextEdit(1, ::bardat::isSeparator, u"記号 "_qs + QString::fromUtf16(::bardat::kSeparators) + u" の1文字"_qs)), CDChk(new QCheckBox(u"ﾁｪｯｸﾃﾞｼﾞｯﾄ付"_qs)),
      DelCDChk(new QCheckBox(u"データから削除"_qs)),
      StartCharCB(listBox(u"StartCharCB"_qs, {u"指定なし"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs})),
      StopCharCB(listBox(u"StopCharCB"_qs, {u"指定なし"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs})),
      DelSTCharChk(new QCheckBox(u"データから削除"_qs)), BarDatChk(new QCheckBox(u"データチェックを使用する"_qs)),
      CmpOkNgCB(listBox(u"CmpOkNgCB"_qs, barform::checkModeCaptions())),
      ChkFldNoNE(numberEdit(u"ChkFldNoNE"_qs, 99, 1)), ChkTopNE(positionEdit(u"ChkTopNE"_qs)),
      ChkDataSE(new ParaTextEdit(bardat::kChkStrBytes)), DTopNE(positionEdit(u"DTopNE"_qs)),
      DLenNE(numberEdit(u"DLenNE"_qs, 99, 1)), DnoNE(numberEdit(u"DnoNE"_qs, 99, 1)),
      DelCharChk(new QCheckBox(u"指定文字を削除する"_qs)), DelCharSE(new ParaTextEdit(1, ParaTextEdit::singleByte, u"半角1文字"_qs)) {
    setObjectName(u"TSetBarCodeForm"_qs);
    // For example, alternative 1 gives "バーコード読取設定B (VAZ-1300)"; the group box below uses the
    // full-width letter instead.
    setWindowTitle(u"バーコード読取設定"_qs + letterOf(alternative) + u" (VAZ-1300)"_qs);
    BSpCharSE->setObjectName(u"BSpCharSE"_qs);
    BSpCharSE->setFixedWidth(30);
    ChkDataSE->setObjectName(u"ChkDataSE"_qs);
    DelCharSE->setObjectName(u"DelCharSE"_qs);
    DelCharSE->setFixedWidth(30);
    // Names each check box after its member in one loop, in the same way the other widgets are
    // named above.
    const std::pair<QCheckBox *, const char16_t *> boxes[] = {{CDChk, u"CDChk"}, {DelCDChk, u"DelCDChk"},
                                                               {DelSTCharChk, u"DelSTCharChk"},
                                                               {BarDatChk, u"BarDatChk"}, {DelCharChk, u"DelCharChk"}};
    for (const auto &[box, name] : boxes)
        box->setObjectName(QString::fromUtf16(name));

    // The full-width 'Ａ' plus the alternative gives "Ａ" to "Ｃ" here, while the window title uses
    // the half-width letter.
    auto *reading = new QGroupBox(u"バーコード読取"_qs + QChar(u'Ａ' + alternative));
    auto *layout = new QVBoxLayout(reading);
    layout->addWidget(formrows::row({text(u"バーコード種類"_qs), BarTypeCB}));
    layout->addWidget(formrows::row({text(u"読取桁数"_qs), text(u"最大"_qs), BarMaxNE, text(u"最小"_qs), BarMinNE}));
    // SpCharPN sits inside formatRow_. Hiding formatRow_ therefore also hides the separator, while
    // applyView can still hide the separator alone.
    SpCharPN = formrows::row({text(u"区切り記号"_qs), BSpCharSE});
    formatRow_ = formrows::row({text(u"データフォーマット"_qs), DFormatCB, SpCharPN});
    layout->addWidget(formatRow_);

    // cdGroup_ and nw7Group_ are kept as members so that applyView can show or hide each whole
    // group according to the current input.
    cdGroup_ = new QGroupBox(u"チェックデジット（ITF/STF/NW7/Code39）"_qs);
    (new QHBoxLayout(cdGroup_))->addWidget(formrows::row({CDChk, DelCDChk}));
    nw7Group_ = new QGroupBox(u"NW7 ｽﾀｰﾄ/ｽﾄｯﾌﾟｷｬﾗｸﾀ"_qs);
    auto *nw7 = new QVBoxLayout(nw7Group_);
    nw7->addWidget(formrows::row({text(u"ｽﾀｰﾄｷｬﾗｸﾀ指定"_qs), StartCharCB, text(u"ｽﾄｯﾌﾟｷｬﾗｸﾀ指定"_qs), StopCharCB}));
    nw7->addWidget(DelSTCharChk);
    layout->addWidget(cdGroup_);
    layout->addWidget(nw7Group_);

    // The group has no title, so BarDatChk serves as its heading. The dependent controls sit in
    // checkControls_, indented by 16 px, so applyView can hide them as one.
    auto *check = new QGroupBox;
    auto *checkLayout = new QVBoxLayout(check);
    checkControls_ = new QWidget;
    auto *controls = new QVBoxLayout(checkControls_);
    controls->setContentsMargins(16, 0, 0, 0);
    // The data number is kept as its own row so that applyView can hide it while the rest of the
    // check controls stay visible.
    checkNo_ = formrows::row({text(u"データＮｏ"_qs), ChkFldNoNE});
    controls->addWidget(formrows::row({text(u"チェック方法"_qs), CmpOkNgCB}));
    controls->addWidget(formrows::row({checkNo_, text(u"チェックデータ位置"_qs), ChkTopNE, text(u"桁目から"_qs)}));
    controls->addWidget(formrows::row({text(u"チェックデータ"_qs), ChkDataSE}));
    checkLayout->addWidget(BarDatChk);
    checkLayout->addWidget(checkControls_);
    layout->addWidget(check);

    auto *selection = new QGroupBox(u"データ選択"_qs);
    auto *selectionLayout = new QVBoxLayout(selection);
    // applyView shows exactly one of fixedRow_ and numberRow_, chosen by v.byNumber.
    fixedRow_ = formrows::row({DTopNE, text(u"桁目から"_qs), DLenNE, text(u"桁"_qs)});
    numberRow_ = formrows::row({text(u"データＮｏ"_qs), DnoNE});
    selectionLayout->addWidget(fixedRow_);
    selectionLayout->addWidget(numberRow_);
    layout->addWidget(selection);
    // Only the character row is hidden by applyView; DelCharChk itself stays visible.
    DelCharPN = formrows::row({text(u"削除する文字"_qs), DelCharSE});
    layout->addWidget(formrows::row({DelCharChk, DelCharPN}));

    auto *EndBtn = new QPushButton(u"確定"_qs);
    auto *CancelBtn = new QPushButton(u"キャンセル"_qs);
    EndBtn->setObjectName(u"EndBtn"_qs);
    auto *main = new QVBoxLayout(this);
    main->addWidget(reading);
    main->addLayout(formrows::buttonRow({EndBtn, CancelBtn}));
    // With a fixed size constraint, the dialog shrinks and grows as applyView hides and shows
    // groups.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // The controls are filled before any signal is connected, so these setters never reach edited.
    const BarCodeInput in = GetBar(record_);
    BarTypeCB->setCurrentIndex(in.type);
    BarMaxNE->setText(in.maxDigits);
    BarMinNE->setText(in.minDigits);
    DFormatCB->setCurrentIndex(in.format);
    BSpCharSE->setValue(in.separator);
    CDChk->setChecked(in.cdChk);
    DelCDChk->setChecked(in.delCD);
    StartCharCB->setCurrentIndex(in.start);
    StopCharCB->setCurrentIndex(in.stop);
    DelSTCharChk->setChecked(in.delST);
    BarDatChk->setChecked(in.datChk);
    CmpOkNgCB->setCurrentIndex(in.chkMode);
    ChkFldNoNE->setText(in.chkDNo);
    ChkTopNE->setText(in.chkTop);
    ChkDataSE->setValue(in.chkStr);
    DTopNE->setText(in.top);
    DLenNE->setText(in.len);
    DnoNE->setText(in.no);
    DelCharChk->setChecked(in.delChk);
    DelCharSE->setValue(in.delChar);

    // activated and textEdited fire only on user action. toggled also fires on setChecked, which
    // is why edited checks SetFlag.
    for (QComboBox *list : findChildren<QComboBox *>())
        connect(list, &QComboBox::activated, this, &TSetBarCodeForm::edited);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::toggled, this, &TSetBarCodeForm::edited);
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, &TSetBarCodeForm::edited);
    for (ParaTextEdit *edit : findChildren<ParaTextEdit *>())
        connect(edit, &ParaTextEdit::valueEdited, this, &TSetBarCodeForm::edited);
    connect(EndBtn, &QPushButton::clicked, this, &TSetBarCodeForm::EndBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the first visibility from the loaded values. Clearing SetFlag afterwards lets later
    // edits count.
    applyView();
    SetFlag = false;
}

// Reads every control back, the inverse of the filling in the constructor. Combo boxes give their
// indexes and edits give their raw text, with no check made here.
BarCodeInput TSetBarCodeForm::input() const {
    BarCodeInput in;
    in.type = BarTypeCB->currentIndex();
    in.maxDigits = BarMaxNE->text();
    in.minDigits = BarMinNE->text();
    in.format = DFormatCB->currentIndex();
    in.separator = BSpCharSE->text();
    in.cdChk = CDChk->isChecked();
    in.delCD = DelCDChk->isChecked();
    in.start = StartCharCB->currentIndex();
    in.stop = StopCharCB->currentIndex();
    in.delST = DelSTCharChk->isChecked();
    in.datChk = BarDatChk->isChecked();
    in.chkMode = CmpOkNgCB->currentIndex();
    in.chkDNo = ChkFldNoNE->text();
    in.chkTop = ChkTopNE->text();
    in.chkStr = ChkDataSE->text();
    in.top = DTopNE->text();
    in.len = DLenNE->text();
    in.no = DnoNE->text();
    in.delChk = DelCharChk->isChecked();
    in.delChar = DelCharSE->text();
    return in;
}

// Each call recomputes every visibility from the whole current input, so the order in which the
// user edits fields does not matter.
void TSetBarCodeForm::applyView() {
    const BarCodeView v = view(input());
    cdGroup_->setVisible(v.checkDigit);
    DelCDChk->setVisible(v.delCD);
    nw7Group_->setVisible(v.nw7);
    formatRow_->setVisible(v.format);
    SpCharPN->setVisible(v.separator);
    checkControls_->setVisible(v.check);
    checkNo_->setVisible(v.checkNo);
    fixedRow_->setVisible(!v.byNumber);
    numberRow_->setVisible(v.byNumber);
    DelCharPN->setVisible(v.delChar);
}

// edited_ records that the user changed something since opening; EndBtnClick needs it to set
// ChangeFlag.
void TSetBarCodeForm::edited() {
    if (SetFlag)
        return;
    edited_ = true;
    applyView();
}

// Maps the field that checkBarCode names to the widget that should take the focus. Any field not
// listed falls back to BarTypeCB.
QWidget *TSetBarCodeForm::field(barform::BarField f) const {
    using barform::BarField;
    switch (f) {
    case BarField::MaxDigits: return BarMaxNE;
    case BarField::MinDigits: return BarMinNE;
    case BarField::Separator: return BSpCharSE;
    case BarField::ChkDNo: return ChkFldNoNE;
    case BarField::ChkTop: return ChkTopNE;
    case BarField::ChkStr: return ChkDataSE;
    case BarField::RowNo: return DnoNE;
    case BarField::RowTop: return DTopNE;
    case BarField::RowLen: return DLenNE;
    case BarField::DelChar: return DelCharSE;
    default: return BarTypeCB;
    }
}

void TSetBarCodeForm::EndBtnClick() {
    const BarCodeInput in = input();
    // The focus moves before the message is shown, so that after the warning closes the user is on
    // the widget to correct. The dialog stays open.
    if (const auto problem = checkBarCode(in)) {
        field(problem->field)->setFocus();
        Messages::current()->show(this, u"入力エラー"_qs, problem->text, MsgIcon::Warning);
        return;
    }
    // The new record is compared with the old one before it replaces it. ChangeFlag is true only
    // if the user edited something and the result differs, so editing a value and changing it back
    // leaves it false.
    const TBarDat written = SetBar(in, record_);
    ChangeFlag = edited_ && written != record_;
    // The caller's record is written only here. Cancel goes to reject and leaves the record
    // untouched.
    record_ = written;
    accept();
}

} // namespace scanmatch
