#include "manager/master/import/mdbsource.h"

#include "manager/master/import/sourcevalue.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <mdbtools.h>

#include <cstring>
#include <vector>

namespace {

// The numeric kinds: 16-, 32- and 8-bit integers, floating point, currency and decimal.
ColumnKind kindOf(const MdbColumn &col) {
    if (col.is_long_auto)
        return ColumnKind::Text;
    switch (col.col_type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return ColumnKind::Numeric;
    default:
        return ColumnKind::Text;
    }
}

// Types whose text libmdb makes (converted from the file's character set to UTF-8).
bool boundAsText(int type) {
    return type == MDB_TEXT || type == MDB_MEMO || type == MDB_NUMERIC || type == MDB_REPID;
}

struct TableFree {
    void operator()(MdbTableDef *t) const { mdb_free_tabledef(t); }
};
using Table = std::unique_ptr<MdbTableDef, TableFree>;

struct HandleClose {
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};

MdbColumn &column(MdbTableDef *t, unsigned int i) {
    return *static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
}

} // namespace

class MdbSource::Database {
public:
    explicit Database(const QString &path) : fileName_(QFileInfo(path).fileName()) {
        // Access 97 files carry text in the code page of the machine that wrote them: for the
        // office databases this tool reads, Japanese.
        if (!qEnvironmentVariableIsSet("MDB_JET3_CHARSET"))
            qputenv("MDB_JET3_CHARSET", "CP932");
        mdb_.reset(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
        if (!mdb_)
            fail(QStringLiteral("アクセスのデータベースとして開けません。"));
        // libmdb takes a page cut short by the end of the file as no page, without a word.
        if (QFileInfo(path).size() % mdb_->fmt->pg_size != 0)
            fail(QStringLiteral("ファイルがページの途中で終わっています。ファイルが壊れています。"));
        // Every database lists at least its own system tables: an empty catalogue is a lost one.
        if (!mdb_read_catalog(mdb_.get(), MDB_TABLE) || mdb_->num_catalog == 0)
            fail(QStringLiteral("テーブルの一覧を読めません。"));
        for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) {
                tables_ << QString::fromUtf8(entry->object_name);
                entries_ << entry;
            }
        }
    }
    MdbHandle *handle() const { return mdb_.get(); }
    const QStringList &tables() const { return tables_; }
    QString where(const QString &table) const {
        return QStringLiteral("%1 テーブル「%2」").arg(fileName_, table);
    }

    // The table with its columns read. Throws SourceError.
    Table read(const QString &name) const {
        const qsizetype i = tables_.indexOf(name);
        if (i < 0)
            throw SourceError(QStringLiteral("テーブル「%1」がありません。").arg(name));
        Table t(mdb_read_table(entries_[i]));
        if (!t || !mdb_read_columns(t.get()) || t->num_cols != t->columns->len)
            fail(QStringLiteral("テーブル「%1」の定義を読めません。").arg(name));
        return t;
    }

private:
    [[noreturn]] void fail(const QString &why) const {
        throw SourceError(QStringLiteral("%1: %2").arg(fileName_, why));
    }

    std::unique_ptr<MdbHandle, HandleClose> mdb_;
    QString fileName_;
    QStringList tables_;
    QList<MdbCatalogEntry *> entries_;
};

namespace {

class MdbRows : public TableRows {
public:
    MdbRows(const QString &path, const QString &name)
        : db_(path), table_(db_.read(name)), mdb_(db_.handle()), where_(db_.where(name)),
          text_(table_->num_cols) {
        for (unsigned int i = 0; i < table_->num_cols; ++i) {
            if (!boundAsText(column(table_.get(), i).col_type))
                continue;
            text_[i].assign(MDB_BIND_SIZE, '\0');
            if (mdb_bind_column(table_.get(), int(i + 1), text_[i].data(), nullptr) == -1)
                throw SourceError(where_ + QStringLiteral(": 列 %1 を読めません。").arg(i + 1));
        }
        mdb_rewind_table(table_.get());
    }

