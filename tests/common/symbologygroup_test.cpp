#include "common/ui/symbologygroup.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// DateCheck1300's page shows eight boxes and takes its own definition characters.
TEST(SymbologyGroup, HiddenBoxesAreNeverCheckedAndTheDefinitionTakesOnlyItsCharacters) {
    SymbologyGroup::Options options;
    options.shown.fill(false);
    for (int b : {symbology::Rss, symbology::Code128, symbology::Qr})
        options.shown[b] = true;
    options.userDefChars = u"ABK,"_qs;
    SymbologyGroup group(options, nullptr);
    int beeps = 0;
    group.setBeeper([&] { ++beeps; });
    group.show();
    EXPECT_FALSE(group.findChild<QCheckBox *>(u"ItfChk"_qs)->isVisible());
    EXPECT_FALSE(group.findChild<QWidget *>(u"ItfCD"_qs)->isVisible());
    EXPECT_TRUE(group.findChild<QCheckBox *>(u"QrChk"_qs)->isVisible());

    group.setChoice(symbology::read(u"IQ"_qs), QString());
    EXPECT_EQ(symbology::compose(group.choice()), u"Q"_qs);
    EXPECT_EQ(group.firstBox(), group.findChild<QCheckBox *>(u"RssChk"_qs));

    int changes = 0;
    QObject::connect(&group, &SymbologyGroup::changed, [&] { ++changes; });
    group.findChild<QCheckBox *>(u"UserBarChk"_qs)->click();
    auto *definition = group.findChild<QLineEdit *>(u"UserBarSE"_qs);
    QTest::keyClicks(definition, u"k,q,a"_qs);
    EXPECT_EQ(definition->text(), u"K,A"_qs);
    EXPECT_EQ(beeps, 2);   // "q", and the "," right after a ","
    definition->insert(u"Z"_qs);   // a paste of a character outside the set is refused whole
    EXPECT_EQ(definition->text(), u"K,A"_qs);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(group.userDef(), u"K,A"_qs);
    EXPECT_TRUE(group.choice().user);
    EXPECT_EQ(changes, 4);   // the box and the three accepted characters
}

} // namespace
