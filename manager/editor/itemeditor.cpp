/*
 * Builds the item editor's fields at fixed positions inside three group boxes and ties each one to
 * the current item of the JobEditor it is given. Every handler returns early while the editor's
 * SetFlag is raised. A user edit goes through a rules object built by currentItemRules, and the
 * TVerdict it returns decides whether changed is emitted and the screen refreshed, or the item's
 * value is put back. showItem fills every control from the item and from the view the rules
 * compute. It holds a JobEditor::Filling while it does so, so the signals its own setters fire are
 * ignored. The five colour and duplicate combos skip the rules and store their index straight into
 * the item.
 */
#include "manager/editor/itemeditor.h"

#include "common/nedit.h"
#include "common/ui/messages.h"
#include "common/ui/numberedit.h"
#include "manager/editor/editwidgets.h"
#include "manager/editor/jobeditor.h"
#include "manager/editor/setbarcode.h"
#include "manager/editor/setmaster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using ui::applyProps;
using editui::setItems;
using editui::setTextUnless;

// build must run before connectFields, because connectFields dereferences and connects the widget
// pointers that build creates.
ItemEditor::ItemEditor(JobEditor &editor, QWidget *parent) : QWidget(parent), ed_(editor) {
    setObjectName(QStringLiteral("ItemEditor"));
    build();
    connectFields();
}

