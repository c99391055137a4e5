/*
 * Checks how DspTermPanel and DspTermP0 turn a job (TGyData) and the item the editor shows into a
 * TTermScreen of labels on a 20-column grid. Each test builds a job through InitGyData, changes a
 * few fields and draws it. The resulting screen is flattened into Shown records or a PageView and
 * compared with lists built by the helpers. The expected and actual lists are sorted by label name
 * before comparison, so the order in which labels are listed does not matter. The last test draws
 * many spoilt jobs in modes -1 to 9 and only checks that every visible label stays on the grid.
 */
#include "common/sjis.h"
#include "manager/preview/dspterm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

namespace {

// One visible label: its name, place, text and colours.
struct Shown {
    QString name;
    // Vertical place in half-lines: the helpers put the title at -2, text lines at even values
    // from 0 and keys at 22.
    int halfLine;
    int column;
    QString text;
    int fColor;
    int bColor;
    // The defaulted equality compares all six fields, so EXPECT_EQ on vectors of these fails on a
    // difference in any one of them.
    friend bool operator==(const Shown &, const Shown &) = default;
};

// gtest uses this to print a Shown when an expectation fails, as "name @half:column [text] f/b".
std::ostream &operator<<(std::ostream &os, const Shown &s) {
    return os << s.name.toStdString() << " @" << s.halfLine << ":" << s.column << " [" << s.text.toStdString()
              << "] " << s.fColor << "/" << s.bColor;
}

// Collects the visible labels in a fixed order: title, item slots, text lines, S1, Total, keys.
// The names are 1-based while the arrays are 0-based, so DLabel[0] becomes "D1". Invisible labels
// are skipped, so an expected list names only what shows. Text is decoded with the lenient decoder
// so the comparison runs on QStrings.
std::vector<Shown> shown(const TTermScreen &s) {
    std::vector<Shown> out;
    auto add = [&out](const QString &name, const TTermLabel &l) {
        if (l.visible)
            out.push_back({name, l.halfLine, l.column, sjis::decodeLenient(l.text), l.fColor, l.bColor});
    };
    add(QStringLiteral("Title"), s.TitleLabel);
    for (int i = 0; i < kTermItemSlots; ++i)
        add(QStringLiteral("K%1").arg(i + 1), s.KLabel[i]);
    for (int i = 0; i < kTermTextLines; ++i)
        add(QStringLiteral("D%1").arg(i + 1), s.DLabel[i]);
    add(QStringLiteral("S1"), s.S1Label);
    add(QStringLiteral("Total"), s.TotalLabel);
    for (int i = 0; i < kTermKeys; ++i)
        add(QStringLiteral("G%1").arg(i + 1), s.GLabel[i]);
    return out;
}

QString spaces(int n) {
    return QString(n, u' ');
}

// A text padded to a line of 20 columns.
QString leftLine(const QString &text) {
    return text + spaces(kTermColumns - int(sjis::byteLength(text)));
}
// Pads on the left instead: "00009" measures 5 and gets 15 leading spaces.
QString rightLine(const QString &text) {
    return spaces(kTermColumns - int(sjis::byteLength(text))) + text;
}

// Titles sit at half-line -2, column 0; the colours are passed because the group case draws white
// on blue rather than black on green.
Shown title(const QString &text, int f, int b) {
    return {QStringLiteral("Title"), -2, 0, text, f, b};
}
// Text lines default to black on white, the colours of an item whose colours are not set.
Shown line(const QString &name, int halfLine, const QString &text, int f = TermBlack, int b = TermWhite) {
    return {name, halfLine, 0, text, f, b};
}
Shown key(int n, int column, const QString &text) {
    return {QStringLiteral("G%1").arg(n), 22, column, text, TermWhite, TermBlue};
}

// The left list is taken by value, then extended and returned, so expected lists can be chained
// with +.
std::vector<Shown> operator+(std::vector<Shown> a, const std::vector<Shown> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The keys of a data item without a save file, and with one.
std::vector<Shown> entryKeys() {
    return {key(1, 0, QStringLiteral("Ｍ１")), key(2, 5, QStringLiteral("戻る")), key(3, 11, QStringLiteral("Ｆ４")),
            key(4, 16, QStringLiteral("終了"))};
}
std::vector<Shown> saveKeys() {
    return {key(1, 0, QStringLiteral("Ｍ１")), key(2, 4, QStringLiteral("戻る")), key(3, 8, QStringLiteral("F1")),
            key(4, 10, QStringLiteral("参照")), key(5, 14, QStringLiteral("F4")), key(6, 16, QStringLiteral("終了"))};
}
// The keys of the send-all screen, reused by the case whose job name is too long.
std::vector<Shown> sendAllKeys() {
    return {key(1, 0, QStringLiteral("Ｍ１")), key(2, 5, QStringLiteral("取消")), key(3, 11, QStringLiteral("Ｍ２")),
            key(4, 16, QStringLiteral("送信"))};
}

// The eleven text lines of a fixed screen: blank but for the given ones.
std::vector<Shown> fixedLines(const std::map<int, QString> &texts) {
    std::vector<Shown> out;
    for (int i = 1; i <= kTermTextLines; ++i) {
        const auto t = texts.find(i);
        out.push_back(line(QStringLiteral("D%1").arg(i), 2 * (i - 1), t == texts.end() ? spaces(20) : t->second));
    }
    return out;
}


// Only name and mode are set before InitGyData, so each case starts from whatever InitGyData fills
// in for that mode.
TGyData newJob(const QString &name, int mode) {
    TAddGyDat t;
    t.GyName = name;
    t.GyMode = mode;
    TGyData job;
    InitGyData(job, t);
    return job;
}

// The first line of the string sample: "A" then 19 half-width dots, 20 columns in all.
const QString kStringLine = QStringLiteral("A") + QStringLiteral("･").repeated(19);
const QString kDots = QStringLiteral("･");

// The two items of a new job in mode 1.
std::vector<Shown> itemAndQuantity() {
    return {line(QStringLiteral("K1"), 0, leftLine(QStringLiteral("商品コード"))),
            line(QStringLiteral("K2"), 4, leftLine(QStringLiteral("数量"))),
            line(QStringLiteral("D1"), 2, kStringLine),
            line(QStringLiteral("D2"), 6, QStringLiteral("＋・，・・・，・・９"))};
}

// The item of a new job: its label and the first line of the string sample.
std::vector<Shown> newDataItem() {
    return {line(QStringLiteral("K1"), 0, leftLine(QStringLiteral("新しいデータ項目"))),
            line(QStringLiteral("D1"), 2, kStringLine)};
}

struct ScreenCase {
    const char *name;
    // A factory rather than a value, so every run of the loop draws a freshly built job.
    std::function<TGyData()> job;
    std::vector<Shown> expected;
    TKoSelect shown = {};   // the item the editor shows
};

std::vector<ScreenCase> screenCases() {
    // Puts the smaller half of the free room on the left: "全送信" measures 6, leaving 14, so 7
    // spaces go on each side; an odd room puts the extra space on the right.
    const auto centred = [](const QString &t) {
        const int room = kTermColumns - int(sjis::byteLength(t));
        return spaces(room / 2) + t + spaces(room - room / 2);
    };
    // Fixed-screen modes expect a centred title and set text lines, while entry modes expect
    // "name>入力" aligned left.
    return {
        {"send all", [] { return newJob(QStringLiteral("全送信"), GySendAll); },
         std::vector<Shown>{title(centred(QStringLiteral("全送信")), TermBlack, TermGreen)} +
             fixedLines({{5, QStringLiteral("未送信データを      ")}, {6, QStringLiteral("すべて送信しますか？")}}) +
             sendAllKeys()},
        {"remote receive over Bluetooth",
         [] {
             TGyData job = newJob(QStringLiteral("受信"), GyRemote);
             // The Bluetooth protocol names key 4; key 3 is expected absent on this screen.
             job.RcvProto = kBluetoothProtocol;
             return job;
         },
         std::vector<Shown>{title(centred(QStringLiteral("受信")), TermBlack, TermGreen)} +
             fixedLines({{5, QStringLiteral("   通信ユニットに   ")}, {6, QStringLiteral("   ｾｯﾄしてください  ")}}) +
             std::vector<Shown>{key(1, 0, QStringLiteral("Ｍ１")), key(2, 5, QStringLiteral("戻る")),
                                key(4, 9, QStringLiteral("  Bluetooth"))}},
        {"barcode test", [] { return newJob(QStringLiteral("読取テスト"), GyBarTest); },
         std::vector<Shown>{title(centred(QStringLiteral("読取テスト")), TermBlack, TermGreen)} +
             fixedLines({{1, QStringLiteral("種類                ")}, {2, QStringLiteral("桁数    桁          ")}}) +
             std::vector<Shown>{key(1, 0, QStringLiteral("Ｍ１")), key(2, 5, QStringLiteral("戻る"))}},
        {"add-in", [] { return newJob(QStringLiteral("照合"), GyAddIn); },
         std::vector<Shown>{title(centred(QStringLiteral("照合")), TermBlack, TermGreen)} +
             fixedLines({{4, QStringLiteral("  設定する          ")}, {5, QStringLiteral("  ｱﾄﾞｲﾝ業務ﾌﾟﾛｸﾞﾗﾑ  ")},
                         {6, QStringLiteral("  の画面表示に      ")}, {7, QStringLiteral("  なります。        ")}})},
        {"data item without a save file", [] { return newJob(QStringLiteral("入荷"), GyCollect); },
         std::vector<Shown>{title(leftLine(QStringLiteral("入荷>入力")), TermBlack, TermGreen)} + newDataItem() +
             entryKeys()},
        {"data item of 45 characters with a save file, in colours",
         [] {
             TGyData job = newJob(QStringLiteral("入荷"), GyCollect);
             // A save file adds the S1 count line and swaps the four entry keys for the six save
             // keys.
             job.FName = QStringLiteral("NYUKA.DAT");
             TKoData &item = job.DaKoDa[0];
             // A maximum of 45 fills lines of 20, 20 and 5 columns: D1 is the string sample, D2 is
             // 20 dots and D3 is 5 dots padded with spaces. The item colours reach K1 and the D
             // lines only; S1 stays black on white.
             item.KDMax = QStringLiteral("45");
             item.KNfColor = TermRed;
             item.KNbColor = TermYellow;
             item.KDfColor = TermWhite;
             item.KDbColor = TermMagenta;
             return job;
         },
         std::vector<Shown>{title(leftLine(QStringLiteral("入荷>入力")), TermBlack, TermGreen),
          line(QStringLiteral("K1"), 0, leftLine(QStringLiteral("新しいデータ項目")), TermRed, TermYellow),
          line(QStringLiteral("D1"), 2, kStringLine, TermWhite, TermMagenta),
          line(QStringLiteral("D2"), 4, kDots.repeated(20), TermWhite, TermMagenta),
          line(QStringLiteral("D3"), 6, kDots.repeated(5) + spaces(15), TermWhite, TermMagenta),
          line(QStringLiteral("S1"), 20, leftLine(QStringLiteral("登録件数９９，９９９"))),
         } + saveKeys()},
        {"item and quantity with the total",
         [] {
             TGyData job = newJob(QStringLiteral("棚卸"), GyItemQty);
             job.FName = QStringLiteral("TANA.DAT");
             job.DspTotal = true;
             return job;
         },
         std::vector<Shown>{title(leftLine(QStringLiteral("棚卸>入力")), TermBlack, TermGreen),
                            line(QStringLiteral("S1"), 20, leftLine(QStringLiteral("登録件数９９，９９９"))),
                            line(QStringLiteral("Total"), 18, leftLine(QStringLiteral("合計  ９９９，９９９")))} +
             itemAndQuantity() + saveKeys()},
        {"total without a save file",
         [] {
             // Without a save file the total flag draws neither Total nor S1: only the title, the
             // two items and the entry keys are expected.
             TGyData job = newJob(QStringLiteral("棚卸"), GyItemQty);
             job.DspTotal = true;
             return job;
         },
         std::vector<Shown>{title(leftLine(QStringLiteral("棚卸>入力")), TermBlack, TermGreen)} +
             itemAndQuantity() + entryKeys()},
        {"barcode information",
         [] {
             TGyData job = newJob(QStringLiteral("確認"), GyBarInfo);
             // The save file name is set but expected to be ignored in barcode-information mode:
             // no S1 line, entry keys and a centred title.
             job.FName = QStringLiteral("IGNORED.DAT");
             return job;
         },
         std::vector<Shown>{title(centred(QStringLiteral("確認")), TermBlack, TermGreen)} + newDataItem() +
             entryKeys()},
        {"group item",
         [] {
             TGyData job = newJob(QStringLiteral("入荷"), GyCollect);
             job.FName = QStringLiteral("NYUKA.DAT");
             // Two group items, and a shown item of {true, 1, 0}, give a group page. The title
             // changes to white on blue and keys 3 and 4 read Ｍ２ and 次へ. Type 'B' with a maximum
             // of 5 is expected as "00009" aligned right; type 'W' is expected as a date sample.
             job.GrCount = 2;
             InitKoData(job.GrKoDa[0], QStringLiteral("担当者"), 'B');
             job.GrKoDa[0].KDMax = QStringLiteral("5");
             InitKoData(job.GrKoDa[1], QStringLiteral("入荷日"), 'W');
             return job;
         },
         {title(leftLine(QStringLiteral("入荷>入力")), TermWhite, TermBlue),
          line(QStringLiteral("K1"), 0, leftLine(QStringLiteral("担当者"))),
          line(QStringLiteral("K2"), 4, leftLine(QStringLiteral("入荷日"))),
          line(QStringLiteral("D1"), 2, rightLine(QStringLiteral("00009"))),
          line(QStringLiteral("D2"), 6, QStringLiteral("２０９９／１２／３１")),
          key(1, 0, QStringLiteral("Ｍ１")), key(2, 5, QStringLiteral("戻る")), key(3, 11, QStringLiteral("Ｍ２")),
          key(4, 16, QStringLiteral("次へ"))},
         {true, 1, 0}},
        {"job name longer than the line",
         [] { return newJob(QStringLiteral("Aあいうえおかきくけこさ"), GySendAll); },
         std::vector<Shown>{title(QStringLiteral("Aあいうえおかきくけ "), TermBlack, TermGreen)} +
             fixedLines({{5, QStringLiteral("未送信データを      ")}, {6, QStringLiteral("すべて送信しますか？")}}) +
             sendAllKeys()},
    };
}

// Label names are unique within one screen, so sorting by name alone gives got and expected a
// single order.
bool lessByName(const Shown &a, const Shown &b) {
    return a.name < b.name;
}

TEST(DspTermPanel, DrawsTheScreenOfEachMode) {
    for (const ScreenCase &c : screenCases()) {
        std::vector<Shown> got = shown(DspTermPanel(c.job(), c.shown));
        std::vector<Shown> expected = c.expected;
        std::sort(got.begin(), got.end(), lessByName);
        std::sort(expected.begin(), expected.end(), lessByName);
        // The case name is streamed so a failure says which screen differs.
        EXPECT_EQ(got, expected) << c.name;
    }
}

// Protocols 0 to 3 each name key 4; 4 and 5 hide it; -1 and 99 fall back to the protocol-0
// caption. Each caption is padded on the left to 11 columns. Key 3 is expected hidden in all three
// transfer modes.
TEST(DspTermPanel, TransferKeyNamesTheJobsProtocol) {
    const struct {
        int protocol;
        const char16_t *caption;   // nullptr: no caption
    } cases[] = {{0, u"     CR-USB"}, {1, u"    USBｺﾈｸﾀ"}, {2, u"   CR-RS232"}, {3, u"  Bluetooth"},
                 {4, nullptr},        {5, nullptr},         {-1, u"     CR-USB"}, {99, u"     CR-USB"}};
    for (int mode : {GySend, GyReceive, GyRemote}) {
        for (const auto &c : cases) {
            TGyData job = newJob(QStringLiteral("転送"), mode);
            job.RcvProto = c.protocol;
            const TTermScreen s = DspTermPanel(job);
            EXPECT_FALSE(s.GLabel[2].visible);
            EXPECT_EQ(s.GLabel[3].visible, c.caption != nullptr) << mode << " " << c.protocol;
            if (c.caption) {
                EXPECT_EQ(sjis::decodeLenient(s.GLabel[3].text), QString::fromUtf16(c.caption)) << c.protocol;
            }
        }
    }
}

// Data items of one line each, but the one at `twoLines` of two (maximum 40).
TGyData itemsOfLines(int mode, int count, int twoLines, bool group) {
    TGyData job = newJob(QStringLiteral("頁"), mode);
    auto &items = group ? job.GrKoDa : job.DaKoDa;
    for (int k = 0; k < count; ++k) {
        InitKoData(items[k], QStringLiteral("I%1").arg(k), 'A');
        if (k == twoLines)
            items[k].KDMax = QStringLiteral("40");
    }
    (group ? job.GrCount : job.DaCount) = count;
    return job;
}

// A new job of mode 1 with a save file whose item code takes `max` characters, the total shown
// or not.
TGyData longItemCode(const char *max, bool total) {
    TGyData job = newJob(QStringLiteral("棚卸"), GyItemQty);
    job.FName = QStringLiteral("TANA.DAT");
    job.DspTotal = total;
    job.DaKoDa[0].KDMax = QString::fromLatin1(max);
    return job;
}

// The items shown, as "name@half-line", and the half-lines of the data lines in use.
struct PageView {
    QStringList labels;
    QList<int> dataLines;
    friend bool operator==(const PageView &, const PageView &) = default;
};

std::ostream &operator<<(std::ostream &os, const PageView &p) {
    os << p.labels.join(QLatin1Char(' ')).toStdString() << " |";
    for (int h : p.dataLines)
        os << " " << h;
    return os;
}

// Names are trimmed because the K labels are padded to the line. Only item slots and text lines
// are read, in array order, so dataLines lists half-lines from the top.
PageView pageView(const TTermScreen &s) {
    PageView p;
    for (const TTermLabel &k : s.KLabel)
        if (k.visible)
            p.labels << sjis::decodeLenient(k.text).trimmed() + QStringLiteral("@%1").arg(k.halfLine);
    for (const TTermLabel &d : s.DLabel)
        if (d.visible)
            p.dataLines << d.halfLine;
    return p;
}

TEST(DspTermPanel, DrawsThePageOfTheCurrentItemWhileItFits) {
    const struct {
        const char *name;
        TGyData job;
        TTermItem current;
        PageView expected;
    } cases[] = {
        // 2+2+3+2+2 lines do not stay below 11: the page of item 4 starts at item 1.
        {"last of five", itemsOfLines(GyCollect, 5, 2, false), {false, 4},
         {{"I1@0", "I2@4", "I3@10", "I4@14"}, {2, 6, 8, 12, 16}}},
        // From item 0, item 4 would end beyond the 20 half-lines of the data area.
        {"first of five", itemsOfLines(GyCollect, 5, 2, false), {false, 0},
         {{"I0@0", "I1@4", "I2@8", "I3@14"}, {2, 6, 10, 12, 16}}},
        // Barcode information has the whole 22 half-lines.
        {"five in mode 6", itemsOfLines(GyBarInfo, 5, 2, false), {false, 0},
         {{"I0@0", "I1@4", "I2@8", "I3@14", "I4@18"}, {2, 6, 10, 12, 16, 20}}},
        // Group pages hold five items of one line; the sixth starts the next page.
        {"group of six", itemsOfLines(GyCollect, 6, -1, true), {true, 0},
         {{"I0@0", "I1@4", "I2@8", "I3@12", "I4@16"}, {2, 6, 10, 14, 18}}},
        {"sixth group item", itemsOfLines(GyCollect, 6, -1, true), {true, 5},
         {{"I1@0", "I2@4", "I3@8", "I4@12", "I5@16"}, {2, 6, 10, 14, 18}}},
        // A current item beyond the list shows the page of the last one.
        {"beyond the list", itemsOfLines(GyCollect, 5, 2, false), {false, 50},
         {{"I1@0", "I2@4", "I3@10", "I4@14"}, {2, 6, 8, 12, 16}}},
        // With the total on half-line 18 an item code of 161-180 characters keeps to eight lines.
        {"161 above the total", longItemCode("161", true), {false, 0},
         {{"商品コード@0"}, {2, 4, 6, 8, 10, 12, 14, 16}}},
        {"180 above the total", longItemCode("180", true), {false, 0},
         {{"商品コード@0"}, {2, 4, 6, 8, 10, 12, 14, 16}}},
        {"180 without the total", longItemCode("180", false), {false, 0},
         {{"商品コード@0"}, {2, 4, 6, 8, 10, 12, 14, 16, 18}}},
        {"quantity after 161 with the total", longItemCode("161", true), {false, 1},
         {{"数量@0"}, {2}}},
    };
    // A default TermValues is passed, so the pages draw the sample values rather than values from
    // EnteredValues.
    for (const auto &c : cases)
        EXPECT_EQ(pageView(DspTermPanel(c.job, c.current, TermValues())), c.expected) << c.name;
}

// TKoSelect holds the group flag, a group index and TmpDaNo. editorItem takes the group index when
// the flag is set and TmpDaNo otherwise, so {false, 5, 0} gives data item 0. The overload taking a
// TKoSelect is expected to draw the same page as the explicit TTermItem with default values.
TEST(DspTermPanel, TakesTheCurrentItemFromTheEditorState) {
    const TGyData job = itemsOfLines(GyCollect, 6, -1, true);
    EXPECT_EQ(editorItem(TKoSelect{true, 5, 2}), (TTermItem{true, 5}));
    EXPECT_EQ(pageView(DspTermPanel(job, TKoSelect{true, 5, 2})), pageView(DspTermPanel(job, {true, 5}, TermValues())));
    EXPECT_EQ(editorItem(TKoSelect{false, 5, 0}), (TTermItem{false, 0}));
}

TEST(DspTermP0, DrawsOnlyOnSlotsAndLinesThatExist) {
    TKoData item;
    InitKoData(item, QStringLiteral("品番"), 'A');
    const QList<TTermData> three{{"1"}, {"2"}, {"3"}};
    TTermScreen s;
    int dataLine = 9;
    DspTermP0(s, item, three, 16, dataLine, 4);
    EXPECT_EQ(dataLine, kTermTextLines);
    EXPECT_EQ(s.KLabel[4].halfLine, 16);
    EXPECT_EQ(s.DLabel[9].halfLine, 18);
    // The second value lands on the last line, right-justified to 20 columns.
    EXPECT_EQ(s.DLabel[10].text, QByteArray("2").rightJustified(20, ' '));

    // A slot of -1 or kTermItemSlots, or a dataLine of -2, must leave dataLine as it was and every
    // text line unchanged.
    const TTermScreen before = s;
    for (int slot : {-1, kTermItemSlots}) {
        dataLine = 0;
        DspTermP0(s, item, three, 0, dataLine, slot);
        EXPECT_EQ(dataLine, 0);
    }
    dataLine = -2;
    DspTermP0(s, item, three, 0, dataLine, 0);
    EXPECT_EQ(dataLine, -2);
    for (int i = 0; i < kTermTextLines; ++i)
        EXPECT_EQ(s.DLabel[i], before.DLabel[i]) << i;
}

// Values a run of the job supplies instead of the samples.
class EnteredValues : public TermValues {
public:
    QList<TTermData> itemData(const TKoData &, TTermItem which) const override {
        asked.append(which);
        return {{QByteArray::number(which.index * 100 + (which.group ? 1 : 0)), which.index == 1}};
    }
    QByteArray countText() const override { return "3"; }
    mutable QList<TTermItem> asked;
};

// The current item 2 fits on the first page, so items 0, 1 and 2 are asked for in that order.
// Values without the flag are right-justified, "100" is left-justified, and the count from
// countText fills S1 aligned left.
TEST(DspTermPanel, ShowsTheValuesItIsGiven) {
    TGyData job = itemsOfLines(GyCollect, 3, -1, false);
    job.FName = QStringLiteral("A.DAT");
    const EnteredValues values;
    const TTermScreen s = DspTermPanel(job, {false, 2}, values);
    EXPECT_EQ(values.asked, (QList<TTermItem>{{false, 0}, {false, 1}, {false, 2}}));
    EXPECT_EQ(s.DLabel[0].text, QByteArray("0").rightJustified(20, ' '));
    EXPECT_EQ(s.DLabel[1].text, QByteArray("100").leftJustified(20, ' '));
    EXPECT_EQ(s.DLabel[2].text, QByteArray("200").rightJustified(20, ' '));
    EXPECT_EQ(s.S1Label.text, QByteArray("3").leftJustified(20, ' '));
}

// Every visible label lies on the grid and holds whole characters of its colours.
void expectDrawable(const TTermScreen &s, const std::string &name) {
    for (const TTermLabel *label : s.labels()) {
        const TTermLabel &l = *label;
        if (!l.visible)
            continue;
        EXPECT_GE(l.column, 0) << name;
        EXPECT_LE(l.column + l.width(), kTermColumns) << name;
        EXPECT_GE(l.halfLine, kTermTitleHalfLine) << name;
        EXPECT_LE(l.halfLine, kTermKeyHalfLine) << name;
        EXPECT_TRUE(sjis::decode(l.text).has_value()) << name << " " << l.text.toHex().toStdString();
        EXPECT_TRUE(l.fColor >= TermBlack && l.fColor <= TermYellow) << name;
        EXPECT_TRUE(l.bColor >= TermBlack && l.bColor <= TermYellow) << name;
    }
}

// Each item's type letter is taken from a ten-letter string indexed by k, so this relies on kMaxKo
// being at most ten. A maximum of 175 makes every item span several lines.
TEST(DspTermPanel, OddValuesFromAFileDrawOnTheGrid) {
    // A job of ten long group and data items in all colours, spoilt one way per case.
    auto full = [] {
        TGyData job = newJob(QStringLiteral("入荷"), GyCollect);
        job.FName = QStringLiteral("A.DAT");
        job.GrCount = job.DaCount = kMaxKo;
        for (int k = 0; k < kMaxKo; ++k) {
            InitKoData(job.GrKoDa[k], QStringLiteral("あいうえおかきくけこ"), "ABCabcWXYZ"[k]);
            InitKoData(job.DaKoDa[k], QStringLiteral("グループ項目"), "ABCabcWXYZ"[k]);
            job.GrKoDa[k].KDMax = job.DaKoDa[k].KDMax = QStringLiteral("175");
        }
        return job;
    };
    // The job spoilt, or the item the editor shows.
    const std::vector<std::pair<const char *, std::function<void(TGyData &, TKoSelect &)>>> spoils = {
        {"as it is", [](TGyData &, TKoSelect &) {}},
        {"no data items", [](TGyData &j, TKoSelect &) { j.DaCount = 0; }},
        {"negative counts", [](TGyData &j, TKoSelect &s) { j.DaCount = -3; j.GrCount = -1; s.TmpGrFlg = true; }},
        {"huge counts", [](TGyData &j, TKoSelect &) { j.DaCount = 99; j.GrCount = 1000; }},
        {"huge group count, group current", [](TGyData &j, TKoSelect &s) { j.GrCount = 1000; s = {true, 999, 0}; }},
        {"current data item beyond", [](TGyData &, TKoSelect &s) { s.TmpDaNo = 50; }},
        {"current data item negative", [](TGyData &, TKoSelect &s) { s.TmpDaNo = -7; }},
        {"current group item negative", [](TGyData &, TKoSelect &s) { s = {true, -7, 0}; }},
        {"group current without groups", [](TGyData &j, TKoSelect &s) { j.GrCount = 0; s.TmpGrFlg = true; }},
        {"group current in mode 6", [](TGyData &j, TKoSelect &s) { j.GyMode = GyBarInfo; s.TmpGrFlg = true; }},
        {"maxima", [](TGyData &j, TKoSelect &) {
             // The maxima cycle by k % 5 through negative, beyond 64 bits, non-numeric, empty and
             // the largest 64-bit value.
             const QString odd[] = {"-99", "999999999999999999999999", "abc", "", "9223372036854775807"};
             for (int k = 0; k < kMaxKo; ++k)
                 j.DaKoDa[k].KDMax = j.GrKoDa[k].KDMax = odd[k % 5];
         }},
        {"widths", [](TGyData &j, TKoSelect &) {
             for (int k = 0; k < kMaxKo; ++k) {
                 // Odd items get a negative length and even ones a very large one, with sizes of 1
                 // or 7.
                 j.DaKoDa[k].KDLen = k % 2 ? -5 : 100000;
                 j.DaKoDa[k].KDSize = k % 3 == 0 ? 1 : 7;
             }
         }},
        {"types", [](TGyData &j, TKoSelect &) { j.DaKoDa[0].KDType = 42; j.DaKoDa[1].KDType = -1; }},
        {"colours", [](TGyData &j, TKoSelect &) {
             j.DaKoDa[0].KNfColor = 99;
             j.DaKoDa[0].KNbColor = -1;
             j.DaKoDa[0].KDfColor = 8;
             j.DaKoDa[0].KDbColor = INT_MIN;
         }},
        {"long names", [](TGyData &j, TKoSelect &) {
             j.GyName = QStringLiteral("Aあいうえおかきくけこさしすせそ");
             j.DaKoDa[0].KName = QStringLiteral("Aあいうえおかきくけこさしすせそé😀");
         }},
        {"mode beyond the table", [](TGyData &j, TKoSelect &) { j.GyMode = 99; }},
        {"negative mode", [](TGyData &j, TKoSelect &) { j.GyMode = -1; }},
        {"total in mode 1", [](TGyData &j, TKoSelect &) { j.GyMode = GyItemQty; j.DspTotal = true; }},
    };
    // Each spoilt job is drawn once as it is, then again with the mode overwritten from -1 to 9.
    // The modes that the spoils set therefore matter only for the first draw.
    for (const auto &[name, spoil] : spoils) {
        TGyData job = full();
        TKoSelect shown;
        spoil(job, shown);
        expectDrawable(DspTermPanel(job, shown), name);
        for (int mode = -1; mode <= 9; ++mode) {
            job.GyMode = mode;
            expectDrawable(DspTermPanel(job, shown), std::string(name) + " mode " + std::to_string(mode));
        }
    }
}

} // namespace
