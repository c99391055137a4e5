/*
 * Drives the communication dialogs, the port form, the progress form and the open, init and close
 * entry points through their widgets. Each test checks which messages the recording hook received,
 * where focus went and what reached comSetup() and the settings store. Each fixture test starts
 * and ends with an empty settings root and a default comSetup(), so stored keys and the
 * initialised flag never carry over between tests. FakeOpener answers port probes from per-device
 * lists with in-memory link ends or refusals, and RecordingWindow keeps the progress window's
 * caption and position. The last tests exchange bytes over a pseudo-terminal and check the
 * result-message table.
 */
#include "ptypair.h"

#include "common/clock.h"
#include "common/settingsstore.h"
#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/comm/comio.h"
#include "manager/comm/commsettings.h"
#include "manager/comm/link/memorylink.h"
#include "manager/comm/portsession.h"
#include "manager/comm/ui/commain.h"
#include "manager/comm/ui/dspcomerror.h"
#include "manager/comm/ui/ostrelui.h"
#include "manager/comm/ui/setcommode.h"
#include "manager/comm/ui/setcompara.h"
#include "manager/comm/ui/setfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace {

// Ports by device: refused outright, or refusing some speeds.
class FakeOpener final : public SerialLinkOpener {
public:
    // Logs each request, then decides in this order: a busy device fails at the Open step; a
    // slowOnly device fails at LineSettings only when 460800 is asked for; a broken device fails
    // at LineSettings at any speed. Otherwise it builds a MemoryLink pair, keeps the second end in
    // peers so that end lives as long as the opener, and returns the first end. A device listed as
    // both busy and broken reports Open, because busy is checked first.
    LinkOpenResult open(const QString &device, qint32 speed) override {
        asked << device;
        if (busy.contains(device))
            return {nullptr, LinkOpenStep::Open};
        if (slowOnly.contains(device) && speed == 460800)
            return {nullptr, LinkOpenStep::LineSettings};
        if (broken.contains(device))
            return {nullptr, LinkOpenStep::LineSettings};
        auto ends = MemoryLink::pair();
        peers.push_back(std::move(ends.second));
        return {std::move(ends.first), LinkOpenStep::Ok};
    }
    // Returns whatever the test placed in offered, unchanged and in the same order.
    QList<SerialDevice> devices() override { return offered; }
    // The first three lists steer open(); asked keeps every probed device in call order, so tests
    // can prove that a probe happened or that none did.
    QStringList busy, slowOnly, broken, asked;
    QList<SerialDevice> offered;
    std::vector<std::unique_ptr<MemoryLink>> peers;
};

// Keeps what the last progress window was made with and counts the closes.
class RecordingWindow final : public ProgressWindow {
public:
    // Returns no host at all; only the caption and the requested position are kept, and each call
    // overwrites the values from the previous one.
    TransferHost *create(QWidget *, const QString &c, const QString &, std::optional<QPoint> p) override {
        caption = c;
        position = p;
        return nullptr;
    }
    void close(TransferHost *) override { ++closes; }
    QString caption;
    std::optional<QPoint> position;
    int closes = 0;
};

class CommUiTest : public ::testing::Test {
protected:
    // Removing the settings root makes every read see absent keys, and resetting the shared
    // comSetup() drops the mode and initialised state left by an earlier test.
    void SetUp() override {
        QDir(SettingsStore::rootFolder()).removeRecursively();
        comSetup() = ComSetup();
    }
    void TearDown() override {
        comSetup() = ComSetup();
        QDir(SettingsStore::rootFolder()).removeRecursively();
    }
    // Fills the two default folders that the completeness checks demand, each with a trailing
    // separator, which matches the in-memory form the mode form itself produces.
    void completeMode() {
        TComMode &m = comSetup().mode;
        m.DefRxFolder = rx.path() + QDir::separator();
        m.DefTxFolder = tx.path() + QDir::separator();
    }
    // Path the opener will be asked for when port n is probed; for example, dev(5) is what
    // selecting COM5 should request.
    QString dev(int n) { return commsettings::devicePath(n); }

    // The temporary folders live for the whole test; the two recorders collect shown messages and
    // folder-dialog requests and can be preloaded with dialog answers.
    QTemporaryDir rx, tx, log;
    ScopedRecordingMessages messages;
    ScopedRecordingFileDialogs dialogs;
};

