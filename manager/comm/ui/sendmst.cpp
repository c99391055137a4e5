/*
 * Lays out the master-send dialog at fixed geometry and keeps Send enabled only while a
 * terminal-side name is entered. Pressing Send runs SendTermFile through runTransferCommand and
 * then accepts the dialog.
 */
#include "manager/comm/ui/sendmst.h"

#include "common/ui/fonts.h"
#include "common/ui/masternameedit.h"
#include "manager/comm/requests.h"
#include "manager/comm/ui/comframe.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The kind number handed to runTransferCommand for this send.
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
    MfNameSE = new MasterNameEdit(mastername::Chars::Send, this);
    MfNameSE->setGeometry(130, 78, 170, 24);
    SendBtn = new QPushButton(QStringLiteral("送信"), this);
    SendBtn->setGeometry(130, 124, 80, 28);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setGeometry(220, 124, 80, 28);

    MfNameSE->setName(termName);
    // The starting name may be empty, so the button state is set once here; later edits update it
    // through nameEdited.
    SendBtn->setEnabled(!MfNameSE->text().isEmpty());

    connect(MfNameSE, &MasterNameEdit::nameEdited, this, [this](const QString &text) { SendBtn->setEnabled(!text.isEmpty()); });
    connect(SendBtn, &QPushButton::clicked, this, &TSendMstForm::SendBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QString TSendMstForm::termName() const {
    return MfNameSE->text();
}

void TSendMstForm::setBeeper(std::function<void()> beeper) {
    MfNameSE->setBeeper(std::move(beeper));
}

void TSendMstForm::SendBtnClick() {
    const QString name = termName();
    // The name is read once before the transfer; the lambda uses it, the master file and the
    // widths by reference while runTransferCommand runs.
    runTransferCommand(this, comPort_, comSpeed_, KindMaster,
                       [&](PortSession &session) { return SendTermFile(session, masterFile_, name, widths_); });
    // Accepted whatever the transfer's result, so the caller can read termName() afterwards.
    accept();
}
