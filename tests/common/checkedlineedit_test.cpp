/*
 * Checks that the filtered fields refuse keys they cannot take, beep, and show a hint label that
 * names what they accept. Beeps go to an injected beeper, which only counts them. Field owns one
 * widget and its beep count, and type() sends text as key events. The parameterised suite checks
 * the text, the beep, the hint and the tooltip for each case. The two plain tests check that no
 * hint appears while every key is taken, and that the hint goes again after an accepted key or
 * focus-out.
 */
#include "common/nedit.h"
#include "common/ui/masternameedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A filtered field on screen whose beeps are counted.
struct Field {
    // The factories below build each field without a parent, so this pointer is its only owner.
    std::unique_ptr<CheckedLineEdit> edit;
    int beeps = 0;
    explicit Field(CheckedLineEdit *e) : edit(e) {
        // The beeper holds this Field's address, so the Field must stay where it was built while
        // keys arrive.
        edit->setBeeper([this] { ++beeps; });
        edit->show();
    }
    // A field that has not made a hint yet returns null here, and that counts as not shown.
    bool hintShown() const { return edit->refusalHint() && edit->refusalHint()->isVisible(); }
};

// Types text key by key, as a keyboard sends it (QTest::keyClicks takes ASCII only).
void type(QWidget *w, const QString &text) {
    // Each character goes out as a press and release with Key_unknown and the character as the
    // event text, so full-width and Japanese characters reach the filter as typed text.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

CheckedLineEdit *masterName() { return new MasterNameEdit(mastername::Chars::Definition, nullptr); }
CheckedLineEdit *sendName() { return new MasterNameEdit(mastername::Chars::Send, nullptr); }
// A number box of up to four digits and at most 3500.
CheckedLineEdit *position() {
    auto *e = new TNEdit;
    e->setMaxDegits(4);
    e->setMaxValue(3500);
    return e;
}

struct RefusalCase {
    const char *name;
    std::function<CheckedLineEdit *()> make;
    QString keys;
    QString text;   // what the field holds afterwards
    QString hint;   // what the hint says
    // Only whether any beep came is compared, not how many.
    bool beeps = true;   // a number box drops some keys without a beep, as it always has
};

void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, BeepAndShowWhatTheFieldTakes) {
    const RefusalCase &c = GetParam();
    Field f(c.make());
    type(f.edit.get(), c.keys);
    EXPECT_EQ(f.edit->text(), c.text);
    EXPECT_EQ(f.beeps > 0, c.beeps);
    // ASSERT stops the test before a null hint would be dereferenced on the next line.
    ASSERT_TRUE(f.hintShown());
    EXPECT_EQ(f.edit->refusalHint()->text(), c.hint);
    // Number boxes carry no tooltip and the master-name fields carry one: the tooltip must be
    // empty exactly when the field is a TNEdit.
    EXPECT_EQ(f.edit->toolTip().isEmpty(), dynamic_cast<TNEdit *>(f.edit.get()) != nullptr);
}

// Shared by the three cases that use masterName().
const QString kDefinitionHint = u"半角の英字・数字・「-」「_」（先頭は英字）、名前8文字＋「.」＋拡張子3文字まで"_qs;

// Worked cases: "abcdefghi" leaves "ABCDEFGH" because letters are uppercased and the ninth is
// refused. "12ab" in the position box keeps "12" and drops the letters without a beep. "3600"
// stops at "360" because 3600 is beyond 3500. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    CheckedLineEdit, Refusals,
    ::testing::Values(
        RefusalCase{"JapaneseMasterName", masterName, u"商品マスター"_qs, u""_qs, kDefinitionHint},
        RefusalCase{"NameLongerThanEight", masterName, u"abcdefghi"_qs, u"ABCDEFGH"_qs, kDefinitionHint},
        RefusalCase{"DigitFirst", masterName, u"1"_qs, u""_qs, kDefinitionHint},
        RefusalCase{"SendNameFullWidth", sendName, u"ＡＢ"_qs, u""_qs,
                    u"半角の英字・数字・「-」「_」「#」「*」（先頭は英字か「*」）、名前8文字＋「.」＋拡張子3文字まで"_qs},
        RefusalCase{"LettersInANumber", position, u"12ab"_qs, u"12"_qs, u"半角数字4桁まで（0～3500）"_qs, false},
        RefusalCase{"NumberOverItsRange", position, u"3600"_qs, u"360"_qs, u"半角数字4桁まで（0～3500）"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

// Each key of "item.dat" is accepted and uppercased, so no key is refused and the hint never
// appears.
TEST(CheckedLineEdit, NoHintWhileEveryKeyIsTaken) {
    Field f(masterName());
    type(f.edit.get(), u"item.dat"_qs);
    EXPECT_EQ(f.edit->text(), u"ITEM.DAT"_qs);
    EXPECT_EQ(f.beeps, 0);
    EXPECT_FALSE(f.hintShown());
}

// A refused 'x' shows the hint and the accepted '5' hides it. A second 'x' shows it again, and
// leaving the field hides it too.
TEST(CheckedLineEdit, HintGoesWhenAKeyIsTakenOrTheFieldIsLeft) {
    Field f(position());
    QTest::keyClick(f.edit.get(), 'x');
    ASSERT_TRUE(f.hintShown());
    QTest::keyClick(f.edit.get(), '5');
    EXPECT_FALSE(f.hintShown());

    QTest::keyClick(f.edit.get(), 'x');
    ASSERT_TRUE(f.hintShown());
    // A FocusOut event sent straight to the widget is enough; focus does not have to move
    // anywhere.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.edit.get(), &out);
    EXPECT_FALSE(f.hintShown());
}

} // namespace
