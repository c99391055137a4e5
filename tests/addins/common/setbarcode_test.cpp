/*
 * Drives the barcode reading settings dialog through its named child widgets, typing into them and
 * pressing its buttons, then checks the record it writes back, the messages it raises and the
 * beeps it gives for refused keys. A fixture opens one dialog at a time on a copy of a test
 * record, counts beeps through the dialog's beeper and records every message box instead of
 * showing it, so each test can read what was shown. The cases go through each program variant in
 * turn, since the one dialog shows, hides and checks different fields per program.
 */
#include "addins/common/setbarcode.h"

#include "common/nedit.h"
#include "common/ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using addin::TSetBarCodeForm;

namespace {

// Looks a child up by object name; a missing widget fails the test and returns null, so the
// caller's next use of it stops the test there.
template <typename T>
T *control(const QObject &form, const char16_t *name) {
    T *found = form.findChild<T *>(QString::fromUtf16(name));
    EXPECT_NE(found, nullptr) << QString::fromUtf16(name).toStdString();
    return found;
}

// Types each character as a key of its own; QTest::keyClicks takes ASCII only.
void typeText(QWidget *w, const QString &text) {
    // Only a key press is sent, with the character as its text, which is enough for widgets that
    // take text on press; full-width and kana characters need this path.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

TBarDat reading(const QString &letters) {
    TBarDat bar;
    bar.BarType = letters;
    return bar;
}

class SetBarCodeForm : public testing::Test {
protected:
    // The dialog is built on the fixture's own record, which it writes back on confirm. Making a
    // new form destroys the one before, so a test may reopen on another variant and its later
    // checks read the newest dialog. Showing the form lets the visibility checks hold.
    TSetBarCodeForm &open(const BarVariant &variant, QChar target, const TBarDat &bar) {
        record = bar;
        form = std::make_unique<TSetBarCodeForm>(variant, target, record, u"商品コード"_qs);
        form->setBeeper([this] { ++beeps; });
        form->show();
        return *form;
    }
    template <typename T>
    T *ui(const char16_t *name) const { return control<T>(*form, name); }

    // Holds every message box the dialog raises for the length of the test.
    ScopedRecordingMessages messages;
    TBarDat record;
    std::unique_ptr<TSetBarCodeForm> form;
    int beeps = 0;
};

// Each program's dialog opens on its record; confirmed untouched, the record is as it was, and
// only DataMatch1300 reports the confirm as a change.
TEST_F(SetBarCodeForm, EveryVariantConfirmsItsRecordUnchanged) {
    // One record with a data check (mode 2, text "49") serves every case; variants without a data
    // check get those two fields cleared first, so an untouched confirm can compare the whole
    // record.
    TBarDat withCheck = reading(u"AK"_qs);
    withCheck.BMax = 30;
    withCheck.BChkMode = 2;
    withCheck.BChkStr = u"49"_qs;
    struct Case { const BarVariant *variant; char16_t target; bool startsEnabled, change; };
    const Case cases[] = {
        {&BarVariant::dataMatch(), u'M', true, true},
        {&BarVariant::stockIO(), u'S', false, false},
        {&BarVariant::kanbanCheck(), u'K', false, false},
        {&BarVariant::dateCheck(), u'D', true, false},
        {&BarVariant::pickCheck(), u'P', false, false},
    };
    for (const Case &c : cases) {
        TBarDat bar = withCheck;
        if (!c.variant->dataCheck)
            bar.BChkMode = 0, bar.BChkStr.clear();
        open(*c.variant, QChar(c.target), bar);
        // The title is the item name passed to open, followed by a fixed suffix.
        EXPECT_EQ(form->windowTitle(), u"商品コード バーコード読取設定 (VAZ-1300)"_qs);
        // Only the DataMatch and DateCheck dialogs let confirm be pressed before anything is
        // changed.
        EXPECT_EQ(ui<QPushButton>(u"EndBtn")->isEnabled(), c.startsEnabled) << c.variant->program.toStdString();
        if (c.variant->dataCheck) {
            EXPECT_TRUE(ui<QCheckBox>(u"BarDatChk")->isChecked());
            // Check mode 2 shows as this entry of the list.
            EXPECT_EQ(ui<QComboBox>(u"CmpOkNgCB")->currentText(), u"一致したら入力エラー"_qs);
        }
        form->EndBtnClick();
        EXPECT_EQ(form->result(), QDialog::Accepted) << c.variant->program.toStdString();
        EXPECT_EQ(record, bar) << c.variant->program.toStdString();
        EXPECT_EQ(form->ChangeFlag, c.change) << c.variant->program.toStdString();
    }
    EXPECT_TRUE(messages.recorder.shown.isEmpty());
}

TEST_F(SetBarCodeForm, APositionPastThreeThousandIsRefusedAtItsLastDigitButNineNineNineNine) {
    open(BarVariant::dataMatch(), u'M', reading(u"A"_qs));
    auto *top = ui<TNEdit>(u"DTopNE1");
    top->clear();
    QTest::keyClicks(top, u"3001"_qs);
    // Typing 3001: the first three digits stand, and the final 1 would pass 3000, so it is dropped
    // with one beep.
    EXPECT_EQ(top->text(), u"300"_qs);
    EXPECT_EQ(beeps, 1);
    top->clear();
    // 9999 is the one value past 3000 that is taken.
    QTest::keyClicks(top, u"9999"_qs);
    EXPECT_EQ(top->text(), u"9999"_qs);
    EXPECT_TRUE(ui<QPushButton>(u"EndBtn")->isEnabled());
}

TEST_F(SetBarCodeForm, TheMatchingCountShowsAndChecksItsRows) {
    open(BarVariant::dataMatch(), u'C', reading(u"A"_qs));
    // Index 2 of the count list means three rows, so rows 1 to 3 show and row 4 stays hidden.
    ui<QComboBox>(u"SdCnCB")->setCurrentIndex(2);
    for (const char16_t *name : {u"DTopNE1", u"DTopNE2", u"DTopNE3"})
        EXPECT_TRUE(ui<TNEdit>(name)->isVisible());
    EXPECT_FALSE(ui<TNEdit>(u"DTopNE4")->isVisible());
    ui<TNEdit>(u"DLenNE3")->clear();
    // With row 3's length empty, confirm refuses with one message, moves focus to that field and
    // keeps the dialog open.
    form->EndBtnClick();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"入力エラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"データ選択桁数を入力してください。"_qs);
    EXPECT_EQ(form->focusWidget(), ui<TNEdit>(u"DLenNE3"));
    EXPECT_TRUE(form->isVisible());

    // A data class item has exactly one row, and no count.
    open(BarVariant::dataMatch(), u'2', reading(u"A"_qs));
    EXPECT_FALSE(ui<QComboBox>(u"SdCnCB")->isVisible());
    EXPECT_TRUE(ui<TNEdit>(u"DTopNE1")->isVisible());
    EXPECT_FALSE(ui<TNEdit>(u"DTopNE2")->isVisible());
}

TEST_F(SetBarCodeForm, KanbanDataClassReadsFixedLengthWithoutDoubleReadCheck) {
    TBarDat bar = reading(u"A"_qs);
    // A stored format S and a double read check that is on are both expected to be overwritten for
    // target D.
    bar.BFmt = u'S';
    bar.BDblChk = true;
    open(BarVariant::kanbanCheck(), u'D', bar);
    EXPECT_FALSE(ui<QComboBox>(u"DFormatCB")->isEnabled());
    EXPECT_EQ(ui<QComboBox>(u"DFormatCB")->currentText(), u"固定長"_qs);
    EXPECT_FALSE(ui<QCheckBox>(u"DScanChk")->isVisible());
    EXPECT_FALSE(ui<QCheckBox>(u"BarDatChk")->isVisible());
    // Confirm writes the fixed length format as N and clears the double read check, though neither
    // control was touched.
    form->EndBtnClick();
    EXPECT_EQ(record.BFmt, QChar(u'N'));
    EXPECT_FALSE(record.BDblChk);

    // The same record opened for target K keeps the double read check; with it on, the data number
    // field shows and the position field does not.
    open(BarVariant::kanbanCheck(), u'K', bar);
    EXPECT_TRUE(ui<QCheckBox>(u"DScanChk")->isChecked());
    EXPECT_TRUE(ui<TNEdit>(u"DsChkNoNE")->isVisible());   // separated by spaces: a data number
    EXPECT_FALSE(ui<TNEdit>(u"DsChkTopNE")->isVisible());
}

TEST_F(SetBarCodeForm, StockIOAsksForThePositionBeforeTheLength) {
    open(BarVariant::stockIO(), u'S', reading(u"A"_qs));
    ui<TNEdit>(u"InpDatTopNE")->clear();
    ui<TNEdit>(u"InpDatLenNE")->clear();
    // With both position and length empty, only one message comes, naming the position, and focus
    // goes to its field.
    form->EndBtnClick();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].text, u"入力データ選択位置を入力してください。"_qs);
    EXPECT_EQ(form->focusWidget(), ui<TNEdit>(u"InpDatTopNE"));
}