void ItemEditor::build() {
    // All four colour combos get the same caption list, so a combo index is the colour value
    // stored in the item; showItem sets each one with setCurrentIndex straight from the item's
    // field.
    const QStringList colours = codes::Colour().captions();
    KNameGroup = editui::group(this, QStringLiteral("項目名"), {0, 0, 300, 46});
    KNameSE = editui::textEdit(KNameGroup, QStringLiteral("KNameSE"), {6, 18, 130, 22});
    KNameSE->setAttribute(Qt::WA_InputMethodEnabled, true);
    KNfColorCB = editui::combo(KNameGroup, QStringLiteral("KNfColorCB"), colours, {140, 18, 66, 22});
    KNfColorCB->setToolTip(QStringLiteral("文字色"));
    KNbColorCB = editui::combo(KNameGroup, QStringLiteral("KNbColorCB"), colours, {210, 18, 66, 22});
    KNbColorCB->setToolTip(QStringLiteral("背景色"));

    KDataGroup = editui::group(this, QStringLiteral("項目データ"), {0, 46, 300, 174});
    auto *g = KDataGroup;
    // Rows are 22 pixels apart, and each label sits 2 pixels lower than its control to line up
    // with the control's text.
    const int row[] = {16, 38, 60, 82, 104, 126, 148};
    editui::label(g, QStringLiteral("ﾃﾞｰﾀ形式"), {6, row[0] + 2, 52, 18});
    KDTypeCB = editui::combo(g, QStringLiteral("KDTypeCB"), codes::DataType().captions(), {58, row[0], 128, 21});
    KDSaveChk = editui::checkBox(g, QStringLiteral("KDSaveChk"), QStringLiteral("ﾃﾞｰﾀ保存する"), {192, row[0], 96, 21});
    editui::label(g, QStringLiteral("表示"), {6, row[1] + 2, 52, 18});
    KDSizeCB = editui::combo(g, QStringLiteral("KDSizeCB"), {QStringLiteral("標準"), QStringLiteral("横倍")},
                             {58, row[1], 56, 21});
    KDfColorCB = editui::combo(g, QStringLiteral("KDfColorCB"), colours, {118, row[1], 66, 21});
    KDfColorCB->setToolTip(QStringLiteral("文字色"));
    KDbColorCB = editui::combo(g, QStringLiteral("KDbColorCB"), colours, {188, row[1], 66, 21});
    KDbColorCB->setToolTip(QStringLiteral("背景色"));
    editui::label(g, QStringLiteral("入力方法"), {6, row[2] + 2, 52, 18});
    KDInpCB = editui::combo(g, QStringLiteral("KDInpCB"), codes::InputMethod().captions(), {58, row[2], 110, 21});
    BarCodeBtn = editui::button(g, QStringLiteral("BarCodeBtn"), QStringLiteral("ﾊﾞｰｺｰﾄﾞ設定"), {172, row[2], 84, 21});
    KDLenLbl = editui::label(g, QStringLiteral("ﾃﾞｰﾀ保存桁数"), {6, row[3] + 2, 74, 18});
    KDLenNE = editui::numberEdit(g, QStringLiteral("KDLenNE"), {82, row[3], 44, 21});
    KDoubleLbl = editui::label(g, QStringLiteral("重複処理"), {132, row[3] + 2, 48, 18});
    KDoubleCB = editui::combo(g, QStringLiteral("KDoubleCB"), codes::Double().captions(), {180, row[3], 116, 21});
    MaxLbl = editui::label(g, QStringLiteral("最大桁数"), {6, row[4] + 2, 50, 18});
    KDMaxNE = editui::numberEdit(g, QStringLiteral("KDMaxNE"), {58, row[4], 80, 21});
    MinLbl = editui::label(g, QStringLiteral("最小桁数"), {144, row[4] + 2, 50, 18});
    KDMinNE = editui::numberEdit(g, QStringLiteral("KDMinNE"), {196, row[4], 80, 21});
    editui::label(g, QStringLiteral("初期値"), {6, row[5] + 2, 52, 18});
    // DefaultCB starts empty; showItem fills it from the view's defaultKinds each time.
    DefaultCB = editui::combo(g, QStringLiteral("DefaultCB"), {}, {58, row[5], 96, 21});
    // DefaultDatSE and DefaultDatNE take the same rectangle, and showItem shows at most one of
    // them, chosen by defaultDatNumeric.
    DefaultDatSE = editui::textEdit(g, QStringLiteral("DefaultDatSE"), {158, row[5], 118, 21});
    DefaultDatSE->setAttribute(Qt::WA_InputMethodEnabled, true);
    DefaultDatNE = editui::numberEdit(g, QStringLiteral("DefaultDatNE"), {158, row[5], 118, 21});
    editui::label(g, QStringLiteral("入力後移動"), {6, row[6] + 2, 60, 18});
    // "次のデータ入力処理" takes the list's width; the timer holds two digits.
    KDNextCB = editui::combo(g, QStringLiteral("KDNextCB"), {}, {66, row[6], 138, 21});
    editui::label(g, QStringLiteral("タイマー"), {206, row[6] + 2, 48, 18});
    KDNextTmNE = editui::numberEdit(g, QStringLiteral("KDNextTmNE"), {254, row[6], 22, 21});

    MasterGroup = editui::group(this, QStringLiteral("マスター参照"), {0, 220, 300, 42});
    UseMasterChk = editui::checkBox(MasterGroup, QStringLiteral("UseMasterChk"), QStringLiteral("使用する"), {8, 16, 90, 21});
    MasterBtn = editui::button(MasterGroup, QStringLiteral("MasterBtn"), QStringLiteral("設定"), {104, 15, 60, 22});
}

// ---- Showing the item ----

