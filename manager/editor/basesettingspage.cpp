/*
 * Builds the base-settings page at fixed positions, wires each field to its rule, and fills the
 * fields from the editor's job set. Numeric fields are checked on every edit and again when focus
 * leaves them. A refused text is replaced with the set's value, and each accepted change emits
 * changed. bzEvent_ selects which notification event the five notification fields show and edit.
 * Accepting a communication program rebuilds the protocol list and emits protocolsChanged. The
 * handlers return early while the editor's SetFlag is set, and the show methods hold a
 * JobEditor::Filling while they fill.
 */
#include "manager/editor/basesettingspage.h"

#include "common/buzzertone.h"
#include "common/nedit.h"
#include "common/ui/numberedit.h"
#include "manager/editor/editwidgets.h"
#include "manager/editor/jobeditor.h"
#include "manager/editor/setbluetooth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <functional>

BaseSettingsPage::BaseSettingsPage(JobEditor &editor, QWidget *parent) : QWidget(parent), ed_(editor) {
    setObjectName(QStringLiteral("BasePage"));
    // The widgets are built and given their properties before any signal is connected, so setting
    // them up cannot reach the handlers.
    build();
    connectFields();
}

void BaseSettingsPage::build() {
    QGroupBox *basic = editui::group(this, QStringLiteral("基本動作"), {0, 0, 262, 74});
    editui::label(basic, QStringLiteral("ｵｰﾄﾊﾟﾜｰｵﾌ時間"), {8, 20, 130, 20});
    APOffTimeNE = editui::numberEdit(basic, QStringLiteral("APOffTimeNE"), {150, 18, 50, 22});
    editui::label(basic, QStringLiteral("分"), {204, 20, 40, 20});
    editui::label(basic, QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ表示時間"), {8, 46, 130, 20});
    DspErrTimeNE = editui::numberEdit(basic, QStringLiteral("DspErrTimeNE"), {150, 44, 50, 22});
    editui::label(basic, QStringLiteral("×0.1秒"), {204, 46, 50, 20});

    QGroupBox *bar = editui::group(this, QStringLiteral("バーコード読取条件"), {0, 78, 262, 74});
    editui::label(bar, QStringLiteral("２度読み防止時間"), {8, 20, 130, 20});
    Bar2ReadNE = editui::numberEdit(bar, QStringLiteral("Bar2ReadNE"), {150, 18, 50, 22});
    editui::label(bar, QStringLiteral("×0.1秒"), {204, 20, 50, 20});
    editui::label(bar, QStringLiteral("読取動作"), {8, 46, 70, 20});
    BarSModeCB = editui::combo(bar, QStringLiteral("BarSModeCB"), codes::BarSMode().captions(), {80, 44, 174, 22});

    QGroupBox *com = editui::group(this, QStringLiteral("アドイン通信プログラム"), {0, 156, 262, 74});
    editui::label(com, QStringLiteral("プログラム１"), {8, 20, 90, 20});
    ComPrg1SE = editui::textEdit(com, QStringLiteral("ComPrg1SE"), {110, 18, 120, 22});
    editui::label(com, QStringLiteral("プログラム２"), {8, 46, 90, 20});
    ComPrg2SE = editui::textEdit(com, QStringLiteral("ComPrg2SE"), {110, 44, 120, 22});

    QGroupBox *send = editui::group(this, QStringLiteral("データ送信"), {0, 234, 262, 104});
    // The protocol list has the group's whole width: its longest entry needs it.
    editui::label(send, QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ転送ﾌﾟﾛﾄｺﾙ"), {8, 18, 150, 20});
    // BtBtn opens the Bluetooth dialog, whose result is written back to the set in BtBtnClick.
    BtBtn = editui::button(send, QStringLiteral("BtBtn"), QStringLiteral("Bluetooth設定"), {160, 14, 96, 24});
    DataFtpCB = editui::combo(send, QStringLiteral("DataFtpCB"), {}, {8, 40, 248, 22});
    BtBtn->setStyleSheet(QStringLiteral("QPushButton:pressed { background: white; color: blue; }"));
    editui::label(send, QStringLiteral("送信完了後のデータ消去"), {8, 70, 136, 20});
    SendDelCB = editui::combo(send, QStringLiteral("SendDelCB"), codes::SendDel().captions(), {146, 68, 110, 22});

    QGroupBox *bz = editui::group(this, QStringLiteral("通知設定"), {268, 0, 272, 262});
    BzList = editui::rowList(bz, QStringLiteral("BzList"), {8, 20, 126, 164});
    // The rows of BzList are the notification events, and the selected row sets bzEvent_ in
    // connectFields.
    editui::setRows(BzList, codes::BzList());
    editui::label(bz, QStringLiteral("周波数"), {142, 22, 60, 20});
    BzHzNE = editui::numberEdit(bz, QStringLiteral("BzHzNE"), {142, 42, 56, 22});
    QLabel *hzMeaning = editui::label(bz, QStringLiteral("Ｈｚ"), {202, 44, 60, 20});
    hzMeaning->setObjectName(QStringLiteral("BzHzMeaning"));
    BzHzNE->setToolTip(buzzer::frequencyHint());
    // The meaning label follows every text change, including the fills of ShowBzDat, so it always
    // matches the shown frequency.
    connect(BzHzNE, &QLineEdit::textChanged, hzMeaning,
            [hzMeaning](const QString &text) { hzMeaning->setText(buzzer::frequencyMeaning(text)); });
    editui::label(bz, QStringLiteral("鳴動回数"), {142, 70, 60, 20});
    BzCountNE = editui::numberEdit(bz, QStringLiteral("BzCountNE"), {142, 90, 40, 22});
    editui::label(bz, QStringLiteral("回"), {186, 92, 30, 20});
    editui::label(bz, QStringLiteral("鳴動時間"), {142, 118, 60, 20});
    BzOnTimeNE = editui::numberEdit(bz, QStringLiteral("BzOnTimeNE"), {142, 138, 40, 22});
    editui::label(bz, QStringLiteral("×0.1秒"), {186, 140, 50, 20});
    editui::label(bz, QStringLiteral("休止時間"), {142, 166, 60, 20});
    BzOffTimeNE = editui::numberEdit(bz, QStringLiteral("BzOffTimeNE"), {142, 186, 40, 22});
    editui::label(bz, QStringLiteral("×0.1秒"), {186, 188, 50, 20});
    editui::label(bz, QStringLiteral("WAVファイル"), {8, 222, 80, 20});
    WavFileSE = editui::textEdit(bz, QStringLiteral("WavFileSE"), {90, 220, 120, 22});

    SubMenuChk = editui::checkBox(this, QStringLiteral("SubMenuChk"), QStringLiteral("サブメニュー表示"),
                                  {276, 270, 200, 20});
    ShoriMenuChk = editui::checkBox(this, QStringLiteral("ShoriMenuChk"), QStringLiteral("処理メニュー表示"),
                                    {276, 292, 200, 20});
    EditModeChk = editui::checkBox(this, QStringLiteral("EditModeChk"), QStringLiteral("保存ﾃﾞｰﾀ修正機能"),
                                   {276, 314, 200, 20});

    // Each numeric field takes its properties from the rule for its FieldId. numberFields also
    // drives connectFields and field(), so a numeric field added there is covered in all three
    // places.
    for (auto [edit, field] : numberFields())
        ui::applyProps(edit, rules::baseFieldProps(field));
}

std::vector<std::pair<TNEdit *, rules::FieldId>> BaseSettingsPage::numberFields() const {
    return {{APOffTimeNE, rules::FieldId::APOffTimeNE}, {DspErrTimeNE, rules::FieldId::DspErrTimeNE},
            {Bar2ReadNE, rules::FieldId::Bar2ReadNE},   {BzHzNE, rules::FieldId::BzHzNE},
            {BzCountNE, rules::FieldId::BzCountNE},     {BzOnTimeNE, rules::FieldId::BzOnTimeNE},
            {BzOffTimeNE, rules::FieldId::BzOffTimeNE}};
}

// ---- Showing the base settings ----

void BaseSettingsPage::showBase() {
    // The Filling guard spans all the sets below, as it does in ShowBzDat and ShowProtocols.
    JobEditor::Filling filling(ed_);
    const TBaseSetDat &b = ed_.set().BaseSet;
    APOffTimeNE->setText(QString::number(b.APOffTime));
    DspErrTimeNE->setText(QString::number(b.DspErrTime));
    Bar2ReadNE->setText(QString::number(b.Bar2Read));
    BarSModeCB->setCurrentIndex(b.BarSMode);
    ComPrg1SE->setText(ed_.set().ComPrg1);
    ComPrg2SE->setText(ed_.set().ComPrg2);
    SendDelCB->setCurrentIndex(b.SendDel);
    SubMenuChk->setChecked(b.SubMenu);
    ShoriMenuChk->setChecked(b.ShoriMenu);
    EditModeChk->setChecked(b.EditMode);
    // setCurrentRow only signals when the row actually changes, so ShowBzDat is called explicitly
    // to refresh the notification fields when bzEvent_ is already the current row.
    ShowProtocols();
    BzList->setCurrentRow(bzEvent_);
    ShowBzDat();
}

void BaseSettingsPage::ShowBzDat() {
    JobEditor::Filling filling(ed_);
    const TBaseSetDat &b = ed_.set().BaseSet;
    // The four numeric notification values come from the rules' text for the selected event, while
    // the WAV file name is read directly from the event's slot.
    BzHzNE->setText(rules::baseFieldText(b, bzEvent_, rules::FieldId::BzHzNE));
    BzCountNE->setText(rules::baseFieldText(b, bzEvent_, rules::FieldId::BzCountNE));
    BzOnTimeNE->setText(rules::baseFieldText(b, bzEvent_, rules::FieldId::BzOnTimeNE));
    BzOffTimeNE->setText(rules::baseFieldText(b, bzEvent_, rules::FieldId::BzOffTimeNE));
    WavFileSE->setText(b.WavFile[bzEvent_]);
}

void BaseSettingsPage::ShowProtocols() {
    JobEditor::Filling filling(ed_);
    // The protocol captions come from the set's current protocols, with DataFtp as the selected
    // entry.
    editui::setItems(DataFtpCB, editui::protocolCaptions(ed_.set().protocols()), ed_.set().BaseSet.DataFtp);
}

void BaseSettingsPage::readScreen(rules::TScreenTexts &screen) const {
    screen.APOffTime = APOffTimeNE->text();
    screen.Bar2Read = Bar2ReadNE->text();
    screen.DspErrTime = DspErrTimeNE->text();
    screen.BzHz = BzHzNE->text();
    screen.BzCount = BzCountNE->text();
    screen.BzOnTime = BzOnTimeNE->text();
    screen.BzOffTime = BzOffTimeNE->text();
}

QWidget *BaseSettingsPage::field(rules::FieldId field) const {
    // Numeric fields are searched first, then the three file-name fields. Combos, checkboxes and
    // the list give nullptr.
    for (auto [edit, id] : numberFields())
        if (id == field)
            return edit;
    switch (field) {
    case rules::FieldId::WavFileSE: return WavFileSE;
    case rules::FieldId::ComPrg1SE: return ComPrg1SE;
    case rules::FieldId::ComPrg2SE: return ComPrg2SE;
    default: return nullptr;
    }
}

// ---- The fields ----

void BaseSettingsPage::fieldChanged(TNEdit *edit, rules::FieldId field) {
    // Runs on user edits only, since textEdited is not sent by setText, and not at all while the
    // set is being shown.
    if (ed_.SetFlag())
        return;
    TBaseSetDat &base = ed_.set().BaseSet;
    // The caret is saved before the verdict may rewrite the text, so applyVerdict can put it back
    // in place.
    const int caret = edit->cursorPosition();
    const rules::TVerdict v = rules::changeBaseField(base, bzEvent_, field, edit->text());
    editui::applyVerdict(edit, v, rules::baseFieldText(base, bzEvent_, field), caret);
    if (v.accepted())
        emit changed();
}

void BaseSettingsPage::fieldLeft(TNEdit *edit, rules::FieldId field) {
    // Runs only while the editor is in edit mode. changed is emitted only when the leave rule
    // accepted and also altered the shown text, so leaving an untouched field does not mark the
    // job changed.
    if (ed_.SetFlag() || !ed_.EditFlag())
        return;
    TBaseSetDat &base = ed_.set().BaseSet;
    const rules::TVerdict v = rules::leaveBaseField(base, bzEvent_, field, edit->text());
    const QString before = edit->text();
    editui::applyVerdict(edit, v, rules::baseFieldText(base, bzEvent_, field), edit->cursorPosition());
    if (v.accepted() && edit->text() != before)
        emit changed();
}

void BaseSettingsPage::BtBtnClick() {
    // The dialog's exec result is not used. Only when settings() returns a value is BtDat replaced
    // and changed emitted.
    TSetBtForm dialog(ed_.set().BaseSet.BtDat, window());
    dialog.exec();
    if (auto bt = dialog.settings()) {
        ed_.set().BaseSet.BtDat = *bt;
        emit changed();
    }
}

void BaseSettingsPage::connectFields() {
    for (auto [edit, field] : numberFields()) {
        // The structured bindings are copied into plain variables so the lambdas can capture them
        // by value.
        TNEdit *e = edit;
        const rules::FieldId f = field;
        connect(e, &QLineEdit::textEdited, this, [this, e, f] { fieldChanged(e, f); });
        editui::onFocusLeft(e, [this, e, f] { fieldLeft(e, f); });
    }
    // Rows outside the event range, such as -1 when the list has no current row, are ignored.
    connect(BzList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= kBzEvents)
            return;
        bzEvent_ = row;
        ShowBzDat();
    });

    WavFileSE->setFileNameKind(rules::FileNameKind::WavFile);
    // Both lambdas read bzEvent_ when they run, so the WAV file check and restore follow the
    // selected event.
    WavFileSE->setCheck([this](const QString &t) { return rules::changeWavFile(ed_.set().BaseSet, bzEvent_, t); },
                        [this] { return ed_.set().BaseSet.WavFile[bzEvent_]; });
    connect(WavFileSE, &CheckedEdit::accepted, this, &BaseSettingsPage::changed);

    ComPrg1SE->setFileNameKind(rules::FileNameKind::ComPrg);
    // The number passed to changeComPrg selects ComPrg1 or ComPrg2 in the set.
    ComPrg1SE->setCheck([this](const QString &t) { return rules::changeComPrg(ed_.set(), 1, t); },
                        [this] { return ed_.set().ComPrg1; });
    ComPrg2SE->setFileNameKind(rules::FileNameKind::ComPrg);
    ComPrg2SE->setCheck([this](const QString &t) { return rules::changeComPrg(ed_.set(), 2, t); },
                        [this] { return ed_.set().ComPrg2; });
    for (CheckedEdit *e : {ComPrg1SE, ComPrg2SE}) {
        // The list is rebuilt first, so listeners of protocolsChanged and changed see the new
        // protocols.
        connect(e, &CheckedEdit::accepted, this, [this] {
            ShowProtocols();
            emit protocolsChanged();
            emit changed();
        });
    }

    // Index -1 is skipped, as when a combo is cleared while its items are rebuilt, so the stored
    // value is not overwritten.
    auto comboTo = [this](QComboBox *combo, std::function<void(TBaseSetDat &, int)> store) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, store](int index) {
            if (ed_.SetFlag() || index < 0)
                return;
            store(ed_.set().BaseSet, index);
            emit changed();
        });
    };
    comboTo(BarSModeCB, [](TBaseSetDat &b, int i) { b.BarSMode = i; });
    comboTo(DataFtpCB, [](TBaseSetDat &b, int i) { b.DataFtp = i; });
    comboTo(SendDelCB, [](TBaseSetDat &b, int i) { b.SendDel = i; });
    auto checkTo = [this](QCheckBox *check, std::function<void(TBaseSetDat &, bool)> store) {
        connect(check, &QCheckBox::toggled, this, [this, store](bool on) {
            if (ed_.SetFlag())
                return;
            store(ed_.set().BaseSet, on);
            emit changed();
        });
    };
    checkTo(SubMenuChk, [](TBaseSetDat &b, bool on) { b.SubMenu = on; });
    checkTo(ShoriMenuChk, [](TBaseSetDat &b, bool on) { b.ShoriMenu = on; });
    checkTo(EditModeChk, [](TBaseSetDat &b, bool on) { b.EditMode = on; });
    connect(BtBtn, &QPushButton::clicked, this, &BaseSettingsPage::BtBtnClick);

    // Enter moves focus through this order. On a communication program field it is refused with a
    // beep when the rule rejects the typed text.
    editui::enterChain({APOffTimeNE, DspErrTimeNE, Bar2ReadNE, BarSModeCB, BzList, WavFileSE, BzHzNE, BzCountNE,
                        BzOnTimeNE, BzOffTimeNE, ComPrg1SE, ComPrg2SE, DataFtpCB, BtBtn, SendDelCB, SubMenuChk,
                        ShoriMenuChk, EditModeChk},
                       [this](QWidget *w) {
                           if (w == ComPrg1SE || w == ComPrg2SE) {
                               if (rules::comPrgEnterRefused(static_cast<QLineEdit *>(w)->text())) {
                                   editui::beep();
                                   return false;
                               }
                           }
                           return true;
                       });
}
