/*
 * Builds the barcode reading dialog for one item place and writes the edited setting back when
 * confirmed. The constructor lays out the controls, connects them, and then fills them through
 * GetBar. While GetBar fills them, setFlag_ is raised so that their signals do not count as edits.
 * Each later edit reaches changed(), which sets changeFlag_, enables 確定 and calls applyView;
 * applyView rebuilds visibility and layout from barrules::view of the whole form(). On 確定,
 * checkForm judges form(): a problem moves focus to its field and shows a warning, and otherwise
 * SetBar stores the form and the dialog accepts.
 */
#include "manager/editor/setbarcode.h"

#include "common/nedit.h"
#include "common/platform/system.h"
#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "common/ui/symbologygroup.h"
#include "manager/editor/editwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

using namespace barrules;

namespace {

// Bundles a digit count and an upper value into the props that editui::numberEdit takes; for
// example digits(2, 99) is used for data numbers and digits(4, 3500) for read lengths.
NEditProps digits(int maxDegits, int maxValue) {
    NEditProps p;
    p.MaxDegits = maxDegits;
    p.MaxValue = maxValue;
    return p;
}

// Turns a parsed value into a check verdict. An empty optional refuses the text and leaves slot
// unchanged. Otherwise the value is stored in slot, so that the edit's second callback can give it
// back as the last accepted text, and the verdict accepts it.
rules::TVerdict keepIfAccepted(const std::optional<QString> &value, QString &slot) {
    if (!value)
        return {rules::Outcome::Refuse, QString(), std::nullopt, false};
    slot = *value;
    return {rules::Outcome::Accept, *value, std::nullopt, false};
}

rules::TKeyVerdict typedIf(bool allowed, QChar key) {
    return allowed ? rules::TKeyVerdict{rules::KeyOutcome::Type, key} : rules::TKeyVerdict{rules::KeyOutcome::Beep, QChar()};
}

// Backspace types, Enter types nothing; other keys are judged by rule.
rules::TKeyVerdict keyBy(QChar key, const std::function<bool()> &rule) {
    if (key == QChar(8))
        return {rules::KeyOutcome::Type, key};
    if (key == QChar(13))
        return {rules::KeyOutcome::Swallow, QChar()};
    // Any other key is typed when the rule holds and beeps otherwise; the rule is called only for
    // these keys.
    return typedIf(rule(), key);
}

// Clamps only from above: index 7 on a 3-entry combo selects entry 2. A negative index passes
// through unchanged, and an empty combo gets count() - 1 = -1, which clears the selection.
void setIndex(QComboBox *combo, int index) {
    combo->setCurrentIndex(index < combo->count() ? index : combo->count() - 1);
}

// Split row i stands in column i / 5, on line i % 5 of that column.
constexpr int kRowsPerColumn = 5;

} // namespace

// CmpDat is read from place_, which is declared before it and so is already built. build() must
// create every widget before connectFields() wires them. GetBar() runs last so that the filled
// values pass through connected but muted slots.
TSetBarCodeForm::TSetBarCodeForm(const barrules::BarPlace &place, const QString &programFolder, QWidget *parent)
    : QDialog(parent), place_(place), programFolder_(programFolder), CmpDat(place_.comparisons()) {
    setObjectName(QStringLiteral("TSetBarCodeForm"));
    setWindowTitle(QStringLiteral("バーゴード読取設定"));
    setFont(ui::japaneseFont(9));
    setFixedSize(383, 558);
    build();
    connectFields();
    GetBar();
}

TSetBarCodeForm::TSetBarCodeForm(const barrules::BarPlace &place, QWidget *parent)
    : TSetBarCodeForm(place, platform::programFolder(), parent) {}

// ---- Building ----

