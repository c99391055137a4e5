/*
 * Edits the job set's Bluetooth link settings in a fixed dialog. The constructor builds the fields
 * and fills them from the given TBluetoothDat, bringing each value into range. It then connects
 * the mode and security combos, which hide the transfer address and pass key rows. Device name,
 * address and pass key are checked edits; each one's last accepted text is kept in TmpDevName,
 * TmpAdr or TmpPassKey. 確定 needs a device name and a timeout. settings() returns the values only
 * for a dialog accepted with a name.
 */
#include "manager/editor/setbluetooth.h"

#include "common/nedit.h"
#include "common/sjis.h"
#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/editor/dialogrules.h"
#include "manager/editor/editwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The limit for name and pass key, counted as sjis::byteLength counts them.
constexpr int kNameBytes = 16;
constexpr int kAdrDigits = 12;

// An empty optional refuses the text. A value is stored in slot as the last accepted text and is
// accepted.
rules::TVerdict keep(const std::optional<QString> &accepted, QString &slot) {
    if (!accepted)
        return {rules::Outcome::Refuse, QString(), std::nullopt, false};
    slot = *accepted;
    return {rules::Outcome::Accept, *accepted, std::nullopt, false};
}

// Upper case, printable, and within 16 bytes as the file stores it.
std::optional<QString> upperName(const QString &text) {
    const QString upper = text.toUpper();
    // Every character from the space upward passes, so only control codes below 0x20 refuse the
    // text.
    const bool printable = std::all_of(upper.cbegin(), upper.cend(), [](QChar c) { return c.unicode() >= 0x20; });
    // A negative length from sjis::byteLength also refuses the text, as does anything over 16
    // bytes.
    const qsizetype bytes = sjis::byteLength(upper);
    if (!printable || bytes < 0 || bytes > kNameBytes)
        return std::nullopt;
    return upper;
}

// Each character goes through dialogrules::btAdrKey, and the first one it rejects refuses the
// whole text. More than 12 mapped characters also refuse it. Empty text gives an empty address,
// which is accepted.
std::optional<QString> address(const QString &text) {
    QString upper;
    for (QChar c : text) {
        const QChar digit = dialogrules::btAdrKey(c);
        if (digit.isNull())
            return std::nullopt;
        upper.append(digit);
    }
    if (upper.size() > kAdrDigits)
        return std::nullopt;
    return upper;
}

} // namespace

