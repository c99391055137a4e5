/*
 * Tests the master reference dialog in its DataMatch and scan matching variants. The tests cover
 * how confirm checks the file name and the key and display field numbers, what it writes into the
 * record and reports as changed, and how Enter is kept from typing or closing. They also cover how
 * the file name field refuses characters a terminal-side name cannot hold. Messages are recorded
 * by ScopedRecordingMessages instead of being shown, and the checks checkMstInput and mstFromInput
 * are also tried on their own.
 */
#include "addins/common/setdmaster.h"

#include "addins/common/filenameedit.h"
#include "common/nedit.h"
#include "common/ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(SetDMasterForm, AnEmptyFileNameConfirmsWithoutAnyCheck) {
    ScopedRecordingMessages messages;
    // With no file name the empty key field is never checked; confirm accepts, and DataMatch
    // reports a change though nothing was typed.
    TSetDMasterForm form(DMasterVariant::dataMatch(), addin::TMstDat{}, u"品番 ﾏｽﾀｰ参照設定"_qs);
    form.findChild<TNEdit *>(u"KeyFldNE"_qs)->clear();
    form.EndBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Change);
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
}

TEST(SetDMasterForm, WithAFileNameBothFieldNumbersAreNeeded) {
    ScopedRecordingMessages messages;
    // A stored flag of '1' shows as a checked key exists box.
    TSetDMasterForm form(DMasterVariant::scanMatch(true), addin::TMstDat{u"ITEM.DAT"_qs, 3, 4, '1'}, u"x"_qs);
    form.show();
    EXPECT_TRUE(form.findChild<QCheckBox *>(u"KeyExistChk"_qs)->isChecked());
    auto *key = form.findChild<TNEdit *>(u"KeyFldNE"_qs);
    auto *dsp = form.findChild<TNEdit *>(u"DspFldNE"_qs);
    key->clear();
    dsp->clear();
    // Both confirms fail on the key field, the first with the display field empty too and the
    // second after it is filled; the key is checked first and the check stops there.
    form.EndBtnClick();
    dsp->setText(u"5"_qs);
    form.EndBtnClick();
    key->setText(u"2"_qs);
    ASSERT_EQ(messages.recorder.shown.size(), 2);
    EXPECT_EQ(messages.recorder.shown[0].text, u"検索キーフィールドを入力してください。"_qs);
    EXPECT_EQ(messages.recorder.shown[1].text, u"検索キーフィールドを入力してください。"_qs);
    // With both numbers in place, confirm writes them and keeps the stored name and flag.
    form.EndBtnClick();
    EXPECT_EQ(form.record(), (addin::TMstDat{u"ITEM.DAT"_qs, 2, 5, '1'}));
    // Nothing was typed: the scan matching dialog reports no change.
    EXPECT_FALSE(form.Change);
}

TEST(MstInput, TheDisplayFieldIsCheckedAfterTheKey) {
    // With the key given, the empty display field is the one reported.
    EXPECT_EQ(checkMstInput({u"A"_qs, u"1"_qs, QString(), false}),
              (MstProblem{MstField::DspFld, u"表示データフィールドを入力してください。"_qs}));
    // Fields that are not numbers come out as 1 for the key and 2 for the display field, and a
    // false flag comes out as '0'.
    EXPECT_EQ(mstFromInput({u"A"_qs, u"x"_qs, u"y"_qs, false}), (addin::TMstDat{u"A"_qs, 1, 2, '0'}));
}

} // namespace

namespace {

// Enter types nothing in any field and neither confirms nor closes the dialog.
TEST(SetDMasterForm, EnterTypesNothingAndLeavesTheDialogOpen) {
    ScopedRecordingMessages messages;
    // Both variants get a record with a file and both numbers, so an Enter that confirmed would
    // pass the checks.
    for (const DMasterVariant &variant : {DMasterVariant::dataMatch(), DMasterVariant::scanMatch(true)}) {
        TSetDMasterForm form(variant, addin::TMstDat{u"ITEM.DAT"_qs, 3, 4, '0'}, u"品番 ﾏｽﾀｰ参照設定"_qs);
        form.show();
        for (const char16_t *name : {u"MstFileSE", u"KeyFldNE", u"DspFldNE"}) {
            auto *edit = form.findChild<QLineEdit *>(QString::fromUtf16(name));
            ASSERT_NE(edit, nullptr);
            const QString before = edit->text();
            edit->setFocus();
            // Both Return and Enter are sent, one from the main keys and one from the keypad.
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Enter);
            EXPECT_EQ(edit->text(), before) << QString::fromUtf16(name).toStdString();
        }
        auto *box = form.findChild<QCheckBox *>(u"KeyExistChk"_qs);
        box->setFocus();
        // Return on the check box does not toggle it either.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(form.isVisible());
        // The result stays 0 and the form stays visible, so Enter did not close the dialog by
        // either route.
        EXPECT_EQ(form.result(), 0);
        EXPECT_FALSE(form.Change);
    }
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
}

// A master file name typed in Japanese gives nothing, with a beep and the hint of what a
// terminal-side name may hold, shown under the field.
TEST(SetDMasterForm, AJapaneseMasterNameIsRefusedWithWhatTheNameMayHold) {
    TSetDMasterForm form(DMasterVariant::dataMatch(), addin::TMstDat{}, u"品番 ﾏｽﾀｰ参照設定"_qs);
    form.show();
    auto *edit = form.findChild<FileNameEdit *>(u"MstFileSE"_qs);
    ASSERT_NE(edit, nullptr);
    int beeps = 0;
    edit->setBeeper([&beeps] { ++beeps; });
    edit->setFocus();
    // Six characters, all refused: the field stays empty, with one beep for each.
    for (QChar c : u"商品マスター"_qs) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(beeps, 6);
    ASSERT_NE(edit->refusalHint(), nullptr);
    EXPECT_TRUE(edit->refusalHint()->isVisible());
    EXPECT_EQ(edit->refusalHint()->text(),
              u"半角の英字・数字・「-」「_」（先頭は英字か数字）、名前8文字＋「.」＋拡張子3文字まで"_qs);
}

} // namespace