// Sends a single key press with key code 0 and only text, straight to the widget, so the widget
// reacts to the character alone; no release event follows.
void typeText(QWidget *w, const QString &text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

// Gives an empty string when nothing was shown, so an empty expected message means "no message".
QString lastText(const RecordingMessages &r) { return r.shown.isEmpty() ? QString() : r.shown.last().text; }

} // namespace

TEST_F(CommUiTest, ModeFormCannotBeLeftWhileIncomplete) {
    TSetComModeForm form;
    form.show();
    EXPECT_FALSE(form.CancelBtn->isEnabled());
    EXPECT_FALSE(form.TekiyouBtn->isEnabled());
    // All three ways out are tried here, and none of them hides the form while the required
    // folders are empty.
    form.reject();
    form.close();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());

    // With every field empty, only the first missing field (the receive folder) is reported, and
    // focus moves to it.
    form.UpDateBtn->click();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("入力エラー"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("受信デフォルトフォルダ名を入力してください。"));
    EXPECT_EQ(messages.recorder.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(form.focusWidget(), form.RxFolder);
    EXPECT_TRUE(form.isVisible());

    form.RxFolder->setText(rx.path());
    form.TxFolder->setText(tx.path());
    form.AddZeroChk->setChecked(true);
    form.UpDateBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.CancelBtn->isEnabled());
    const TComMode &m = comSetup().mode;
    // In memory the folder gains a trailing separator, while the store keeps the text exactly as
    // it was entered.
    EXPECT_EQ(m.DefRxFolder, rx.path() + QDir::separator());
    EXPECT_TRUE(m.AddZero);
    SettingsStore key(commsettings::keyPath());
    EXPECT_EQ(key.readString(QStringLiteral("DefRxFolder")), rx.path());   // as typed
    EXPECT_EQ(key.readInteger(QStringLiteral("AddZero")), 1);
    EXPECT_FALSE(commsettings::loadComMode().AddZero);   // and off again after a restart
}

