/*
 * Edits one buzzer record that the caller passes by reference, and writes to it only when the
 * settings are confirmed and pass their checks. The constructor builds the fields, fills them from
 * bzToInput(record_) and disables the confirm button. Afterwards, a user edit in any field or the
 * device combo calls changed(), which enables that button. EndBtnClick collects input(), validates
 * it with checkBzInput and, on a problem, focuses the field that field() maps it to. Otherwise it
 * stores bzFromInput into the record and accepts. Cancel rejects and leaves the record as it was.
 */
#include "addins/common/setbz.h"

#include "addins/common/filenameedit.h"
#include "addins/common/formrows.h"
#include "common/buzzertone.h"
#include "common/nedit.h"
#include "common/ui/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each number field gets a fixed width of 60 and the digit count and range given by its caller.
TNEdit *numberEdit(const QString &name, int digits, int min, int max) {
    return formrows::number(name, {.maxValue = max, .minValue = min, .digits = digits, .width = 60});
}

} // namespace

// record_ is a reference member, so the caller's record must outlive the dialog.
TSetBzForm::TSetBzForm(QChar SetBzType, TBzDat &record, QWidget *parent)
    : QDialog(parent), record_(record), WavFileSE(new FileNameEdit(FileNameRules::ShortName, 12, nullptr, true)),
      BzHzNE(numberEdit(u"BzHzNE"_qs, 4, 0, 5000)), BzCountNE(numberEdit(u"BzCountNE"_qs, 2, 0, 99)),
      BzOnTimeNE(numberEdit(u"BzOnTimeNE"_qs, 2, 0, 99)), BzOffTimeNE(numberEdit(u"BzOffTimeNE"_qs, 2, 0, 99)),
      BpVibCB(new QComboBox), EndBtn(new QPushButton(u"確定"_qs)) {
    // Any SetBzType other than 'O' gives the NG caption.
    setWindowTitle(SetBzType == u'O' ? u"OKブザー設定"_qs : u"NGブザー設定"_qs);
    WavFileSE->setObjectName(u"WavFileSE"_qs);
    WavFileSE->setPlaceholderText(u"WAVファイル名を入力してください"_qs);
    WavFileSE->setToolTip(WavFileSE->placeholderText());
    BpVibCB->setObjectName(u"BpVibCB"_qs);
    BpVibCB->addItems({u"ブザー"_qs, u"バイブレータ"_qs, u"ブザー＋バイブレータ"_qs});
    EndBtn->setObjectName(u"EndBtn"_qs);
    auto *CancelBtn = new QPushButton(u"キャンセル"_qs);

    auto *buzzer = new QGroupBox;
    auto *grid = new QGridLayout(buzzer);
    // One table entry per grid row: the label goes in column 0, the edit in column 1 and the unit
    // in column 2. After the loop, row is 4, so the device combo takes the fifth row.
    const struct { const char16_t *label; TNEdit *edit; const char16_t *unit; } rows[] = {
        {u"周波数", BzHzNE, u"Ｈｚ"},
        {u"鳴動回数", BzCountNE, u"回"},
        {u"鳴動時間", BzOnTimeNE, u"1/10秒"},
        {u"休止時間", BzOffTimeNE, u"1/10秒"},
    };
    int row = 0;
    QList<QLabel *> units;
    for (const auto &r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf16(r.label)), row, 0);
        grid->addWidget(r.edit, row, 1);
        units << new QLabel(QString::fromUtf16(r.unit));
        grid->addWidget(units.last(), row, 2);
        ++row;
    }
    // The first unit label ("Ｈｚ") also serves as the live description of the frequency and is
    // overwritten by buzzer::frequencyMeaning.
    QLabel *hzMeaning = units.first();
    hzMeaning->setObjectName(u"BzHzMeaning"_qs);
    BzHzNE->setToolTip(buzzer::frequencyHint());
    // textChanged also fires for setText, and this connection is made before the record is loaded,
    // so the description is filled from the stored frequency too.
    connect(BzHzNE, &QLineEdit::textChanged, hzMeaning,
            [hzMeaning](const QString &text) { hzMeaning->setText(buzzer::frequencyMeaning(text)); });
    grid->addWidget(new QLabel(u"動作デバイス"_qs), row, 0);
    grid->addWidget(BpVibCB, row, 1, 1, 2);

    auto *wav = new QHBoxLayout;
    wav->addWidget(new QLabel(u"WAVファイル"_qs));
    wav->addWidget(WavFileSE);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(EndBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(wav);
    layout->addWidget(buzzer);
    layout->addLayout(buttons);

    const BzInput shown = bzToInput(record_);
    WavFileSE->setText(shown.WavFile);
    BzHzNE->setText(shown.BzHz);
    BzCountNE->setText(shown.Count);
    BzOnTimeNE->setText(shown.OnTime);
    BzOffTimeNE->setText(shown.OffTime);
    BpVibCB->setCurrentIndex(shown.BpVib);
    // The button stays off until the user changes something.
    EndBtn->setEnabled(false);

    // textEdited and activated fire only on user input, never on the setText and setCurrentIndex
    // calls above, so loading does not enable the button.
    const QList<QLineEdit *> chain = {WavFileSE, BzHzNE, BzCountNE, BzOnTimeNE, BzOffTimeNE};
    for (QLineEdit *edit : chain)
        connect(edit, &QLineEdit::textEdited, this, &TSetBzForm::changed);
    connect(BpVibCB, &QComboBox::activated, this, &TSetBzForm::changed);
    // Enter in a field that is not empty moves to the next one.
    for (int i = 0; i + 1 < chain.size(); ++i)
        connect(chain[i], &QLineEdit::returnPressed, this, [from = chain[i], to = chain[i + 1]] {
            // The chain's last field, BzOffTimeNE, has no successor, so Enter there moves nowhere.
            if (!from->text().isEmpty())
                to->setFocus();
        });
    connect(EndBtn, &QPushButton::clicked, this, &TSetBzForm::EndBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // With autoDefault off on both buttons, Enter in a field moves focus and presses neither
    // button.
    EndBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    // SetFlag is cleared last; until then changed() leaves the button disabled.
    SetFlag = false;
}

void TSetBzForm::changed() {
    if (!SetFlag)
        EndBtn->setEnabled(true);
}

BzInput TSetBzForm::input() const {
    return {WavFileSE->text(), BzHzNE->text(), BzCountNE->text(), BzOnTimeNE->text(), BzOffTimeNE->text(),
            BpVibCB->currentIndex()};
}

// Returns nullptr for a value outside the five listed fields.
QWidget *TSetBzForm::field(BzField f) const {
    switch (f) {
    case BzField::WavFile: return WavFileSE;
    case BzField::BzHz: return BzHzNE;
    case BzField::Count: return BzCountNE;
    case BzField::OnTime: return BzOnTimeNE;
    case BzField::OffTime: return BzOffTimeNE;
    }
    return nullptr;
}

void TSetBzForm::EndBtnClick() {
    const BzInput in = input();
    if (const auto problem = checkBzInput(in)) {
        field(problem->field)->setFocus();
        Messages::current()->show(this, u"入力エラー"_qs, problem->text, MsgIcon::Warning);
        return;
    }
    // Only a set that passed checkBzInput reaches the caller's record.
    record_ = bzFromInput(in);
    accept();
}
