#include "addins/common/formrows.h"

#include "common/nedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace formrows {

QWidget *row(std::initializer_list<QWidget *> widgets) {
    auto *w = new QWidget;
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *item : widgets)
        layout->addWidget(item);
    layout->addStretch();
    return w;
}

QLabel *text(const QString &s) {
    return new QLabel(s);
}

TNEdit *number(const QString &objectName, int maxValue, Zero zero) {
    auto *edit = new TNEdit;
    edit->setObjectName(objectName);
    edit->setMaxDegits(int(QString::number(maxValue).size()));
    edit->setMaxValue(maxValue);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(48);
    if (zero == ZeroEmptied)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        if (t == u"0"_qs)
            edit->clear();
    });
    return edit;
}

QPushButton *button(const QString &objectName, const QString &caption) {
    auto *b = new QPushButton(caption);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

int typedNumber(const QString &text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

} // namespace formrows