// Each row starts from a complete mode, so only that row's fields decide the outcome, and
// ChangeData returns true only when no message is shown. With logging on, log-folder problems are
// reported before anything else; with logging off, a nonexistent log folder is ignored. An empty
// path, a lone backslash and a missing folder all give the same enter-a-folder message. A network
// path gives the network message whether it is written with backslashes or forward slashes.
TEST_F(CommUiTest, ModeFormChecksTable) {
    struct Case {
        bool logOn;
        QString logFolder, rxFolder, txFolder;
        QString message;
        // Index into the fields array built below; -1 marks the passing row, where focus is not
        // checked.
        int focus;   // 0 log, 1 rx, 2 tx
    };
    // A name inside rx that is never created, so it points to a folder that does not exist.
    const QString gone = rx.filePath(QStringLiteral("gone"));
    const QString net = QStringLiteral("\\\\pc\\share");
    const QString netMsg = QStringLiteral("ﾈｯﾄﾜｰｸ上のPCのﾌｫﾙﾀﾞは設定できません。");
    const Case cases[] = {
        {true, QString(), rx.path(), tx.path(), QStringLiteral("通信履歴保存フォルダ名を入力してください。"), 0},
        {true, QStringLiteral("\\"), rx.path(), tx.path(), QStringLiteral("通信履歴保存フォルダ名を入力してください。"), 0},
        {true, gone, rx.path(), tx.path(), QStringLiteral("通信履歴保存フォルダ名を入力してください。"), 0},
        {false, gone, QStringLiteral("\\"), tx.path(), QStringLiteral("受信デフォルトフォルダ名を入力してください。"), 1},
        {false, QString(), gone, tx.path(), QStringLiteral("受信デフォルトフォルダ名を入力してください。"), 1},
        {false, QString(), net, tx.path(), netMsg, 1},
        {false, QString(), rx.path(), QString(), QStringLiteral("送信デフォルトフォルダ名を入力してください。"), 2},
        {false, QString(), rx.path(), QStringLiteral("//pc/share"), netMsg, 2},
        {true, log.path(), rx.path(), tx.path(), QString(), -1},
    };
    for (const auto &c : cases) {
        completeMode();
        TSetComModeForm form;
        form.show();
        form.LogCheck->setChecked(c.logOn);
        form.LogFileFolder->setText(c.logFolder);
        form.RxFolder->setText(c.rxFolder);
        form.TxFolder->setText(c.txFolder);
        // Cleared per row so lastText reflects only this row's check.
        messages.recorder.shown.clear();
        EXPECT_EQ(form.ChangeData(), c.message.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(lastText(messages.recorder), c.message);
        if (c.focus >= 0) {
            QLineEdit *fields[] = {form.LogFileFolder, form.RxFolder, form.TxFolder};
            EXPECT_EQ(form.focusWidget(), fields[c.focus]) << c.message.toStdString();
        }
    }
    // The passing last row stores its log folder with a trailing separator and turns logging on.
    EXPECT_EQ(comSetup().mode.LogFolder, log.path() + QDir::separator());
    EXPECT_TRUE(comSetup().mode.LogEnable);
}

// With a complete mode, Cancel is enabled, and the log panel is shown only while LogCheck is
// checked. Apply (TekiyouBtn) accepts the form and updates comSetup().mode but writes no LogEnable
// key, so the change lasts only for this run.
TEST_F(CommUiTest, ModeFormApplyKeepsValuesForThisRunOnly) {
    completeMode();
    TSetComModeForm form;
    form.show();
    EXPECT_TRUE(form.CancelBtn->isEnabled());
    EXPECT_FALSE(form.LogPanel->isVisibleTo(&form));
    form.LogCheck->setChecked(true);
    EXPECT_TRUE(form.LogPanel->isVisibleTo(&form));
    form.LogFileFolder->setText(log.path());
    form.LogFileCombo->setCurrentIndex(0);
    form.DspOffRB->setChecked(true);
    form.TekiyouBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(comSetup().mode.LogEnable);
    EXPECT_EQ(comSetup().mode.LogFileMode, 0);
    EXPECT_FALSE(comSetup().mode.DspMode);
    EXPECT_FALSE(SettingsStore(commsettings::keyPath()).contains(QStringLiteral("LogEnable")));

    // A second form on the now-complete mode can be cancelled, which yields Rejected and hides it.
    TSetComModeForm again;
    again.show();
    again.CancelBtn->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_FALSE(again.isVisible());
}

TEST_F(CommUiTest, BrowsingRefusesNetworkFolders) {
    completeMode();
    TSetComModeForm form;
    form.RxFolder->setText(QStringLiteral("\\\\pc\\start"));
    // The first answer is a network folder; it is refused with an error and the dialog is asked
    // again, and the second answer is accepted with a separator appended.
    dialogs.recorder.answers = {QStringLiteral("//pc/share"), log.path()};
    form.RxSanshouBtn->click();
    ASSERT_EQ(dialogs.recorder.asked.size(), 2);
    EXPECT_EQ(dialogs.recorder.asked[0].caption, QStringLiteral("受信デフォルトフォルダ設定"));
    // The network path already in the field is not passed on as the dialog's starting folder.
    EXPECT_EQ(dialogs.recorder.asked[0].startPath, QString());   // a network start is not used
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("ﾌｫﾙﾀﾞ設定ｴﾗｰ"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("ﾈｯﾄﾜｰｸ上のPCのﾌｫﾙﾀﾞは設定できません。"));
    EXPECT_EQ(form.RxFolder->text(), log.path() + QDir::separator());

    form.TxFolder->setText(tx.path());
    // The recorder has no answers left here.
    form.TxSanshouBtn->click();   // cancelled: the field stays
    EXPECT_EQ(dialogs.recorder.asked.last().caption, QStringLiteral("送信デフォルトフォルダ設定"));
    EXPECT_EQ(dialogs.recorder.asked.last().startPath, tx.path());
    EXPECT_EQ(form.TxFolder->text(), tx.path());
    EXPECT_EQ(TSetFolderForm::title(TSetFolderForm::Purpose::Log), QStringLiteral("通信履歴保存フォルダ設定"));
}

// The settings are given as ComP 3, speed 460800, RcvMode 0 and WrMode 0, and the controls reflect
// exactly these values.
TEST_F(CommUiTest, PortFormShowsAndStoresTheSettings) {
    FakeOpener opener;
    const QString byId = QStringLiteral("/dev/serial/by-id/usb-Maker_Cradle_0001-if00");
    opener.offered = {{byId, QStringLiteral("/dev/ttyACM0")}, {QStringLiteral("/dev/ttyACM0"), {}}};
    TSetComForm form({3, 460800, 0, 0}, nullptr, &opener);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("通信条件設定"));
    EXPECT_EQ(form.ComPortCB->currentText(), QStringLiteral("COM3"));
    EXPECT_EQ(form.ComSpeedCB->currentText(), QStringLiteral("460.8kbps"));
    EXPECT_FALSE(form.RcvModeCheck->isChecked());
    EXPECT_EQ(form.WrModeCB->currentText(), QStringLiteral("上書き"));
    EXPECT_TRUE(opener.asked.isEmpty());   // filling the controls probes nothing

    form.show();
    // Index 4 is COM5 because the list starts at COM1; changing the port after show() probes
    // dev(5) exactly once.
    form.ComPortCB->setCurrentIndex(4);
    EXPECT_EQ(opener.asked, QStringList{dev(5)});
    form.RcvModeCheck->setChecked(true);
    form.WrModeCB->setCurrentIndex(1);
#ifndef Q_OS_WIN
    // The system's devices are offered; the stored one is shown even when it is not among them.
    ASSERT_EQ(form.DeviceCB->count(), 2);
    EXPECT_EQ(form.DeviceCB->itemText(0), byId);
    EXPECT_EQ(form.DeviceCB->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(form.DeviceCB->currentText(), dev(5));
    form.DeviceCB->setCurrentIndex(0);
    EXPECT_EQ(form.DeviceCB->currentText(), byId);
    form.DeviceCB->setEditText(QStringLiteral("/dev/pts/9"));
#endif
    // The Set button probes dev(5), which passes, and accepts the form; both form.settings() and a
    // fresh load from the store then carry the new values.
    form.SetBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    const TComPortSettings &s = form.settings();
    EXPECT_EQ(s.ComP, 5);
    EXPECT_EQ(s.ComSpeed, 460800);
    EXPECT_EQ(s.RcvMode, 1);
    EXPECT_EQ(s.WrMode, 1);
    EXPECT_EQ(s.ComPort(), QStringLiteral("COM5"));
    const TComPortSettings stored = commsettings::loadPortSettings();
    EXPECT_EQ(stored.ComP, 5);
    EXPECT_EQ(stored.ComSpeed, 460800);
    EXPECT_EQ(stored.RcvMode, 1);
    EXPECT_EQ(stored.WrMode, 1);
#ifndef Q_OS_WIN
    EXPECT_EQ(commsettings::devicePath(5), QStringLiteral("/dev/pts/9"));
#endif
}

// Starts at COM1 and 115200. A refused probe shows a message and restores the previous selection
// of the control that changed, while the other control keeps its value.
TEST_F(CommUiTest, PortProbeRefusalsPutTheSelectionBack) {
    FakeOpener opener;
    opener.busy << dev(2);
    opener.slowOnly << dev(4);
    opener.broken << dev(6);
    TSetComForm form({1, 115200, 1, 1}, nullptr, &opener);
    form.show();

    // The Open-step failure produces the in-use message and puts the port back at index 0.
    form.ComPortCB->setCurrentIndex(1);   // COM2 is held elsewhere
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("通信条件設定"));
    EXPECT_EQ(messages.recorder.shown[0].text,
              QStringLiteral("COM2 は既に使用されているか\r\n使用不可の状態です。\r\n通信ポートを変更してください。"));
    EXPECT_EQ(form.ComPortCB->currentIndex(), 0);

    // COM4 opens at 115200, so no new message appears; moving to speed index 1 (460.8k) then fails
    // at LineSettings.
    form.ComPortCB->setCurrentIndex(3);   // COM4 takes 115.2 but not 460.8
    EXPECT_EQ(messages.recorder.shown.size(), 1);
    form.ComSpeedCB->setCurrentIndex(1);
    EXPECT_EQ(lastText(messages.recorder),
              QStringLiteral("通信ポートCOM4の通信スピードは\r\n460.8kbpsの設定ができません。"));
    EXPECT_EQ(form.ComSpeedCB->currentIndex(), 0);
    EXPECT_EQ(form.ComPortCB->currentIndex(), 3);

    // COM6 fails its line settings at every speed, which yields the general settings-error
    // message.
    form.ComPortCB->setCurrentIndex(5);   // COM6 refuses every setting
    EXPECT_EQ(lastText(messages.recorder), QStringLiteral("通信設定がエラーになりました。\r\n通信ポートを変更してください。"));
    // COM2 is refused again here, and the selection returns to index 5.
    form.ComPortCB->setCurrentIndex(1);   // back to the last port that passed: COM6
    EXPECT_EQ(form.ComPortCB->currentIndex(), 5);

    // Nothing is stored when the probe fails at "更新".
    form.SetBtn->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_FALSE(SettingsStore(commsettings::keyPath()).contains(QStringLiteral("ComPort")));
}

