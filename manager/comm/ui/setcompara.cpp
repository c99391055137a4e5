/*
 * A dialog for the serial settings: port COM1 to COM9, speed, continuous receive, write mode and,
 * off Windows, the device path each port stands for. The constructor fills the controls from the
 * given settings and connects the change signals only afterwards. A change of port or speed probes
 * the selection through ChkPort. A failed probe warns the user and puts back the last good port,
 * or drops to normal speed. "更新" probes once more, copies the controls into settings_, stores the
 * device path and the settings, and accepts.
 */
#include "manager/comm/ui/setcompara.h"

#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/comm/link/seriallink.h"
#include "manager/comm/ui/ostrelui.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// FastSpeed is index 1 of the speed list and NormalSpeed is index 0; any other stored speed is
// shown as normal.
constexpr qint32 FastSpeed = 460800;
constexpr qint32 NormalSpeed = 115200;

// Typed characters would pick list entries by their first letter; only Enter gets through.
class SwallowTyping final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter and keys whose text is empty or not printable, such as arrows, pass on to the
            // combo box; returning true consumes every other key press.
            if (!enter && !key->text().isEmpty() && key->text().at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// opener_ is a reference, so a passed opener must outlive the dialog. lastGoodPort_ starts at the
// stored port, which is where ChkPort falls back to.
TSetComForm::TSetComForm(const TComPortSettings &current, QWidget *parent, SerialLinkOpener *opener)
    : QDialog(parent), opener_(opener ? *opener : SerialLinkOpener::system()), settings_(current),
      lastGoodPort_(current.ComP) {
    setWindowTitle(QStringLiteral("通信条件設定"));
    setFont(ui::japaneseFont(9));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ComPortCB = new QComboBox(this);
    // A list index is the port number minus one, which selectedPort and the initial
    // setCurrentIndex rely on.
    for (int n = 1; n <= 9; ++n)
        ComPortCB->addItem(QStringLiteral("COM%1").arg(n));
    ComSpeedCB = new QComboBox(this);
    ComSpeedCB->addItems({QStringLiteral("115.2kbps"), QStringLiteral("460.8kbps")});
    RcvModeCheck = new QCheckBox(QStringLiteral("連続受信"), this);
    WrModeCB = new QComboBox(this);
    WrModeCB->addItems({QStringLiteral("上書き"), QStringLiteral("追加")});
    DeviceCB = new QComboBox(this);
    DeviceCB->setEditable(true);
    // NoInsert keeps a typed path out of the list; selectedDevice reads the edit text instead.
    DeviceCB->setInsertPolicy(QComboBox::NoInsert);
    DeviceCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const SerialDevice &device : opener_.devices()) {
        DeviceCB->addItem(device.path);
        if (!device.target.isEmpty())
            DeviceCB->setItemData(DeviceCB->count() - 1, device.target, Qt::ToolTipRole);
    }
    // The popup is as wide as its widest entry, so long paths show in full even when the box is
    // narrower.
    DeviceCB->view()->setMinimumWidth(DeviceCB->view()->sizeHintForColumn(0));
    SetModeBtn = new QPushButton(QStringLiteral("通信モード設定"), this);
    SetBtn = new QPushButton(QStringLiteral("更新"), this);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    // With auto-default off, no button becomes the dialog's default when it takes focus.
    for (QPushButton *b : {SetModeBtn, SetBtn, CancelBtn})
        b->setAutoDefault(false);

    auto *swallow = new SwallowTyping(this);
    // DeviceCB is left out because typing a path into it must work.
    for (QComboBox *cb : {ComPortCB, ComSpeedCB, WrModeCB})
        cb->installEventFilter(swallow);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("通信ポート"), this), 0, 0);
    grid->addWidget(ComPortCB, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("通信スピード"), this), 1, 0);
    grid->addWidget(ComSpeedCB, 1, 1);
    grid->addWidget(RcvModeCheck, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("受信データ書き込み"), this), 3, 0);
    grid->addWidget(WrModeCB, 3, 1);
#ifdef Q_OS_WIN
    // On Windows the device comes from commsettings::devicePath for the port, so the box is hidden
    // and kept out of the layout.
    DeviceCB->hide();
#else
    grid->addWidget(new QLabel(QStringLiteral("デバイス"), this), 4, 0);
    grid->addWidget(DeviceCB, 4, 1);