void TSetBarCodeForm::build() {
    BarGroup = new SymbologyGroup(this);
    BarGroup->setBeeper(editui::beep);
    BarGroup->setGeometry(4, 2, 375, 176);
    editui::label(this, QStringLiteral("読取桁数"), {8, 184, 56, 18});
    editui::label(this, QStringLiteral("最大"), {68, 184, 26, 18});
    BarMaxNE = editui::numberEdit(this, QStringLiteral("BarMaxNE"), {94, 182, 44, 21}, digits(4, 3500));
    editui::label(this, QStringLiteral("最小"), {150, 184, 26, 18});
    BarMinNE = editui::numberEdit(this, QStringLiteral("BarMinNE"), {176, 182, 44, 21}, digits(4, 3500));
    GTINChk = editui::checkBox(this, QStringLiteral("GTINChk"), QStringLiteral("JAN/EAN/UPC を GTINコードに変換"),
                               {8, 206, 360, 20});
    DelCDChk = editui::checkBox(this, QStringLiteral("DelCDChk"),
                                QStringLiteral("ITF/STF/NW7/Code39 のﾁｪｯｸﾃﾞｼﾞｯﾄをﾃﾞｰﾀに含めない"), {8, 226, 360, 20});
    editui::label(this, QStringLiteral("データフォーマット"), {8, 250, 118, 18});
    DFormatCB = editui::combo(this, QStringLiteral("DFormatCB"), formatCaptions(), {126, 248, 170, 21});
    buildCheck();
    buildSplit();
    CancelBtn = editui::button(this, QStringLiteral("CancelBtn"), QStringLiteral("キャンセル"), {192, 528, 88, 26});
    EndBtn = editui::button(this, QStringLiteral("EndBtn"), QStringLiteral("確定"), {288, 528, 88, 26});
    // Enter in a field presses no button.
    CancelBtn->setAutoDefault(false);
    EndBtn->setAutoDefault(false);
}

void TSetBarCodeForm::buildCheck() {
    ChkGroup = editui::group(this, QStringLiteral("バーコードデータチェック"), {4, 272, 375, 86});
    auto *g = ChkGroup;
    BarDatChk = editui::checkBox(g, QStringLiteral("BarDatChk"), QStringLiteral("使用する"), {8, 16, 80, 20});
    ChkNoLbl = editui::label(g, QStringLiteral("データＮｏ"), {8, 40, 62, 18});
    ChkDNoNE = editui::numberEdit(g, QStringLiteral("ChkDNoNE"), {70, 38, 30, 21}, digits(2, 99));
    // ChkAiSE shares ChkDNoNE's spot at x 70; applyView shows each one by its own flag and sets
    // ChkNoLbl's text.
    ChkAiSE = editui::textEdit(g, QStringLiteral("ChkAiSE"), {70, 38, 40, 21});
    // The position row; at the left edge for the fixed-length format (see applyView).
    ChkTopLbl = editui::label(g, QStringLiteral("チェックデータ位置"), {0, 40, 108, 18});
    // The position widgets start at x 0; applyView moves all five onto a row that begins at 8 or
    // 114.
    ChkTopNE = editui::numberEdit(g, QStringLiteral("ChkTopNE"), {0, 38, 40, 21}, digits(4, 9999));
    ChkTopUnitLbl = editui::label(g, QStringLiteral("桁目から"), {0, 40, 50, 18});
    ChkLenNE = editui::numberEdit(g, QStringLiteral("ChkLenNE"), {0, 38, 30, 21}, digits(2, 60));
    ChkLenUnitLbl = editui::label(g, QStringLiteral("桁"), {0, 40, 16, 18});
    CmpLbl = editui::label(g, QStringLiteral("比較"), {8, 62, 28, 18});
    QStringList captions;
    // Captions are taken from CmpDat in order, so CmpCB's index is also the index into CmpDat.
    for (const TComparison &c : CmpDat)
        captions << c.caption;
    CmpCB = editui::combo(g, QStringLiteral("CmpCB"), captions, {36, 60, 100, 21});
    ChkStrSE = editui::textEdit(g, QStringLiteral("ChkStrSE"), {140, 60, 92, 21});
    // Input method is on at first; applyView decides it again each time from chkStrLimit.
    ChkStrSE->setAttribute(Qt::WA_InputMethodEnabled, true);
    NgLbl = editui::label(g, QStringLiteral("NG"), {236, 62, 18, 18});
    NgCB = editui::combo(g, QStringLiteral("NgCB"), ngCaptions(), {254, 60, 116, 21});
}