// A plain QComboBox jumps to the entry matching a typed character, which proves typeText reaches
// combo boxes. The form's lists keep their indexes (1 and 0) for the same input, while the Down
// arrow still moves the selection.
TEST_F(CommUiTest, PortListsSwallowTypedKeys) {
    FakeOpener opener;
    TSetComForm form({1, 115200, 1, 1}, nullptr, &opener);
    form.show();
    // A plain list would jump to the entry starting with the typed character.
    QComboBox plain;
    plain.addItems({QStringLiteral("上書き"), QStringLiteral("追加")});
    plain.setCurrentIndex(1);
    typeText(&plain, QStringLiteral("上"));
    ASSERT_EQ(plain.currentIndex(), 0);

    typeText(form.WrModeCB, QStringLiteral("上"));
    QTest::keyClicks(form.ComPortCB, QStringLiteral("C"));
    EXPECT_EQ(form.WrModeCB->currentIndex(), 1);
    EXPECT_EQ(form.ComPortCB->currentIndex(), 0);
    QTest::keyClick(form.ComPortCB, Qt::Key_Down);   // the arrows still move the selection
    EXPECT_EQ(form.ComPortCB->currentIndex(), 1);
}

// A zero-delay timer runs inside the modal loop that InitCom enters. It finds the active modal
// mode form, checks that Cancel is disabled, fills both folders and presses update, which lets
// InitCom return 0. The first recorded message asks for the receive folder.
TEST_F(CommUiTest, InitComAsksForIncompleteSettingsFirst) {
    bool sawForm = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TSetComModeForm *>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        sawForm = true;
        EXPECT_FALSE(form->CancelBtn->isEnabled());
        form->RxFolder->setText(rx.path());
        form->TxFolder->setText(tx.path());
        form->UpDateBtn->click();
    });
    EXPECT_EQ(InitCom(nullptr), 0);
    EXPECT_TRUE(sawForm);
    ASSERT_GE(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("Ostrel通信ﾌﾟﾛｸﾞﾗﾑ"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("受信デフォルトフォルダを設定してください。"));
    EXPECT_TRUE(comSetup().initialised);
    EXPECT_EQ(comSetup().mode.DefTxFolder, tx.path() + QDir::separator());

    // Complete now: the next start says nothing and shows nothing.
    comSetup() = ComSetup();
    messages.recorder.shown.clear();
    EXPECT_EQ(InitCom(nullptr), 0);
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
    EXPECT_TRUE(comSetup().initialised);
}

