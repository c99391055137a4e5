/*
 * Builds the barcode reading dialog, showing or hiding each section by the program's variant and
 * target, and keeps the controls in step with a TBarForm. GetBar loads the record into the
 * controls through barform::GetBar. form() reads the controls back, and applyView passes that form
 * to view() to decide which rows and fields show. Every user change runs changed(), which SetFlag
 * mutes while GetBar fills. On confirm, checkBarForm validates the form and field() maps a problem
 * to the widget to focus; only a form with no problem is written to the record by SetBar.
 */
#include "addins/common/setbarcode.h"

#include "addins/common/formrows.h"
#include "addins/common/paratextedit.h"
#include "common/nedit.h"
#include "common/ui/combokeys.h"
#include "common/ui/messages.h"
#include "common/ui/symbologygroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace barform;

namespace {

// Book is the only entry of shown set here; the other entries keep the values Options starts with.
SymbologyGroup::Options symbologyOptions(const BarVariant &variant) {
    SymbologyGroup::Options o;
    o.shown[symbology::Book] = variant.bookShown;
    o.userDefChars = variant.userDefChars;
    return o;
}

} // namespace

namespace addin {

using formrows::buttonRow;
using formrows::listBox;
using formrows::text;

// BarGroup is created without a parent and is reparented when the layout takes it. connectChanges
// runs before GetBar, and SetFlag starts true, so signals fired while filling are ignored instead
// of being counted as edits.
TSetBarCodeForm::TSetBarCodeForm(const BarVariant &variant, QChar target, TBarDat &record, const QString &captionStart,
                                 QWidget *parent)
    : QDialog(parent), variant_(variant), target_(BarTarget::of(variant, target)), record_(record),
      beep_([] { QApplication::beep(); }), BarGroup(new SymbologyGroup(symbologyOptions(variant), nullptr)),
      GTINChk(new QCheckBox(u"JAN/EAN/UPC を GTINコードに変換"_qs)),
      DelCDChk(new QCheckBox(u"ITF/STF/NW7/Code39 のﾁｪｯｸﾃﾞｼﾞｯﾄをﾃﾞｰﾀに含めない"_qs)) {
    setObjectName(u"TSetBarCodeForm"_qs);
    setWindowTitle(captionStart + u" バーコード読取設定 (VAZ-1300)"_qs);
    BarGroup->setMinimumSize(375, 176);
    GTINChk->setObjectName(u"GTINChk"_qs);
    DelCDChk->setObjectName(u"DelCDChk"_qs);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BarGroup);
    layout->addWidget(buildDigits());
    layout->addWidget(GTINChk);
    layout->addWidget(DelCDChk);
    layout->addWidget(buildFormat());
    layout->addWidget(buildCheck());
    layout->addWidget(buildDoubleRead());
    layout->addWidget(buildRows());
    layout->addWidget(buildDelete());
    EndBtn = new QPushButton(u"確定"_qs);
    EndBtn->setObjectName(u"EndBtn"_qs);
    auto *CancelBtn = new QPushButton(u"キャンセル"_qs);
    CancelBtn->setObjectName(u"CancelBtn"_qs);
    layout->addLayout(buttonRow({EndBtn, CancelBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(EndBtn, &QPushButton::clicked, this, &TSetBarCodeForm::EndBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connectChanges();
    GetBar();
}

// ---- Building ----

TNEdit *TSetBarCodeForm::numberEdit(const QString &name, int maxValue) {
    // The refusal beep reads beep_ when it fires, so a later setBeeper also reaches every number
    // edit without reconnecting.
    TNEdit *edit = formrows::number(name, maxValue, formrows::ZeroEmptied);
    edit->setBeeper([this] { beep_(); });
    return edit;
}

TNEdit *TSetBarCodeForm::positionEdit(const QString &name) {
    // The upper bound is 9999 when the variant asks for it, otherwise the variant's own position
    // limit; positionAllowed then vets each digit as it is typed.
    TNEdit *edit = numberEdit(name, variant_.position9999 ? 9999 : variant_.positionLimit);
    // Runs as a direct connection so the key, passed by reference, can be blanked before the edit
    // inserts it. Non-digits and typing over a selection are left to the edit's own rules. The
    // check tests the text as it would become: "12" with the cursor at the end and key 3 is tested
    // as "123". A refused key becomes a null QChar and beeps.
    connect(edit, &TNEdit::keyPress, this, [this, edit](QChar &key) {
        if (!key.isDigit() || edit->hasSelectedText())
            return;
        QString proposed = edit->text();
        proposed.insert(edit->cursorPosition(), key);
        if (!positionAllowed(variant_, proposed)) {
            key = QChar();
            beep_();
        }
    }, Qt::DirectConnection);
    return edit;
}

QWidget *TSetBarCodeForm::buildDigits() {
    // The edit's maximum is at least 1 even when the variant has no digit limit. In that case the
    // row is hidden and form() returns empty digit texts.
    const int limit = std::max(variant_.digitLimit, 1);
    BarMaxNE = numberEdit(u"BarMaxNE"_qs, limit);
    BarMinNE = numberEdit(u"BarMinNE"_qs, limit);
    digitsRow_ = formrows::row({text(u"読取桁数"_qs), text(u"最大"_qs), BarMaxNE, text(u"最小"_qs), BarMinNE});
    digitsRow_->setVisible(variant_.digitLimit > 0);
    return digitsRow_;
}

QWidget *TSetBarCodeForm::buildFormat() {
    DFormatCB = listBox(u"DFormatCB"_qs, formatCaptions(variant_));
    // Depending on the variant, the separator field accepts only bardat's separator symbols, which
    // its hint lists, or any single-byte character.
    const auto separators = variant_.separatorFiltered ? ParaTextEdit::Allows(bardat::isSeparator)
                                                       : ParaTextEdit::Allows(ParaTextEdit::singleByte);
    BSpCharSE = new ParaTextEdit(1, separators,
                                 variant_.separatorFiltered
                                     ? u"記号 "_qs + QString::fromUtf16(bardat::kSeparators) + u" の1文字"_qs
                                     : u"半角1文字"_qs);
    BSpCharSE->setObjectName(u"BSpCharSE"_qs);
    BSpCharSE->setFixedWidth(30);
    SpCharPN = formrows::row({text(u"区切り記号"_qs), BSpCharSE});
    return formrows::row({text(u"データフォーマット"_qs), DFormatCB, SpCharPN});
}

QWidget *TSetBarCodeForm::buildCheck() {
    checkGroup_ = new QGroupBox;
    BarDatChk = new QCheckBox(u"データチェックを使用する"_qs);
    BarDatChk->setObjectName(u"BarDatChk"_qs);
    CmpOkNgCB = listBox(u"CmpOkNgCB"_qs, checkModeCaptions());
    ChkFldNoNE = numberEdit(u"ChkFldNoNE"_qs, 99);
    ChkTopNE = positionEdit(u"ChkTopNE"_qs);
    ChkDataSE = new ParaTextEdit(kChkStrChars);
    ChkDataSE->setObjectName(u"ChkDataSE"_qs);
    checkNo_ = formrows::row({text(u"データＮｏ"_qs), ChkFldNoNE});

    checkControls_ = new QWidget;
    auto *controls = new QVBoxLayout(checkControls_);
    // The 16-pixel left margin indents the check controls under the box. applyView hides them as
    // one widget, and hides the data number row on its own.
    controls->setContentsMargins(16, 0, 0, 0);
    controls->addWidget(formrows::row({text(u"チェック方法"_qs), CmpOkNgCB}));
    controls->addWidget(formrows::row({checkNo_, text(u"チェックデータ位置"_qs), ChkTopNE, text(u"桁目から"_qs)}));
    controls->addWidget(formrows::row({text(u"チェックデータ"_qs), ChkDataSE}));
    auto *layout = new QVBoxLayout(checkGroup_);
    layout->addWidget(BarDatChk);
    layout->addWidget(checkControls_);
    checkGroup_->setVisible(variant_.dataCheck);
    return checkGroup_;
}

QWidget *TSetBarCodeForm::buildDoubleRead() {
    doubleRead_ = new QGroupBox;
    DScanChk = new QCheckBox(u"重複読取検査"_qs);
    DScanChk->setObjectName(u"DScanChk"_qs);
    // dblRow_ has no label, so applyView's showRow switches only its fields; the group as a whole
    // follows target_.doubleRead.
    dblRow_.top = positionEdit(u"DsChkTopNE"_qs);
    dblRow_.topUnit = text(u"桁目から"_qs);
    dblRow_.len = numberEdit(u"DsChkLenNE"_qs, variant_.lengthLimit);
    dblRow_.lenUnit = text(u"桁"_qs);
    dblRow_.noLabel = text(u"データＮｏ"_qs);
    dblRow_.no = numberEdit(u"DsChkNoNE"_qs, 999);
    auto *layout = new QVBoxLayout(doubleRead_);
    layout->addWidget(DScanChk);
    layout->addWidget(formrows::row({dblRow_.top, dblRow_.topUnit, dblRow_.len, dblRow_.lenUnit, dblRow_.noLabel, dblRow_.no}));
    doubleRead_->setVisible(target_.doubleRead);
    return doubleRead_;
}

QWidget *TSetBarCodeForm::buildRows() {
    rowsGroup_ = new QGroupBox(rowGroupCaption(target_.rows));
    auto *layout = new QVBoxLayout(rowsGroup_);
    SdCnCB = listBox(u"SdCnCB"_qs, {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs});
    countRow_ = formrows::row({SdCnCB});
    layout->addWidget(countRow_);
    const bool input = target_.rows == BarTarget::Rows::Input;
    for (int i = 0; i < kBarRows; ++i) {
        DataRow &r = rows_[i];
        const QString n = QString::number(i + 1);
        r.label = text(rowLabel(target_.rows, i));
        // Because + binds tighter than ?:, only the non-input names get the row number appended;
        // in input mode every row's edits share one name.
        r.top = positionEdit(input ? u"InpDatTopNE"_qs : u"DTopNE"_qs + n);
        r.topUnit = text(u"桁目から"_qs);
        r.len = numberEdit(input ? u"InpDatLenNE"_qs : u"DLenNE"_qs + n, variant_.lengthLimit);
        r.lenUnit = text(u"桁"_qs);
        r.noLabel = text(u"データＮｏ"_qs);
        r.no = numberEdit(input ? u"InpDatNoNE"_qs : u"DNoNE"_qs + n, 99);
        r.label->setMinimumWidth(90);
        layout->addWidget(formrows::row({r.label, r.top, r.topUnit, r.len, r.lenUnit, r.noLabel, r.no}));
    }
    return rowsGroup_;
}

QWidget *TSetBarCodeForm::buildDelete() {
    DelCharChk = new QCheckBox(u"指定文字を削除する"_qs);
    DelCharChk->setObjectName(u"DelCharChk"_qs);
    // The count of characters is stored beside them: each must be one byte.
    DelCharSE = new ParaTextEdit(kDelChars, ParaTextEdit::singleByte, u"半角%1文字まで"_qs.arg(kDelChars));
    DelCharSE->setObjectName(u"DelCharSE"_qs);
    DelCharSE->setFixedWidth(50);
    DelCharPN = formrows::row({text(u"削除する文字"_qs), DelCharSE});
    return formrows::row({DelCharChk, DelCharPN});
}

void TSetBarCodeForm::setBeeper(const std::function<void()> &beeper) {
    // The number edits pick up beep_ through their lambdas, while the symbology group and the
    // three text edits each need their own copy.
    beep_ = beeper;
    BarGroup->setBeeper(beeper);
    for (ParaTextEdit *e : {BSpCharSE, ChkDataSE, DelCharSE})
        e->setBeeper(beeper);
}

void TSetBarCodeForm::connectChanges() {
    connect(BarGroup, &SymbologyGroup::changed, this, &TSetBarCodeForm::changed);
    // findChildren finds every control here because the layout already owns them. Boxes whose
    // parent is BarGroup are skipped, since SymbologyGroup::changed already reports them.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        if (box->parent() != BarGroup)
            connect(box, &QCheckBox::toggled, this, &TSetBarCodeForm::changed);
    for (QComboBox *combo : {DFormatCB, CmpOkNgCB, SdCnCB})
        connect(combo, &QComboBox::currentIndexChanged, this, &TSetBarCodeForm::changed);
    // textEdited fires only on typing, not on setText, whereas toggles and index changes also fire
    // while GetBar fills.
    for (TNEdit *edit : findChildren<TNEdit *>())
        connect(edit, &QLineEdit::textEdited, this, &TSetBarCodeForm::changed);
    for (ParaTextEdit *edit : {BSpCharSE, ChkDataSE, DelCharSE})
        connect(edit, &ParaTextEdit::valueEdited, this, &TSetBarCodeForm::changed);
}

// ---- Filling and showing ----

void TSetBarCodeForm::GetBar() {
    // Mutes changed() while the controls are filled, so loading never marks the dialog edited or
    // enables confirm.
    SetFlag = true;
    const TBarForm f = barform::GetBar(variant_, target_, record_);
    BarGroup->setChoice(f.bars, f.userDef);
    BarMaxNE->setText(f.maxDigits);
    BarMinNE->setText(f.minDigits);
    GTINChk->setChecked(f.gtin);
    DelCDChk->setChecked(f.delCD);
    DFormatCB->setCurrentIndex(f.format);
    BSpCharSE->setValue(f.separator);
    BarDatChk->setChecked(f.datChk);
    CmpOkNgCB->setCurrentIndex(f.chkMode);
    ChkFldNoNE->setText(f.chkDNo);
    ChkTopNE->setText(f.chkTop);
    ChkDataSE->setValue(f.chkStr);
    DScanChk->setChecked(f.dblChk);
    dblRow_.top->setText(f.dblTop);
    dblRow_.len->setText(f.dblLen);
    dblRow_.no->setText(f.dblNo);
    SdCnCB->setCurrentIndex(f.count);
    for (int i = 0; i < kBarRows; ++i) {
        rows_[i].top->setText(f.top[i]);
        rows_[i].len->setText(f.len[i]);
        rows_[i].no->setText(f.no[i]);
    }
    DelCharChk->setChecked(f.delChk);
    DelCharSE->setValue(f.delChar);
    // Runs after every control is filled, because view() reads the whole form.
    applyView();
    // Some variants allow confirming before any edit; for the others, confirm waits for the first
    // change.
    EndBtn->setEnabled(variant_.confirmStartsEnabled);
    SetFlag = false;
}

TBarForm TSetBarCodeForm::form() const {
    TBarForm f;
    f.bars = BarGroup->choice();
    f.userDef = BarGroup->userDef();
    // The digit texts are empty when the variant has no digit limit, whatever the hidden edits
    // hold.
    f.maxDigits = variant_.digitLimit ? BarMaxNE->text() : QString();
    f.minDigits = variant_.digitLimit ? BarMinNE->text() : QString();
    f.gtin = GTINChk->isChecked();
    f.delCD = DelCDChk->isChecked();
    f.format = DFormatCB->currentIndex();
    f.separator = BSpCharSE->text();
    f.datChk = BarDatChk->isChecked();
    f.chkMode = CmpOkNgCB->currentIndex();
    f.chkDNo = ChkFldNoNE->text();
    f.chkTop = ChkTopNE->text();
    f.chkStr = ChkDataSE->text();
    f.dblChk = DScanChk->isChecked();
    f.dblTop = dblRow_.top->text();
    f.dblLen = dblRow_.len->text();
    f.dblNo = dblRow_.no->text();
    f.count = SdCnCB->currentIndex();
    // Every row is read, including rows beyond the chosen count.
    for (int i = 0; i < kBarRows; ++i) {
        f.top[i] = rows_[i].top->text();
        f.len[i] = rows_[i].len->text();
        f.no[i] = rows_[i].no->text();
    }
    f.delChk = DelCharChk->isChecked();
    f.delChar = DelCharSE->text();
    return f;
}

void TSetBarCodeForm::applyView() {
    const TBarView v = view(variant_, target_, form());
    SpCharPN->setVisible(v.separatorShown);
    DFormatCB->setEnabled(v.formatEnabled);
    checkControls_->setVisible(v.checkShown);
    checkNo_->setVisible(v.checkNoShown);
    countRow_->setVisible(v.countShown);
    // A shown row displays either position and length or the data number, never both. Hiding the
    // label's parent removes the whole line. Example: v.rows of 3 shows rows 0 to 2 and hides the
    // rest.
    const auto showRow = [](const DataRow &r, bool shown, bool byNumber) {
        for (QWidget *w : std::initializer_list<QWidget *>{r.top, r.topUnit, r.len, r.lenUnit})
            w->setVisible(shown && !byNumber);
        for (QWidget *w : std::initializer_list<QWidget *>{r.noLabel, r.no})
            w->setVisible(shown && byNumber);
        if (r.label)
            r.label->parentWidget()->setVisible(shown);
    };
    for (int i = 0; i < kBarRows; ++i)
        showRow(rows_[i], i < v.rows, v.rowsByNumber);
    showRow(dblRow_, v.doubleReadShown, v.dblByNumber);
    DelCharPN->setVisible(v.delCharShown);
}

void TSetBarCodeForm::changed() {
    // Ignores the signals fired while GetBar fills. A real change enables confirm and reapplies
    // the view, since a toggle can show or hide sections.
    if (SetFlag)
        return;
    edited_ = true;
    EndBtn->setEnabled(true);
    applyView();
}

// ---- Confirm ----

QWidget *TSetBarCodeForm::field(const BarProblem &problem) const {
    // problem.row is clamped so that any value picks an existing row, even for problems that are
    // not about rows.
    const DataRow &r = rows_[std::clamp(problem.row, 0, kBarRows - 1)];
    switch (problem.field) {
    // When a user-defined symbology is chosen, focus goes to its edit; otherwise it goes to the
    // first symbology box.
    case BarField::Symbologies: return form().bars.user ? BarGroup->userDefEdit() : BarGroup->firstBox();
    case BarField::MaxDigits: return BarMaxNE;
    case BarField::MinDigits: return BarMinNE;
    case BarField::Separator: return BSpCharSE;
    case BarField::DblTop: return dblRow_.top;
    case BarField::DblLen: return dblRow_.len;
    case BarField::DblNo: return dblRow_.no;
    case BarField::ChkDNo: return ChkFldNoNE;
    case BarField::ChkTop: return ChkTopNE;
    case BarField::ChkStr: return ChkDataSE;
    case BarField::RowNo: return r.no;
    case BarField::RowTop: return r.top;
    case BarField::RowLen: return r.len;
    case BarField::DelChar: return DelCharSE;
    }
    // Reached for field values the switch does not list; the caller then skips focusing.
    return nullptr;
}

void TSetBarCodeForm::EndBtnClick() {
    const TBarForm f = form();
    // On the first problem the dialog focuses its field, shows a warning and stays open without
    // touching the record.
    if (const auto problem = checkBarForm(variant_, target_, f)) {
        if (QWidget *w = field(*problem))
            w->setFocus();
        Messages::current()->show(this, u"入力エラー"_qs, problem->text, MsgIcon::Warning);
        return;
    }
    SetBar(variant_, target_, f, record_);
    // Some variants report any confirm as a change; for the others, only a confirm after an edit
    // does.
    ChangeFlag = variant_.confirmIsChange || edited_;
    accept();
}

} // namespace addin