void TSetBarCodeForm::buildSplit() {
    FWGroup = editui::group(this, QStringLiteral("振り分け"), {4, 360, 375, 162});
    auto *g = FWGroup;
    FWDatChk = editui::checkBox(g, QStringLiteral("FWDatChk"), QStringLiteral("使用する"), {8, 16, 80, 20});
    editui::label(g, QStringLiteral("振り分け数"), {100, 18, 60, 18});
    QStringList counts;
    // There is one entry per target the place offers, and entry i reads i + 1. With three targets
    // the combo offers 1, 2 and 3.
    for (int n = 1; n <= int(place_.targets().size()); ++n)
        counts << QString::number(n);
    FWKNumCB = editui::combo(g, QStringLiteral("FWKNumCB"), counts, {160, 16, 50, 21});
    const QStringList targets = place_.targets();
    for (int c = 0; c < 2; ++c) {
        const int x = 8 + c * 184;
        // Each column gets all five heads. The last three lie on top of each other at x + 104, and
        // applyView shows the one that matches splitRow.
        heads_[c] = {editui::label(g, QStringLiteral("振り分け先項目"), {x + 16, 38, 86, 16}),
                     editui::label(g, QStringLiteral("先頭"), {x + 104, 38, 36, 16}),
                     editui::label(g, QStringLiteral("桁数"), {x + 144, 38, 36, 16}),
                     editui::label(g, QStringLiteral("データＮｏ"), {x + 104, 38, 70, 16}),
                     editui::label(g, QStringLiteral("ＡＩコード"), {x + 104, 38, 70, 16})};
    }
    for (int i = 0; i < kMaxKo; ++i) {
        // Row 7, for example, gets x = 8 + 1 * 184 = 192 and y = 54 + 2 * 21 = 96.
        const int x = 8 + (i / kRowsPerColumn) * 184;
        const int y = 54 + (i % kRowsPerColumn) * 21;
        const QString n = QString::number(i + 1);
        PartRow &r = rows_[i];
        r.number = editui::label(g, n, {x, y + 2, 16, 18});
        // The name is padded to two digits with '0', so row 0 is named FK01CB and row 9 FK10CB.
        r.target = editui::combo(g, QStringLiteral("FK%1CB").arg(i + 1, 2, 10, QLatin1Char('0')), targets, {x + 16, y, 86, 21});
        // top, datNo and aiCd share x + 104 on the same line; applyView shows only one kind per
        // row.
        r.top = editui::numberEdit(g, QStringLiteral("FWTopNE") + n, {x + 104, y, 36, 21}, digits(4, 9999));
        r.length = editui::numberEdit(g, QStringLiteral("FWLengthNE") + n, {x + 144, y, 36, 21}, digits(4, 3500));
        r.datNo = editui::numberEdit(g, QStringLiteral("FWDatNoNE") + n, {x + 104, y, 36, 21}, digits(2, 99));
        r.aiCd = editui::textEdit(g, QStringLiteral("FWAiCdSE") + n, {x + 104, y, 44, 21});
    }
    // Part 1 goes to the edited item itself; its list is offered only when the stored target is
    // another (see GetBar).
}

// ---- Fields ----

void TSetBarCodeForm::connectFields() {
    connect(BarGroup, &SymbologyGroup::changed, this, &TSetBarCodeForm::changed);
    for (QCheckBox *box : {GTINChk, DelCDChk, BarDatChk})
        connect(box, &QCheckBox::toggled, this, &TSetBarCodeForm::changed);
    // Turning splitting on with no count chosen selects the first count, so changed() and
    // applyView never see count -1 with splitting on. Filling skips this.
    connect(FWDatChk, &QCheckBox::toggled, this, [this](bool on) {
        if (setFlag_)
            return;
        if (on && FWKNumCB->currentIndex() < 0)
            FWKNumCB->setCurrentIndex(0);
        changed();
    });
    for (QComboBox *combo : {DFormatCB, NgCB, FWKNumCB})
        connect(combo, &QComboBox::currentIndexChanged, this, &TSetBarCodeForm::changed);
    // A comparison change goes to CmpCBChange, which first resets the check string for that
    // comparison.
    connect(CmpCB, &QComboBox::currentIndexChanged, this, &TSetBarCodeForm::CmpCBChange);

    // textEdited is emitted for typing but not for setText, so GetBar's filling never reaches
    // numberEdited.
    QList<TNEdit *> numbers{BarMaxNE, BarMinNE, ChkDNoNE, ChkTopNE, ChkLenNE};
    for (const PartRow &r : rows_) {
        connect(r.target, &QComboBox::currentIndexChanged, this, &TSetBarCodeForm::changed);
        numbers << r.top << r.length << r.datNo;
        // Each row's start position is judged against the maximum digits, the same way as the
        // check position.
        guardPosition(r.top);
        guardAiCode(r.aiCd);
    }
    for (TNEdit *e : numbers)
        connect(e, &QLineEdit::textEdited, this, [this, e] { numberEdited(e); });
    guardPosition(ChkTopNE);
    guardAiCode(ChkAiSE);

    ChkStrSE->setKeyFilter([this](const QString &text, int caret, QChar key) {
        // For the GivenNumber comparison a key is typed only if numberKeyAllowed passes it at the
        // caret. For any other comparison every key is typed.
        return keyBy(key, [&] { return CmpCB->currentIndex() != GivenNumber || numberKeyAllowed(text, caret, key); });
    });
    // An accepted check string is stored in acceptedChkStr_; the second callback reads that stored
    // text back.
    ChkStrSE->setCheck([this](const QString &t) { return keepIfAccepted(chkStrText(t, CmpCB->currentIndex()), acceptedChkStr_); },
                       [this] { return acceptedChkStr_; });
    connect(ChkStrSE, &CheckedEdit::accepted, this, &TSetBarCodeForm::changed);

    connect(EndBtn, &QPushButton::clicked, this, &TSetBarCodeForm::EndBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSetBarCodeForm::reject);
}

