#include "addins/common/filenamerules.h"

#include <gtest/gtest.h>

namespace {

using R = FileNameRules;

// Types the characters at the end one by one, as the edit would: a refused key is left out, and a
// change that spoils the whole name is undone.
QString typeAtEnd(R rules, const QString &keys, bool wav = false) {
    QString text;
    for (const QChar c : keys) {
        const auto typed = fileNameKey(rules, text, int(text.size()), c);
        if (!typed)
            continue;
        const QString next = text + *typed;
        if (fileNameWhole(rules, next, wav))
            text = next;
    }
    return text;
}

TEST(FileNameRules, TypingAtTheEnd) {
    struct Case { R rules; const char *keys; bool wav; const char *expected; };
    const Case cases[] = {
        {R::ShortName, "abcdefgh.txtx", false, "ABCDEFGH.TXT"},   // a ninth only as the dot
        {R::ShortName, "abcdefghi", false, "ABCDEFGH"},
        {R::ShortName, "jobs.bnf", false, "JOBS.BN"},              // a terminal extension is undone
        {R::ShortName, "-_.a-b_c", false, "A-B_C"},                // no separator first
        {R::ShortName, "a b/c:d*e", false, "ABCDE"},
        {R::ShortName, "a.b.c", false, "A.BC"},
        {R::ShortName, "ok.wav", true, "OK.WAV"},
        {R::ShortName, "ok.wab", true, "OK.WA"},
        {R::ShortName, ".wav", true, "WAV"},
        {R::MatchMaster, "1c:\\master.dat", false, "C:\\MASTER.DAT"},   // a letter first
        {R::MatchMaster, "abcdefghijkl", false, "ABCDEFGHIJK"},
        {R::MatchMaster, "abcdefghijk.txtx", false, "ABCDEFGHIJK.TXT"},
        {R::DisplayMaster, "c:\\mst\\item.dat.x", false, "C:\\MST\\ITEM.DAT"},
        {R::DisplayMaster, "a.pd4", false, "A.PD"},
        {R::DisplayMaster, "abcdefghijklmnopq", false, "ABCDEFGHIJKLMNO"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(typeAtEnd(c.rules, QString::fromLatin1(c.keys), c.wav), QString::fromLatin1(c.expected)) << c.keys;
}

TEST(FileNameRules, TypingInsideTheName) {
    // In front of the dot, once the base has eight characters.
    EXPECT_FALSE(fileNameKey(R::ShortName, u"ABCDEFGH.T", 3, u'X').has_value());
    EXPECT_EQ(fileNameKey(R::ShortName, u"ABC.T", 3, u'x'), QChar(u'X'));
    // A dot beyond the eighth position (the eleventh for the matching master).
    EXPECT_EQ(fileNameKey(R::ShortName, u"ABCDEFGH", 8, u'.'), QChar(u'.'));
    EXPECT_FALSE(fileNameKey(R::MatchMaster, u"ABCDEFGHIJK", 11, u'X').has_value());
    // Without a dot the matching master grows past eight only at its end.
    EXPECT_FALSE(fileNameKey(R::MatchMaster, u"ABCDEFGH", 2, u'X').has_value());
    EXPECT_EQ(fileNameKey(R::MatchMaster, u"ABCDEFGH", 8, u'X'), QChar(u'X'));
    EXPECT_FALSE(fileNameKey(R::MatchMaster, u"ABC", 0, u'1').has_value());
}

TEST(FileNameRules, WholeNames) {
    struct Case { R rules; const char *name; bool wav; bool ok; };
    const Case cases[] = {
        {R::ShortName, "ABCDEFGH", false, true},   {R::ShortName, "ABCDEFGHI", false, false},
        {R::ShortName, "A.B", false, true},        {R::ShortName, "A.EXE", false, false},
        {R::ShortName, "A.exe", false, false},     {R::ShortName, "A.TXTX", false, false},
        {R::ShortName, "A.W", true, true},         {R::ShortName, "A.TXT", true, false},
        {R::MatchMaster, "ABCDEFGHIJK", false, true}, {R::MatchMaster, "ABCDEFGHIJKL", false, false},
        {R::DisplayMaster, "ABCDEFGHIJKLMNO", false, true}, {R::DisplayMaster, "A.TMP", false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileNameWhole(c.rules, QString::fromLatin1(c.name), c.wav), c.ok) << c.name;
}

} // namespace
