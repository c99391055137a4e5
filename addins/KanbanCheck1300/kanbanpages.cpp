/*
 * Builds the three kanban pages from form rows and moves Settings in and out of them. NotePage
 * keeps one numeric edit per note field, indexed by NoteField; OperationPage holds the part
 * barcode button, the quantity check, the signal rows and the terminal preview. SendPage keeps its
 * own copy of the field records and of the current kinds, and every change of a row, the field
 * count or the save check runs back through ChkSendDat before the widgets show it. The fill
 * methods block or guard their own signals so that loading a record reports no edits.
 */
#include "addins/KanbanCheck1300/kanbanpages.h"

#include "addins/common/filenameedit.h"
#include "addins/common/formrows.h"
#include "addins/common/signalrows.h"
#include "common/nedit.h"
#include "common/ui/gamenpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formrows;

namespace kanban {

// ---- 検品情報 ----

NotePage::NotePage(QWidget *parent) : QWidget(parent), PageChk(new QCheckBox(u"複数ページ"_qs)), pagePanel_(new QWidget) {
    // The loop index is the NoteField value, so field(), fill and read rely on edits_ following
    // the enum order; each edit is named after its layout and capped at its maximum value.
    for (int i = 0; i < kNoteFields; ++i) {
        const NoteFieldLayout &f = noteField(NoteField(i));
        edits_[i] = number(QString::fromLatin1(f.name), f.maxValue);
        connect(edits_[i], &QLineEdit::textEdited, this, &NotePage::edited);
    }
    PageChk->setObjectName(u"PageChk"_qs);
    // One row reading "<caption> [start] 桁目から [length] 桁" for a pair of note fields.
    const auto pair = [this](const QString &caption, NoteField top, NoteField len) {
        return row({text(caption), field(top), text(u"桁目から"_qs), field(len), text(u"桁"_qs)});
    };

    auto *qr = new QGroupBox(u"QRバーコード読取"_qs);
    (new QVBoxLayout(qr))->addWidget(row({text(u"読取桁数"_qs), text(u"最大"_qs), field(NoteField::QrMax),
                                          text(u"最小"_qs), field(NoteField::QrMin)}));

    auto *pages = new QVBoxLayout(pagePanel_);
    // The left margin indents the page rows under "複数ページ".
    pages->setContentsMargins(16, 0, 0, 0);
    pages->addWidget(pair(u"ページ総数"_qs, NoteField::PageSumTop, NoteField::PageSumLen));
    pages->addWidget(pair(u"ページ"_qs, NoteField::PageTop, NoteField::PageLen));

    auto *note = new QGroupBox(u"納品書情報 "_qs);
    auto *noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(pair(u"納品書番号"_qs, NoteField::NoTop, NoteField::NoLen));
    noteLayout->addWidget(pair(u"明細行数"_qs, NoteField::LineCountTop, NoteField::LineCountLen));
    noteLayout->addWidget(row({text(u"明細データ先頭"_qs), field(NoteField::DetailTop), text(u"桁目から"_qs)}));
    noteLayout->addWidget(row({text(u"明細行データ桁数"_qs), field(NoteField::LineLen), text(u"桁"_qs)}));
    noteLayout->addWidget(PageChk);
    noteLayout->addWidget(pagePanel_);

    auto *detail = new QGroupBox(u"明細データ"_qs);
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->addWidget(pair(u"品番"_qs, NoteField::PartTop, NoteField::PartLen));
    detailLayout->addWidget(pair(u"数量"_qs, NoteField::QtyTop, NoteField::QtyLen));

    auto *definition = new QGroupBox(u"検品情報定義"_qs);
    auto *layout = new QVBoxLayout(definition);
    layout->addWidget(qr);
    layout->addWidget(note);
    layout->addWidget(detail);
    layout->addStretch();
    (new QVBoxLayout(this))->addWidget(definition);

    // Toggling shows or hides the page rows and counts as an edit; fill blocks this signal and
    // sets the visibility itself.
    connect(PageChk, &QCheckBox::toggled, this, [this](bool on) {
        pagePanel_->setVisible(on);
        emit edited();
    });
    // The page rows stay hidden until the box is checked.
    pagePanel_->setVisible(false);
}

QWidget *NotePage::field(NoteField f) const {
    // The window uses this edit to show a refused note field.
    return edits_[size_t(f)];
}

void NotePage::fill(const Settings &s) {
    // Only the check box needs blocking: setText does not emit textEdited, so filling the edits
    // reports nothing.
    const QSignalBlocker block(PageChk);
    for (int i = 0; i < kNoteFields; ++i)
        edits_[i]->setText(s.note[i]);
    PageChk->setChecked(s.pages);
    // Set directly because the toggled handler is blocked while filling.
    pagePanel_->setVisible(s.pages);
}

void NotePage::read(Settings &s) const {
    for (int i = 0; i < kNoteFields; ++i)
        s.note[i] = edits_[i]->text();
    s.pages = PageChk->isChecked();
}

// ---- 動作設定 ----

OperationPage::OperationPage(QWidget *parent)
    : QWidget(parent), SCBarBtn(button(u"SCBarBtn"_qs, u"バーコード読取設定"_qs)),
      InpCountChk(new QCheckBox(u"数量入力"_qs)), signals_(new SignalRows), TermPanel(new GamenPanel) {
    InpCountChk->setObjectName(u"InpCountChk"_qs);
    TermPanel->setObjectName(u"TermPanel"_qs);
    // The preview keeps the size of its size hint, so the layout never stretches it.
    TermPanel->setFixedSize(TermPanel->sizeHint());

    auto *check = new QGroupBox(u"検品照合"_qs);
    auto *checkLayout = new QVBoxLayout(check);
    checkLayout->addWidget(row({text(u"品番コード"_qs), SCBarBtn}));
    checkLayout->addWidget(InpCountChk);

    auto *result = new QGroupBox(u"照合結果"_qs);
    auto *resultLayout = new QVBoxLayout(result);
    resultLayout->addWidget(signals_);

    auto *left = new QVBoxLayout;
    left->addWidget(check);
    left->addWidget(result);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    // The left column takes all spare width; the preview stays at its fixed size at the top.
    layout->addLayout(left, 1);
    layout->addWidget(TermPanel, 0, Qt::AlignTop);

    connect(SCBarBtn, &QPushButton::clicked, this, &OperationPage::partBarcodeClicked);
    connect(signals_, &SignalRows::okBuzzerClicked, this, &OperationPage::okBuzzerClicked);
    connect(signals_, &SignalRows::ngBuzzerClicked, this, &OperationPage::ngBuzzerClicked);
    connect(signals_, &SignalRows::edited, this, &OperationPage::edited);
    connect(InpCountChk, &QCheckBox::toggled, this, &OperationPage::edited);
}

void OperationPage::fill(const Settings &s) {
    // Blocked so that loading the record does not report an edit.
    const QSignalBlocker block(InpCountChk);
    InpCountChk->setChecked(s.inputCount);
    signals_->fill(s.ok, s.ng);
}

void OperationPage::read(Settings &s) const {
    s.inputCount = InpCountChk->isChecked();
    signals_->read(s.ok, s.ng);
}

void OperationPage::showScreen(const TTermScreen &screen) {
    TermPanel->setScreen(screen);
}

// ---- データ保存 ----

SendPage::SendPage(QWidget *parent)
    : QWidget(parent), SendFileChk(new QCheckBox(u"処理結果データを保存する"_qs)), sendGroup_(new QGroupBox),
      SendFileSE(new FileNameEdit(FileNameRules::ShortName, kSendFileChars)), SendFieldsCB(new QComboBox) {
    SendFileChk->setObjectName(u"SendFileChk"_qs);
    SendFileSE->setObjectName(u"SendFileSE"_qs);
    SendFieldsCB->setObjectName(u"SendFieldsCB"_qs);
    // read() and applyVisibility take the field count as the item index plus one.
    SendFieldsCB->addItems({u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs, u"7"_qs, u"8"_qs, u"9"_qs,
                            u"10"_qs, u"１１"_qs, u"１２"_qs});

    auto *grid = new QGridLayout;
    grid->addWidget(text(u"フィールドデータ"_qs), 0, 1);
    grid->addWidget(text(u"データ選択"_qs), 0, 2);
    for (int i = 0; i < kSendFields; ++i) {
        Row &r = rows_[i];
        const QString n = QString::number(i + 1);
        r.index = text(n);
        r.field = new QComboBox;
        r.field->setObjectName(u"SField"_qs + n + u"CB"_qs);
        r.field->setMinimumWidth(170);
        r.top = number(u"F"_qs + n + u"TopNE"_qs, kMaxPlace);
        r.len = number(u"F"_qs + n + u"LenNE"_qs, kMaxPlace);
        r.panel = row({r.top, text(u"桁目から"_qs), r.len, text(u"桁"_qs)});
        grid->addWidget(r.index, i + 1, 0);
        grid->addWidget(r.field, i + 1, 1);
        grid->addWidget(r.panel, i + 1, 2);
        // The chosen item's position in kinds_ gives the row letter, the first byte of that kind's
        // code; showRow then corrects the row and shows the result.
        connect(r.field, &QComboBox::activated, this, [this, i](int index) {
            if (index >= 0 && index < kinds_.size())
                fields_[i].letter = QLatin1Char(kinds_.at(index).code.at(0));
            showRow(i);
            emit edited();
        });
        connect(r.top, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            // Typed numbers go straight into fields_; the row is not rechecked here, so the value
            // stays as typed until the next showRow.
            fields_[i].top = typedNumber(t);
            emit edited();
        });
        connect(r.len, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            fields_[i].len = typedNumber(t);
            emit edited();
        });
    }
    auto *groupLayout = new QVBoxLayout(sendGroup_);
    groupLayout->addWidget(row({text(u"ファイル名"_qs), SendFileSE, text(u"フィールド数"_qs), SendFieldsCB}));
    groupLayout->addLayout(grid);
    groupLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SendFileChk);
    layout->addWidget(sendGroup_);
    layout->addStretch(1);

    // fill sets the check while filling_ is true and calls SetSendField itself afterwards; without
    // this guard the toggle would recheck the old records under the old kinds and report an edit
    // during loading.
    connect(SendFileChk, &QCheckBox::toggled, this, [this] {
        if (filling_)
            return;
        SetSendField(kinds_);
        emit edited();
    });
    // A new field count reruns every row and the visibility.
    connect(SendFieldsCB, &QComboBox::activated, this, [this] {
        SetSendField(kinds_);
        emit edited();
    });
    connect(SendFileSE, &QLineEdit::textEdited, this, &SendPage::edited);
    // Sets the first visibility of the group and rows from the unchecked box and first count.
    applyVisibility();
}

