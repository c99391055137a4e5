/*
 * Builds the matching page and the save page and moves values between their controls and the
 * settings. MatchPage has no state of its own and reports each button through a signal for the
 * window to handle. SavePage keeps a working TSaveSet, save_, that its controls update as they are
 * used. Whenever the window sends a new allowed-type list through refresh, SavePage checks save_
 * against that list and rebuilds the rows. EnterMoves chains the save controls so that Enter moves
 * the focus forward.
 */
#include "addins/DataMatch1300/dmpages.h"

#include "addins/DataMatch1300/dmwidgets.h"
#include "addins/common/barform.h"
#include "addins/common/filenameedit.h"
#include "addins/common/formrows.h"
#include "addins/common/paratextedit.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace datamatch {

using formrows::button;
using formrows::rowLayout;

namespace {

// The names of the matching sides and additional data have 20 bytes in their slots.
constexpr int kNameBytes = 20;

// Enter in one control moves the focus to the next of a chain.
class EnterMoves : public QObject {
public:
    using QObject::QObject;
    // A widget maps to one successor, so linking the same widget again replaces its target.
    void link(QWidget *from, QWidget *to) {
        next_[from] = to;
        from->installEventFilter(this);
    }

protected:
    // Only Return or Enter on a linked widget is consumed. All other events, and keys on unlinked
    // widgets, pass through unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        const auto it = next_.find(static_cast<QWidget *>(watched));
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || it == next_.end())
            return false;
        it->second->setFocus();
        return true;
    }

private:
    std::map<QWidget *, QWidget *> next_;
};

} // namespace

// Both display times take two digits from 0 to 99, in tenths of a second. NgNextCB index 0 means
// re-entry and index 1 means going back to the source.
MatchPage::MatchPage()
    : MKNameSE(new ParaTextEdit(kNameBytes)), CKNameSE(new ParaTextEdit(kNameBytes)),
      MKBarBtn(button(u"MKBarBtn"_qs, u"ﾊﾞｰｺｰﾄﾞ読取"_qs)), MKMstBtn(button(u"MKMstBtn"_qs, u"マスター参照"_qs)),
      CKBarBtn(button(u"CKBarBtn"_qs, u"ﾊﾞｰｺｰﾄﾞ読取"_qs)), CKCmpBtn(button(u"CKCmpBtn"_qs, u"照合条件"_qs)),
      CKMstBtn(button(u"CKMstBtn"_qs, u"マスター参照"_qs)),
      SK(new ItemsBlock(u"SK"_qs, u"追加データ数"_qs, {kNameBytes, kNameBytes, kNameBytes})),
      OkDspTimeNE(numberEdit(u"OkDspTimeNE"_qs, 2, 0, 99)), NgDspTimeNE(numberEdit(u"NgDspTimeNE"_qs, 2, 0, 99)),
      NgNextCB(listBox(u"NgNextCB"_qs, {u"再入力"_qs, u"照合元に戻る"_qs})) {
    // These edits are not made by the named builders, so their object names are set here.
    MKNameSE->setObjectName(u"MKNameSE"_qs);
    CKNameSE->setObjectName(u"CKNameSE"_qs);
    auto *left = new QVBoxLayout;
    left->addWidget(buildSides());
    left->addWidget(buildSignals());
    left->addStretch();
    auto *additional = new QGroupBox(u"追加データ"_qs);
    (new QVBoxLayout(additional))->addWidget(SK);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    // Stretch factor 1 gives the additional data box the spare width.
    layout->addWidget(additional, 1);

    connect(MKBarBtn, &QPushButton::clicked, this, &MatchPage::sourceBarcode);
    connect(MKMstBtn, &QPushButton::clicked, this, &MatchPage::sourceMaster);
    connect(CKBarBtn, &QPushButton::clicked, this, &MatchPage::destinationBarcode);
    connect(CKCmpBtn, &QPushButton::clicked, this, &MatchPage::conditions);
    connect(CKMstBtn, &QPushButton::clicked, this, &MatchPage::destinationMaster);
}

QWidget *MatchPage::buildSides() {
    auto *sides = new QWidget;
    auto *layout = new QVBoxLayout(sides);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *source = new QGroupBox(u"照合元"_qs);
    auto *sourceLayout = new QVBoxLayout(source);
    sourceLayout->addLayout(rowLayout({new QLabel(u"項目名"_qs), MKNameSE}));
    sourceLayout->addLayout(rowLayout({MKBarBtn, MKMstBtn}));
    // The destination box gets no title here; refresh sets it when the page is shown.
    destination_ = new QGroupBox;
    auto *destinationLayout = new QVBoxLayout(destination_);
    destinationLayout->addLayout(rowLayout({new QLabel(u"項目名"_qs), CKNameSE}));
    destinationLayout->addLayout(rowLayout({CKBarBtn, CKCmpBtn, CKMstBtn}));
    layout->addWidget(source);
    layout->addWidget(destination_);
    return sides;
}