void TSetBarCodeForm::numberEdited(TNEdit *edit) {
    if (setFlag_)
        return;
    // A zero left by typing becomes empty. The text is written back only when zeroEmptied changed
    // it, so ordinary typing keeps its caret.
    const QString kept = zeroEmptied(edit->text());
    if (kept != edit->text())
        edit->setText(kept);
    changed();
}

void TSetBarCodeForm::guardPosition(TNEdit *edit) {
    // The direct connection runs this slot inside the keyPress emission, so clearing key through
    // the reference takes effect for that key press.
    connect(edit, &TNEdit::keyPress, this, [this, edit](QChar &key) {
        // Keys are let through untouched while GetBar fills and for non-digits; only digits are
        // judged.
        if (setFlag_ || !key.isDigit())
            return;
        // changed() runs before the judgement, so a refused digit still marks the dialog changed
        // and runs applyView.
        changed();
        if (!positionDigitAllowed(edit->text(), key, BarMaxNE->text())) {
            key = QChar();
            editui::beep();
        }
    }, Qt::DirectConnection);
}

void TSetBarCodeForm::guardAiCode(CheckedEdit *edit) {
    edit->setMaxLength(kAiDigits);
    edit->setAllowedText(QStringLiteral("半角数字%1桁まで").arg(kAiDigits));
    edit->setKeyFilter([](const QString &text, int, QChar key) {
        return keyBy(key, [&] { return aiKeyAllowed(text, key); });
    });
    // Each AI edit has its own last-accepted text, which both check callbacks and the textChanged
    // slot share.
    auto last = std::make_shared<QString>();
    edit->setCheck([last](const QString &t) { return keepIfAccepted(aiCodeText(t), *last); }, [last] { return *last; });
    // textChanged is also emitted by setText, so a filled value that parses as an AI code also
    // becomes the stored text.
    connect(edit, &QLineEdit::textChanged, this, [last](const QString &t) {
        if (aiCodeText(t))
            *last = t;
    });
    connect(edit, &CheckedEdit::accepted, this, &TSetBarCodeForm::changed);
}

void TSetBarCodeForm::CmpCBChange() {
    if (setFlag_)
        return;
    // changeComparison is given the whole form so it can set the check string for the new
    // comparison. That string becomes the accepted text before it is shown, so any check that
    // setText triggers sees it already stored.
    TBarForm f = form();
    changeComparison(f, CmpCB->currentIndex());
    acceptedChkStr_ = f.chkStr;
    ChkStrSE->setText(f.chkStr);
    changed();
}

void TSetBarCodeForm::changed() {
    if (setFlag_)
        return;
    // Once set, changeFlag_ stays set until a confirm succeeds; undoing an edit does not clear it.
    changeFlag_ = true;
    EndBtn->setEnabled(true);
    applyView();
}

// ---- Filling and showing ----

