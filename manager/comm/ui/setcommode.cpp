/*
 * Builds the communication-mode dialog from the current comSetup().mode, checks the folder fields
 * and writes accepted values back into that mode. 適用 applies them and closes the dialog, while 更新
 * also saves them through commsettings. When the dialog opens on incomplete settings,
 * mustComplete_ disables 適用 and キャンセル and blocks Escape and the close button, so a successful 更新
 * is the only way out.
 */
#include "manager/comm/ui/setcommode.h"

#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/ui/ostrelui.h"
#include "manager/comm/ui/setfolder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// With auto-default off, pressing Enter in a folder field does not press one of these buttons.
QPushButton *button(const QString &text, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TSetComModeForm::TSetComModeForm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("通信モード設定"));
    setFont(ui::japaneseFont(9));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    DspRG = new QGroupBox(QStringLiteral("通信状態表示"), this);
    DspOnRB = new QRadioButton(QStringLiteral("表示する"), DspRG);
    DspOffRB = new QRadioButton(QStringLiteral("表示しない"), DspRG);
    auto *dspLayout = new QHBoxLayout(DspRG);
    dspLayout->addWidget(DspOnRB);
    dspLayout->addWidget(DspOffRB);

    auto *csvBox = new QGroupBox(this);
    CsvCheck = new QCheckBox(QStringLiteral("ｶﾝﾏ区切りﾃﾞｰﾀ受信"), csvBox);
    DblQuotedChk = new QCheckBox(QStringLiteral("ｶﾝﾏ区切りﾃﾞｰﾀを引用符（”）で括る"), csvBox);
    LastSpaceCheck = new QCheckBox(QStringLiteral("ｶﾝﾏ区切り受信末尾ｽﾍﾟｰｽをﾃﾞｰﾀとする"), csvBox);
    AddZeroChk = new QCheckBox(QStringLiteral("削除フラグを付加"), csvBox);
    auto *csvLayout = new QVBoxLayout(csvBox);
    // The casts give the initializer list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(CsvCheck), static_cast<QWidget *>(DblQuotedChk),
                       static_cast<QWidget *>(LastSpaceCheck), static_cast<QWidget *>(AddZeroChk)})
        csvLayout->addWidget(w);

    LogGroup = new QGroupBox(this);
    LogCheck = new QCheckBox(QStringLiteral("通信履歴を保存する"), LogGroup);
    LogPanel = new QWidget(LogGroup);
    LogFileFolder = new QLineEdit(LogPanel);
    LogSanshouBtn = button(QStringLiteral("参照"), LogPanel);
    LogFileCombo = new QComboBox(LogPanel);
    LogFileCombo->addItems({QStringLiteral("日ごとに別名で保存"), QStringLiteral("月ごとに別名で保存"),
                            QStringLiteral("年ごとに別名で保存")});
    auto *logPanelLayout = new QGridLayout(LogPanel);
    logPanelLayout->setContentsMargins(0, 0, 0, 0);
    logPanelLayout->addWidget(new QLabel(QStringLiteral("保存フォルダ"), LogPanel), 0, 0);
    logPanelLayout->addWidget(LogFileFolder, 0, 1);
    logPanelLayout->addWidget(LogSanshouBtn, 0, 2);
    logPanelLayout->addWidget(new QLabel(QStringLiteral("保存ファイル名"), LogPanel), 1, 0);
    logPanelLayout->addWidget(LogFileCombo, 1, 1, 1, 2);
    auto *logLayout = new QVBoxLayout(LogGroup);
    logLayout->addWidget(LogCheck);
    logLayout->addWidget(LogPanel);

    auto *folderBox = new QGroupBox(this);
    RxFolder = new QLineEdit(folderBox);
    RxSanshouBtn = button(QStringLiteral("参照"), folderBox);
    TxFolder = new QLineEdit(folderBox);
    TxSanshouBtn = button(QStringLiteral("参照"), folderBox);
    auto *folderLayout = new QGridLayout(folderBox);
    folderLayout->addWidget(new QLabel(QStringLiteral("受信デフォルトフォルダ"), folderBox), 0, 0, 1, 2);
    folderLayout->addWidget(RxFolder, 1, 0);
    folderLayout->addWidget(RxSanshouBtn, 1, 1);
    folderLayout->addWidget(new QLabel(QStringLiteral("送信デフォルトフォルダ"), folderBox), 2, 0, 1, 2);
    folderLayout->addWidget(TxFolder, 3, 0);
    folderLayout->addWidget(TxSanshouBtn, 3, 1);

    TekiyouBtn = button(QStringLiteral("適用"), this);
    UpDateBtn = button(QStringLiteral("更新"), this);
    CancelBtn = button(QStringLiteral("キャンセル"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(TekiyouBtn);
    buttons->addWidget(UpDateBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DspRG);
    layout->addWidget(csvBox);
    layout->addWidget(LogGroup);
    layout->addWidget(folderBox);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // The current values of the library.
    const TComMode &mode = comSetup().mode;
    (mode.DspMode ? DspOnRB : DspOffRB)->setChecked(true);
    CsvCheck->setChecked(mode.CsvRcvDat);
    DblQuotedChk->setChecked(mode.DblQuoted);
    LastSpaceCheck->setChecked(mode.LastSpace);
    AddZeroChk->setChecked(mode.AddZero);
    LogCheck->setChecked(mode.LogEnable);
    LogFileFolder->setText(mode.LogFolder);
    // A stored value outside 0..2, e.g. 5, selects index 1, so ChangeData writes back one of the
    // three entries.
    LogFileCombo->setCurrentIndex(mode.LogFileMode >= 0 && mode.LogFileMode <= 2 ? mode.LogFileMode : 1);
    RxFolder->setText(mode.DefRxFolder);
    TxFolder->setText(mode.DefTxFolder);
    // The log folder row is visible only while logging is on; LogCheckClick keeps it in step.
    LogPanel->setVisible(mode.LogEnable);

    // Incomplete settings lock the dialog until 更新 stores complete ones; reject and closeEvent
    // read the same flag.
    mustComplete_ = !commsettings::incompleteMessage(mode).isEmpty();
    CancelBtn->setEnabled(!mustComplete_);
    TekiyouBtn->setEnabled(!mustComplete_);

    connect(LogCheck, &QCheckBox::toggled, this, &TSetComModeForm::LogCheckClick);
    connect(TekiyouBtn, &QPushButton::clicked, this, &TSetComModeForm::TekiyouBtnClick);
    connect(UpDateBtn, &QPushButton::clicked, this, &TSetComModeForm::UpDateBtnClick);
    // Cancel goes through the overridden reject, so it obeys mustComplete_ too.
    connect(CancelBtn, &QPushButton::clicked, this, &TSetComModeForm::reject);
    // The purpose travels through browse as an int and is cast back to TSetFolderForm::Purpose
    // there.
    connect(LogSanshouBtn, &QPushButton::clicked, this,
            [this] { browse(LogFileFolder, int(TSetFolderForm::Purpose::Log)); });
    connect(RxSanshouBtn, &QPushButton::clicked, this, [this] { browse(RxFolder, int(TSetFolderForm::Purpose::Rx)); });
    connect(TxSanshouBtn, &QPushButton::clicked, this, [this] { browse(TxFolder, int(TSetFolderForm::Purpose::Tx)); });
}

void TSetComModeForm::LogCheckClick() { LogPanel->setVisible(LogCheck->isChecked()); }

void TSetComModeForm::browse(QLineEdit *field, int purpose) {
    // An empty choice leaves the field as it was.
    const QString chosen = TSetFolderForm::choose(this, TSetFolderForm::Purpose(purpose), field->text());
    if (!chosen.isEmpty())
        field->setText(chosen);
}

// Returns false after one warning: Empty and Missing get the caller's text, Network gets the fixed
// network-folder text. The log panel is shown before setFocus, since a field in a hidden panel
// cannot take focus.
bool TSetComModeForm::checkFolderField(QLineEdit *field, const QString &emptyMessage) {
    QString message;
    switch (commsettings::checkFolder(field->text())) {
    case commsettings::FolderCheck::Ok: return true;
    case commsettings::FolderCheck::Empty:
    case commsettings::FolderCheck::Missing: message = emptyMessage; break;
    case commsettings::FolderCheck::Network:
        message = QStringLiteral("ﾈｯﾄﾜｰｸ上のPCのﾌｫﾙﾀﾞは設定できません。");
        break;
    }
    if (field == LogFileFolder)
        LogPanel->setVisible(true);
    field->setFocus();
    Messages::current()->show(this, QStringLiteral("入力エラー"), message, MsgIcon::Warning);
    return false;
}

bool TSetComModeForm::ChangeData() {
    // Fields are checked in screen order and the first refusal stops the rest; the log folder is
    // checked only while logging is on. comSetup() is untouched unless all checks pass.
    if (LogCheck->isChecked() &&
        !checkFolderField(LogFileFolder, QStringLiteral("通信履歴保存フォルダ名を入力してください。")))
        return false;
    if (!checkFolderField(RxFolder, QStringLiteral("受信デフォルトフォルダ名を入力してください。")))
        return false;
    if (!checkFolderField(TxFolder, QStringLiteral("送信デフォルトフォルダ名を入力してください。")))
        return false;

    TComMode &mode = comSetup().mode;
    mode.DspMode = DspOnRB->isChecked();
    mode.CsvRcvDat = CsvCheck->isChecked();
    mode.DblQuoted = DblQuotedChk->isChecked();
    mode.LastSpace = LastSpaceCheck->isChecked();
    mode.AddZero = AddZeroChk->isChecked();
    mode.LogEnable = LogCheck->isChecked();
    mode.LogFileMode = LogFileCombo->currentIndex();
    // A log folder is kept even when logging is off, as long as it is a usable one.
    mode.LogFolder = commsettings::checkFolder(LogFileFolder->text()) == commsettings::FolderCheck::Ok
                         ? commsettings::withBackslash(LogFileFolder->text())
                         : QString();
    // The applied folders go through withBackslash; the save in UpDateBtnClick uses the typed text
    // instead.
    mode.DefRxFolder = commsettings::withBackslash(RxFolder->text());
    mode.DefTxFolder = commsettings::withBackslash(TxFolder->text());
    return true;
}

// Applies the values and closes without saving them; refused input keeps the dialog open.
void TSetComModeForm::TekiyouBtnClick() {
    if (ChangeData())
        accept();
}

void TSetComModeForm::UpDateBtnClick() {
    if (!ChangeData())
        return;
    // The save uses a copy of the applied mode with the three folders replaced by the text as
    // typed, so the log folder text is saved even when ChangeData left the applied one empty.
    TComMode typed = comSetup().mode;
    typed.LogFolder = LogFileFolder->text();
    typed.DefRxFolder = RxFolder->text();
    typed.DefTxFolder = TxFolder->text();
    // A failed save is reported, but the dialog still closes with the applied values in effect and
    // the lock cleared.
    if (!commsettings::saveComMode(typed))
        Messages::current()->show(this, QStringLiteral("Ostrel通信ﾌﾟﾛｸﾞﾗﾑ"),
                                  QStringLiteral("通信モード設定を保存できませんでした。"), MsgIcon::Stop);
    mustComplete_ = false;
    CancelBtn->setEnabled(true);
    accept();
}

// Escape and キャンセル both end here; while mustComplete_ is set the call does nothing.
void TSetComModeForm::reject() {
    if (!mustComplete_)
        QDialog::reject();
}

// The title-bar close button follows the same rule as reject.
void TSetComModeForm::closeEvent(QCloseEvent *event) {
    if (mustComplete_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
