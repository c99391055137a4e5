/*
 * Tests how a bar code symbology choice is turned to and from its letter string. Stored strings
 * run through normalise, read and compose, checked against the shared kSymbologyCases. The
 * check-digit option is tested both through CheckBarCD and through view's delCD, together with
 * which boxes view enables. userDefKey and userDefText filter user-defined text one key at a time
 * and as a whole value.
 */
#include "common/barsymbology.h"
#include "tests/common/symbologycases.h"

#include <gtest/gtest.h>

using namespace symbology;

namespace {

// Builds a choice with each box in boxes checked and each box in withCD marked as carrying its
// check digit.
TChoice checked(std::initializer_list<Box> boxes, std::initializer_list<Box> withCD = {}) {
    TChoice c;
    for (Box b : boxes)
        c.checked[b] = true;
    for (Box b : withCD)
        c.withCD[b] = true;
    return c;
}

} // namespace

// For each case, normalise must give the normalised form, and read then compose must give the
// composed form.
TEST(Symbology, NormaliseReadAndComposeFollowTheCases) {
    for (const SymbologyCase &c : kSymbologyCases) {
        const QString stored = QString::fromUtf16(c.stored);
        SCOPED_TRACE(stored.toStdString());
        EXPECT_EQ(normalise(stored), QString::fromUtf16(c.normalised));
        EXPECT_EQ(compose(read(normalise(stored))), QString::fromUtf16(c.composed));
    }
}

// The letters follow a fixed order, not the order the boxes are passed in. Itf with its check
// digit gives "i", and once user is set, only "u" is composed.
TEST(Symbology, ComposesInCodeLetterOrder) {
    TChoice c = checked({Qr, Code39, Itf, Jan}, {Itf});
    EXPECT_EQ(compose(c), QStringLiteral("AiMQ"));
    c.user = true;
    EXPECT_EQ(compose(c), QStringLiteral("u"));
    EXPECT_EQ(compose(TChoice{}), QString());
    TChoice all;
    all.checked.fill(true);
    all.withCD.fill(true);
    EXPECT_EQ(compose(all), QStringLiteral("AabRihnmLKQGXYZV"));
}

TEST(Symbology, ReadingSetsTheCheckDigitChoice) {
    // "i" sets Itf with its check digit, "N" sets NW7 without one, and "u" sets user.
    const TChoice c = read(u"iNu");
    EXPECT_TRUE(c.checked[Itf] && c.withCD[Itf]);
    EXPECT_TRUE(c.checked[NW7] && !c.withCD[NW7]);
    EXPECT_TRUE(c.user);
    EXPECT_FALSE(c.checked[Jan]);
}

// Across these cases, delCD is true only for a checked box that offers a check-digit choice, has
// it set, and is not overridden by user. CheckBarCD and view must agree on every case.
TEST(Symbology, CheckDigitOptionAndEnabling) {
    struct Case {
        TChoice choice;
        bool delCD;
    };
    TChoice userOn = checked({Itf}, {Itf});
    userOn.user = true;
    const Case cases[] = {
        {checked({Itf}, {Itf}), true},
        {checked({Jan, NW7}), false},               // NW7 without its check digit
        {checked({Code39}, {Code39}), true},
        {checked({Stf}, {}), false},
        {checked({}, {Itf}), false},                // "あり" on an unchecked box
        {checked({Jan}, {Jan}), false},             // JAN has no choice
        {userOn, false},                            // boxes disabled by user-defined
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(compose(c.choice).toStdString());
        EXPECT_EQ(CheckBarCD(c.choice), c.delCD);
        EXPECT_EQ(view(c.choice).delCD, c.delCD);
    }
    // Checked boxes and Itf's check-digit choice are enabled, but unchecked Stf's choice is not.
    // With user set, every box and choice is disabled.
    const TGroupView off = view(checked({Itf, Jan}));
    EXPECT_FALSE(off.userDef);
    EXPECT_TRUE(off.boxes[Jan]);
    EXPECT_TRUE(off.checkDigit[Itf]);
    EXPECT_FALSE(off.checkDigit[Stf]);
    const TGroupView on = view(userOn);
    EXPECT_TRUE(on.userDef);
    EXPECT_FALSE(on.boxes[Jan]);
    EXPECT_FALSE(on.checkDigit[Itf]);
}

// Letters are made upper case, and F and p are outside the set. A comma may neither start the text
// nor follow another comma. CR is swallowed, and backspace passes through.
TEST(Symbology, UserDefificationKeys) {
    struct Case {
        const char16_t *text;
        QChar key;
        KeyAnswer answer;
        QChar typed;
    };
    const Case cases[] = {
        {u"", u'a', KeyAnswer::Type, u'A'},
        {u"A", u'9', KeyAnswer::Type, u'9'},
        {u"A", u'&', KeyAnswer::Type, u'&'},
        {u"A", u'F', KeyAnswer::Beep, QChar()},    // F is not in the set
        {u"A", u'p', KeyAnswer::Beep, QChar()},
        {u"", u',', KeyAnswer::Beep, QChar()},
        {u"A,", u',', KeyAnswer::Beep, QChar()},
        {u"A", u',', KeyAnswer::Type, u','},
        {u"A", QChar(13), KeyAnswer::Swallow, QChar()},
        {u"A", QChar(8), KeyAnswer::Type, QChar(8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " + " + QString(c.key).toStdString());
        const TKey k = userDefKey(QString::fromUtf16(c.text), c.key);
        EXPECT_EQ(k.answer, c.answer);
        EXPECT_EQ(k.key, c.typed);
    }
    // A third argument replaces the default set, so 'O' beeps against "ABC".
    EXPECT_EQ(userDefKey(u"", u'O', u"ABC").answer, KeyAnswer::Beep);   // a program's own set
}

// Whole values are made upper case and may be up to 32 characters long. 33 characters, a space, or
// full-width letters are refused, while empty text is accepted and stays empty.
TEST(Symbology, UserDefificationWholeValues) {
    EXPECT_EQ(userDefText(u"abc,12"), QStringLiteral("ABC,12"));
    EXPECT_EQ(userDefText(QString(32, u'A')), QString(32, u'A'));
    EXPECT_FALSE(userDefText(QString(33, u'A')));
    EXPECT_FALSE(userDefText(u"AB CD"));
    EXPECT_FALSE(userDefText(u"ＡＢ"));
    EXPECT_EQ(userDefText(u""), QString());
}