void TSetBarCodeForm::GetBar() {
    // Each slot that tests setFlag_ returns early until the flag is lowered after applyView, so
    // the first view matches the filled form.
    setFlag_ = true;
    const TBarForm f = barrules::GetBar(place_);
    BarGroup->setChoice(f.bars, f.userDef);
    BarMaxNE->setText(f.maxDigits);
    BarMinNE->setText(f.minDigits);
    GTINChk->setChecked(f.gtin);
    DelCDChk->setChecked(f.delCD);
    DFormatCB->setCurrentIndex(f.format);
    BarDatChk->setChecked(f.datChk);
    ChkDNoNE->setText(f.chkDNo);
    ChkAiSE->setText(f.chkAi);
    ChkTopNE->setText(f.chkTop);
    ChkLenNE->setText(f.chkLen);
    // CmpCBChange returns at once here, so the stored check string below is kept instead of being
    // replaced.
    CmpCB->setCurrentIndex(f.comparison);
    acceptedChkStr_ = f.chkStr;
    ChkStrSE->setText(f.chkStr);
    NgCB->setCurrentIndex(f.ngMode);
    FWDatChk->setChecked(f.split);
    // The stored count and targets go through setIndex, so a value past a list's end selects its
    // last entry.
    setIndex(FWKNumCB, f.count);
    staleCount_ = f.staleCount;
    staleTarget_ = f.staleTarget;
    // Part 1's target list is enabled only when barrules::GetBar marks its stored target stale.
    rows_[0].target->setEnabled(f.staleTarget[0]);
    for (int i = 0; i < kMaxKo; ++i) {
        setIndex(rows_[i].target, f.target[i]);
        rows_[i].top->setText(f.top[i]);
        rows_[i].length->setText(f.length[i]);
        rows_[i].datNo->setText(f.datNo[i]);
        rows_[i].aiCd->setText(f.aiCd[i]);
    }
    applyView();
    setFlag_ = false;
    // The dialog opens unchanged, with 確定 disabled, however many signals the filling emitted.
    changeFlag_ = false;
    EndBtn->setEnabled(false);
}

TBarForm TSetBarCodeForm::form() const {
    TBarForm f;
    f.bars = BarGroup->choice();
    f.userDef = BarGroup->userDef();
    f.maxDigits = BarMaxNE->text();
    f.minDigits = BarMinNE->text();
    f.gtin = GTINChk->isChecked();
    f.delCD = DelCDChk->isChecked();
    f.format = DFormatCB->currentIndex();
    f.datChk = BarDatChk->isChecked();
    f.chkDNo = ChkDNoNE->text();
    f.chkAi = ChkAiSE->text();
    f.chkTop = ChkTopNE->text();
    f.chkLen = ChkLenNE->text();
    f.comparison = CmpCB->currentIndex();
    f.chkStr = ChkStrSE->text();
    f.ngMode = NgCB->currentIndex();
    f.split = FWDatChk->isChecked();
    // Combo indices are taken as they are, so a combo with nothing selected gives -1.
    f.count = FWKNumCB->currentIndex();
    // The stale flags are in no control; they are passed back as GetBar left them so that
    // checkForm can ask about them.
    f.staleCount = staleCount_;
    f.staleTarget = staleTarget_;
    for (int i = 0; i < kMaxKo; ++i) {
        f.target[i] = rows_[i].target->currentIndex();
        f.top[i] = rows_[i].top->text();
        f.length[i] = rows_[i].length->text();
        f.datNo[i] = rows_[i].datNo->text();
        f.aiCd[i] = rows_[i].aiCd->text();
    }
    return f;
}

