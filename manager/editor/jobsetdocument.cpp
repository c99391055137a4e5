#include "manager/editor/jobsetdocument.h"

#include "manager/jobfile/bnffile.h"
#include "manager/jobfile/bnfreader.h"
#include "manager/jobfile/bnfwriter.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kReceivedName = QStringLiteral("業務設定受信ファイル.Bnf");

} // namespace

JobSetDocument::JobSetDocument() {
    InitSetData(set_);
}

void JobSetDocument::selectJob(int index) {
    set_.TmpGyNo = std::clamp(index, 0, set_.GyCount - 1);
    applyModeRules(currentJob());
}

void JobSetDocument::newSet() {
    InitSetData(set_);
    open_ = true;
    fileName_.clear();
    selectJob(0);
}

void JobSetDocument::close() {
    open_ = false;
    set_.ChangeFlag = false;
}

void JobSetDocument::replace(TJobSet set, const QString &fileName) {
    set_ = std::move(set);
    set_.ChangeFlag = false;
    recountUseCount(set_);
    open_ = true;
    fileName_ = fileName;
    selectJob(0);
}

std::optional<JobFileError> JobSetDocument::open(const QString &path) {
    if (QFileInfo(path).suffix().toUpper() != QLatin1String("BNF"))
        return JobFileError{QStringLiteral("業務データではありません。"), QStringLiteral("ファイル エラー"),
                            JobFileError::Icon::Stop};
    auto read = bnffile::OpenBnf(path);
    if (auto *error = std::get_if<JobFileError>(&read))
        return *error;
    replace(std::move(std::get<TJobSet>(read)), path);
    return std::nullopt;
}

std::optional<JobFileError> JobSetDocument::save(const QString &path, const QDateTime &now,
                                                 const std::optional<AddInList> &addIns) {
    if (auto error = bnffile::SaveBnf(path, set_, now, addIns))
        return error;
    fileName_ = path;
    set_.ChangeFlag = false;
    return std::nullopt;
}

std::variant<QByteArray, JobFileError> JobSetDocument::fileBytes(const QDateTime &now,
                                                                 const std::optional<AddInList> &addIns) {
    BnfWriter::prepare(set_, addIns);
    return BnfWriter::write(set_, now);
}

std::optional<JobFileError> JobSetDocument::receive(QByteArrayView bytes, const QString &folder) {
    auto read = BnfReader::read(bytes);
    if (auto *error = std::get_if<JobFileError>(&read))
        return *error;
    replace(std::move(std::get<TJobSet>(read)), folder + kReceivedName);
    return std::nullopt;
}

rules::TCheckResult JobSetDocument::check(const rules::TScreenTexts &screen, const std::optional<AddInList> &addIns) {
    return rules::CheckBnfDat(set_, screen, [&addIns](const QString &name) {
        return addIns && addIns->settingsProgram(name).has_value();
    });
}

QString JobSetDocument::bnfSavePath(const QString &chosen) {
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    if (suffix.compare(QLatin1String("BNF"), Qt::CaseInsensitive) == 0)
        return chosen;
    if (suffix.isEmpty())
        return chosen.endsWith(QLatin1Char('.')) ? chosen + QStringLiteral("bnf") : chosen + QStringLiteral(".bnf");
    return chosen.left(chosen.size() - suffix.size()) + QStringLiteral("bnf");
}

void recountUseCount(TJobSet &set) {
    for (TMstDat &m : set.BaseSet.MstDat)
        m.UseCount = 0;
    auto count = [&set](const TKoData &item) {
        if (item.KMstFlag && item.KMFNo >= 1 && item.KMFNo <= kMaxMst)
            ++set.BaseSet.MstDat[item.KMFNo - 1].UseCount;
    };
    for (int j = 0; j < std::clamp(set.GyCount, 0, kMaxGy); ++j) {
        const TGyData &job = set.GyData[j];
        if (job.GyMode == GyCollect || job.GyMode == GyItemQty) {
            for (int k = 0; k < std::clamp(job.GrCount, 0, kMaxKo); ++k)
                count(job.GrKoDa[k]);
            for (int k = 0; k < std::clamp(job.DaCount, 0, kMaxKo); ++k)
                count(job.DaKoDa[k]);
        } else if (job.GyMode == GyBarInfo && job.DaCount > 0) {
            count(job.DaKoDa[0]);
        }
    }
}
