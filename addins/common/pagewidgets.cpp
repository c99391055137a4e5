/*
 * Factories for the settings pages' controls. Each creates a control without a parent under the
 * given object name, leaving ownership to the layout it is added to. buzzerRows assembles the OK
 * and NG rows from button and numberEdit, and dspTimeOf reads a display time back.
 */
#include "addins/common/pagewidgets.h"

#include "addins/common/bzdat.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace pagewidgets {

QCheckBox *box(const QString &name, const QString &caption) {
    auto *b = new QCheckBox(caption);
    b->setObjectName(name);
    return b;
}

QPushButton *button(const QString &name, const QString &caption) {
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

TNEdit *numberEdit(const QString &name, int maxValue, bool emptiedAtZero) {
    auto *edit = new TNEdit;
    edit->setObjectName(name);
    // The digit count is the decimal width of maxValue, e.g. 99 gives 2 and 255 gives 3.
    edit->setMaxDegits(int(QString::number(maxValue).size()));
    edit->setMaxValue(maxValue);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(48);
    if (emptiedAtZero)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
            if (t == u"0"_qs)
                edit->clear();
        });
    return edit;
}

BuzzerRows buzzerRows() {
    // The display time edits keep a typed 0, unlike the default number edit.
    BuzzerRows r{new QGridLayout, button(u"OkBzBtn"_qs, u"ＯＫブザー設定"_qs), button(u"NgBzBtn"_qs, u"ＮＧブザー設定"_qs),
                 numberEdit(u"OkDspTimeNE"_qs, 99, false), numberEdit(u"NgDspTimeNE"_qs, 99, false)};
    r.layout->addWidget(r.OkBzBtn, 0, 0);
    r.layout->addWidget(new QLabel(u"OK表示時間"_qs), 0, 1);
    r.layout->addWidget(r.OkDspTimeNE, 0, 2);
    r.layout->addWidget(new QLabel(u"1/10秒"_qs), 0, 3);
    r.layout->addWidget(r.NgBzBtn, 1, 0);
    r.layout->addWidget(new QLabel(u"NG表示時間"_qs), 1, 1);
    r.layout->addWidget(r.NgDspTimeNE, 1, 2);
    r.layout->addWidget(new QLabel(u"1/10秒"_qs), 1, 3);
    return r;
}

int dspTimeOf(const TNEdit *edit) {
    bool ok = false;
    const int n = edit->text().toInt(&ok);
    // An empty or non-numeric edit gives bzdat::kDefaultDspTime rather than 0.
    return ok ? n : bzdat::kDefaultDspTime;
}

} // namespace pagewidgets