// DspUserBar, DspBarChk and DspFWKD in one: every control shown and enabled as the form asks.
void TSetBarCodeForm::applyView() {
    // The view is always derived from a fresh form(), so it depends only on what the controls hold
    // now and not on the order of edits.
    const TBarView v = view(form());
    DelCDChk->setEnabled(v.group.delCD);

    for (QWidget *w : std::initializer_list<QWidget *>{ChkTopLbl, ChkTopNE, ChkTopUnitLbl, ChkLenNE, ChkLenUnitLbl,
                                                       CmpLbl, CmpCB, NgLbl, NgCB})
        w->setVisible(v.checkShown);
    ChkNoLbl->setVisible(v.checkNoShown || v.checkAiShown);
    ChkNoLbl->setText(v.checkNoLabel);
    ChkDNoNE->setVisible(v.checkNoShown);
    ChkAiSE->setVisible(v.checkAiShown);
    // With the position row not at the left edge, it starts at 114: ChkTopNE lands at 222 and
    // ChkLenNE at 314.
    const int x = v.positionAtLeft ? 8 : 114;
    ChkTopLbl->move(x, ChkTopLbl->y());
    ChkTopNE->move(x + 108, ChkTopNE->y());
    ChkTopUnitLbl->move(x + 150, ChkTopUnitLbl->y());
    ChkLenNE->move(x + 200, ChkLenNE->y());
    ChkLenUnitLbl->move(x + 232, ChkLenUnitLbl->y());
    // A limit of 0 hides the check string. Any other limit becomes its maximum length.
    ChkStrSE->setVisible(v.chkStrLimit > 0);
    if (v.chkStrLimit > 0)
        ChkStrSE->setMaxLength(v.chkStrLimit);
    // Input method is on only when the limit equals kChkStrBytes.
    ChkStrSE->setAttribute(Qt::WA_InputMethodEnabled, v.chkStrLimit == kChkStrBytes);

    const bool place = v.splitRow == barrules::SplitRow::Place;
    const bool fieldNo = v.splitRow == barrules::SplitRow::FieldNo;
    const bool ai = v.splitRow == barrules::SplitRow::AiCode;
    for (int c = 0; c < 2; ++c) {
        // A column's heads show once the row count reaches into it: 5 rows show only the first
        // column, 6 rows show both.
        const bool column = v.splitRows > c * kRowsPerColumn;
        heads_[c].target->setVisible(column);
        heads_[c].top->setVisible(column && place);
        heads_[c].length->setVisible(column && place);
        heads_[c].datNo->setVisible(column && fieldNo);
        heads_[c].aiCd->setVisible(column && ai);
    }
    for (int i = 0; i < kMaxKo; ++i) {
        // Rows from splitRows onward are hidden with all their widgets.
        const bool shown = i < v.splitRows;
        const PartRow &r = rows_[i];
        r.number->setVisible(shown);
        r.target->setVisible(shown);
        r.top->setVisible(shown && place);
        r.length->setVisible(shown && place);
        r.datNo->setVisible(shown && fieldNo);
        r.aiCd->setVisible(shown && ai);
    }
}

// ---- Confirm and close ----

QWidget *TSetBarCodeForm::field(const TBarProblem &problem) const {
    // part matters only for the per-row fields; it is clamped so that any value a problem carries
    // indexes a real row.
    const PartRow &r = rows_[std::clamp(problem.part, 0, kMaxKo - 1)];
    switch (problem.field) {
    case BarField::Symbologies: return BarGroup->firstBox();
    case BarField::UserDef: return BarGroup->userDefEdit();
    case BarField::MaxDigits: return BarMaxNE;
    case BarField::MinDigits: return BarMinNE;
    case BarField::ChkDNo: return ChkDNoNE;
    case BarField::ChkAi: return ChkAiSE;
    case BarField::ChkTop: return ChkTopNE;
    case BarField::ChkLen: return ChkLenNE;
    case BarField::ChkStr: return ChkStrSE;
    case BarField::Count: return FWKNumCB;
    case BarField::Target: return r.target;
    case BarField::Top: return r.top;
    case BarField::Length: return r.length;
    case BarField::DatNo: return r.datNo;
    case BarField::AiCd: return r.aiCd;
    }
    // This is reached only for a value outside the listed cases; EndBtnClick then shows the
    // message without moving focus.
    return nullptr;
}

void TSetBarCodeForm::EndBtnClick() {
    const TBarForm f = form();
    const QString folder = programFolder_;
    // checkForm asks ExistsAi about each AI code it checks, looking it up under programFolder_.
    if (const auto problem = checkForm(f, [&folder](const QString &code) { return ExistsAi(folder, code); })) {
        if (QWidget *w = field(*problem))
            w->setFocus();
        Messages::current()->show(this, QStringLiteral("入力エラー"), problem->text, MsgIcon::Warning);
        return;
    }
    // The place is written only after every check passes. changeFlag_ is cleared so that
    // ChangeFlag() reads false after a confirmed close.
    SetBar(f, place_);
    changeFlag_ = false;
    accept();
}

void TSetBarCodeForm::reject() {
    // キャンセル, Escape and the title bar's close button all end here. With changes made, the question
    // defaults to No, and any answer but Yes keeps the dialog open.
    if (changeFlag_ &&
        Messages::current()->show(this, QStringLiteral("バーコード読取設定"), QStringLiteral("変更したデータを破棄してもいいですか？"),
                                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    QDialog::reject();
}
