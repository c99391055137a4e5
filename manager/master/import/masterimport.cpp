#include "manager/master/import/masterimport.h"

ImportResult importTable(TableSource &source, const QString &table, RecordMaker &maker,
                         master::MasterStore &store, const ImportProgress &progress) {
    const qint64 before = store.count();
    ImportResult result;
    result.error = guardSource([&] {
        const auto rows = source.rows(table);
        QStringList values;
        for (qint64 n = 0; rows->next(values);) {
            if (!store.insert(store.count(), maker.make(values)))
                throw SourceError(QStringLiteral("作業ファイルに %1 件目を書き込めません。").arg(n + 1));
            if (++n % ProgressStep == 0 && progress && !progress(n)) {
                result.cancelled = true;
                return;
            }
        }
    });
    if (!result.ok()) {
        while (store.count() > before)
            store.remove(store.count() - 1);
        return result;
    }
    result.imported = store.count() - before;
    result.unmappable = maker.unmappable();
    return result;
}
