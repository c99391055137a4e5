/*
 * Builds the errors the job file code reports. Each factory pairs a fixed message with a file or
 * job-data title, using a Stop icon for open and read failures and Warning otherwise. jobPlace and
 * itemPlace build the place that writer and reader messages start with.
 */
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

JobFileError JobFileError::unreadableText(const QString &where) {
    return {where + QStringLiteral(": シフトJISとして読めない文字があります。"), kDataError, Icon::Warning};
}

JobFileError JobFileError::cannotSave() {
    return {QStringLiteral("フォルダまたはファイル名を変更してください。"), kFileError, Icon::Warning};
}

namespace {
QString named(const QString &place, const QString &name) {
    // The name is added in brackets only when it is non-empty, so an unnamed job or item shows
    // just its number.
    return name.isEmpty() ? place : place + QStringLiteral("「%1」").arg(name);
}
} // namespace

// The index is 0-based, so job 0 is shown as 業務1.
QString jobPlace(int index, const TGyData &job) {
    return named(QStringLiteral("業務%1").arg(index + 1), job.GyName);
}

// Item k is shown as number k+1, marked as a group or data item, after its job's place.
QString itemPlace(int jobIndex, const TGyData &job, bool group, int k) {
    const QString item = (group ? QStringLiteral(" グループ項目%1") : QStringLiteral(" データ項目%1")).arg(k + 1);
    return jobPlace(jobIndex, job) + named(item, (group ? job.GrKoDa : job.DaKoDa)[k].KName);
}
