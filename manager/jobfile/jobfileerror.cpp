#include "manager/jobfile/jobfileerror.h"

namespace {
const QString kFileError = QStringLiteral("ファイル エラー");
const QString kDataError = QStringLiteral("業務データエラー");
} // namespace

JobFileError JobFileError::cannotOpen() {
    return {QStringLiteral("ファイルをオープンできません。"), kFileError, Icon::Stop};
}

JobFileError JobFileError::cannotRead() {
    return {QStringLiteral("ファイル読み取りができません。"), kFileError, Icon::Stop};
}

JobFileError JobFileError::noData() {
    return {QStringLiteral("業務データがありません。"), kDataError, Icon::Warning};
}

JobFileError JobFileError::notVaz1300() {
    return {QStringLiteral("VAZ-1300の業務データではありません。"), kDataError, Icon::Warning};
}

JobFileError JobFileError::damaged() {
    return {QStringLiteral("業務データに異常があります。。"), kDataError, Icon::Warning};
}

JobFileError JobFileError::cannotSave() {
    return {QStringLiteral("フォルダまたはファイル名を変更してください。"), kFileError, Icon::Warning};
}