TEST_F(SetBarCodeForm, TheSymbologyGroupIsTheProgramsOwn) {
    // DataMatch1300 hides the book code: a stored "a" is not composed again.
    open(BarVariant::dataMatch(), u'M', reading(u"aA"_qs));
    EXPECT_FALSE(ui<QCheckBox>(u"BookChk")->isVisible());
    form->EndBtnClick();
    EXPECT_EQ(record.BarType, u"A"_qs);

    // StockIO1300's definition takes no "Q".
    open(BarVariant::stockIO(), u'S', reading(u"A"_qs));
    // Choosing a user definition disables the standard symbology boxes such as JAN.
    ui<QCheckBox>(u"UserBarChk")->click();
    EXPECT_FALSE(ui<QCheckBox>(u"JanChk")->isEnabled());
    // The lower-case k comes out as K, the comma stands, and q is refused with the one beep.
    QTest::keyClicks(ui<QLineEdit>(u"UserBarSE"), u"k,q"_qs);
    EXPECT_EQ(ui<QLineEdit>(u"UserBarSE")->text(), u"K,"_qs);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(ui<QPushButton>(u"EndBtn")->isEnabled());
    form->EndBtnClick();
    // With a user definition the symbology letter is stored as u, the typed definition goes to
    // BarUser, and the confirm counts as a change.
    EXPECT_EQ(record.BarType, u"u"_qs);
    EXPECT_EQ(record.BarUser, u"K,"_qs);
    EXPECT_TRUE(form->ChangeFlag);
}

