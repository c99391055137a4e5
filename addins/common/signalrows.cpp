/*
 * Two rows, each a buzzer button next to a display-time edit. Button clicks and user edits of the
 * times leave as signals, and the owning window opens the buzzer dialog. fill and read move only
 * dspTime between the BzSetting values and the edits.
 */
#include "addins/common/signalrows.h"

#include "addins/common/formrows.h"
#include "common/nedit.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace formrows;

SignalRows::SignalRows(QWidget *parent)
    : QWidget(parent), OkBzBtn(button(u"OkBzBtn"_qs, u"ＯＫブザー設定"_qs)),
      NgBzBtn(button(u"NgBzBtn"_qs, u"ＮＧブザー設定"_qs)), OkDspTimeNE(number(u"OkDspTimeNE"_qs, 99, ZeroKept)),
      NgDspTimeNE(number(u"NgDspTimeNE"_qs, 99, ZeroKept)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row({OkBzBtn, text(u"OK表示時間"_qs), OkDspTimeNE, text(u"1/10秒"_qs)}));
    layout->addWidget(row({NgBzBtn, text(u"NG表示時間"_qs), NgDspTimeNE, text(u"1/10秒"_qs)}));
    connect(OkBzBtn, &QPushButton::clicked, this, &SignalRows::okBuzzerClicked);
    connect(NgBzBtn, &QPushButton::clicked, this, &SignalRows::ngBuzzerClicked);
    // textEdited is emitted only for typing, so fill() does not raise edited.
    for (TNEdit *time : {OkDspTimeNE, NgDspTimeNE})
        connect(time, &QLineEdit::textEdited, this, &SignalRows::edited);
}

void SignalRows::fill(const BzSetting &ok, const BzSetting &ng) {
    OkDspTimeNE->setText(QString::number(ok.dspTime));
    NgDspTimeNE->setText(QString::number(ng.dspTime));
}

void SignalRows::read(BzSetting &ok, BzSetting &ng) const {
    // Empty or non-numeric text gives bzdat::kDefaultDspTime; for example, "" gives the default
    // and "5" gives 5.
    const auto time = [](const TNEdit *edit) {
        bool parsed = false;
        const int n = edit->text().toInt(&parsed);
        return parsed ? n : bzdat::kDefaultDspTime;
    };
    ok.dspTime = time(OkDspTimeNE);
    ng.dspTime = time(NgDspTimeNE);
}
