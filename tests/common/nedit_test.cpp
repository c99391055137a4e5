/*
 * Tests TNEdit, the numeric line edit, and the neditfilter rules it applies to each key, paste and
 * drop. Box gives a shown TNEdit whose beeps are counted, and drive() turns a short script into
 * real key clicks. Table-driven suites cover typed keys (text, caret, beeps), the range test
 * applied to the text a key would give over a selection, and Ctrl+V paste. Single tests cover
 * defaults, property checks, the keyPress signal, undo, focus selection, the context menu, the
 * insert and paste slots and drops. The last section calls the filter directly on NEditState
 * values of text, selection start and selection length.
 */
#include "common/nedit.h"
#include "common/neditfilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A box on screen whose beeps are counted.
struct Box {
    // The box has no parent, and the beeper holds this Box's address, so a Box is used only where
    // it was built.
    TNEdit edit;
    int beeps = 0;
    Box() {
        edit.setBeeper([this] { ++beeps; });
        edit.show();
    }
    // Where the caret stands as the rules see it: the selection's start when text is selected.
    int caret() const { return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition(); }
};

// Types a script: '<' Left, '>' Right, '^' Home, '*' select all; '\b' and '\r' are Backspace and
// Enter; any other character is typed as it stands.
void drive(TNEdit &edit, const char *keys) {
    // Each script character is one step. The default branch sends the character through
    // QTest::keyClick, so scripts hold ASCII only.
    for (const char *k = keys; *k; ++k) {
        switch (*k) {
        case '<': QTest::keyClick(&edit, Qt::Key_Left); break;
        case '>': QTest::keyClick(&edit, Qt::Key_Right); break;
        case '^': QTest::keyClick(&edit, Qt::Key_Home); break;
        // Select-all goes through the API, not a key, so no filter runs for it.
        case '*': edit.selectAll(); break;
        case '\b': QTest::keyClick(&edit, Qt::Key_Backspace); break;
        case '\r': QTest::keyClick(&edit, Qt::Key_Return); break;
        default: QTest::keyClick(&edit, *k); break;
        }
    }
}