QWidget *MatchPage::buildSignals() {
    auto *group = new QGroupBox(u"照合結果"_qs);
    auto *grid = new QGridLayout(group);
    grid->addWidget(button(u"OkBzBtn"_qs, u"ＯＫブザー設定"_qs), 0, 0);
    grid->addWidget(new QLabel(u"OK表示時間"_qs), 0, 1);
    grid->addWidget(OkDspTimeNE, 0, 2);
    grid->addWidget(new QLabel(u"1/10秒"_qs), 0, 3);
    grid->addWidget(button(u"NgBzBtn"_qs, u"ＮＧブザー設定"_qs), 1, 0);
    grid->addWidget(new QLabel(u"NG表示時間"_qs), 1, 1);
    grid->addWidget(NgDspTimeNE, 1, 2);
    grid->addWidget(new QLabel(u"1/10秒"_qs), 1, 3);
    grid->addWidget(new QLabel(u"NG表示後の動作"_qs), 2, 0);
    grid->addWidget(NgNextCB, 2, 1, 1, 3);
    grid->setColumnStretch(4, 1);
    // The buzzer buttons are not kept as members, so they are found by the object names given just
    // above. Renaming one breaks its connection.
    connect(group->findChild<QPushButton *>(u"OkBzBtn"_qs), &QPushButton::clicked, this, &MatchPage::okBuzzer);
    connect(group->findChild<QPushButton *>(u"NgBzBtn"_qs), &QPushButton::clicked, this, &MatchPage::ngBuzzer);
    return group;
}

void MatchPage::fill(const Settings &s) {
    MKNameSE->setValue(s.MK.name);
    CKNameSE->setValue(s.CK.name);
    SK->fill(s.additionalData, s.SK);
    OkDspTimeNE->setText(s.OkDspTime);
    NgDspTimeNE->setText(s.NgDspTime);
    // ngBackToSource maps onto index 1. read maps it back the same way.
    NgNextCB->setCurrentIndex(s.ngBackToSource ? 1 : 0);
}

void MatchPage::read(Settings &s) const {
    s.MK.name = MKNameSE->text();
    s.CK.name = CKNameSE->text();
    s.additionalData = SK->count();
    SK->read(s.SK);
    s.OkDspTime = OkDspTimeNE->text();
    s.NgDspTime = NgDspTimeNE->text();
    s.ngBackToSource = NgNextCB->currentIndex() == 1;
}

void MatchPage::refresh() {
    destination_->setTitle(u"照合先"_qs);
    SK->showCount();
}

QWidget *MatchPage::field(const Problem &p) const {
    switch (p.spot) {
    case Spot::SourceName: return MKNameSE;
    case Spot::SourceBarcode: return MKBarBtn;
    case Spot::DestinationName: return CKNameSE;
    case Spot::DestinationBarcode: return CKBarBtn;
    case Spot::Conditions: return CKCmpBtn;
    case Spot::OkTime: return OkDspTimeNE;
    case Spot::NgTime: return NgDspTimeNE;
    // Any other spot is taken to be an additional data item spot and is passed to the SK block.
    default: return SK->field(p.spot, p.index);
    }
}

