/*
 * Drives the master send form with simulated keys and pastes to check the name rules applied while
 * typing, then checks mastername::isValid on whole names. A beeper hook counts refusals instead of
 * sounding.
 */
#include "common/mastername.h"
#include "common/ui/masternameedit.h"
#include "manager/comm/ui/sendmst.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Form {
    TSendMstForm form{QStringLiteral("/tmp/m.tmp"), QString(), QStringLiteral("13,20"), QStringLiteral("COM1"), 115200};
    int beeps = 0;
    Form() {
        // Each refused key or paste calls the beeper once, so the count equals the number of
        // rejected inputs.
        form.setBeeper([this] { ++beeps; });
        form.show();
        // Key clicks and pastes land in the name field only while it has focus.
        form.MfNameSE->setFocus();
    }
};

TEST(TSendMstForm, TypingFollowsTheNameRules) {
    struct Case { const char *keys; const char *text; int beeps; };
    // Letters are upper-cased. A refused key is dropped with one beep while later valid keys still
    // land, so "1abc" ends as "ABC".
    const Case cases[] = {
        {"abc.txt", "ABC.TXT", 0},
        {"abcdefghi", "ABCDEFGH", 1},        // a ninth character before the dot
        {"abcd.efgh", "ABCD.EFG", 1},        // a fourth after it
        {"1abc", "ABC", 1},                  // a digit cannot come first
        {"*x-_#9", "*X-_#9", 0},
        {"a..b", "A.B", 1},                  // one dot only
        {"a b", "AB", 1},
        {"abcdefgh.", "ABCDEFGH.", 0},
    };
    for (const auto &c : cases) {
        Form f;
        QTest::keyClicks(f.form.MfNameSE, QString::fromLatin1(c.keys));
        EXPECT_EQ(f.form.MfNameSE->text(), QString::fromLatin1(c.text)) << c.keys;
        EXPECT_EQ(f.beeps, c.beeps) << c.keys;
    }
}

TEST(TSendMstForm, ARefusedExtensionBringsThePreviousNameBack) {
    Form f;
    QTest::keyClicks(f.form.MfNameSE, QStringLiteral("X.BN"));
    EXPECT_EQ(f.beeps, 0);
    // The F completes an extension the form refuses, so the text goes back to X.BN and the cursor
    // stays after it.
    QTest::keyClick(f.form.MfNameSE, Qt::Key_F, Qt::NoModifier);
    EXPECT_EQ(f.form.MfNameSE->text(), QStringLiteral("X.BN"));
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(f.form.MfNameSE->cursorPosition(), 4);   // where the refused key was typed
}

TEST(TSendMstForm, PasteIsCheckedAsAWholeAndSendNeedsAName) {
    Form f;
    EXPECT_FALSE(f.form.SendBtn->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("master.dat"));
    QTest::keyClick(f.form.MfNameSE, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.form.MfNameSE->text(), QStringLiteral("MASTER.DAT"));
    EXPECT_TRUE(f.form.SendBtn->isEnabled());
    // A paste is judged as a whole after upper-casing. One that breaks the rules is refused with a
    // single beep, and the selected earlier name stays.
    f.form.MfNameSE->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("マスター.DAT"));
    QTest::keyClick(f.form.MfNameSE, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.form.MfNameSE->text(), QStringLiteral("MASTER.DAT"));
    EXPECT_EQ(f.beeps, 1);
}

TEST(MasterName, WholeNames) {
    struct Case { const char *name; bool valid; };
    // The empty name counts as valid here, even though Send stays disabled while the field is
    // empty.
    const Case cases[] = {{"SHOHIN.DAT", true}, {"*", true}, {"ABCDEFGH.ABC", true}, {"ABCDEFGHI", false},
                          {"A.ABCD", false}, {"1A", false}, {"A.B.C", false}, {"A.PD4", false}, {"A.tmp", false},
                          {"A/B", false}, {"A\\B", false}, {"A\xa5" "B", false}, {"", true}};   // "\xa5" is "¥"
    for (const auto &c : cases)
        EXPECT_EQ(mastername::isValid(mastername::Chars::Send, QString::fromLatin1(c.name)), c.valid) << c.name;
}

} // namespace