TEST_F(SetBarCodeForm, TheSeparatorAndTheDeleteCharactersTakeOneByteEach) {
    TBarDat bar = reading(u"A"_qs);
    // A format holding a separator character selects the separator entry and fills the separator
    // field with that character.
    bar.BFmt = u'|';
    open(BarVariant::dataMatch(), u'M', bar);
    EXPECT_EQ(ui<QComboBox>(u"DFormatCB")->currentText(), u"区切り記号指定"_qs);
    auto *separator = ui<QLineEdit>(u"BSpCharSE");
    EXPECT_EQ(separator->text(), u"|"_qs);
    separator->clear();
    QTest::keyClicks(separator, u"=@"_qs);   // "=" is no separator here
    EXPECT_EQ(separator->text(), u"@"_qs);
    EXPECT_EQ(beeps, 1);

    // PickCheck1300 takes the separators too, and no full-width character.
    open(BarVariant::pickCheck(), u'P', reading(u"A"_qs));
    // Choosing entry 5 of the format list and then typing a separator is expected to store the
    // format as X, with the separator in BSpChar.
    ui<QComboBox>(u"DFormatCB")->setCurrentIndex(5);
    separator = ui<QLineEdit>(u"BSpCharSE");
    separator->clear();
    // typeText is needed because the full-width equals sign is not ASCII; both equals signs are
    // refused, leaving only @.
    typeText(separator, u"＝=@"_qs);
    EXPECT_EQ(separator->text(), u"@"_qs);
    ui<QCheckBox>(u"DelCharChk")->click();
    // The delete characters take one-byte characters only, so the hiragana is refused and the
    // others are kept in order.
    typeText(ui<QLineEdit>(u"DelCharSE"), u"-あ/*"_qs);
    EXPECT_EQ(ui<QLineEdit>(u"DelCharSE")->text(), u"-/*"_qs);
    form->EndBtnClick();
    EXPECT_EQ(record.BFmt, QChar(u'X'));
    EXPECT_EQ(record.BSpChar, QChar(u'@'));
    EXPECT_EQ(record.DelChar, u"-/*"_qs);
}

TEST_F(SetBarCodeForm, ListsTakeNoTypedKeysAndCancelKeepsTheRecord) {
    TBarDat bar = reading(u"A"_qs);
    open(BarVariant::dateCheck(), u'D', bar);
    auto *format = ui<QComboBox>(u"DFormatCB");
    format->setFocus();
    // Neither a kana key nor an ASCII key moves the format list off its first entry.
    typeText(format, u"ス"_qs);
    QTest::keyClicks(format, u"t"_qs);
    EXPECT_EQ(format->currentIndex(), 0);
    // The GTIN box is changed before Cancel, so the test shows that Cancel throws a change away
    // rather than finding none to write.
    ui<QCheckBox>(u"GTINChk")->click();
    ui<QPushButton>(u"CancelBtn")->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(record, bar);
}

} // namespace