// SaveFieldsCB lists the counts 1 to kSaveFields, so its index is the count minus one. DSaveNGCB
// and the rows' type lists stay empty until SetSaveDat fills them.
SavePage::SavePage()
    : DSaveChk(new QCheckBox(u"照合結果を保存する"_qs)), saveGroup_(new QWidget),
      SaveFileSE(new FileNameEdit(FileNameRules::ShortName, 12)), SaveFieldsCB(listBox(u"SaveFieldsCB"_qs, {})),
      SaveTypeCB(listBox(u"SaveTypeCB"_qs, {u"照合ＯＫ"_qs, u"照合ＮＧ"_qs, u"照合OK/NG"_qs})),
      DSaveNGCB(listBox(u"DSaveNGCB"_qs, {})) {
    DSaveChk->setObjectName(u"DSaveChk"_qs);
    SaveFileSE->setObjectName(u"SaveFileSE"_qs);
    for (int n = 1; n <= kSaveFields; ++n)
        SaveFieldsCB->addItem(QString::number(n));
    auto *head = new QGridLayout;
    head->addWidget(new QLabel(u"保存ファイル"_qs), 0, 0);
    head->addWidget(SaveFileSE, 0, 1);
    head->addWidget(new QLabel(u"保存フィールド数"_qs), 1, 0);
    head->addWidget(SaveFieldsCB, 1, 1);
    head->addWidget(new QLabel(u"保存条件"_qs), 0, 2);
    head->addWidget(SaveTypeCB, 0, 3);
    head->addWidget(new QLabel(u"重複データ保存"_qs), 1, 2);
    head->addWidget(DSaveNGCB, 1, 3);
    head->setColumnStretch(4, 1);
    auto *groupLayout = new QVBoxLayout(saveGroup_);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->addLayout(head);
    groupLayout->addWidget(buildRows());
    groupLayout->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DSaveChk);
    layout->addWidget(saveGroup_, 1);
    layout->addStretch();   // with saving off, the box stays at the top
    // The group stays hidden until fill or the check box shows it.
    saveGroup_->setVisible(false);

    // The chain runs file, field count, condition, duplicate rule, and then each row's type, start
    // and length, on to the next row's type. The last row's length has no successor.
    auto *enter = new EnterMoves(this);
    enter->link(SaveFileSE, SaveFieldsCB);
    enter->link(SaveFieldsCB, SaveTypeCB);
    enter->link(SaveTypeCB, DSaveNGCB);
    for (int i = 0; i < kSaveFields; ++i) {
        QWidget *next = i + 1 < kSaveFields ? static_cast<QWidget *>(rows_[i + 1].type) : nullptr;
        enter->link(rows_[i].type, rows_[i].top);
        enter->link(rows_[i].top, rows_[i].len);
        if (next)
            enter->link(rows_[i].len, next);
    }

    connect(DSaveChk, &QCheckBox::toggled, saveGroup_, &QWidget::setVisible);
    // activated fires only on user choice, so fill's setCurrentIndex does not trigger this. The
    // new count and condition go into save_ before the signal, because the window's refresh reads
    // the allowed types from them.
    const auto rebuild = [this] {
        save_.fields = SaveFieldsCB->currentIndex() + 1;
        save_.result = GetSaveType(SaveTypeCB->currentIndex());
        emit settingsChanged();
    };
    connect(SaveFieldsCB, &QComboBox::activated, this, rebuild);
    connect(SaveTypeCB, &QComboBox::activated, this, rebuild);
    // An index of -1 (no selection) is stored as 0.
    connect(DSaveNGCB, &QComboBox::activated, this, [this](int index) { save_.DSaveNG = std::max(0, index); });
}

// Fields fill kPerColumn grid rows per column group of six cells. Field i = kPerColumn therefore
// lands in row 0, cells 6 to 11. The stretch at column 12 keeps both groups packed to the left.
QWidget *SavePage::buildRows() {
    auto *rows = new QGroupBox(u"保存データ"_qs);
    auto *grid = new QGridLayout(rows);
    constexpr int kPerColumn = kSaveFields / 2;
    for (int i = 0; i < kSaveFields; ++i) {
        const QString n = QString::number(i + 1);
        Row &row = rows_[i];
        row.type = listBox(u"SField"_qs + n + u"CB"_qs, {});
        row.top = numberEdit(u"F"_qs + n + u"TopNE"_qs, 4, 0, kAppended);
        row.len = numberEdit(u"F"_qs + n + u"LenNE"_qs, 4, 0, kPositionLimit);
        row.topUnit = new QLabel(u"桁目から"_qs);
        row.lenUnit = new QLabel(u"桁"_qs);
        const int r = i % kPerColumn, c = (i / kPerColumn) * 6;
        row.number = new QLabel(n);
        grid->addWidget(row.number, r, c);
        grid->addWidget(row.type, r, c + 1);
        grid->addWidget(row.top, r, c + 2);
        grid->addWidget(row.topUnit, r, c + 3);
        grid->addWidget(row.len, r, c + 4);
        grid->addWidget(row.lenUnit, r, c + 5);

        connect(row.type, &QComboBox::activated, this, [this, i](int index) { typeChosen(i, index); });
        // The direct connection lets the slot change the key by reference before the edit uses it.
        // A digit typed with no selection is tested in the text it would produce at the cursor,
        // and one giving a disallowed position is replaced by a null QChar.
        connect(row.top, &TNEdit::keyPress, this, [edit = row.top](QChar &key) {
            if (!key.isDigit() || edit->hasSelectedText())
                return;
            QString proposed = edit->text();
            proposed.insert(edit->cursorPosition(), key);
            if (!barform::positionAllowed(BarVariant::dataMatch(), proposed))
                key = QChar();
        }, Qt::DirectConnection);
        // Only user edits update save_. Text that numberOr cannot read is stored as 0.
        connect(row.top, &QLineEdit::textEdited, this, [this, i](const QString &text) { save_.SaveDat[i].top = numberOr(text, 0); });
        connect(row.len, &QLineEdit::textEdited, this, [this, i](const QString &text) { save_.SaveDat[i].len = numberOr(text, 0); });
    }
    grid->setColumnStretch(2 * 6, 1);
    return rows;
}