void SendPage::fill(const Settings &s, const SaveFieldList &kinds) {
    filling_ = true;
    SendFileChk->setChecked(s.sending);
    SendFileSE->setText(s.sendFile);
    // The count is clamped before becoming an index: 0 selects the first item ("1"), and a count
    // above kSendFields selects the last.
    SendFieldsCB->setCurrentIndex(std::clamp(s.fieldCount, 1, kSendFields) - 1);
    // The records are replaced before SetSendField so that the new rows are checked against the
    // new kinds.
    fields_ = s.fields;
    SetSendField(kinds);
    filling_ = false;
}

void SendPage::read(Settings &s) const {
    s.sending = SendFileChk->isChecked();
    s.sendFile = SendFileSE->text();
    s.fieldCount = SendFieldsCB->currentIndex() + 1;
    // The records as last checked, including rows beyond the field count.
    s.fields = fields_;
}

QWidget *SendPage::fileField() const {
    return SendFileSE;
}

void SendPage::SetSendField(const SaveFieldList &kinds) {
    // Kept so that later choices in the row boxes map item indices to kinds.
    kinds_ = kinds;
    const QStringList names = kinds.names();
    for (int i = 0; i < kSendFields; ++i) {
        // Blocked so that clearing and refilling the list emits nothing from this box.
        const QSignalBlocker block(rows_[i].field);
        rows_[i].field->clear();
        rows_[i].field->addItems(names);
        // Every row, shown or not, is rechecked against the new kinds.
        showRow(i);
    }
    applyVisibility();
}

