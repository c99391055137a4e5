/*
 * Finds master records by key for definitions that name files in one folder. open turns a
 * definition into a field layout, finds its file by name regardless of case, opens it once and
 * caches it. find reads the cached store in batches and returns the reference fields of the first
 * record whose key matches.
 */
#include "manager/rehearsal/masterlookup.h"

#include "manager/master/masterlayout.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace rehearsal {

namespace {

// The layout a definition gives: the key and QDNum - 1 reference data.
master::TMasterLayout layoutOf(const TMstDat &definition) {
    master::TMasterLayout layout;
    // The field count is kept between 2 and the master maximum, so there is a key and at least one
    // reference. A QDNum of 3 gives the key and two references.
    layout.FldCnt = std::clamp(definition.QDNum, 2, master::MaxFields);
    layout.MstFld[0] = definition.KeySize;
    for (int f = 1; f < layout.FldCnt; ++f)
        layout.MstFld[size_t(f)] = definition.QDSize[size_t(f - 1)];
    return layout;
}

bool validLayout(const master::TMasterLayout &layout) {
    for (int f = 0; f < layout.FldCnt; ++f)
        if (layout.MstFld[size_t(f)] < 1)
            return false;
    return layout.recordLength() <= master::RecordBuffer;
}

} // namespace

std::variant<MasterFolder::Opened *, QString> MasterFolder::open(const TMstDat &definition) {
    const QString name = definition.MFName.toUpper();
    // Stores are cached by upper-cased name, so a later definition of the same file reuses the
    // widths of the first opening.
    if (auto it = opened_.find(name); it != opened_.end())
        return &it->second;
    const master::TMasterLayout layout = layoutOf(definition);
    if (name.isEmpty() || !validLayout(layout))
        return QStringLiteral("マスター定義 %1 のフィールド桁数が正しくありません").arg(definition.MFName);
    const QDir dir(folder_);
    QString file;
    // The last listed entry whose upper-cased name matches wins.
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.toUpper() == name)
            file = entry;
    if (file.isEmpty())
        return QStringLiteral("マスターファイル %1 が %2 にありません").arg(name, QDir::toNativeSeparators(folder_));
    platform::FileError error;
    auto store = master::MasterStore::open(dir.filePath(file), layout.recordLength(), QDir::tempPath(), &error);
    if (!store) {
        const qint64 size = QFileInfo(dir.filePath(file)).size();
        // A size that is not whole records gets its own message naming the widths; other failures
        // pass on the store's detail.
        if (size % layout.recordLength() != 0)
            return QStringLiteral("マスターファイル %1 (%2 バイト) は %3 バイトのレコードに分けられません（マスター定義: %4）")
                .arg(file).arg(size).arg(layout.recordLength()).arg(layout.widthList());
        return QStringLiteral("マスターファイル %1 を開けません %2").arg(file, error.detail);
    }
    Opened opened{std::move(store), {}};
    for (int f = 0; f < layout.FldCnt; ++f)
        opened.widths.append(layout.MstFld[size_t(f)]);
    return &opened_.emplace(name, std::move(opened)).first->second;
}

std::variant<MasterFolder::Found, QString> MasterFolder::find(const TMstDat &definition, const QString &key) {
    auto opened = open(definition);
    if (auto *why = std::get_if<QString>(&opened))
        return *why;
    const Opened &m = *std::get<Opened *>(opened);
    // The layout is rebuilt from the cached widths to cut fields out of each record.
    master::TMasterLayout layout;
    layout.FldCnt = int(m.widths.size());
    for (int f = 0; f < layout.FldCnt; ++f)
        layout.MstFld[size_t(f)] = m.widths[f];
    constexpr qint64 Batch = 4096;
    QList<QByteArray> records;
    for (qint64 first = 0; first < m.store->count(); first += Batch) {
        if (!m.store->read(first, Batch, &records))
            return QStringLiteral("マスターファイル %1 を読めません").arg(definition.MFName);
        for (const QByteArray &record : records) {
            // The key field text must equal the key exactly, and the first match ends the search.
            if (master::fieldText(layout, record, 0) != key)
                continue;
            QStringList references;
            for (int f = 1; f < layout.FldCnt; ++f)
                references.append(master::fieldText(layout, record, f));
            return Found{references};
        }
    }
    // No match gives an empty Found rather than an error.
    return Found{};
}

} // namespace rehearsal
