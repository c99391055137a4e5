/*
 * Tests the buzzer settings in two parts. checkBzInput takes the typed fields as strings and
 * returns the first problem, with its field and message, or nothing. The dialog shows a buzzer
 * record, refuses bad input and writes the record back only on a confirm that passes that check.
 * The dialog tests type into it with QTest and read its fields and labels by object name.
 */
#include "addins/common/setbz.h"

#include "common/nedit.h"
#include "common/ui/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(BzInput, ChecksInOrder) {
    // A WAV name with a frequency of 440 passes; tones 0, 2 and 62 pass too, as do counts and
    // times of 99.
    const BzInput good{u"OK.WAV"_qs, u"440"_qs, u"1"_qs, u"3"_qs, u"1"_qs, 0};
    EXPECT_FALSE(checkBzInput(good).has_value());
    EXPECT_FALSE(checkBzInput({QString(), u"0"_qs, u"1"_qs, u"1"_qs, u"1"_qs, 2}).has_value());
    EXPECT_FALSE(checkBzInput({QString(), u"62"_qs, u"99"_qs, u"99"_qs, u"99"_qs, 0}).has_value());
    EXPECT_FALSE(checkBzInput({QString(), u"2"_qs, u"1"_qs, u"1"_qs, u"1"_qs, 0}).has_value());
    struct Case { BzInput in; BzField field; const char16_t *text; };
    // Fields are checked in the order WAV name, frequency, count, on time, off time; where two
    // fields are empty, the earlier one is reported.
    const Case cases[] = {
        {{u".WAV"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs, 0}, BzField::WavFile, u"WAVファイルを再入力してください。"},
        {{u"OK.MP3"_qs, u""_qs, u"1"_qs, u"1"_qs, u"1"_qs, 0}, BzField::WavFile, u"WAVファイルを再入力してください。"},
        {{QString(), u""_qs, u""_qs, u"1"_qs, u"1"_qs, 0}, BzField::BzHz, u"周波数を再入力してください。"},
        {{QString(), u"1"_qs, u""_qs, u""_qs, u"1"_qs, 0}, BzField::Count, u"鳴動回数を再入力してください。"},
        // What would load back as another value: a tone of 3-61 as 62, a count of 0 as 1.
        {{QString(), u"3"_qs, u"1"_qs, u"1"_qs, u"1"_qs, 0}, BzField::BzHz, u"周波数を再入力してください。"},
        {{QString(), u"61"_qs, u"1"_qs, u"1"_qs, u"1"_qs, 0}, BzField::BzHz, u"周波数を再入力してください。"},
        {{QString(), u"1"_qs, u"0"_qs, u"1"_qs, u"1"_qs, 0}, BzField::Count, u"鳴動回数を再入力してください。"},
        {{QString(), u"1"_qs, u"1"_qs, u"0"_qs, u"1"_qs, 0}, BzField::OnTime, u"鳴動時間を再入力してください。"},
        {{QString(), u"1"_qs, u"1"_qs, u"1"_qs, u""_qs, 0}, BzField::OffTime, u"休止時間を再入力してください。"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkBzInput(c.in), (BzProblem{c.field, QString::fromUtf16(c.text)})) << c.in.WavFile.toStdString();
}

TEST(SetBzForm, ShowsTheRecordAndWritesItOnlyOnConfirm) {
    ScopedRecordingMessages messages;
    TBzDat record{u"NG.WAV"_qs, 30, 3, 1, 1, 7};
    TSetBzForm form(u'N', record);
    EXPECT_EQ(form.windowTitle(), u"NGブザー設定"_qs);
    auto *hz = form.findChild<TNEdit *>(u"BzHzNE"_qs);
    auto *on = form.findChild<TNEdit *>(u"BzOnTimeNE"_qs);
    auto *end = form.findChild<QPushButton *>(u"EndBtn"_qs);
    EXPECT_EQ(hz->text(), u"62"_qs);   // a tone of 3..61 shows as 62
    // The stored vibration value 7 shows as the list's first entry.
    EXPECT_EQ(form.findChild<QComboBox *>(u"BpVibCB"_qs)->currentIndex(), 0);
    // Confirm stays disabled until something is typed.
    EXPECT_FALSE(end->isEnabled());

    form.show();
    on->selectAll();
    QTest::keyClick(on, Qt::Key_Backspace);
    EXPECT_TRUE(end->isEnabled());
    // The empty on time is refused with a message, and the record keeps every stored value.
    form.EndBtnClick();
    ASSERT_EQ(messages.recorder.shown.size(), 1);
    EXPECT_EQ(messages.recorder.shown[0].caption, u"入力エラー"_qs);
    EXPECT_EQ(messages.recorder.shown[0].text, u"鳴動時間を再入力してください。"_qs);
    EXPECT_EQ(record.OnTime, 1);
    EXPECT_EQ(record.BpVib, 7);

    QTest::keyClicks(on, u"5"_qs);
    form.EndBtnClick();
    // A confirm that passes writes every field from the dialog: the shown 62 replaces 30, and the
    // list's first entry writes a vibration of 0.
    EXPECT_EQ(record, (TBzDat{u"NG.WAV"_qs, 62, 3, 5, 1, 0}));
}

TEST(SetBzForm, TheFrequencyShowsWhatItsValueMeans) {
    TBzDat record{QString(), 1, 1, 1, 1, 0};
    TSetBzForm form(u'O', record);
    form.show();
    auto *hz = form.findChild<TNEdit *>(u"BzHzNE"_qs);
    auto *meaning = form.findChild<QLabel *>(u"BzHzMeaning"_qs);
    EXPECT_EQ(meaning->text(), u"音色1"_qs);
    // The label reads as a tone number for 0 to 2 and as Hz for any other value, the empty one
    // included.
    const struct { const char16_t *typed; const char16_t *shown; } cases[] = {
        {u"0", u"音色0"}, {u"2", u"音色2"}, {u"440", u"Ｈｚ"}, {u"", u"Ｈｚ"},
    };
    for (const auto &c : cases) {
        hz->selectAll();
        QTest::keyClick(hz, Qt::Key_Backspace);
        QTest::keyClicks(hz, QString::fromUtf16(c.typed));
        EXPECT_EQ(meaning->text(), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST(SetBzForm, TheWavNameTakesOnlyAWavFile) {
    TBzDat record;
    TSetBzForm form(u'O', record);
    form.show();
    auto *wav = form.findChild<QLineEdit *>(u"WavFileSE"_qs);
    // Letters are made upper case, and the x after the three-letter extension is refused.
    QTest::keyClicks(wav, u"ok.wavx"_qs);
    EXPECT_EQ(wav->text(), u"OK.WAV"_qs);
    wav->clear();
    // A character that could not lead to WAV is refused, so the b is dropped.
    QTest::keyClicks(wav, u"ok.wab"_qs);
    EXPECT_EQ(wav->text(), u"OK.WA"_qs);
}

} // namespace