    bool next(QStringList &values) override {
        if (!mdb_fetch_row(table_.get())) {
            // libmdb passes over data pages it cannot read; the row count of the table
            // definition tells a table that ends early.
            if (row_ < qint64(table_->num_rows))
                throw SourceError(QStringLiteral("%1: %2 行のうち %3 行しか読めません。ファイルが壊れています。")
                                      .arg(where_).arg(table_->num_rows).arg(row_));
            return false;
        }
        ++row_;
        values.resize(table_->num_cols);
        for (unsigned int i = 0; i < table_->num_cols; ++i)
            values[i] = value(column(table_.get(), i), i);
        return true;
    }

private:
    [[noreturn]] void fail(const MdbColumn &col) const {
        throw SourceError(QStringLiteral("%1 %2 行目「%3」: 値が壊れています。")
                              .arg(where_).arg(row_).arg(QString::fromUtf8(col.name)));
    }

    // The raw bytes of the value, which must be exactly size bytes inside the page.
    const unsigned char *raw(const MdbColumn &col, int size) const {
        if (col.cur_value_len != size || col.cur_value_start < 0
            || std::size_t(col.cur_value_start) + std::size_t(size) > sizeof mdb_->pg_buf)
            fail(col);
        return mdb_->pg_buf + col.cur_value_start;
    }

    QString value(const MdbColumn &col, unsigned int i) const {
        // A boolean lives in the null mask: a set bit (no "null") is true.
        if (col.col_type == MDB_BOOL)
            return col.cur_value_len == 0 ? QStringLiteral("True") : QStringLiteral("False");
        if (col.cur_value_len == 0)
            return {};
        switch (col.col_type) {
        case MDB_BYTE:
            return QString::number(*raw(col, 1));
        case MDB_INT:
            return QString::number(qFromLittleEndian<qint16>(raw(col, 2)));
        case MDB_LONGINT:
            return QString::number(qFromLittleEndian<qint32>(raw(col, 4)));
        case MDB_MONEY:
            return sourcevalue::currency(qFromLittleEndian<qint64>(raw(col, 8)));
        case MDB_FLOAT:
            return number(col, qFromLittleEndian<float>(raw(col, 4)), 7);
        case MDB_DOUBLE:
            return number(col, qFromLittleEndian<double>(raw(col, 8)), 15);
        case MDB_DATETIME:
            if (const auto d = sourcevalue::dateSerial(qFromLittleEndian<double>(raw(col, 8))))
                return *d;
            fail(col);
        case MDB_NUMERIC:
            if (const auto d = sourcevalue::decimal(QString::fromUtf8(text_[i].data())))
                return *d;
            fail(col);
        default:
            return boundAsText(col.col_type) ? QString::fromUtf8(text_[i].data()) : QString();
        }
    }

    QString number(const MdbColumn &col, double v, int digits) const {
        if (const auto n = sourcevalue::number(v, digits))
            return *n;
        fail(col);
    }

    MdbSource::Database db_;
    Table table_;
    MdbHandle *mdb_;
    QString where_;
    std::vector<std::vector<char>> text_;  // bound buffers of the text columns
    qint64 row_ = 0;
};

} // namespace

MdbSource::MdbSource(const QString &path) : path_(path), db_(std::make_unique<Database>(path)) {}

MdbSource::~MdbSource() = default;

QStringList MdbSource::tables() {
    return db_->tables();
}

QList<SourceColumn> MdbSource::columns(const QString &table) {
    const Table t = db_->read(table);
    QList<SourceColumn> out;
    for (unsigned int i = 0; i < t->num_cols; ++i)
        out.append({QString::fromUtf8(column(t.get(), i).name), kindOf(column(t.get(), i))});
    return out;
}

std::unique_ptr<TableRows> MdbSource::rows(const QString &table) {
    return std::make_unique<MdbRows>(path_, table);
}
