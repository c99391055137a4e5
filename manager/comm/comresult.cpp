/*
 * Turns operation kinds and result codes into the texts shown to the user, and builds the extra
 * detail lines from a ResultDetail. Kinds 0, 1, 3 and 5 are sends; every other kind counts as a
 * receive, both for its caption and for which detail lines appear.
 */
#include "manager/comm/comresult.h"

#include <QDir>

QString comOperationCaption(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("プログラム転送");
    case 1: return QStringLiteral("業務設定データ送信");
    case 2: return QStringLiteral("業務設定データ受信");
    case 3: return QStringLiteral("マスターファイル送信");
    case 5: return QStringLiteral("データ送信");
    // Kind 4 and any unlisted kind get the data receive caption.
    default: return QStringLiteral("データ受信");
    }
}

QString comResultText(int result) {
    switch (result) {
    case 0: return QStringLiteral("正常終了");
    case 1:
    // Codes 1 and 2 show no text; codes without a case, such as 9 to 11, get the generic error
    // text.
    case 2: return {};
    case 3: return QStringLiteral("指定通信ハンドル不良");
    case 4: return QStringLiteral("実行エラー（通信中）");
    case 5: return QStringLiteral("指定フォルダが存在しない");
    case 6: return QStringLiteral("送信ファイルが無い");
    case 7: return QStringLiteral("ﾌｨｰﾙﾄﾞﾌｧｲﾙ(ﾃﾞｰﾀ)ｴﾗｰ");
    case 8: return QStringLiteral("端末ファイル名が不良");
    case 12: return QStringLiteral("ファイルアクセスエラー");
    case 13: return QStringLiteral("タイムアウト");
    case 14: return QStringLiteral("リトライエラー");
    case 15: return QStringLiteral("受信フィールドエラー");
    case 16: return QStringLiteral("受信データエラー");
    case 17: return QStringLiteral("受信バッファ読み取りエラー");
    case 18: return QStringLiteral("送信バッファ書き込みエラー");
    default: return QStringLiteral("通信エラー発生");
    }
}

namespace {

bool isReceiveKind(int kind) {
    // Matches the send cases of comOperationCaption: 0, 1, 3 and 5.
    return kind != 0 && kind != 1 && kind != 3 && kind != 5;
}

QString nativePath(const QString &path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QString comResultDetail(int kind, int result, const ResultDetail &detail) {
    QStringList lines;
    // The width-list lines appear only when the send named its companion file; not-regular is
    // tested before exists.
    if (result == comresult::BadWidths && !detail.fldFile.isEmpty()) {
        lines << (detail.fldNotRegular
                      ? QStringLiteral("フィールドファイル %1 は通常のファイルではありません。").arg(nativePath(detail.fldFile))
                  : detail.fldExists
                      ? QStringLiteral("フィールドファイル %1 からフィールド幅を読み取れません。").arg(nativePath(detail.fldFile))
                      : QStringLiteral("フィールドファイル %1 がありません。").arg(nativePath(detail.fldFile)))
              << QStringLiteral("データファイルは、同じ名前で拡張子が .fld のファイル（フィールド幅をカンマで区切った1行）と一緒に送信します。");
    }
    if (result == comresult::Timeout) {
        lines << QStringLiteral("ハンディターミナルから応答がありません。ケーブルとクレードルの接続、ハンディターミナルが通信画面になっていること、通信ポートの設定を確認してください。");
    }
    if (!isReceiveKind(kind) && result == comresult::Ok && !detail.sentFiles.isEmpty())
        lines << QStringLiteral("送信したファイル: ") + detail.sentFiles.join(QStringLiteral(", "));
    // A receive lists stored files on success, and on failure too once any file was stored; the
    // folder line needs at least one file.
    if (isReceiveKind(kind) && (result == comresult::Ok || !detail.storedFiles.isEmpty())) {
        lines << (detail.storedFiles.isEmpty() ? QStringLiteral("受信したファイルはありません。")
                                               : QStringLiteral("受信したファイル: ") + detail.storedFiles.join(QStringLiteral(", ")));
        if (!detail.rxFolder.isEmpty() && !detail.storedFiles.isEmpty())
            lines << QStringLiteral("受信フォルダ: ") + nativePath(detail.rxFolder);
    }
    // No lines join to an empty string.
    return lines.join(u'\n');
}
