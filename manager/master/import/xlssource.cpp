/*
 * Reads the sheets of an .xls workbook through freexl. XlsSource opens the file, rejects
 * password-protected workbooks, notes the date system and keeps the sheet names. columns() and
 * rows() select a sheet on the one shared handle and read it through XlsSheetCursor, which turns
 * each cell into text. A cursor reads through that handle, so selecting another sheet while a
 * cursor is in use changes what it reads.
 */
#include "manager/master/import/xlssource.h"

#include "manager/master/import/sheetrows.h"
#include "manager/master/import/sourcevalue.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <cstdio>

namespace {

QString freexlError(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("ファイルがありません");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("メモリが足りません");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("エクセル 97-2003 のブックではありません");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("文字コードを変換できません");
    default:
        // Any other code is shown with its number.
        return QStringLiteral("ファイルが壊れています（%1）").arg(code);
    }
}

// freexl writes dates as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and times as "HH:MM:SS"; they are
// taken back to the workbook's serial and written out by the conversion every reader shares.
std::optional<QString> dateText(unsigned char type, const char *text, sourcevalue::DateSystem system) {
    // Fields that a type lacks stay 0, so a plain date gets midnight and a serial with no
    // fraction.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const bool read = type == FREEXL_CELL_TIME
        ? std::sscanf(text, "%2d:%2d:%2d", &hour, &minute, &second) == 3
        : type == FREEXL_CELL_DATE ? std::sscanf(text, "%4d-%2d-%2d", &year, &month, &day) == 3
                                   : std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) == 6;
    if (!read)
        return std::nullopt;
    // For example, "06:30:00" gives 23400 seconds, a serial of about 0.2708 in the 1900 system,
    // which is shown as "6:30:00".
    const int seconds = hour * 3600 + minute * 60 + second;
    // A time alone has no day: day 0 of the 1900 system holds it.
    if (type == FREEXL_CELL_TIME)
        return sourcevalue::dateSerial(seconds / 86400.0, sourcevalue::DateSystem::Excel1900);
    return sourcevalue::dateSerial(sourcevalue::excelSerial(year, month, day, seconds, system), system);
}

class XlsSheetCursor : public SheetCursor {
public:
    XlsSheetCursor(const void *handle, QString where, sourcevalue::DateSystem dates)
        : handle_(handle), where_(std::move(where)), dates_(dates) {
        // The cursor takes the size of the sheet that is active when it is made, so select() must
        // come first.
        unsigned short columns = 0;
        if (const int rc = freexl_worksheet_dimensions(handle_, &rows_, &columns); rc != FREEXL_OK)
            throw SourceError(where_ + QStringLiteral(": ") + freexlError(rc));
        columns_ = columns;
    }

    // Empty cells are left out and the list ends at the last non-empty cell, with gaps holding
    // empty cells. A row without any value is skipped.
    bool next(QList<SheetCell> &cells, qint64 &rowNumber) override {
        for (; row_ < rows_; ++row_) {
            cells.clear();
            for (unsigned short c = 0; c < columns_; ++c) {
                SheetCell cell = read(c);
                if (cell.text.isEmpty())
                    continue;
                cells.resize(c + 1);
                cells[c] = std::move(cell);
            }
            if (!cells.isEmpty()) {
                // Returns the 1-based number of the row just read and moves past it, so index 3
                // becomes row 4.
                rowNumber = ++row_;
                return true;
            }
        }
        return false;
    }

private:
    SheetCell read(unsigned short column) const {
        FreeXL_CellValue v;
        if (const int rc = freexl_get_cell_value(handle_, row_, column, &v); rc != FREEXL_OK)
            throw SourceError(QStringLiteral("%1 %2 行 %3 列: %4").arg(where_).arg(row_ + 1).arg(column + 1).arg(freexlError(rc)));
        // Only integers and doubles are marked as numbers. Dates and times give text cells, as
        // SheetCell asks.
        switch (v.type) {
        case FREEXL_CELL_INT:
            return {QString::number(v.value.int_value), true};
        case FREEXL_CELL_DOUBLE:
            if (const auto n = sourcevalue::number(v.value.double_value))
                return {*n, true};
            // A NaN or infinite double is an error rather than an empty cell.
            throw SourceError(QStringLiteral("%1 %2 行 %3 列: 数値ではありません").arg(where_).arg(row_ + 1).arg(column + 1));
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return {QString::fromUtf8(v.value.text_value), false};
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            if (const auto date = dateText(v.type, v.value.text_value, dates_))
                return {*date, false};
            throw SourceError(QStringLiteral("%1 %2 行 %3 列: 日付が正しくありません").arg(where_).arg(row_ + 1).arg(column + 1));
        // Blank cells and any other type read as empty, and next() leaves them out.
        default:
            return {};
        }
    }

