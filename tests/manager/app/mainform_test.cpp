/*
 * Exercises the main window's start-up and shutdown against the shared settings store. Each
 * settings test first removes the port and send-file values with clearKeys, then writes its raw
 * values. It then constructs TMainForm and checks both the fields the form loaded and what the
 * form wrote back. Other tests drive the job editor from a zero-delay timer that runs while the
 * editor is open, and walk every shown button to confirm each one is connected to something. All
 * tests share one store, so each clears it before the form is built.
 */
#include "common/settingsstore.h"
#include "manager/model/settingskeys.h"
#include "manager/app/mainform.h"
#include "manager/comm/commsettings.h"
#include "manager/editor/setgyoumu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QListWidget>
#include <QToolButton>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each call opens a new handle on the key; tests use them to plant values before a form is built
// and to read what it stored afterwards.
SettingsStore commKey() { return SettingsStore(commsettings::keyPath()); }
SettingsStore managerKey() { return SettingsStore(QString::fromUtf16(keys::kManagerKey)); }

// Removes only the values the form reads, so a case starts from the defaults whatever an earlier
// case or test left behind.
void clearKeys() {
    SettingsStore comm = commKey();
    for (const char *v : {"ComPort", "ComSpeed", "RcvMode", "WrMode"})
        comm.remove(QString::fromLatin1(v));
    SettingsStore mgr = managerKey();
    for (const char *v : {"SendFolder", "SendFile"})
        mgr.remove(QString::fromLatin1(v));
}

// One row of the load table: the raw port and speed to store, then the port name and speed the
// form must end up with.
struct StoredPort {
    std::optional<QVariant> port;   // nothing: missing; a string: unreadable as an integer
    std::optional<QVariant> speed;
    QString comPort;
    int comSpeed;
};

// An empty optional writes nothing, so the value stays missing. A string QVariant is stored as a
// string, so the loader meets a value it cannot read as an integer. Anything else is stored as an
// integer.
void put(SettingsStore &key, const char *name, const std::optional<QVariant> &v) {
    if (!v)
        return;
    if (v->userType() == QMetaType::QString)
        key.writeString(QString::fromLatin1(name), v->toString());
    else
        key.writeInteger(QString::fromLatin1(name), v->toInt());
}

// The rows walk the limits. Missing values give COM1 and 115200. Port 0 and speed 9600 both fall
// back. Port 12 falls back while 460800 is kept. Port 9 is kept. Speed 57600 falls back. Strings
// fall back. The two modes are never written, so they read as 1 in every row.
TEST(TMainForm, LoadsPortSettingsWithTheirLimits) {
    const StoredPort cases[] = {
        {std::nullopt, std::nullopt, QStringLiteral("COM1"), 115200},
        {0, 9600, QStringLiteral("COM1"), 115200},
        {12, 460800, QStringLiteral("COM1"), 460800},
        {9, 115200, QStringLiteral("COM9"), 115200},
        {3, 57600, QStringLiteral("COM3"), 115200},
        {QStringLiteral("x"), QStringLiteral("fast"), QStringLiteral("COM1"), 115200},
    };
    for (const auto &c : cases) {
        clearKeys();
        SettingsStore comm = commKey();
        put(comm, "ComPort", c.port);
        put(comm, "ComSpeed", c.speed);
        TMainForm form;
        EXPECT_EQ(form.ComPort, c.comPort);
        EXPECT_EQ(form.ComSpeed, c.comSpeed);
        EXPECT_EQ(form.RcvMode, 1);
        EXPECT_EQ(form.WrMode, 1);
    }
}

// RcvMode holds a string, so it is unreadable and is rewritten as 1. WrMode 0 is readable and kept
// as is. ComSpeed is missing, so it is written as 115200.
TEST(TMainForm, UnreadableValuesAreWrittenBackAsDefaults) {
    clearKeys();
    SettingsStore comm = commKey();
    comm.writeString(QStringLiteral("RcvMode"), QStringLiteral("?"));
    comm.writeInteger(QStringLiteral("WrMode"), 0);
    comm.writeInteger(QStringLiteral("ComPort"), 12);
    TMainForm form;
    EXPECT_EQ(form.WrMode, 0);
    EXPECT_EQ(comm.readInteger(QStringLiteral("RcvMode")), 1);
    EXPECT_EQ(comm.readInteger(QStringLiteral("ComSpeed")), 115200);
    // A readable value out of range is corrected in memory only.
    EXPECT_EQ(comm.readInteger(QStringLiteral("ComPort")), 12);
}