void ItemEditor::showItem(QWidget *keep) {
    // Filling raises SetFlag for the whole fill, so the currentIndexChanged and toggled signals
    // fired by the setters below return early in their handlers instead of running the rules and
    // emitting changed again.
    JobEditor::Filling filling(ed_);
    const TKoData &k = ed_.currentItem();
    rules::ItemRules r = ed_.currentItemRules();
    // Enabling, visibility, labels, input properties and several field texts come from this
    // computed view rather than from the item itself.
    const rules::TItemView v = r.ChangeType(true);

    // setTextUnless skips the widget passed as keep, so the field the user is typing in keeps its
    // text and caret while every other field is refreshed.
    setTextUnless(KNameSE, k.KName, keep);
    KNfColorCB->setCurrentIndex(k.KNfColor);
    KNbColorCB->setCurrentIndex(k.KNbColor);
    KDTypeCB->setCurrentIndex(k.KDType);
    KDTypeCB->setEnabled(v.typeEnabled);
    KDSizeCB->setCurrentIndex(k.KDSize);
    KDfColorCB->setCurrentIndex(k.KDfColor);
    KDbColorCB->setCurrentIndex(k.KDbColor);
    KDInpCB->setCurrentIndex(k.KDInpMode);
    KDInpCB->setEnabled(v.inpModeEnabled);
    BarCodeBtn->setVisible(v.barCodeBtnVisible);
    KDSaveChk->setChecked(k.KDSaveFlg);
    KDLenLbl->setText(v.lenLabel);
    // The input properties of the field being typed in are left alone as well, so its constraints
    // do not change under the user mid-edit.
    if (keep != KDLenNE)
        applyProps(KDLenNE, v.lenProps);
    setTextUnless(KDLenNE, v.lenText, keep);
    KDLenNE->setEnabled(v.lenEnabled);
    // The two limit labels and the two limit edits are always shown or hidden together.
    for (QWidget *m : {static_cast<QWidget *>(MaxLbl), static_cast<QWidget *>(MinLbl),
                       static_cast<QWidget *>(KDMaxNE), static_cast<QWidget *>(KDMinNE)})
        m->setVisible(v.maxMinVisible);
    MaxLbl->setText(v.maxLabel);
    MinLbl->setText(v.minLabel);
    if (keep != KDMaxNE)
        applyProps(KDMaxNE, v.maxProps);
    if (keep != KDMinNE)
        applyProps(KDMinNE, v.minProps);
    setTextUnless(KDMaxNE, v.maxText, keep);
    setTextUnless(KDMinNE, v.minText, keep);
    // setItems replaces the whole list and selects defaultKind; the Filling above keeps the
    // resulting index change from reaching comboChanged.
    setItems(DefaultCB, v.defaultKinds, v.defaultKind);
    DefaultDatSE->setVisible(v.defaultDatVisible && !v.defaultDatNumeric);
    DefaultDatNE->setVisible(v.defaultDatVisible && v.defaultDatNumeric);
    if (keep != DefaultDatNE)
        applyProps(DefaultDatNE, v.defaultDatProps);
    // Both default edits get the same text, so whichever one is visible shows the item's default.
    setTextUnless(DefaultDatSE, v.defaultDat, keep);
    setTextUnless(DefaultDatNE, v.defaultDat, keep);
    KDoubleLbl->setVisible(v.doubleVisible);
    KDoubleCB->setVisible(v.doubleVisible);
    KDoubleCB->setCurrentIndex(k.KDouble);
    // The next-field list and its position are taken from the rules object rather than from the
    // view.
    setItems(KDNextCB, r.nextList(), r.nextPosition());
    KDNextCB->setEnabled(v.nextEnabled);
    if (keep != KDNextTmNE)
        applyProps(KDNextTmNE, v.nextTmProps);
    // The timer shows the item's number, so a value of 0 appears as "0".
    setTextUnless(KDNextTmNE, QString::number(k.KDNextTm), keep);
    MasterGroup->setVisible(v.masterVisible);
    UseMasterChk->setChecked(k.KMstFlag);
    MasterBtn->setEnabled(v.masterBtnEnabled);
}

// The text is rewritten only when the rule's normalised form differs, so focusing a field that is
// already settled leaves its text and caret untouched.
void ItemEditor::settleTimer() {
    const QString entered = rules::ItemRules::enterKDNextTm(KDNextTmNE->text());
    if (entered != KDNextTmNE->text()) {
        JobEditor::Filling filling(ed_);
        KDNextTmNE->setText(entered);
    }
}