// Nothing happens while the allowed list is empty. An index outside the list takes the last
// allowed entry. The type is the code's first character, and the length is refitted to the start
// through lengthWithin.
void SavePage::typeChosen(int row, int index) {
    if (allowed_.size() == 0)
        return;
    TSaveDat &f = save_.SaveDat[row];
    f.type = allowed_.at(index >= 0 && index < allowed_.size() ? index : allowed_.size() - 1).code.at(0);
    f.len = lengthWithin(f.top, f.len);
    emit settingsChanged();
}

// Only the head controls are set here. The duplicate list and the rows show save_ only after the
// next refresh. A field count outside 1 to kSaveFields selects the nearest end.
void SavePage::fill(const TSaveSet &save) {
    save_ = save;
    DSaveChk->setChecked(save.on);
    saveGroup_->setVisible(save.on);
    SaveFileSE->setText(save.file);
    SaveFieldsCB->setCurrentIndex(std::clamp(save.fields, 1, kSaveFields) - 1);
    SaveTypeCB->setCurrentIndex(SetSaveType(save.result));
}

// The rows and the duplicate rule come from save_, which their signals keep current. The head
// controls are read over them.
void SavePage::read(TSaveSet &save) const {
    save = save_;
    save.on = DSaveChk->isChecked();
    save.file = SaveFileSE->text();
    save.fields = SaveFieldsCB->currentIndex() + 1;
    save.result = GetSaveType(SaveTypeCB->currentIndex());
}

// save_ is checked against the new list before the controls are rebuilt, so the rows never show a
// type that list does not allow.
void SavePage::refresh(const SaveFieldList &allowed) {
    allowed_ = allowed;
    CheckSaveDat(save_, allowed_);
    SetSaveDat();
}

// The duplicate list holds "許可" plus one entry per shown field. With 3 fields it has 4 entries,
// and DSaveNG is clamped to 0 to 3. Rows from the field count on are hidden. Each type list is
// rebuilt and selected by code; a code not in the list gives index -1, which leaves no selection.
// Start and length appear only for a shown row whose type rowTyped accepts. The start is disabled
// where rowPositionFixed holds, and a zero shows as empty text.
void SavePage::SetSaveDat() {
    const int fields = std::clamp(save_.fields, 1, kSaveFields);
    DSaveNGCB->clear();
    DSaveNGCB->addItem(u"許可"_qs);
    for (int n = 1; n <= fields; ++n)
        DSaveNGCB->addItem(u"ﾌｨｰﾙﾄﾞ"_qs + QString::number(n) + u" 禁止"_qs);
    save_.DSaveNG = std::clamp(save_.DSaveNG, 0, fields);
    DSaveNGCB->setCurrentIndex(save_.DSaveNG);
    const QStringList names = allowed_.names();
    for (int i = 0; i < kSaveFields; ++i) {
        const Row &row = rows_[i];
        const TSaveDat &f = save_.SaveDat[i];
        const bool shown = i < fields;
        row.number->setVisible(shown);
        row.type->setVisible(shown);
        row.type->clear();
        row.type->addItems(names);
        row.type->setCurrentIndex(allowed_.indexOf(QByteArray(1, f.type)));
        const bool typed = shown && rowTyped(f.type);
        for (QWidget *w : {static_cast<QWidget *>(row.top), static_cast<QWidget *>(row.topUnit),
                           static_cast<QWidget *>(row.len), static_cast<QWidget *>(row.lenUnit)})
            w->setVisible(typed);
        row.top->setEnabled(!rowPositionFixed(f.type));
        row.top->setText(f.top > 0 ? QString::number(f.top) : QString());
        row.len->setText(f.len > 0 ? QString::number(f.len) : QString());
    }
}

QWidget *SavePage::field(const Problem &p) const {
    // The index is clamped, so a problem without a valid row still yields a control.
    const Row &row = rows_[std::clamp(p.index, 0, kSaveFields - 1)];
    switch (p.spot) {
    case Spot::SaveTop: return row.top;
    case Spot::SaveLen: return row.len;
    case Spot::SaveType: return row.type;
    case Spot::DSaveNG: return DSaveNGCB;
    // The file name edit serves SaveFile and any spot not listed.
    default: return SaveFileSE;
    }
}

} // namespace datamatch
