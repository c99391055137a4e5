/*
 * Describes six add-in programs as constant records, each built once on first use inside its
 * accessor and then shared by reference for the life of the program. byName finds one of them by
 * exact name. Two page lists are shared by the programs that show the same pages, and the match
 * and pick programs also share titles, save nodes and data type lists.
 */
#include "common/addin/addinprogram.h"

namespace addinprograms {

namespace {

// Used by scanMatch and dataMatch.
const QStringList kMatchPages = {u"データ区分"_qs, u"照合条件"_qs, u"データ保存"_qs};
// Used by stockIO and pickCheck.
const QStringList kPickPages = {u"動作モード"_qs, u"データ区分"_qs, u"伝票区分"_qs,
                                u"検品マスター"_qs, u"画面設定"_qs, u"処理結果"_qs};

} // namespace

const AddinProgram &scanMatch() {
    // Designated initializers must follow the declaration order of AddinProgram's fields, so a new
    // field goes in that order; a field not named keeps its default, so this program has no
    // barcode.
    static const AddinProgram p{.name = u"ScanMatch1300"_qs, .dataId = "mb0", .acceptedIds = {"mb0"},
                                .stringsForCount = {0, 2, 3, 4, 5, 6}, .failureLetters = u"ABCDEF"_qs,
                                .captionSuffix = u" 設定"_qs, .modelSeparator = QString(),
                                .applicationTitle = u"ｱﾄﾞｲﾝ照合設定"_qs, .discardTitle = u"アドイン照合設定"_qs,
                                .pageNodes = kMatchPages, .saveNode = u"更新"_qs, .wavWidth = 15,
                                .dataTypes = &DataTypeList::seven(), .itemDigits = kMatchDigits};
    return p;
}

const AddinProgram &dataMatch() {
    // dataMatch accepts two ids, its dataId first.
    static const AddinProgram p{.name = u"DataMatch1300"_qs, .dataId = "bp0", .acceptedIds = {"bp0", "bp1"},
                                .stringsForCount = {0, 2, 3, 4}, .failureLetters = u"ABCD"_qs,
                                .captionSuffix = u" 照合プログラム設定"_qs, .modelSeparator = u" "_qs,
                                .applicationTitle = u"ｱﾄﾞｲﾝ照合設定"_qs, .discardTitle = u"アドイン照合設定"_qs,
                                .pageNodes = kMatchPages, .saveNode = u"更新"_qs, .wavWidth = 15,
                                .barcode = &BarVariant::dataMatch(), .dataTypes = &DataTypeList::seven(),
                                .itemDigits = kMatchDigits};
    return p;
}

const AddinProgram &stockIO() {
    // stockIO names no itemDigits and repeats 2 in stringsForCount.
    static const AddinProgram p{.name = u"StockIO1300"_qs, .dataId = "Ns0", .acceptedIds = {"Ns0"},
                                .stringsForCount = {0, 2, 2}, .failureLetters = u"AB"_qs,
                                .captionSuffix = u" 設定"_qs, .modelSeparator = u" "_qs,
                                .applicationTitle = u"ｱﾄﾞｲﾝﾋﾟｯｷﾝｸﾞ検品設定"_qs,
                                .discardTitle = u"アドイン入出庫検品設定"_qs,
                                .pageNodes = kPickPages, .saveNode = u"確定"_qs, .wavWidth = 12,
                                .barcode = &BarVariant::stockIO(), .dataTypes = &DataTypeList::eleven()};
    return p;
}

const AddinProgram &kanbanCheck() {
    // kanbanCheck lists its own pages and, like pickCheck, sets listsDiscardEnter.
    static const AddinProgram p{.name = u"KanbanCheck1300"_qs, .dataId = "NK0", .acceptedIds = {"NK0"},
                                .stringsForCount = {0, 1}, .failureLetters = u"A"_qs,
                                .captionSuffix = u" 設定"_qs, .modelSeparator = u" "_qs,
                                .applicationTitle = u"ｱﾄﾞｲﾝﾋﾟｯｷﾝｸﾞ検品設定"_qs,
                                .discardTitle = u"アドイン入出荷検品設定"_qs,
                                .pageNodes = {u"データ区分"_qs, u"検品情報"_qs, u"動作設定"_qs, u"データ保存"_qs},
                                .saveNode = u"確定"_qs, .wavWidth = 15,
                                .barcode = &BarVariant::kanbanCheck(), .dataTypes = &DataTypeList::eleven(),
                                .listsDiscardEnter = true};
    return p;
}

const AddinProgram &dateCheck() {
    // dateCheck alone has an empty discardTitle and sets lenient and captionWithoutJob.
    static const AddinProgram p{.name = u"DateCheck1300"_qs, .dataId = "CD1", .acceptedIds = {"CD1"},
                                .stringsForCount = {0, 1}, .failureLetters = u"A"_qs,
                                .captionSuffix = u" 設定"_qs, .modelSeparator = u" "_qs,
                                .applicationTitle = u"GS1-128日付検査設定"_qs, .discardTitle = QString(),
                                .pageNodes = {u"データ区分"_qs, u"検査条件"_qs, u"データ保存"_qs},
                                .saveNode = u"確定"_qs, .lenient = true,
                                .captionWithoutJob = u"日付検査プログラム設定"_qs, .wavWidth = 12,
                                .barcode = &BarVariant::dateCheck(), .dataTypes = &DataTypeList::seven()};
    return p;
}

const AddinProgram &pickCheck() {
    // pickCheck shares kPickPages with stockIO but differs in stringsForCount, wavWidth and
    // barcode.
    static const AddinProgram p{.name = u"PickCheck1300"_qs, .dataId = "PA0", .acceptedIds = {"PA0"},
                                .stringsForCount = {0, 2}, .failureLetters = u"AB"_qs,
                                .captionSuffix = u" 設定"_qs, .modelSeparator = u" "_qs,
                                .applicationTitle = u"ｱﾄﾞｲﾝﾋﾟｯｷﾝｸﾞ検品設定"_qs,
                                .discardTitle = u"アドインピッキング／検品設定"_qs,
                                .pageNodes = kPickPages, .saveNode = u"確定"_qs, .wavWidth = 14,
                                .barcode = &BarVariant::pickCheck(), .dataTypes = &DataTypeList::eleven(),
                                .listsDiscardEnter = true};
    return p;
}

const AddinProgram *byName(const QString &name) {
    // A linear, case-sensitive search in a fixed order; the first equal name wins, and an unknown
    // or empty name gives nullptr.
    for (const AddinProgram *p : {&scanMatch(), &dataMatch(), &stockIO(), &kanbanCheck(), &dateCheck(), &pickCheck()})
        if (p->name == name)
            return p;
    return nullptr;
}

} // namespace addinprograms
