#include "manager/comm/ui/sendmst.h"

#include "common/ui/fonts.h"
#include "manager/comm/mastername.h"
#include "manager/comm/requests.h"
#include "manager/comm/ui/comframe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int KindMaster = 3;
}

TSendMstForm::TSendMstForm(const QString &masterFile, const QString &termName, const QString &widths,
                           const QString &comPort, int comSpeed, QWidget *parent)
    : QDialog(parent), masterFile_(masterFile), widths_(widths), comPort_(comPort), comSpeed_(comSpeed) {
    setObjectName(QStringLiteral("TSendMstForm"));
    setWindowTitle(QStringLiteral("マスターファイル送信"));
    setFont(ui::japaneseFont(9));
    setFixedSize(320, 170);

    Label1 = new QLabel(QStringLiteral("ハンディターミナル内で使用する\nマスターファイル名を入力してから\n"
                                       "送信ボタンをクリックしてください。"),
                        this);
    Label1->setGeometry(16, 10, 290, 56);
    auto *nameLabel = new QLabel(QStringLiteral("マスターファイル名"), this);
    nameLabel->setGeometry(16, 78, 110, 24);
    MfNameSE = new QLineEdit(this);
    MfNameSE->setGeometry(130, 78, 170, 24);
    MfNameSE->setMaxLength(12);
    MfNameSE->setAttribute(Qt::WA_InputMethodEnabled, false);
    MfNameSE->installEventFilter(this);
    SendBtn = new QPushButton(QStringLiteral("送信"), this);
    SendBtn->setGeometry(130, 124, 80, 28);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setGeometry(220, 124, 80, 28);

    lastGood_ = mastername::isValid(termName) ? termName.toUpper() : QString();
    MfNameSE->setText(lastGood_);
    SendBtn->setEnabled(!lastGood_.isEmpty());

    connect(MfNameSE, &QLineEdit::textChanged, this, &TSendMstForm::MfNameSEChange);
    connect(SendBtn, &QPushButton::clicked, this, &TSendMstForm::SendBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QString TSendMstForm::termName() const {
    return MfNameSE->text();
}

void TSendMstForm::beep() {
    if (beeper_)
        beeper_();
    else
        QApplication::beep();
}

bool TSendMstForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched != MfNameSE || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return true;
    if (key->key() == Qt::Key_Backspace || key->text().isEmpty() || key->matches(QKeySequence::Paste)
        || (key->modifiers() & Qt::ControlModifier))
        return false;   // editing keys; a paste is checked as a whole when the text changes
    const QChar typed = key->text().at(0);
    const auto result = mastername::filterKey(MfNameSE->text(), MfNameSE->cursorPosition(), typed);
    switch (result.verdict) {
    case mastername::KeyVerdict::Swallow:
        return true;
    case mastername::KeyVerdict::Beep:
        beep();
        return true;
    case mastername::KeyVerdict::Type:
        MfNameSE->insert(result.key);
        return true;
    }
    return false;
}

void TSendMstForm::MfNameSEChange() {
    const QString text = MfNameSE->text();
    if (text != text.toUpper() && mastername::isValid(text)) {
        MfNameSE->setText(text.toUpper());   // a pasted name in lower case
        return;
    }
    if (!mastername::isValid(text)) {
        const int caret = MfNameSE->cursorPosition();
        const QSignalBlocker block(MfNameSE);
        MfNameSE->setText(lastGood_);
        MfNameSE->setCursorPosition(std::clamp(caret - 1, 0, int(lastGood_.size())));
        beep();
        return;
    }
    lastGood_ = text;
    SendBtn->setEnabled(!text.isEmpty());
}

void TSendMstForm::SendBtnClick() {
    const QString name = termName();
    runTransferCommand(this, comPort_, comSpeed_, KindMaster,
                       [&](int h) { return SendTermFile(h, masterFile_, name, widths_); });
    accept();
}
