#include "manager/master/masterfld.h"

#include "common/nedit.h"
#include "common/ui/fonts.h"
#include "common/ui/messages.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int RowStep = 30;

TNEdit *widthEdit(QWidget *parent, const QString &name, int maxValue, int digits, const QRect &r) {
    auto *e = new TNEdit(parent);
    e->setObjectName(name);
    e->setMaxDegits(digits);
    e->setMaxValue(maxValue);
    e->setMinValue(0);
    e->setAlignment(Qt::AlignRight);
    e->setGeometry(r);
    return e;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &r) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

QString shown(int width) {
    return width != 0 ? QString::number(width) : QString();
}

} // namespace

TMasterFldForm::TMasterFldForm(const master::TMasterLayout &layout, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMasterFldForm"));
    setWindowTitle(QStringLiteral("フィールド情報設定"));
    setFont(ui::japaneseFont(9));
    setFixedSize(300, 260);

    // The edit lies over the blanks of its caption, which end in "桁".
    label(this, QStringLiteral("検索キー桁数"), {16, 16, 120, 20});
    label(this, QStringLiteral("桁"), {206, 16, 20, 20});
    KeyFldNE = widthEdit(this, QStringLiteral("KeyFldNE"), 99, 2, {140, 14, 60, 22});
    label(this, QStringLiteral("参照データ数"), {16, 16 + RowStep, 120, 20});
    FldCntCB = new QComboBox(this);
    FldCntCB->setObjectName(QStringLiteral("FldCntCB"));
    FldCntCB->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    FldCntCB->setGeometry(140, 14 + RowStep, 60, 22);
    static const char16_t *const Digits[5] = {u"１", u"２", u"３", u"４", u"５"};
    for (int k = 0; k < 5; ++k) {
        const int y = 16 + (k + 2) * RowStep;
        auto *caption = new QWidget(this);
        caption->setGeometry(0, y - 2, 300, 24);
        label(caption, QStringLiteral("参照データ") + QString::fromUtf16(Digits[k]) + QStringLiteral("桁数"), {16, 2, 120, 20});
        label(caption, QStringLiteral("桁"), {206, 2, 20, 20});
        FldNE[size_t(k)] = widthEdit(caption, QStringLiteral("Fld%1NE").arg(k + 1), 100, 4, {140, 0, 60, 22});
        FldNE[size_t(k)]->installEventFilter(this);
    }
    OkBtn = new QPushButton(QStringLiteral("確定"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(110, 226, 86, 26);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(202, 226, 86, 26);
    for (QPushButton *b : {OkBtn, CancelBtn})
        b->setAutoDefault(false);
    KeyFldNE->installEventFilter(this);
    FldCntCB->installEventFilter(this);

    KeyFldNE->setText(shown(layout.MstFld[0]));
    FldCntCB->setCurrentIndex(std::clamp(layout.FldCnt - 2, 0, 4));
    for (int k = 0; k < 5; ++k)
        FldNE[size_t(k)]->setText(shown(layout.MstFld[size_t(k + 1)]));
    FldCntCBChange();

    connect(FldCntCB, &QComboBox::currentIndexChanged, this, &TMasterFldForm::FldCntCBChange);
    connect(OkBtn, &QPushButton::clicked, this, &TMasterFldForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMasterFldForm::reject);
}

std::optional<master::TMasterLayout> TMasterFldForm::ask(QWidget *parent, const master::TMasterLayout &start) {
    TMasterFldForm form(start, parent);
    form.exec();
    return form.layout();
}

void TMasterFldForm::FldCntCBChange() {
    for (int k = 1; k < 5; ++k)
        FldNE[size_t(k)]->parentWidget()->setVisible(k <= FldCntCB->currentIndex());
}

bool TMasterFldForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == FldCntCB) {
        // The list is chosen with the mouse; a key only moves on.
        FldNE[0]->setFocus();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        enterFrom(watched);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMasterFldForm::enterFrom(QObject *watched) {
    auto *edit = qobject_cast<TNEdit *>(watched);
    if (!edit || edit->text() == u"0" || edit->text().isEmpty())
        return;
    if (edit == KeyFldNE) {
        FldCntCB->setFocus();
        return;
    }
    // The last reference shown moves on to "確定".
    const auto k = std::find(FldNE.begin(), FldNE.end(), edit) - FldNE.begin();
    if (k < 4 && FldNE[size_t(k + 1)]->parentWidget()->isVisibleTo(this))
        FldNE[size_t(k + 1)]->setFocus();
    else
        OkBtn->setFocus();
}

void TMasterFldForm::OkBtnClick() {
    master::FieldInput input{KeyFldNE->text(), FldCntCB->currentIndex() + 1, {}};
    for (int k = 0; k < 5; ++k)
        input.refs[size_t(k)] = FldNE[size_t(k)]->text();
    const auto checked = master::checkFieldInput(input);
    if (const auto *message = std::get_if<QString>(&checked)) {
        Messages::current()->show(this, QStringLiteral("フィールド情報設定"), *message, MsgIcon::Warning);
        return;
    }
    confirmed_ = std::get<master::TMasterLayout>(checked);
    accept();
}