    const void *handle_;
    QString where_;
    sourcevalue::DateSystem dates_;
    unsigned int rows_ = 0;
    unsigned short columns_ = 0;
    unsigned int row_ = 0;
};

} // namespace

XlsSource::XlsSource(const QString &path) : fileName_(QFileInfo(path).fileName()) {
    // A constructor that throws runs no destructor, so each failure below closes the handle itself
    // before throwing.
    if (const int rc = freexl_open(QFile::encodeName(path).constData(), &handle_); rc != FREEXL_OK) {
        freexl_close(handle_);
        throw SourceError(QStringLiteral("%1 を読めません（%2）。").arg(fileName_, freexlError(rc)));
    }
    unsigned int password = 0, count = 0;
    freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password);
    if (password == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(handle_);
        throw SourceError(QStringLiteral("%1 はパスワードで保護されています。").arg(fileName_));
    }
    unsigned int dateMode = 0;
    freexl_get_info(handle_, FREEXL_BIFF_DATEMODE, &dateMode);
    // Only the 1904 flag chooses the 1904 system; any other mode reads as 1900.
    dates_ = dateMode == FREEXL_BIFF_DATEMODE_1904 ? sourcevalue::DateSystem::Excel1904 : sourcevalue::DateSystem::Excel1900;
    freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count);
    // The loop stops at 0xFFFF because sheets are named and selected by an unsigned short index.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle_, (unsigned short)i, &name) != FREEXL_OK || !name) {
            freexl_close(handle_);
            throw SourceError(QStringLiteral("%1 のシート %2 の名前を読めません。").arg(fileName_).arg(i + 1));
        }
        sheets_ << QString::fromUtf8(name);
    }
}

XlsSource::~XlsSource() {
    freexl_close(handle_);
}

QStringList XlsSource::tables() {
    return sheets_;
}

void XlsSource::select(const QString &table) {
    // indexOf finds the first sheet with that name.
    const qsizetype i = sheets_.indexOf(table);
    if (i < 0)
        throw SourceError(QStringLiteral("シート「%1」がありません。").arg(table));
    if (const int rc = freexl_select_active_worksheet(handle_, (unsigned short)i); rc != FREEXL_OK)
        throw SourceError(QStringLiteral("%1 のシート「%2」を読めません（%3）。").arg(fileName_, table, freexlError(rc)));
}

QList<SourceColumn> XlsSource::columns(const QString &table) {
    select(table);
    XlsSheetCursor cursor(handle_, QStringLiteral("シート「%1」").arg(table), dates_);
    return sheetColumns(cursor);
}

std::unique_ptr<TableRows> XlsSource::rows(const QString &table) {
    // The width comes from columns(), which selects the sheet and uses up a cursor of its own. The
    // records come from a new cursor that starts at the sheet's first row, which SheetRows reads
    // as the header again.
    const qsizetype width = columns(table).size();
    return sheetRows(std::make_unique<XlsSheetCursor>(handle_, QStringLiteral("シート「%1」").arg(table), dates_), width);
}