// The opener is installed for the scope of this test. Before initialisation, ShowComModeForm and
// OpenCom both fail without showing anything.
TEST_F(CommUiTest, OpenComShowsWhyAndCreatesTheProgressWindow) {
    FakeOpener opener;
    SerialLinkOpener::Scoped openerInstalled(&opener);
    EXPECT_FALSE(ShowComModeForm(nullptr));   // not initialised: nothing shown
    EXPECT_FALSE(OpenCom(nullptr, "COM1", 115200));
    EXPECT_TRUE(messages.recorder.shown.isEmpty());

    comSetup().initialised = true;
    completeMode();
    // Once initialised with a complete mode, "COM10" is rejected with a stop-icon message about a
    // bad port name.
    EXPECT_FALSE(OpenCom(nullptr, "COM10", 115200));
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, QStringLiteral("Ostrel通信ﾌﾟﾛｸﾞﾗﾑ"));
    EXPECT_EQ(messages.recorder.shown[0].text, QStringLiteral("COMﾎﾟｰﾄ名が不良です。"));
    EXPECT_EQ(messages.recorder.shown[0].icon, MsgIcon::Stop);

    RecordingWindow window;
    ProgressWindow::Scoped windowInstalled(&window);
    // Lowercase "com1" is accepted, and the caption shows the uppercase name and the speed.
    std::unique_ptr<PortSession> session = OpenCom(nullptr, "com1", 460800);
    ASSERT_TRUE(session);
    EXPECT_EQ(window.caption, QStringLiteral("通信ポート COM1 460800 bps"));
    EXPECT_EQ(window.position, std::nullopt);   // DspMode on, nothing stored for the port: centred
    // CloseCom returns 0 and empties the pointer; a second close on the empty pointer returns 1.
    EXPECT_EQ(CloseCom(session), 0);
    EXPECT_FALSE(session);
    EXPECT_EQ(CloseCom(session), 1);

    // A position saved for COM2 is handed to the window when COM2 opens.
    commsettings::saveWindowPosition(QStringLiteral("COM2"), QPoint(200, 120));
    std::unique_ptr<PortSession> second = OpenCom(nullptr, "COM2", 115200);
    EXPECT_EQ(window.position, QPoint(200, 120));
    EXPECT_EQ(CloseCom(second), 0);
}

