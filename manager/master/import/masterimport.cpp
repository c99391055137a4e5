/*
 * Streams a table's rows through a RecordMaker into the store in batches of ProgressStep rows,
 * asking the progress callback after each batch. Any error or a cancel removes every record
 * appended by this call, so the store's count returns to where it started.
 */
#include "manager/master/import/masterimport.h"

ImportResult importTable(TableSource &source, const QString &table, RecordMaker &maker,
                         master::MasterStore &store, const ImportProgress &progress) {
    // The count to roll back to.
    const qint64 before = store.count();
    ImportResult result;
    result.error = guardSource([&] {
        const auto rows = source.rows(table);
        // Records go to the file of edits a progress step at a time.
        QByteArray batch;
        const auto flush = [&] {
            if (!store.appendRecords(batch))
                throw SourceError(QStringLiteral("作業ファイルに %1 件目からを書き込めません。")
                                      .arg(store.count() - before + 1)
                                  + store.lastWriteError());
            batch.clear();
        };
        QStringList values;
        for (qint64 n = 0; rows->next(values);) {
            try {
                batch += maker.make(values, ++n);
            } catch (const ValueTooWide &) {
                result.valueTooWide = true;
                throw;
            }
            if (n % ProgressStep == 0) {
                flush();
                if (progress && !progress(n)) {
                    result.cancelled = true;
                    // Returning skips the final flush; the records already stored are removed
                    // below.
                    return;
                }
            }
        }
        flush();
    });
    if (!result.ok()) {
        // Records are removed from the end down to before.
        while (store.count() > before)
            store.remove(store.count() - 1);
        return result;
    }
    result.imported = store.count() - before;
    result.unmappable = maker.unmappable();
    result.notes = maker.notes();
    return result;
}

QStringList completionLines(const ImportResult &result) {
    return QStringList{QString::number(result.imported) + QStringLiteral("件のデータをインポートしました。")}
        + describeNotes(result.notes);
}