// Only the name, length, maximum and minimum texts are copied; screen's other members are left as
// they were.
void ItemEditor::readScreen(rules::TScreenTexts &screen) const {
    screen.KName = KNameSE->text();
    screen.KDLen = KDLenNE->text();
    screen.KDMax = KDMaxNE->text();
    screen.KDMin = KDMinNE->text();
}

// Maps a rule's field id to its widget, so the caller can act on the control that a rule names.
QWidget *ItemEditor::field(rules::FieldId field) const {
    using F = rules::FieldId;
    switch (field) {
    case F::KNameSE: return KNameSE;
    case F::KDInpCB: return KDInpCB;
    case F::KDTypeCB: return KDTypeCB;
    case F::KDSizeCB: return KDSizeCB;
    case F::KDLenNE: return KDLenNE;
    case F::KDSaveChk: return KDSaveChk;
    case F::KDMaxNE: return KDMaxNE;
    case F::KDMinNE: return KDMinNE;
    case F::DefaultCB: return DefaultCB;
    // The default-data id resolves to the text edit while it is visible, and otherwise to the
    // numeric edit that shares its place.
    case F::DefaultDatSE: return DefaultDatSE->isVisible() ? static_cast<QWidget *>(DefaultDatSE) : DefaultDatNE;
    case F::KDNextTmNE: return KDNextTmNE;
    case F::KDNextCB: return KDNextCB;
    case F::UseMasterChk: return UseMasterChk;
    case F::BarCodeBtn: return BarCodeBtn;
    case F::MasterBtn: return MasterBtn;
    default: return nullptr;
    }
}

// ---- The fields ----

void ItemEditor::textChanged(QLineEdit *edit,
                             const std::function<rules::TVerdict(rules::ItemRules &, const QString &)> &change,
                             const std::function<QString(const TKoData &)> &modelText) {
    // textEdited fires only on user input, but the guard also covers edits made while the editor
    // is filling.
    if (ed_.SetFlag())
        return;
    // The caret is read before the rule runs, because applyVerdict may replace the text; it gets
    // this caret together with the item's value after the change.
    const int caret = edit->cursorPosition();
    rules::ItemRules r = ed_.currentItemRules();
    const rules::TVerdict v = change(r, edit->text());
    editui::applyVerdict(edit, v, modelText(ed_.currentItem()), caret);
    if (v.accepted()) {
        emit changed();
        // On acceptance the other fields are refreshed from the changed item, while edit itself
        // keeps what the user typed.
        showItem(edit);
    }
}

void ItemEditor::comboChanged(QComboBox *combo, const std::function<rules::TVerdict(rules::ItemRules &, int)> &change,
                              const std::function<int(const TKoData &)> &modelIndex) {
    // An index of -1 comes from a combo being cleared, as setItems does while refilling a list; it
    // carries no choice, so it is ignored.
    if (ed_.SetFlag() || combo->currentIndex() < 0)
        return;
    rules::ItemRules r = ed_.currentItemRules();
    const rules::TVerdict v = change(r, combo->currentIndex());
    // The rule's message is shown whether or not the change was accepted.
    if (v.message)
        editui::showRuleMessage(window(), *v.message);
    if (v.accepted())
        emit changed();
    // The screen is refreshed in both cases, because a rule may have changed other fields of the
    // item.
    showItem();
    if (!v.accepted()) {
        JobEditor::Filling filling(ed_);
        // A refused change puts the combo back to the item's value. Doing it under Filling keeps
        // this handler from running again on that index change.
        combo->setCurrentIndex(modelIndex(ed_.currentItem()));
    }
}

