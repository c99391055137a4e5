#include "manager/preview/dspterm.h"

#include "manager/model/itemrules.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// The spaces of a blank text line.
const QByteArray kBlank(kTermColumns, ' ');

TTermLabel lineLabel(int halfLine, const QByteArray &text, int fColor, int bColor) {
    return {true, halfLine, 0, text, termColour(fColor, TermBlack), termColour(bColor, TermWhite)};
}

QByteArray bytes(const char16_t *text) {
    return termtext::bytes(QStringView(text));
}

void setTitle(TTermScreen &s, const QByteArray &text, int fColor, int bColor) {
    s.TitleLabel = lineLabel(kTermTitleHalfLine, text, fColor, bColor);
}

// A fixed screen: the job name on lime, eleven text lines, blank but for the numbered ones (1-11).
void fixedScreen(TTermScreen &s, const TGyData &job, std::initializer_list<std::pair<int, const char16_t *>> lines) {
    setTitle(s, termtext::centre(termtext::bytes(job.GyName)), TermBlack, TermGreen);
    for (int i = 0; i < kTermTextLines; ++i)
        s.DLabel[i] = lineLabel(2 * i, kBlank, TermBlack, TermWhite);
    for (const auto &[line, text] : lines)
        s.DLabel[line - 1].text = termtext::left(bytes(text));
}

// Key captions: G1 on, each at its column with its width in columns.
struct TKey {
    const char16_t *caption;
    int column;
    int width;
};

void setKeys(TTermScreen &s, std::initializer_list<TKey> keys) {
    int g = 0;
    for (const TKey &k : keys) {
        if (k.caption)
            s.GLabel[g] = {true, kTermKeyHalfLine, k.column, termtext::left(bytes(k.caption), k.width),
                           TermWhite, TermBlue};
        ++g;
    }
}

// The four keys under the screen, the two outer ones at its edges.
void fourKeys(TTermScreen &s, const char16_t *g1, const char16_t *g2, const char16_t *g3, const char16_t *g4) {
    setKeys(s, {{g1, 0, 4}, {g2, 5, 4}, {g3, 11, 4}, {g4, 16, 4}});
}

// The wide fourth key of the transfer screens: the job's protocol, none for an add-in program.
const char16_t *protocolCaption(int protocol) {
    switch (protocol) {
    case 1: return u"    USBｺﾈｸﾀ";
    case 2: return u"   CR-RS232";
    case kBluetoothProtocol: return u"  Bluetooth";
    case 4:
    case 5: return nullptr;
    default: return u"     CR-USB";
    }
}

int itemCount(const TGyData &job, bool group) {
    if (group && job.GyMode == GyBarInfo)
        return 0;
    return std::clamp(group ? job.GrCount : job.DaCount, 0, kMaxKo);
}

// The page of the current item from its first item on, while the next item fits in `limit`
// half-lines and the text lines hold out. Each item draws no more data lines than the page gives
// it: with the total shown a long item has eight, so that its last line stays above the total.
void drawPage(TTermScreen &s, const TGyData &job, TTermItem current, int limit, const TermValues &values) {
    const int count = itemCount(job, current.group);
    if (count == 0)
        return;
    const TItemPage page = itemPage(job, current.group, current.index);
    const auto &items = current.group ? job.GrKoDa : job.DaKoDa;
    int y = 0;
    int dataLine = 0;
    for (int k = page.first, slot = 0; k < count && slot < kTermItemSlots; ++k, ++slot) {
        const QList<TTermData> data = values.itemData(items[k], {current.group, k}).mid(0, page.lines[k]);
        DspTermP0(s, items[k], data, y, dataLine, slot);
        if (k == count - 1 || dataLine > 8)
            break;
        y += 2 * page.lines[k] + 2;
        if (2 * (page.lines[k + 1] + 1) + y > limit)
            break;
    }
}