// Loading appends the platform separator to a folder lacking one, so "/data" becomes "/data/" on
// Unix, while the file path is kept as stored. The inner scope ends with close, which must write
// both new values before the reads below.
TEST(TMainForm, SendFolderGainsASeparatorAndCloseWritesBoth) {
    clearKeys();
    SettingsStore mgr = managerKey();
    mgr.writeString(QStringLiteral("SendFolder"), QStringLiteral("/data"));
    mgr.writeString(QStringLiteral("SendFile"), QStringLiteral("/data/a.dat"));
    {
        TMainForm form;
        EXPECT_EQ(form.SendFolder, QStringLiteral("/data") + QDir::separator());
        EXPECT_EQ(form.SendFile, QStringLiteral("/data/a.dat"));
        form.SendFolder = QStringLiteral("/work/");
        form.SendFile = QStringLiteral("/work/b.csv");
        form.show();
        form.close();
    }
    EXPECT_EQ(mgr.readString(QStringLiteral("SendFolder")), QStringLiteral("/work/"));
    EXPECT_EQ(mgr.readString(QStringLiteral("SendFile")), QStringLiteral("/work/b.csv"));
}

// An empty stored folder gets no separator added, and the file, never written, reads as empty too.
TEST(TMainForm, EmptySendFolderStaysEmpty) {
    clearKeys();
    managerKey().writeString(QStringLiteral("SendFolder"), QString());
    TMainForm form;
    EXPECT_TRUE(form.SendFolder.isEmpty());
    EXPECT_TRUE(form.SendFile.isEmpty());
}

// QObject::receivers is protected; naming it through a derived class gives its address.
struct SignalPeek : QObject {
    using QObject::receivers;
};

// The buttons a user sees and can press that do nothing when pressed.
QStringList inertButtons(const QWidget &window) {
    QStringList inert;
    for (const QAbstractButton *b : window.findChildren<QAbstractButton *>()) {
        // Hidden, disabled and checkable buttons are skipped. A checkable button may act through
        // its toggled state alone, so a missing clicked receiver proves nothing for it.
        if (!b->isVisibleTo(&window) || !b->isEnabled() || b->isCheckable())
            continue;
        const QObject *target = b;
        const char *signal = SIGNAL(clicked(bool));
        // A tool button with a default action hands its click to that action, so the action's
        // triggered signal is the one whose receivers count.
        if (const auto *tool = qobject_cast<const QToolButton *>(b); tool && tool->defaultAction()) {
            target = tool->defaultAction();
            signal = SIGNAL(triggered(bool));
        }
        // Calls the protected receivers through the member pointer taken via SignalPeek. Zero
        // receivers means pressing the button reaches no slot; the button is then reported by
        // object name, or by its text when unnamed.
        if ((target->*(&SignalPeek::receivers))(signal) == 0)
            inert << (b->objectName().isEmpty() ? b->text() : b->objectName());
    }
    return inert;
}

// While the job editor is open, the main window waits disabled; a click on it brings the editor
// to the front, and closing it is refused until the editor is closed.
TEST(TMainForm, AClickOnTheMainWindowBringsTheOpenJobEditorToTheFront) {
    TMainForm main;
    main.show();
    bool mainEnabled = true, editorInFront = false, mainStayed = false;
    // The single-shot fires only once an event loop spins, which here is the loop the click below
    // waits in while the editor is open. So every check inside runs with the editor shown.
    QTimer::singleShot(0, [&] {
        auto *editor = main.findChild<TSetGyForm *>();
        ASSERT_NE(editor, nullptr);
        mainEnabled = main.isEnabled();
        // The main window is activated first so the click lands on an active window. If activation
        // times out, the click is skipped and editorInFront stays false.
        main.activateWindow();
        if (QTest::qWaitForWindowActive(&main)) {
            QTest::mouseClick(&main, Qt::LeftButton, {}, QPoint(4, 4));
            editorInFront = QTest::qWaitForWindowActive(editor);
        }
        // Closing the main window must be refused while the editor is open, so it should still be
        // visible. The editor is closed last, which ends the wait and lets the click below return.
        main.close();
        mainStayed = main.isVisible();
        editor->close();
    });
    // Blocks until the timer closes the editor. Afterwards the main window must be enabled again
    // and no editor child may remain.
    main.GyoumuBtn->click();
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(editorInFront);
    EXPECT_TRUE(mainStayed);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(main.findChild<TSetGyForm *>(), nullptr);
}

TEST(Buttons, EveryShownButtonOfTheMainWindowAndTheJobEditorActsOrIsDisabled) {
    TMainForm main;
    EXPECT_EQ(inertButtons(main), QStringList());

    TSetGyForm editor;
    EXPECT_EQ(inertButtons(editor), QStringList()) << "closed";
    // The editor is checked first in its initial state. After NewTBtn, each row of DspList is
    // selected in turn so the buttons shown for that page are checked.
    editor.findChild<QAbstractButton *>(QStringLiteral("NewTBtn"))->click();
    auto *pages = editor.findChild<QListWidget *>(QStringLiteral("DspList"));
    ASSERT_TRUE(pages);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentRow(page);
        EXPECT_EQ(inertButtons(editor), QStringList()) << "page " << page;
    }
}

} // namespace
