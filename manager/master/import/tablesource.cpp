/*
 * Holds the reader error type, picks a source by file extension and turns reader exceptions into
 * messages for the user.
 */
#include "manager/master/import/tablesource.h"

#include "manager/master/import/childsource.h"

#include <QFileInfo>

#include <new>

// The message is stored through toStdString, and message() reads it back with fromStdString, so
// non-ASCII text survives the trip through what().
SourceError::SourceError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString SourceError::message() const {
    return QString::fromStdString(what());
}

std::optional<SourceFormat> sourceFormat(const QString &path) {
    // For example, "Book.XLSX" gives Xlsx, and a path without a suffix gives nothing.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"mdb" || ext == u"mde" || ext == u"accdb")
        return SourceFormat::Access;
    if (ext == u"xls")
        return SourceFormat::Xls;
    if (ext == u"xlsx")
        return SourceFormat::Xlsx;
    return std::nullopt;
}

std::unique_ptr<TableSource> openTableSource(const QString &path) {
    if (sourceFormat(path))
        return std::make_unique<ChildSource>(tableReaderProgram(), path);
    throw SourceError(QStringLiteral("%1 はアクセスまたはエクセルのファイルではありません。").arg(QFileInfo(path).fileName()));
}

QString guardSource(const std::function<void()> &work) {
    // SourceError is caught first because it is itself a std::exception. Exceptions not derived
    // from std::exception pass through uncaught.
    try {
        work();
        return {};
    } catch (const SourceError &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("データソースが大きすぎてメモリが足りません。");
    } catch (const std::exception &e) {
        return QStringLiteral("データソースを読めません（%1）").arg(QString::fromLocal8Bit(e.what()));
    }
}