TSetBtForm::TSetBtForm(const TBluetoothDat &bt, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TSetBtForm"));
    setWindowTitle(QStringLiteral("Bluetooth通信環境設定"));
    setFont(ui::japaneseFont(9));
    setFixedSize(320, 236);

    // Creates a checked edit with a name and a position; the checks are attached to it afterwards.
    auto edit = [this](const QString &name, const QRect &r) {
        auto *e = new CheckedEdit(this);
        e->setObjectName(name);
        e->setGeometry(r);
        return e;
    };
    editui::label(this, QStringLiteral("デバイス名"), {12, 14, 110, 20});
    DevName = edit(QStringLiteral("DevName"), {128, 12, 170, 22});
    DevName->setCheck([this](const QString &t) { return keep(upperName(t), TmpDevName); }, [this] { return TmpDevName; });
    editui::label(this, QStringLiteral("モード"), {12, 44, 110, 20});
    ModeCB = editui::combo(this, QStringLiteral("ModeCB"), {QStringLiteral("マスタ"), QStringLiteral("スレーブ")},
                           {128, 42, 100, 22});
    editui::label(this, QStringLiteral("接続時ﾀｲﾑｱｳﾄ"), {12, 74, 110, 20});
    TimeOutNE = new TNEdit(this);
    TimeOutNE->setObjectName(QStringLiteral("TimeOutNE"));
    TimeOutNE->setGeometry(128, 72, 50, 22);
    // The timeout is 1 to 255 seconds, typed in at most three digits.
    TimeOutNE->setMaxDegits(3);
    TimeOutNE->setMaxValue(255);
    TimeOutNE->setMinValue(1);
    editui::label(this, QStringLiteral("秒"), {184, 74, 30, 20});
    BtAdrLbl = editui::label(this, QStringLiteral("ﾃﾞｰﾀ転送先ｱﾄﾞﾚｽ"), {12, 104, 110, 20});
    BtAdrSE = edit(QStringLiteral("BtAdrSE"), {128, 102, 130, 22});
    BtAdrSE->setAllowedText(QStringLiteral("16進数（0～9、A～F）%1桁").arg(kAdrDigits));
    // A typed key is replaced by what btAdrKey maps it to, and that mapped character is inserted.
    // A key it rejects, or any key once 12 characters are there, beeps.
    BtAdrSE->setKeyFilter([](const QString &text, int, QChar key) -> rules::TKeyVerdict {
        if (key == QChar(8))
            return {rules::KeyOutcome::Type, key};
        if (key == QChar(13))
            return {rules::KeyOutcome::Swallow, QChar()};
        const QChar digit = dialogrules::btAdrKey(key);
        if (digit.isNull() || text.size() >= kAdrDigits)
            return {rules::KeyOutcome::Beep, QChar()};
        return {rules::KeyOutcome::Type, digit};
    });
    BtAdrSE->setCheck([this](const QString &t) { return keep(address(t), TmpAdr); }, [this] { return TmpAdr; });
    editui::label(this, QStringLiteral("セキュリティ"), {12, 134, 110, 20});
    SecurityCB = editui::combo(this, QStringLiteral("SecurityCB"),
                               {QStringLiteral("なし"), QStringLiteral("サービス"), QStringLiteral("リンク")},
                               {128, 132, 100, 22});
    PassKeyLbl = editui::label(this, QStringLiteral("パスキー"), {12, 164, 110, 20});
    PassKeySE = edit(QStringLiteral("PassKeySE"), {128, 162, 170, 22});
    PassKeySE->setCheck([this](const QString &t) { return keep(upperName(t), TmpPassKey); }, [this] { return TmpPassKey; });

    CancelBtn = editui::button(this, QStringLiteral("CancelBtn"), QStringLiteral("取消"), {116, 200, 88, 26});
    OkBtn = editui::button(this, QStringLiteral("OkBtn"), QStringLiteral("確定"), {210, 200, 88, 26});

    // Filled from the job set's values; a security outside 1-3 is limited to that range.
    TmpDevName = upperName(bt.DevName).value_or(QString());
    TmpAdr = address(bt.Adr).value_or(QString());
    TmpPassKey = upperName(bt.PassKey).value_or(QString());
    // The Tmp values are set before the edits are filled, so each edit's stored text matches what
    // it shows. A stored value that fails its check opens as empty.
    DevName->setText(TmpDevName);
    // Only mode 1 opens as スレーブ; any other stored mode opens as マスタ.
    ModeCB->setCurrentIndex(bt.Mode == 1 ? 1 : 0);
    TimeOutNE->setText(QString::number(std::clamp(bt.TimeOut, 1, 255)));
    BtAdrSE->setText(TmpAdr);
    // Security 1 to 3 maps to index 0 to 2; a stored 0, for example, is clamped to 1 and shows なし.
    SecurityCB->setCurrentIndex(std::clamp(bt.Security, 1, 3) - 1);
    PassKeySE->setText(TmpPassKey);

    connect(ModeCB, &QComboBox::currentIndexChanged, this, &TSetBtForm::ModeCBChange);
    connect(SecurityCB, &QComboBox::currentIndexChanged, this, &TSetBtForm::SecurityCBChange);
    connect(OkBtn, &QPushButton::clicked, this, &TSetBtForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSetBtForm::reject);
    // The combos were filled before these connects, so both handlers are called once here to match
    // the rows to them.
    ModeCBChange();
    SecurityCBChange();
}

void TSetBtForm::ModeCBChange() {
    const bool master = ModeCB->currentIndex() == 0;
    // The transfer address row is shown only in マスタ mode.
    BtAdrLbl->setVisible(master);
    BtAdrSE->setVisible(master);
}

void TSetBtForm::SecurityCBChange() {
    // The pass key row is hidden only for なし.
    const bool key = SecurityCB->currentIndex() != 0;
    PassKeyLbl->setVisible(key);
    PassKeySE->setVisible(key);
}

void TSetBtForm::OkBtnClick() {
    const QString caption = QStringLiteral("Bluetooth設定");
    // Only emptiness is checked here, because the edits' own checks already limit what the fields
    // can hold.
    if (DevName->text().isEmpty()) {
        Messages::current()->show(this, caption, QStringLiteral("デバイス名を入力してください。"), MsgIcon::Warning);
        DevName->setFocus();
        return;
    }
    if (TimeOutNE->text().isEmpty()) {
        Messages::current()->show(this, caption, QStringLiteral("タイムアウトを入力してください。"), MsgIcon::Warning);
        TimeOutNE->setFocus();
        return;
    }
    accept();
}

// Clearing the name gives settings() a second reason to return nothing after a cancel.
void TSetBtForm::reject() {
    DevName->clear();
    QDialog::reject();
}

std::optional<TBluetoothDat> TSetBtForm::settings() const {
    // Returns nothing unless the dialog was accepted with a non-empty name.
    if (result() != QDialog::Accepted || DevName->text().isEmpty())
        return std::nullopt;
    TBluetoothDat bt;
    bt.DevName = DevName->text();
    bt.Mode = ModeCB->currentIndex();
    bt.Adr = BtAdrSE->text();
    // A timeout that is not a number reads as 0 and is clamped up to 1.
    bt.TimeOut = std::clamp(TimeOutNE->text().toInt(), 1, 255);
    // Index 0 to 2 is stored as security 1 to 3, the reverse of the constructor's mapping.
    bt.Security = SecurityCB->currentIndex() + 1;
    bt.PassKey = PassKeySE->text();
    return bt;
}