// The bar waits for the terminal until a file's header arrives; then it names the file and counts
// its bytes, and goes back to waiting for the next one.
TEST_F(CommUiTest, TheReceiveProgressLineNamesTheFileFromItsHeaderOn) {
    using K = YmReportKind;
    // Built with a caption, a port name and a position; only the gauge text is checked here.
    TComForm form(nullptr, QStringLiteral("通信ポート COM1 115200 bps"), QStringLiteral("COM1"), QPoint(0, 0));
    const QString waiting = QStringLiteral("ハンディターミナルからの送信待ち");
    struct Case { YmReport report; QString bar; };
    // Reports are fed in order, so each row depends on the earlier ones. DspFName alone keeps the
    // waiting text, and DspRxFName names the file with 0 bytes. Gauge reports show their sixth
    // value (2048, then 2500) as the byte count, not their second, and a new DspRxWait returns the
    // bar to waiting.
    const Case cases[] = {
        {{K::DspRxWait, 0, {}, {}, 0}, waiting},
        {{K::DspFName, 0, YmStage::Receive, QStringLiteral("NYUKA.DAT"), 0}, waiting},
        {{K::DspRxFName, 3, YmStage::Receive, QStringLiteral("NYUKA.DAT"), 0}, QStringLiteral("NYUKA.DAT 受信中 0 バイト")},
        {{K::DspGauge, 2, {}, {}, 0, 2048}, QStringLiteral("NYUKA.DAT 受信中 2048 バイト")},
        {{K::DspGaugeEnd, 3, {}, {}, 0, 2500}, QStringLiteral("NYUKA.DAT 受信中 2500 バイト")},
        {{K::DspRxWait, 0, {}, {}, 0}, waiting},
    };
    for (const Case &c : cases) {
        form.showReport(c.report);
        EXPECT_TRUE(form.Gauge1->isTextVisible()) << int(c.report.kind);
        EXPECT_EQ(form.Gauge1->format(), c.bar) << int(c.report.kind);
    }
    // A send's bar keeps its own words.
    form.showReport({K::DspTxStart, 0, {}, {}, 0});
    form.showReport({K::DspGaugeMax, 4, {}, {}, 0});
    form.showReport({K::DspGauge, 1, {}, {}, 0});
    EXPECT_FALSE(form.Gauge1->isTextVisible());
}

