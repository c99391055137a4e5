/*
 * Gallery entries for the master file editor and its dialogs. sampleMaster() writes a six-record
 * master and its width file into a temporary folder. The editing entry opens that master through a
 * recorded file-dialog answer. SampleSource gives fixed table and column names to the table
 * selection dialog, and the field dialog entries build their layouts directly.
 */
#include "tools/gallery/gallery.h"

#include "common/ui/filedialogs.h"
#include "manager/master/masteredit.h"
#include "manager/master/masterfld.h"
#include "manager/master/masterlayout.h"
#include "manager/master/selecttable.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A master of layout 8,20,12 with its ".fld", in a folder that lives as long as the gallery.
QString sampleMaster() {
    // Static, so the folder and its files stay until the program exits; each call rewrites the
    // same two files, as WriteOnly truncates them.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SHOHIN.DAT"));
    // Field widths 8, 20 and 12, the same list written to the .fld file below.
    const master::TMasterLayout layout = *master::layoutFromList(QStringLiteral("8,20,12"));
    const char16_t *const rows[][3] = {{u"4901234", u"ボールペン黒", u"文具"},   {u"4901235", u"ボールペン赤", u"文具"},
                                       {u"4901301", u"ﾉｰﾄ A4 横罫", u"文具"},     {u"4902001", u"缶コーヒー 微糖", u"飲料"},
                                       {u"4902002", u"緑茶 500ml", u"飲料"},      {u"4903100", u"乾電池 単三 4本", u"電池"}};
    QFile data(path);
    if (data.open(QIODevice::WriteOnly)) {
        for (const auto &row : rows) {
            // Each record starts blank for the layout and gets its three fields set one by one;
            // withField returns the new record, which replaces the old one.
            QByteArray record = master::blankRecord(layout);
            for (int f = 0; f < 3; ++f)
                record = master::withField(layout, record, f, QString::fromUtf16(row[f]));
            // Records are written back to back, with no separator between them.
            data.write(record);
        }
    }
    QFile widths(dir.filePath(QStringLiteral("SHOHIN.fld")));
    if (widths.open(QIODevice::WriteOnly))
        widths.write("8,20,12\r\n");
    return path;
}

// The tables of an office database, as the selection dialog lists them.
class SampleSource : public TableSource {
public:
    QStringList tables() override { return {QStringLiteral("商品マスタ"), QStringLiteral("得意先"), QStringLiteral("仕入先")}; }
    QList<SourceColumn> columns(const QString &) override {
        return {{QStringLiteral("商品コード"), ColumnKind::Text}, {QStringLiteral("商品名"), ColumnKind::Text},
                {QStringLiteral("分類"), ColumnKind::Text},       {QStringLiteral("単価"), ColumnKind::Numeric}};
    }
    // No rows are supplied, so the dialog can show tables and columns but has no data to import.
    std::unique_ptr<TableRows> rows(const QString &) override { return nullptr; }
};

} // namespace

GALLERY_ENTRY(master-import-select-table) {
    static SampleSource source;
    const master::TMasterLayout layout = *master::layoutFromList(QStringLiteral("8,20,12"));
    platform::FileError error;
    // Static and created once, with an empty path, the record length of the 8,20,12 layout and the
    // system temp folder; error is passed only on that first call.
    static std::unique_ptr<master::MasterStore> store =
        master::MasterStore::open(QString(), layout.recordLength(), QDir::tempPath(), &error);
    auto *form = new TSelectTableForm(source, source.tables(), layout, *store);
    // Preselects the first table and sets field lists 0 and 1 to indexes 0 and 1.
    form->tableList()->setCurrentRow(0);
    form->fieldList(0)->setCurrentIndex(0);
    form->fieldList(1)->setCurrentIndex(1);
    return form;
}

GALLERY_ENTRY(master-editor-idle) {
    return new TMasterForm;
}

GALLERY_ENTRY(master-editor-editing) {
    auto *form = new TMasterForm;
    // While dialogs is in scope, file dialog requests are answered from recorder.answers, so
    // OpenBtnClick gets sampleMaster()'s path as the chosen file.
    ScopedRecordingFileDialogs dialogs;
    dialogs.recorder.answers << sampleMaster();
    form->OpenBtnClick();
    form->grid()->setCurrentCell(6, 1);
    return form;
}

GALLERY_ENTRY(master-field-dialog) {
    master::TMasterLayout layout;
    layout.FldCnt = 3;
    // FldCnt 3 uses the first three widths; the other three stay 0.
    layout.MstFld = {13, 20, 8, 0, 0, 0};
    return new TMasterFldForm(layout);
}

GALLERY_ENTRY(master-field-dialog-new) {
    master::TMasterLayout layout;
    // Only the count is set, so the widths keep their default values.
    layout.FldCnt = 2;
    return new TMasterFldForm(layout);
}