void entryScreen(TTermScreen &s, const TGyData &job, TTermItem current, const TermValues &values) {
    const int mode = job.GyMode;
    const QByteArray title = termtext::bytes(rules::previewTitle(job));
    const QByteArray titleText = mode == GyBarInfo ? termtext::centre(title) : termtext::left(title);
    current.group = current.group && itemCount(job, true) > 0;
    if (current.group) {
        setTitle(s, titleText, TermWhite, TermBlue);
        fourKeys(s, u"Ｍ１", u"戻る", u"Ｍ２", u"次へ");
        drawPage(s, job, current, 2 * kTermTextLines, values);
        return;
    }
    setTitle(s, titleText, TermBlack, TermGreen);
    const bool saves = (mode == GyCollect || mode == GyItemQty) && !job.FName.isEmpty();
    const bool total = saves && mode == GyItemQty && job.DspTotal;
    if (saves)
        s.S1Label = lineLabel(2 * (kTermTextLines - 1), termtext::left(values.countText()), TermBlack, TermWhite);
    if (total)
        s.TotalLabel = lineLabel(2 * (kTermTextLines - 2), termtext::left(values.totalText()), TermBlack, TermWhite);
    if (saves)
        setKeys(s, {{u"Ｍ１", 0, 4}, {u"戻る", 4, 4}, {u"F1", 8, 2}, {u"参照", 10, 4}, {u"F4", 14, 2}, {u"終了", 16, 4}});
    else
        fourKeys(s, u"Ｍ１", u"戻る", u"Ｆ４", u"終了");
    const int limit = mode == GyBarInfo ? 22 : total ? 18 : 20;
    drawPage(s, job, current, limit, values);
}

} // namespace

TTermItem editorItem(const TKoSelect &shown) {
    return shown.TmpGrFlg ? TTermItem{true, shown.TmpGrNo} : TTermItem{false, shown.TmpDaNo};
}

TTermScreen DspTermPanel(const TGyData &job, TTermItem current, const TermValues &values) {
    TTermScreen s;
    switch (job.GyMode) {
    case GySendAll:
        fixedScreen(s, job, {{5, u"未送信データを      "}, {6, u"すべて送信しますか？"}});
        fourKeys(s, u"Ｍ１", u"取消", u"Ｍ２", u"送信");
        break;
    case GySend:
    case GyReceive:
    case GyRemote:
        fixedScreen(s, job, {{5, u"   通信ユニットに   "}, {6, u"   ｾｯﾄしてください  "}});
        setKeys(s, {{u"Ｍ１", 0, 4}, {u"戻る", 5, 4}, {nullptr, 0, 0}, {protocolCaption(job.RcvProto), 9, 11}});
        break;
    case GyBarTest:
        fixedScreen(s, job, {{1, u"種類                "}, {2, u"桁数    桁          "}});
        setKeys(s, {{u"Ｍ１", 0, 4}, {u"戻る", 5, 4}});
        break;
    case GyAddIn:
        fixedScreen(s, job, {{4, u"  設定する          "}, {5, u"  ｱﾄﾞｲﾝ業務ﾌﾟﾛｸﾞﾗﾑ  "},
                             {6, u"  の画面表示に      "}, {7, u"  なります。        "}});
        break;
    default:
        entryScreen(s, job, current, values);
        break;
    }
    return s;
}

TTermScreen DspTermPanel(const TGyData &job, const TKoSelect &shown) {
    return DspTermPanel(job, editorItem(shown), TermValues());
}

void DspTermP0(TTermScreen &screen, const TKoData &item, const QList<TTermData> &data, int y,
               int &dataLine, int slot) {
    if (slot < 0 || slot >= kTermItemSlots)
        return;
    screen.KLabel[slot] = lineLabel(y, termtext::left(termtext::bytes(item.KName)), item.KNfColor, item.KNbColor);
    int halfLine = y + 2;
    for (const TTermData &d : data) {
        if (dataLine < 0 || dataLine >= kTermTextLines)
            return;
        const QByteArray text = d.left ? termtext::left(d.text) : termtext::right(d.text);
        screen.DLabel[dataLine++] = lineLabel(halfLine, text, item.KDfColor, item.KDbColor);
        halfLine += 2;
    }
}