// COM1 is mapped to the pseudo-terminal's path, so OpenCom opens that device. Any failure message
// is printed when the assertion fails.
TEST_F(CommUiTest, Com1MappedToAPseudoTerminalExchangesBytes) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    commsettings::setDevicePath(1, pty.path());
    comSetup().initialised = true;
    completeMode();

    std::unique_ptr<PortSession> session = OpenCom(nullptr, "COM1", 115200);
    ASSERT_TRUE(session) << lastText(messages.recorder).toStdString();

    FakeClock clock;
    ComIo io(session->link(), clock);
    // The length 3 is passed explicitly because the literal contains a zero byte, which would
    // otherwise end it.
    io.WriteBlock(QByteArray("\x01\x00\xFF", 3));
    EXPECT_EQ(pty.read(3), QByteArray("\x01\x00\xFF", 3));
    ASSERT_TRUE(pty.write("C"));
    char buffer[2048];
    int n = 0;
    // ReadCom can return 0 before the byte arrives, so the loop polls until the first nonzero
    // count or until 1000 tries have passed.
    for (int tries = 0; n == 0 && tries < 1000; ++tries)
        n = io.ReadCom(buffer);
    EXPECT_EQ(QByteArray(buffer, n), "C");
    EXPECT_EQ(CloseCom(session), 0);
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
}

TEST(ResultMessage, SaysWhatArrivedWhereWhichWidthListWasMissingAndWhatToCheck) {
    ResultDetail received;
    received.rxFolder = QStringLiteral("/data/rx/");
    received.storedFiles = {QStringLiteral("NYUKA.DAT"), QStringLiteral("P.PD4")};
    ResultDetail nothing;
    nothing.rxFolder = QStringLiteral("/data/rx/");
    ResultDetail noFld;
    noFld.fldFile = QStringLiteral("/data/NYUKA.fld");
    ResultDetail badFld = noFld;
    badFld.fldExists = true;
    ResultDetail sent;
    sent.sentFiles = {QStringLiteral("NYUKA.DAT")};
    // The expected paths use native separators, so the rows hold on every platform.
    const QString folder = QDir::toNativeSeparators(QStringLiteral("/data/rx/"));
    const QString fld = QDir::toNativeSeparators(QStringLiteral("/data/NYUKA.fld"));
    const QString withFld = QStringLiteral("データファイルは、同じ名前で拡張子が .fld のファイル（フィールド幅をカンマで区切った1行）と一緒に送信します。");
    struct Case { int kind; int result; bool peerAborted; ResultDetail detail; QString text; };
    const Case cases[] = {
        {6, 0, false, received, "正常終了\n\n受信したファイル: NYUKA.DAT, P.PD4\n受信フォルダ: " + folder},
        {6, 0, false, nothing, QStringLiteral("正常終了\n\n受信したファイルはありません。")},
        {6, 1, false, received, "受信を終了しました。\n\n受信したファイル: NYUKA.DAT, P.PD4\n受信フォルダ: " + folder},
        {6, 1, false, nothing, QString()},
        {6, 2, true, nothing, QStringLiteral("ハンディターミナル側で通信が中断されました。")},
        {5, 0, false, ResultDetail(), QStringLiteral("正常終了")},
        {5, 0, false, sent, QStringLiteral("正常終了\n\n送信したファイル: NYUKA.DAT")},
        {1, 0, false, sent, QStringLiteral("正常終了\n\n送信したファイル: NYUKA.DAT")},
        {5, 13, false, sent,
         QStringLiteral("タイムアウト\n\nハンディターミナルから応答がありません。ケーブルとクレードルの接続、ハンディターミナルが通信画面になっていること、通信ポートの設定を確認してください。")},
        {5, 7, false, noFld, "ﾌｨｰﾙﾄﾞﾌｧｲﾙ(ﾃﾞｰﾀ)ｴﾗｰ\n\nフィールドファイル " + fld + " がありません。\n" + withFld},
        {5, 7, false, badFld, "ﾌｨｰﾙﾄﾞﾌｧｲﾙ(ﾃﾞｰﾀ)ｴﾗｰ\n\nフィールドファイル " + fld + " からフィールド幅を読み取れません。\n" + withFld},
        {5, 13, false, ResultDetail(),
         QStringLiteral("タイムアウト\n\nハンディターミナルから応答がありません。ケーブルとクレードルの接続、ハンディターミナルが通信画面になっていること、通信ポートの設定を確認してください。")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(comResultMessage(c.kind, c.result, c.peerAborted, c.detail), c.text) << c.kind << " " << c.result;
}