struct KeyCase {
    const char *name;
    // Setups set properties first and text last, because setText() is not filtered and the range
    // properties must already hold when keys come.
    void (*setup)(TNEdit &);   // properties, then any text the program puts in
    const char *keys;
    const char *text;
    int caret;
    // The exact number of beeps expected, so a key that beeps twice fails.
    int beeps;
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

void defaults(TNEdit &) {}
void fourDigits(TNEdit &e) { e.setMaxDegits(4); e.setMaxValue(9999); }
void fourDigitsTo3500(TNEdit &e) { e.setMaxDegits(4); e.setMaxValue(3500); }
void minOne(TNEdit &e) { e.setMinValue(1); }
void minTen(TNEdit &e) { e.setMinValue(10); }
void negative(TNEdit &e) { e.setCanNegative(true); }
void negativeFromMinus100(TNEdit &e) { e.setCanNegative(true); e.setMinValue(-100); }
void negativeText12(TNEdit &e) { e.setCanNegative(true); e.setText("12"); }
void dot(TNEdit &e) { e.setCanDot(true); }
void dotNegative(TNEdit &e) { e.setCanNegative(true); e.setCanDot(true); }
void dotText25(TNEdit &e) { e.setCanDot(true); e.setText("25"); }
// The text already stands at the maximum of 99 before the point; DecimalsOutsideRangeTest shows
// that digits after the point are not range-tested.
void dotMax99Text99(TNEdit &e) { e.setCanDot(true); e.setMaxValue(99); e.setText("99."); }
void text1234(TNEdit &e) { e.setText("1234"); }
void text7(TNEdit &e) { e.setText("7"); }
void text7Max5(TNEdit &e) { e.setMaxValue(5); e.setText("7"); }
void readOnly12(TNEdit &e) { e.setText("12"); e.setReadOnly(true); }
void negativeTextPlus5(TNEdit &e) { e.setCanNegative(true); e.setText("+5"); }
void dotNegativeTextMinus25(TNEdit &e) { e.setCanNegative(true); e.setCanDot(true); e.setText("-25"); }
void dotText05(TNEdit &e) { e.setCanDot(true); e.setText("0.5"); }
void text12(TNEdit &e) { e.setText("12"); }
// Twelve digits fill the box's twelve characters, leaving no room for a sign.
void negativeFull(TNEdit &e) { e.setCanNegative(true); e.setMaxDegits(12); e.setText("123456789012"); }
void zeroDisplay(TNEdit &e) { e.setZeroDisplay(true); }

// Worked cases: "2147483648" keeps nine digits and beeps once, because the last 8 would pass the
// int maximum. With a minimum of 10, each of 1 to 9 alone is below the minimum, so nine keys give
// nine beeps and empty text, yet "0" is still taken. In a sign box, '-' flips the sign each time
// it is pressed. After setText("12"), '3' only adds the missing "+" and the digit itself is
// dropped, leaving the caret at 3.
const KeyCase keyCases[] = {
    // Default box.
    {"DigitsTyped", defaults, "123", "123", 3, 0},
    {"ZeroIntoEmpty", defaults, "0", "0", 1, 0},
    {"LoneZeroReplacedByDigit", defaults, "05", "5", 1, 0},
    {"ZeroAtFrontRefused", defaults, "5^0", "5", 0, 0},
    {"NoSecondLeadingZero", defaults, "007", "7", 1, 0},
    {"SignPointAndLetterRefusedSilently", defaults, "-.a+", "", 0, 0},
    {"ZerosAfterDigits", defaults, "100", "100", 3, 0},
    {"BackspaceDeletes", defaults, "12\b", "1", 1, 0},
    {"EnterNeverTyped", defaults, "1\r2", "12", 2, 0},
    {"LargestValueTyped", defaults, "2147483647", "2147483647", 10, 0},
    {"BeyondLargestBeeps", defaults, "2147483648", "214748364", 9, 1},
    // MaxDegits and the range test.
    {"FifthDigitRefusedSilently", fourDigits, "12345", "1234", 4, 0},
    {"RangeBeepsOnLastZero", fourDigitsTo3500, "3600", "360", 3, 1},
    {"ZeroBelowMinimumAccepted", minOne, "0", "0", 1, 0},
    {"ZeroBelowMinimumGivesWay", minOne, "05", "5", 1, 0},
    {"FirstDigitsBelowMinimumBeep", minTen, "123456789", "", 0, 9},
    {"ZeroAcceptedWithMinimumTen", minTen, "0", "0", 1, 0},
    {"ZeroDisplayKeepsZeros", zeroDisplay, "007", "007", 3, 0},
    // Signs.
    {"DigitGetsPlus", negative, "5", "+5", 2, 0},
    {"MinusMakesNegative", negative, "5-", "-5", 2, 0},
    {"MinusToggles", negative, "5--", "+5", 2, 0},
    {"LeftArrowStopsAfterMinus", negative, "5-<<", "-5", 1, 0},
    {"LeftArrowPassesPlus", negative, "5<<", "+5", 0, 0},
    {"PlusOnMinus", negative, "5-+", "+5", 2, 0},
    {"PlusOnPlusChangesNothing", negative, "5+", "+5", 2, 0},
    {"SignIntoEmptyTyped", negativeFromMinus100, "-7", "-7", 2, 0},
    {"ProgramTextGetsPlusDigitDropped", negativeText12, "3", "+12", 3, 0},
    // Decimal point.
    {"PointIntoEmpty", dot, ".", "0.", 2, 0},
    {"SecondPointRefused", dot, "..", "0.", 2, 0},
    {"PointWithSign", dotNegative, ".", "+0.", 3, 0},
    {"PointAtFrontOfText", dotText25, "^.", "0.25", 2, 0},
    {"DecimalsOutsideRangeTest", dotMax99Text99, "7", "99.7", 4, 0},
    {"PointAndDecimals", dot, "12.05", "12.05", 5, 0},
    // Whole-text selection.
    {"WholeTextReplaced", text1234, "*9", "9", 1, 0},
    {"SingleCharacterSelectedTypedAnew", text7, "*9", "9", 1, 0},
    {"SingleCharacterSelectedTestedAsEmpty", text7Max5, "*9", "", 0, 1},
    // Read-only box.
    {"ReadOnlyRefusesEverything", readOnly12, "3\b-\r", "12", 2, 0},
    // Sound behaviour where the plain rules would leave a malformed number.
    {"SignedZeroGivesWayToDigit", negative, "05", "+5", 2, 0},
    {"ZeroBeforePointGivesWayToDigit", dotText05, "^>9", "9.5", 1, 0},
    {"NoZeroRightAfterSign", negativeTextPlus5, "^>0", "+5", 1, 0},
    {"PointAtFrontGoesAfterSign", dotNegativeTextMinus25, "^.", "-0.25", 3, 0},
    {"WholeTextKeepsOutDisabledSign", text12, "*-", "12", 0, 0},
    {"FullTextKeepsItsDigits", negativeFull, "-", "123456789012", 12, 0},
};

class KeyRules : public testing::TestWithParam<KeyCase> {};

// Setup, then the script, then text, caret and beep count are checked together for the case.
TEST_P(KeyRules, RealKeysGiveTextCaretAndBeeps) {
    const KeyCase &c = GetParam();
    Box box;
    c.setup(box.edit);
    drive(box.edit, c.keys);
    EXPECT_EQ(box.edit.text().toStdString(), c.text);
    EXPECT_EQ(box.caret(), c.caret);
    EXPECT_EQ(box.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(TNEdit, KeyRules, testing::ValuesIn(keyCases),
                         [](const auto &info) { return std::string(info.param.name); });

// maxLength 12 matches the twelve characters at which typeKey stops, while MaxDegits defaults to
// 10.
TEST(TNEdit, ConstructedWithDefaults) {
    TNEdit e;
    EXPECT_FALSE(e.zeroDisplay());
    EXPECT_FALSE(e.canNegative());
    EXPECT_FALSE(e.canDot());
    EXPECT_EQ(e.maxDegits(), 10);
    EXPECT_EQ(e.maxValue(), 2147483647);
    EXPECT_EQ(e.minValue(), 0);
    EXPECT_EQ(e.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(e.maxLength(), 12);
    EXPECT_TRUE(e.autoSelect());
    // The same value is also read through Qt's property system by its name.
    EXPECT_EQ(e.property("MaxDegits").toInt(), 10);
}

// 0 and 13 are refused as MaxDegits and 12 is taken. Negative limits are refused until CanNegative
// is set, and taken after it.
TEST(TNEdit, InvalidPropertyValuesLeaveTheOldValue) {
    TNEdit e;
    e.setMaxDegits(4);
    e.setMaxDegits(0);
    e.setMaxDegits(13);
    EXPECT_EQ(e.maxDegits(), 4);
    e.setMaxDegits(12);
    EXPECT_EQ(e.maxDegits(), 12);

    e.setMinValue(-5);
    e.setMaxValue(-1);
    EXPECT_EQ(e.minValue(), 0);
    EXPECT_EQ(e.maxValue(), 2147483647);

    e.setCanNegative(true);
    e.setMinValue(-5);
    e.setMaxValue(-1);
    EXPECT_EQ(e.minValue(), -5);
    EXPECT_EQ(e.maxValue(), -1);
}

// setText() bypasses the filter. The next key is judged on "abc1", which does not parse, so it is
// refused with a beep.
TEST(TNEdit, ProgramTextIsNotFiltered) {
    Box box;
    box.edit.setText("abc");
    EXPECT_EQ(box.edit.text(), "abc");
    // The filter works from whatever the program put in: a digit after "abc" does not parse.
    drive(box.edit, "1");
    EXPECT_EQ(box.edit.text(), "abc");
    EXPECT_EQ(box.beeps, 1);
}

// keyPress passes the key by reference after the filter, and a null key means the box consumed or
// refused it. '5' in a sign box is written as "+5" by the box, 'a' and Enter are refused, and only
// '3' reaches the handler as typed.
TEST(TNEdit, FormHandlerSeesKeyAfterFilter) {
    Box box;
    box.edit.setCanNegative(true);
    QString seen;
    QObject::connect(&box.edit, &TNEdit::keyPress,
                     [&](QChar &key) { seen += key.isNull() ? QChar(u'_') : key; });
    // "5" becomes "+" plus the digit by the box itself; "a" and Enter are refused; "3" is typed.
    drive(box.edit, "5a\r3");
    EXPECT_EQ(seen, "___3");
    EXPECT_EQ(box.edit.text(), "+53");
}

// Clearing the key in the handler stops it from being typed, so "172" leaves "12".
TEST(TNEdit, FormHandlerMayClearTheKey) {
    Box box;
    QObject::connect(&box.edit, &TNEdit::keyPress, [](QChar &key) {
        if (key == u'7')
            key = QChar();
    });
    drive(box.edit, "172");
    EXPECT_EQ(box.edit.text(), "12");
}

// The sign flip is reported through textEdited with "-5". undo() returns to "+5", so the box's own
// change went onto the line edit's undo history.
TEST(TNEdit, ChangesByTheBoxAreEditsOfTheUser) {
    Box box;
    box.edit.setCanNegative(true);
    QSignalSpy edited(&box.edit, &QLineEdit::textEdited);
    drive(box.edit, "5-");
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_EQ(edited.last().at(0).toString(), "-5");
    box.edit.undo();
    EXPECT_EQ(box.edit.text(), "+5");
}

// Enter is never typed into the text, but it still raises returnPressed for the dialog.
TEST(TNEdit, EnterReachesTheDialog) {
    Box box;
    QSignalSpy returned(&box.edit, &QLineEdit::returnPressed);
    drive(box.edit, "\r");
    EXPECT_EQ(returned.count(), 1);
}

// A committed input-method string is filtered character by character: 'a' and the full-width '２'
// are dropped, leaving "13".
TEST(TNEdit, InputMethodCharactersAreFiltered) {
    Box box;
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("1a２3"));
    QApplication::sendEvent(&box.edit, &event);
    EXPECT_EQ(box.edit.text(), "13");
}

// A FocusIn for a closing popup keeps the caret, and any other reason selects all. With autoSelect
// off, neither OtherFocusReason nor TabFocusReason selects anything.
TEST(TNEdit, EnteringSelectsAllButClosingAPopupDoesNot) {
    Box box;
    box.edit.setText("123");
    box.edit.setCursorPosition(1);
    QFocusEvent popup(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(&box.edit, &popup);
    EXPECT_FALSE(box.edit.hasSelectedText());

    QFocusEvent enter(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&box.edit, &enter);
    EXPECT_EQ(box.edit.selectedText(), "123");

    box.edit.setCursorPosition(1);
    box.edit.setAutoSelect(false);
    QApplication::sendEvent(&box.edit, &enter);
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&box.edit, &tab);
    EXPECT_FALSE(box.edit.hasSelectedText());
}

// --- The range test ---------------------------------------------------------------------------

void max5(TNEdit &e) { e.setMaxValue(5); }
void max500(TNEdit &e) { e.setMaxValue(500); }
void dotMax99(TNEdit &e) { e.setCanDot(true); e.setMaxValue(99); }
void zerosDotMax99(TNEdit &e) { e.setZeroDisplay(true); e.setCanDot(true); e.setMaxValue(99); }
void signedTo100(TNEdit &e) { e.setCanNegative(true); e.setMinValue(-100); e.setMaxValue(100); }

// Each case sets text and then a caret or selection, and presses one key. Worked cases: a caret at
// 1 in "350" with '9' gives 3950, over 3500, so it is refused. '0' over the point of "1.99" gives
// 1099, over 99. '0' over "5." gives "0123", over 99, even though ZeroDisplay allows the zero
// itself. A '0' over the whole text is taken despite a minimum of 10, just as in an empty box.
struct RangeCase {
    const char *name;
    void (*setup)(TNEdit &);
    const char *before;
    int selStart, selLength;   // no selection: the caret at selStart
    char key;
    const char *text;
    int beeps;
};

void PrintTo(const RangeCase &c, std::ostream *os) { *os << c.name; }

// The range test sees the text the key would give: left of the selection, the key, right of it.
const RangeCase rangeCases[] = {
    {"AtTheEnd", fourDigitsTo3500, "350", 3, 0, '0', "3500", 0},
    {"AtTheEndBeyond", fourDigitsTo3500, "360", 3, 0, '0', "360", 1},
    {"InTheMiddleBeyond", fourDigitsTo3500, "350", 1, 0, '9', "350", 1},
    {"OverThePoint", dotMax99, "1.99", 1, 1, '0', "1.99", 1},
    {"OverADigitWithin", max500, "190", 1, 1, '4', "140", 0},
    {"OverTheFirstDigitBeyond", max500, "190", 0, 1, '6', "190", 1},
    {"OverASignedDigit", signedTo100, "+19", 2, 1, '5', "+15", 0},
    {"ZeroOverTheFrontBeyond", zerosDotMax99, "5.123", 0, 2, '0', "5.123", 1},
    {"WholeTextWithin", max5, "1234", 0, 4, '3', "3", 0},
    {"WholeTextBeyond", max5, "1234", 0, 4, '9', "1234", 1},
    {"WholeTextBelowMinimum", minTen, "1234", 0, 4, '5', "1234", 1},
    {"WholeTextZeroAsInAnEmptyBox", minTen, "1234", 0, 4, '0', "0", 0},
};

class RangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, SeesTheTextTheKeyWouldGive) {
    const RangeCase &c = GetParam();
    Box box;
    c.setup(box.edit);
    box.edit.setText(c.before);
    // A zero length means no selection, so selStart is used as the caret position.
    if (c.selLength > 0)
        box.edit.setSelection(c.selStart, c.selLength);
    else
        box.edit.setCursorPosition(c.selStart);
    QTest::keyClick(&box.edit, c.key);
    EXPECT_EQ(box.edit.text().toStdString(), c.text);
    EXPECT_EQ(box.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(TNEdit, RangeTest, testing::ValuesIn(rangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Paste and drop -----------------------------------------------------------------------------

struct PasteCase {
    const char *name;
    void (*setup)(TNEdit &);
    // Setups may set ZeroDisplay or range properties, but the text is put in afterwards with
    // setText, unfiltered.
    const char *before;   // text, caret at its end
    const char *clip;
    const char *text;     // after Ctrl+V
    int beeps;
};

void PrintTo(const PasteCase &c, std::ostream *os) { *os << c.name; }

// Paste judges the whole resulting text, not each key, and takes it all or nothing with one beep.
// A copied cell's trailing line break is dropped. "007" is refused unless ZeroDisplay is set. ".5"
// is refused although typing '.' would give "0.". A '-' pasted after "12" makes "12-", which is
// refused.
const PasteCase pasteCases[] = {
    {"Digits", defaults, "", "123", "123", 0},
    {"DigitsAppended", defaults, "12", "34", "1234", 0},
    {"LineBreakOfACopiedCellIgnored", defaults, "", "42\r\n", "42", 0},
    {"Letters", defaults, "", "abc", "", 1},
    {"TooManyDigits", defaults, "", "99999999999", "", 1},
    {"BeyondMaxValue", fourDigitsTo3500, "", "3600", "", 1},
    {"BelowMinValue", minTen, "", "5", "", 1},
    {"LeadingZero", defaults, "", "007", "", 1},
    {"LeadingZeroAllowed", zeroDisplay, "", "007", "007", 0},
    {"SignWithoutCanNegative", defaults, "", "-5", "", 1},
    {"SignedValue", negativeFromMinus100, "", "-5", "-5", 0},
    {"SignInTheMiddle", negative, "12", "-", "12", 1},
    {"PointWithoutCanDot", defaults, "", "1.5", "", 1},
    {"Decimal", dot, "", "1.5", "1.5", 0},
    {"SecondPoint", dot, "", "1.5.2", "", 1},
    {"PointWithoutIntegerPart", dot, "", ".5", "", 1},
    {"FullWidthDigits", defaults, "", "１２", "", 1},
};

class PasteRules : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteRules, CtrlVTakesOnlyTypeableResults) {
    const PasteCase &c = GetParam();
    Box box;
    c.setup(box.edit);
    box.edit.setText(c.before);
    // The clipboard is shared by the whole process, so each case sets its own text before pasting.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
    QTest::keyClick(&box.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.edit.text().toStdString(), c.text);
    EXPECT_EQ(box.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(TNEdit, PasteRules, testing::ValuesIn(pasteCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TNEditPaste, ContextMenuPasteIsGuarded) {
    Box box;
    box.edit.setText("12");
    QGuiApplication::clipboard()->setText("x");
    // createContextMenu() hands the menu to the caller, and the unique_ptr deletes it at the end
    // of the test.
    std::unique_ptr<QMenu> menu(box.edit.createContextMenu());
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith("&Paste"))
            paste = action;
    }
    // ASSERT stops the test before a missing Paste action would be triggered.
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(box.edit.text(), "12");
    EXPECT_EQ(box.beeps, 1);

    QGuiApplication::clipboard()->setText("3");
    paste->trigger();
    EXPECT_EQ(box.edit.text(), "123");
}

// insert("x") and pasting "-" are both refused, one beep each. insert("3") appends as a typed
// digit would.
TEST(TNEditPaste, InsertAndPasteSlotsAreGuarded) {
    Box box;
    box.edit.setText("12");
    box.edit.insert("x");
    QGuiApplication::clipboard()->setText("-");
    box.edit.paste();
    EXPECT_EQ(box.edit.text(), "12");
    EXPECT_EQ(box.beeps, 2);
    box.edit.insert("3");
    EXPECT_EQ(box.edit.text(), "123");
}

// Selection 1..2 covers "23", which "9" replaces; the caret stands right after the pasted text.
TEST(TNEditPaste, PasteReplacesTheSelection) {
    Box box;
    box.edit.setText("1234");
    box.edit.setSelection(1, 2);
    QGuiApplication::clipboard()->setText("9");
    box.edit.paste();
    EXPECT_EQ(box.edit.text(), "194");
    EXPECT_EQ(box.edit.cursorPosition(), 2);
}

// A read-only box takes neither the paste slot nor Ctrl+V and gives no beep for either.
TEST(TNEditPaste, ReadOnlyTakesNothingAndStaysQuiet) {
    Box box;
    box.edit.setText("12");
    box.edit.setReadOnly(true);
    QGuiApplication::clipboard()->setText("3");
    box.edit.paste();
    QTest::keyClick(&box.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.edit.text(), "12");
    EXPECT_EQ(box.beeps, 0);
}

// Sends DragEnter and then Drop at the same point. The return value tells whether the box accepted
// the drop.
bool dropOn(TNEdit &edit, const QString &text) {
    QMimeData data;
    data.setText(text);
    // The drop lands at the end of the text.
    const QPoint at(edit.width() - 2, edit.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &drop);
    return drop.isAccepted();
}

// A refused drop is left unaccepted and beeps once; an accepted one appends like a paste.
TEST(TNEditPaste, DropIsGuarded) {
    Box box;
    box.edit.setText("12");
    EXPECT_FALSE(dropOn(box.edit, "abc"));
    EXPECT_EQ(box.edit.text(), "12");
    EXPECT_EQ(box.beeps, 1);
    EXPECT_TRUE(dropOn(box.edit, "3"));
    EXPECT_EQ(box.edit.text(), "123");
}

// --- The rules without a widget ------------------------------------------------------------------

TEST(NEditFilter, VerdictsTellConsumedFromTypedAndRefused) {
    // Typed lets the line edit insert the key as it is. Consumed means the filter already wrote
    // the new state ("+12", caret 3) and cleared the key. Refused here comes without a beep for a
    // letter in a default box.
    NEditProps negative;
    negative.CanNegative = true;
    const auto typed = neditfilter::filterKey({"+1", 2, 0}, negative, u'2');
    EXPECT_EQ(typed.verdict, NEditVerdict::Typed);
    EXPECT_EQ(typed.key, u'2');

    const auto consumed = neditfilter::filterKey({"12", 2, 0}, negative, u'3');
    EXPECT_EQ(consumed.verdict, NEditVerdict::Consumed);
    EXPECT_TRUE(consumed.key.isNull());
    EXPECT_EQ(consumed.state, (NEditState{"+12", 3, 0}));

    const auto refused = neditfilter::filterKey({"12", 2, 0}, NEditProps{}, u'x');
    EXPECT_EQ(refused.verdict, NEditVerdict::Refused);
    EXPECT_FALSE(refused.beep);
}

// A state holding twelve characters comes back unchanged. With two characters selected, the
// replacement shortens the text, so the key fits.
TEST(NEditFilter, TypingStopsAtTwelveCharacters) {
    const NEditState full{"+12345678.90", 12, 0};
    EXPECT_EQ(neditfilter::typeKey(full, u'1'), full);
    EXPECT_EQ(neditfilter::typeKey({"+12345678.90", 1, 2}, u'7').text, "+7345678.90");
}

// pressKey returns the new state and whether it beeped. "-4" is itself above the maximum of -10,
// yet '5' may extend it, because only the resulting value -45 is tested against the range.
TEST(NEditFilter, NegativeLimits) {
    NEditProps p;
    p.CanNegative = true;
    p.MinValue = -50;
    p.MaxValue = -10;
    auto s = neditfilter::pressKey({}, p, u'-').state;   // a sign alone is typed as it is
    EXPECT_TRUE(neditfilter::pressKey(s, p, u'6').beep);   // -6 > -10
    s = neditfilter::pressKey(s, p, u'4').state;
    EXPECT_EQ(s.text, "-");                                 // -4 > -10 as well
    s = neditfilter::pressKey({"-4", 2, 0}, p, u'5').state;
    EXPECT_EQ(s.text, "-45");
    EXPECT_TRUE(neditfilter::pressKey(s, p, u'0').beep);   // -450 < -50
}

struct TypeableCase {
    const char *text;
    bool canNegative, canDot, zeroDisplay;
    int maxDegits;
    bool expected;
};

// couldBeTyped judges the shape of a whole text. "+1234" fits four digits because the sign is not
// a digit, while "1.234" fails, so digits after the point count. Thirteen characters fail even
// within twelve digits.
TEST(NEditFilter, CouldBeTyped) {
    const TypeableCase cases[] = {
        {"", false, false, false, 10, true},
        {"0", false, false, false, 10, true},
        {"10", false, false, false, 10, true},
        {"010", false, false, false, 10, false},
        {"010", false, false, true, 10, true},
        {"+", true, false, false, 10, true},
        {"-0", true, false, false, 10, true},
        {"+-1", true, false, false, 10, false},
        {"1-", true, false, false, 10, false},
        {"0.", false, true, false, 10, true},
        {"0.05", false, true, false, 10, true},
        {"00.5", false, true, false, 10, false},
        {"1 2", false, false, false, 10, false},
        {"12345", false, false, false, 4, false},
        {"+1234", true, false, false, 4, true},
        {"1.234", false, true, false, 4, false},
        {"2147483648", false, false, false, 10, false},
        {"-2147483648", true, false, false, 11, false},
        {"+123456789.01", true, true, false, 12, false},   // 13 characters
    };
    for (const auto &c : cases) {
        NEditProps p;
        p.CanNegative = c.canNegative;
        p.CanDot = c.canDot;
        p.ZeroDisplay = c.zeroDisplay;
        p.MaxDegits = c.maxDegits;
        // Negative cases get a minimum of -2147483647 so that negative texts have a range;
        // "-2147483648" lies below it.
        if (c.canNegative)
            p.MinValue = -2147483647;
        EXPECT_EQ(neditfilter::couldBeTyped(QString::fromUtf8(c.text), p), c.expected) << c.text;
    }
}

}   // namespace