// toggled also fires for setChecked calls made in code, which is why SetFlag is tested first.
void ItemEditor::UseMasterChkClick() {
    if (ed_.SetFlag())
        return;
    rules::ItemRules r = ed_.currentItemRules();
    if (!UseMasterChk->isChecked()) {
        // Only unchecking can ask a question, and only when the rules return one; checking goes
        // straight to the change.
        if (auto question = r.useMasterUncheckQuestion()) {
            // Any answer but Yes, including the default No, re-checks the box under Filling and
            // leaves the item unchanged.
            if (Messages::current()->show(window(), question->caption, question->text, MsgIcon::Question,
                                         MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes) {
                JobEditor::Filling filling(ed_);
                UseMasterChk->setChecked(true);
                return;
            }
        }
    }
    // The master setting gets the set's BaseSet as well as the new state.
    r.changeUseMaster(UseMasterChk->isChecked(), ed_.set().BaseSet);
    emit changed();
    showItem();
}

void ItemEditor::connectFields() {
    // The hint is built from the byte limit: with a limit of 20 it would read 10 full-width and 20
    // half-width characters.
    KNameSE->setAllowedText(QStringLiteral("全角%1文字・半角%2文字まで").arg(rules::kKNameBytes / 2).arg(rules::kKNameBytes));
    // The name edit does its own checking with changeKName and the item's current name, and
    // reports through accepted. Unlike the other text fields, it is not followed by a showItem
    // refresh.
    KNameSE->setCheck([this](const QString &t) { return rules::changeKName(ed_.currentItem(), t); },
                      [this] { return ed_.currentItem().KName; });
    connect(KNameSE, &CheckedEdit::accepted, this, [this](const QString &text) {
        emit nameChanged(text);
        emit changed();
    });
    // These combos bypass the rules: the index is stored into the current item, changed is
    // emitted, and the screen is not refreshed.
    auto itemCombo = [this](QComboBox *combo, std::function<void(TKoData &, int)> store) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, store](int index) {
            if (ed_.SetFlag() || index < 0)
                return;
            store(ed_.currentItem(), index);
            emit changed();
        });
    };
    itemCombo(KNfColorCB, [](TKoData &k, int i) { k.KNfColor = i; });
    itemCombo(KNbColorCB, [](TKoData &k, int i) { k.KNbColor = i; });
    itemCombo(KDfColorCB, [](TKoData &k, int i) { k.KDfColor = i; });
    itemCombo(KDbColorCB, [](TKoData &k, int i) { k.KDbColor = i; });
    itemCombo(KDoubleCB, [](TKoData &k, int i) { k.KDouble = i; });

    connect(KDTypeCB, &QComboBox::currentIndexChanged, this, [this] {
        comboChanged(KDTypeCB, [](rules::ItemRules &r, int i) { return r.changeKDType(i); },
                     [](const TKoData &k) { return k.KDType; });
    });
    connect(KDSizeCB, &QComboBox::currentIndexChanged, this, [this] {
        comboChanged(KDSizeCB, [](rules::ItemRules &r, int i) { return r.changeKDSize(i); },
                     [](const TKoData &k) { return k.KDSize; });
    });
    connect(KDInpCB, &QComboBox::currentIndexChanged, this, [this] {
        comboChanged(KDInpCB, [](rules::ItemRules &r, int i) { return r.changeKDInpMode(i); },
                     [](const TKoData &k) { return k.KDInpMode; });
    });
    // The default-kind and next-field combos return a default-constructed verdict, and their model
    // index is always 0.
    connect(DefaultCB, &QComboBox::currentIndexChanged, this, [this] {
        comboChanged(DefaultCB,
                     [](rules::ItemRules &r, int i) {
                         r.changeDefaultKind(i);
                         return rules::TVerdict{};
                     },
                     [](const TKoData &) { return 0; });
    });
    connect(KDNextCB, &QComboBox::currentIndexChanged, this, [this] {
        comboChanged(KDNextCB,
                     [](rules::ItemRules &r, int i) {
                         r.changeKDNext(i);
                         return rules::TVerdict{};
                     },
                     [](const TKoData &) { return 0; });
    });
    // The save flag has no verdict: the rules are applied, changed is always emitted, and the
    // screen is refreshed.
    connect(KDSaveChk, &QCheckBox::toggled, this, [this](bool on) {
        if (ed_.SetFlag())
            return;
        ed_.currentItemRules().changeKDSaveFlg(on);
        emit changed();
        showItem();
    });
    connect(KDLenNE, &QLineEdit::textEdited, this, [this] {
        textChanged(KDLenNE, [](rules::ItemRules &r, const QString &t) { return r.changeKDLen(t); },
                    [](const TKoData &k) { return QString::number(k.KDLen); });
    });
    connect(KDMaxNE, &QLineEdit::textEdited, this, [this] {
        textChanged(KDMaxNE, [](rules::ItemRules &r, const QString &t) { return r.changeKDMax(t); },
                    [](const TKoData &k) { return k.KDMax; });
    });
    connect(KDMinNE, &QLineEdit::textEdited, this, [this] {
        textChanged(KDMinNE, [](rules::ItemRules &r, const QString &t) { return r.changeKDMin(t); },
                    [](const TKoData &k) { return k.KDMin; });
    });
    // Both default edits share one rule, changeDefaultDat, and one model value, KDefDat, so
    // whichever edit is visible behaves the same.
    for (QLineEdit *e : {static_cast<QLineEdit *>(DefaultDatSE), static_cast<QLineEdit *>(DefaultDatNE)}) {
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            textChanged(e, [](rules::ItemRules &r, const QString &t) { return r.changeDefaultDat(t); },
                        [](const TKoData &k) { return k.KDefDat; });
        });
        // Leaving a default edit runs the leave rule only while a set is open, nothing is being
        // filled and the field is non-empty; an empty field is left as it is. This path emits no
        // changed signal.
        editui::onFocusLeft(e, [this, e] {
            if (ed_.SetFlag() || !ed_.EditFlag() || e->text().isEmpty())
                return;
            const rules::TVerdict v = ed_.currentItemRules().leaveDefaultDat(e->text());
            editui::applyVerdict(e, v, ed_.currentItem().KDefDat, e->cursorPosition());
        });
    }
    connect(KDNextTmNE, &QLineEdit::textEdited, this, [this] {
        textChanged(KDNextTmNE, [](rules::ItemRules &r, const QString &t) { return r.changeKDNextTm(t); },
                    [](const TKoData &k) { return QString::number(k.KDNextTm); });
    });
    // The timer is settled each time it gains focus.
    editui::onFocusGained(KDNextTmNE, [this] { settleTimer(); });
    connect(UseMasterChk, &QCheckBox::toggled, this, &ItemEditor::UseMasterChkClick);
    connect(MasterBtn, &QPushButton::clicked, this, [this] {
        // The master dialog works on the editor itself; only an accepted dialog emits changed and
        // refreshes the fields.
        TSetMasterForm dialog(ed_, window());
        if (dialog.exec() != QDialog::Accepted)
            return;
        emit changed();
        showItem();
    });
    connect(BarCodeBtn, &QPushButton::clicked, this, [this] {
        // The barcode dialog gets a BarPlace built from the current job and its shown selection.
        // Acceptance emits changed without refreshing this editor.
        TSetBarCodeForm dialog(barrules::BarPlace(ed_.currentJob(), ed_.shown()), window());
        if (dialog.exec() == QDialog::Accepted)
            emit changed();
    });

    // Enter moves through the widgets in this order. The predicate returns false only for KNameSE
    // while its text is empty, and true for every other widget.
    editui::enterChain({KNameSE, KNfColorCB, KNbColorCB, KDSizeCB, KDfColorCB, KDbColorCB, KDTypeCB, KDSaveChk,
                        KDInpCB, KDLenNE, KDoubleCB, KDMaxNE, KDMinNE, DefaultCB, DefaultDatSE, DefaultDatNE,
                        KDNextCB, KDNextTmNE, UseMasterChk},
                       [this](QWidget *w) { return w != KNameSE || !KNameSE->text().isEmpty(); });
}