#endif
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SetBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("受信データは、通信モード設定の受信デフォルト"), this));
    layout->addWidget(new QLabel(QStringLiteral("フォルダに保存します。"), this));
    layout->addWidget(SetModeBtn);
    layout->addLayout(buttons);

    SetFlag = true;
    // For example, ComP 3 selects index 2, "COM3".
    ComPortCB->setCurrentIndex(current.ComP - 1);
    ComSpeedCB->setCurrentIndex(current.ComSpeed == FastSpeed ? 1 : 0);
    RcvModeCheck->setChecked(current.RcvMode == 1);
    // A WrMode of 0 shows "上書き" and any other value shows "追加". SetBtnClick stores the index back,
    // so the stored value becomes 0 or 1.
    WrModeCB->setCurrentIndex(current.WrMode == 0 ? 0 : 1);
    showDevice(current.ComP);
    SetFlag = false;
    // As wide as the longest path to pick or shown, within room to type one and the screen's
    // width (a name by id runs to some 60 characters); the list shows longer ones whole.
    qsizetype longest = DeviceCB->currentText().size();
    for (int i = 0; i < DeviceCB->count(); ++i)
        longest = std::max(longest, DeviceCB->itemText(i).size());
    // The width is clamped to 24 to 64 characters: a longest text of 10 gives 24, and one of 80
    // gives 64.
    DeviceCB->setMinimumContentsLength(int(std::clamp<qsizetype>(longest, 24, 64)));

    // These are connected after the initial fill, so filling the controls starts no probe.
    connect(ComPortCB, &QComboBox::currentIndexChanged, this, &TSetComForm::ComPortCBChange);
    connect(ComSpeedCB, &QComboBox::currentIndexChanged, this, &TSetComForm::ComSpeedCBChange);
    connect(SetBtn, &QPushButton::clicked, this, &TSetComForm::SetBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SetModeBtn, &QPushButton::clicked, this, [this] { ShowComModeForm(this); });
}

int TSetComForm::selectedPort() const { return ComPortCB->currentIndex() + 1; }

qint32 TSetComForm::selectedSpeed() const { return ComSpeedCB->currentIndex() == 1 ? FastSpeed : NormalSpeed; }

QString TSetComForm::selectedDevice() const {
#ifdef Q_OS_WIN
    return commsettings::devicePath(selectedPort());
#else
    // Surrounding spaces typed with the path are not stored.
    return DeviceCB->currentText().trimmed();
#endif
}

// The device stored for the port, also when it is none of the listed ones.
void TSetComForm::showDevice(int port) {
    const QString device = commsettings::devicePath(port);
    // findText matches exactly and case-sensitively by default. A stored path that differs only in
    // case is therefore shown as edit text.
    const int listed = DeviceCB->findText(device);
    if (listed >= 0)
        DeviceCB->setCurrentIndex(listed);
    else
        DeviceCB->setEditText(device);
}

void TSetComForm::ComPortCBChange() {
    if (SetFlag)
        return;
    // SetFlag stops showDevice's change of the device box from reacting. The probe then runs with
    // the new port and its device.
    SetFlag = true;
    showDevice(selectedPort());
    SetFlag = false;
    ChkPort();
}

void TSetComForm::ComSpeedCBChange() {
    if (SetFlag)
        return;
    ChkPort();
}

bool TSetComForm::ChkPort() {
    const int port = selectedPort();
    const QString device = selectedDevice();
    // probe.step tells how far opening got. A failure at Open means the port could not be taken at
    // all. Any other step other than Ok means it opened but a later step failed.
    const LinkOpenResult probe = opener_.open(device, selectedSpeed());
    if (probe.step == LinkOpenStep::Open) {
        const QString refused = QStringLiteral("COM%1 は既に使用されているか\r\n使用不可の状態です。\r\n"
                                               "通信ポートを変更してください。")
                                    .arg(port);
        Messages::current()->show(this, windowTitle(), withFaultDetail(refused, device, probe.failure),
                                  MsgIcon::Warning);
        SetFlag = true;
        // SetFlag stops this restore from calling ComPortCBChange and probing again.
        ComPortCB->setCurrentIndex(lastGoodPort_ - 1);
        showDevice(lastGoodPort_);
        SetFlag = false;
        return false;
    }
    // A port counts as good once it opened, even if setting it up failed afterwards.
    lastGoodPort_ = port;
    if (probe.step != LinkOpenStep::Ok) {
        // The message depends on the speed: at 460.8 kbps it says the port cannot take that speed,
        // and otherwise it reports a general settings error.
        const QString message = selectedSpeed() == FastSpeed
                                    ? QStringLiteral("通信ポートCOM%1の通信スピードは\r\n460.8kbpsの設定ができません。").arg(port)
                                    : QStringLiteral("通信設定がエラーになりました。\r\n通信ポートを変更してください。");
        Messages::current()->show(this, windowTitle(), message, MsgIcon::Warning);
        SetFlag = true;
        // Dropping to normal speed is not probed here; the next change or "更新" probes again.
        ComSpeedCB->setCurrentIndex(0);
        SetFlag = false;
        return false;
    }
    return true;   // the probe's port closes as it goes out of scope
}

void TSetComForm::SetBtnClick() {
    // After a failed probe the dialog stays open with the controls put back.
    if (!ChkPort())
        return;
    settings_.ComP = selectedPort();
    settings_.ComSpeed = selectedSpeed();
    settings_.RcvMode = RcvModeCheck->isChecked() ? 1 : 0;
    settings_.WrMode = WrModeCB->currentIndex();
#ifndef Q_OS_WIN
    // Off Windows the device path is stored for the port before the settings are saved.
    commsettings::setDevicePath(settings_.ComP, selectedDevice());
#endif
    // A failed save is shown, but the dialog is still accepted, so the caller takes settings_.
    if (!commsettings::savePortSettings(settings_))
        Messages::current()->show(this, windowTitle(), QStringLiteral("通信条件を保存できませんでした。"), MsgIcon::Stop);
    accept();
}