// ChkSendDat on the row, its result shown.
void SendPage::showRow(int i) {
    // ChkSendDat's result replaces the stored record, so fields_ always holds the corrected
    // letter, start and length.
    const SendRow r = ChkSendDat(kinds_, fields_[i]);
    fields_[i] = r.field;
    Row &row = rows_[i];
    {
        const QSignalBlocker block(row.field);
        // A letter that kinds_ lacks gives index -1, which leaves the box with no selection.
        row.field->setCurrentIndex(kinds_.indexOf(QByteArray(1, char(r.field.letter.unicode()))));
    }
    // The numbers are shown as ChkSendDat left them; a 0 is shown as "0".
    row.top->setText(QString::number(r.field.top));
    row.len->setText(QString::number(r.field.len));
    row.top->setEnabled(r.topEnabled);
    row.len->setEnabled(r.lenEnabled);
}

void SendPage::applyVisibility() {
    // The whole group hides while results are not saved; rows beyond the count are hidden but keep
    // their records.
    sendGroup_->setVisible(SendFileChk->isChecked());
    const int count = SendFieldsCB->currentIndex() + 1;
    for (int i = 0; i < kSendFields; ++i) {
        rows_[i].index->setVisible(i < count);
        rows_[i].field->setVisible(i < count);
        rows_[i].panel->setVisible(i < count);
    }
}

} // namespace kanban
