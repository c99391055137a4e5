#include "manager/master/masteredit.h"

#include "common/ui/filedialogs.h"
#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/comm/fld.h"
#include "manager/comm/placement.h"
#include "manager/comm/ui/sendmst.h"
#include "manager/master/import/tablesource.h"
#include "manager/master/masterfld.h"
#include "manager/master/masterlock.h"
#include "manager/master/mastersave.h"
#include "manager/master/selecttable.h"
#include "manager/model/settingskeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("マスターファイル編集");
const QString Filter = QStringLiteral("マスターファイル (*)");

std::optional<QString> sendWithDialog(QWidget *parent, const QString &file, const QString &termName,
                                      const QString &widths, const QString &port, int speed) {
    TSendMstForm form(file, termName, widths, port, speed, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.termName();
}

} // namespace

void MasterGrid::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void MasterGrid::commitOpenEditor() {
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void MasterGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableWidget::closeEditor(editor, hint);
    // Enter in a cell editor submits it with this hint; the text is in the cell by now.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        emit enterPressed();
}

TMasterForm::TMasterForm(QWidget *parent)
    : QDialog(parent),
      master_(QString::fromUtf16(keys::kManagerKey), QStringLiteral("MasterFolder"), QStringLiteral("MasterFile")),
      dataSource_(QString::fromUtf16(keys::kManagerKey), QStringLiteral("DataSourceFolder"), QStringLiteral("DataSourceFile")),
      askLayout_(&TMasterFldForm::ask), chooseTable_([](TSelectTableForm &form) { form.exec(); }) {
    setObjectName(QStringLiteral("TMasterForm"));
    setFont(ui::japaneseFont(9));
    resize(800, 560);
    send_ = [this](QWidget *p, const QString &file, const QString &name, const QString &widths) {
        return sendWithDialog(p, file, name, widths, ComPort, ComSpeed);
    };

    auto *bar = new QToolBar(this);
    struct Caption {
        Button id;
        const char *name;
        const char16_t *text;
    };
    const Caption captions[] = {
        {New, "NewBtn", u"新規作成"},          {Open, "OpenBtn", u"開く"},     {Import, "ImportBtn", u"インポート"},
        {Save, "SaveBtn", u"保存"},            {Send, "SendBtn", u"送信"},     {PrevPage, "PrevPageBtn", u"前ﾍﾟｰｼﾞ"},
        {Up, "UpBtn", u"上"},                  {Down, "DownBtn", u"下"},       {NextPage, "NextPageBtn", u"次ﾍﾟｰｼﾞ"},
        {Ins, "InsBtn", u"行挿入"},            {Del, "DelBtn", u"行削除"},     {Close, "CloseBtn", u"閉じる"},
        {End, "EndBtn", u"終了"}};
    for (const auto &[id, name, text] : captions) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf16(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        buttons_[id] = b;
    }
    const std::pair<Button, void (TMasterForm::*)()> handlers[] = {
        {New, &TMasterForm::NewBtnClick},   {Open, &TMasterForm::OpenBtnClick},       {Import, &TMasterForm::ImportBtnClick},
        {Save, &TMasterForm::SaveBtnClick},
        {Send, &TMasterForm::SendBtnClick}, {PrevPage, &TMasterForm::PrevPageBtnClick}, {Up, &TMasterForm::UpBtnClick},
        {Down, &TMasterForm::DownBtnClick}, {NextPage, &TMasterForm::NextPageBtnClick}, {Ins, &TMasterForm::InsBtnClick},
        {Del, &TMasterForm::DelBtnClick},   {Close, &TMasterForm::CloseBtnClick}};
    for (const auto &[id, handler] : handlers)
        connect(buttons_[id], &QToolButton::clicked, this, handler);
    connect(buttons_[End], &QToolButton::clicked, this, &QWidget::close);

    grid_ = new MasterGrid(master::PageRows, 2, this);
    grid_->setObjectName(QStringLiteral("MasterGrid"));
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(22);   // the page's 20 rows in view
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(grid_, &QTableWidget::cellChanged, this, &TMasterForm::cellChanged);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) { currentCellChanged(row, column); });
    connect(grid_, &MasterGrid::enterPressed, this, &TMasterForm::enterPressed);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar, 0, Qt::AlignTop);   // at the top while the grid is hidden too
    box->addWidget(grid_, 1);

    FormCreate();
}

TMasterForm::~TMasterForm() = default;

void TMasterForm::FormCreate() {
    setWindowTitle(Caption);
    master_.load();
    dataSource_.load();
    TermName.clear();
    EditFlag = ChangeFlag = false;
    // Files of edits are never left behind by a normal end; what is there is from a crash.
    master::MasterStore::sweepLeftovers(QDir::tempPath());
    setEditing(false);
}

void TMasterForm::setEditing(bool on) {
    for (auto &[id, button] : buttons_)
        button->setEnabled(id == New || id == Open ? !on : id == End || id == Import || on);
    grid_->setVisible(on);
}

void TMasterForm::startEditing(std::unique_ptr<master::MasterStore> store, const master::TMasterLayout &layout) {
    layout_ = layout;
    store_ = std::move(store);
    page_ = std::make_unique<master::MasterPage>(layout);
    filling_ = true;
    grid_->setColumnCount(layout.FldCnt + 1);
    QStringList headers{QStringLiteral("No")};
    for (int f = 0; f < layout.FldCnt; ++f)
        headers << master::columnHeader(f, layout.MstFld[size_t(f)]);
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setColumnWidth(0, 60);
    // At least 15 characters, wider for a wide field; never narrower than the header's text.
    const QFontMetrics metrics = grid_->horizontalHeader()->fontMetrics();
    for (int f = 0; f < layout.FldCnt; ++f)
        grid_->setColumnWidth(f + 1, std::max(std::max(layout.MstFld[size_t(f)], 15) * 6 + 6,
                                              metrics.horizontalAdvance(headers[f + 1]) + 16));
    filling_ = false;
    EditFlag = true;
    ChangeFlag = false;
    TermName.clear();
    setEditing(true);
    DispData();
    grid_->setCurrentCell(0, 1);
}

void TMasterForm::stopEditing() {
    grid_->setCurrentCell(-1, -1);
    page_.reset();
    store_.reset();
    EditFlag = ChangeFlag = false;
    setEditing(false);
}

void TMasterForm::DispData() {
    if (!page_->show(*store_)) {
        fileError();
        stopEditing();
        return;
    }
    filling_ = true;
    for (int r = 0; r < master::PageRows; ++r) {
        auto *number = new QTableWidgetItem(r <= page_->DLineCnt ? QString::number(page_->DTop + r) : QString());
        number->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(r, 0, number);
        for (int f = 0; f < layout_.FldCnt; ++f)
            grid_->setItem(r, f + 1, new QTableWidgetItem(page_->cell(r, f)));
    }
    filling_ = false;
    if (const QTableWidgetItem *item = grid_->currentItem())
        TmpValue = item->text();
}

void TMasterForm::showPageAt(qint64 top) {
    page_->DTop = top;
    DispData();
}

bool TMasterForm::commitPage() {
    if (const auto error = page_->pendingError()) {
        Messages::current()->show(this, QStringLiteral("入力エラー"), *error, MsgIcon::Warning);
        return false;
    }
    if (!page_->writeBack(*store_)) {
        fileError();
        return false;
    }
    return true;
}

bool TMasterForm::askDiscard(const QString &question) {
    return Messages::current()->show(this, Caption, question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::Yes;
}

void TMasterForm::fileError() {
    Messages::current()->show(this, QStringLiteral("ファイルエラー"), QStringLiteral("ファイルアクセスができません"), MsgIcon::Stop);
}

void TMasterForm::saveError(const platform::FileError &error, const QString &state) {
    QString text = QStringLiteral("ファイルアクセスができません");
    if (const QString why = describeFileError(error); !why.isEmpty())
        text += QStringLiteral("\r\n") + why;
    Messages::current()->show(this, QStringLiteral("ファイルエラー"), text + QStringLiteral("\r\n") + state, MsgIcon::Stop);
}

void TMasterForm::writeSettings() {
    master_.save();
    dataSource_.save();
}

void TMasterForm::setCaptionFor(const QString &path) {
    setWindowTitle(QStringLiteral("マスターファイル（") + QFileInfo(path).fileName() + QStringLiteral("）編集"));
}

int TMasterForm::focusedRow() const {
    return std::max(grid_->currentRow(), 0);
}

void TMasterForm::NewBtnClick() {
    grid_->commitOpenEditor();
    if (ChangeFlag && !askDiscard(QStringLiteral("編集中のデータを破棄してもいいですか？")))
        return;
    stopEditing();
    currentMaster_.clear();
    master::TMasterLayout empty;
    empty.FldCnt = 2;
    const auto layout = askLayout_(this, empty);
    if (!layout)
        return;
    platform::FileError error;
    auto store = master::MasterStore::open(QString(), layout->recordLength(), QDir::tempPath(), &error);
    if (!store) {
        fileError();
        return;
    }
    startEditing(std::move(store), *layout);
    setWindowTitle(QStringLiteral("マスターファイル新規作成"));
}

void TMasterForm::OpenBtnClick() {
    grid_->commitOpenEditor();
    if (ChangeFlag && !askDiscard(QStringLiteral("編集中のデータを破棄してもいいですか？")))
        return;
    // The master being edited stays open until another one is.
    const QString path =
        FileDialogs::current()->openFile(this, QStringLiteral("マスターファイルを開く"), master_.dialogStart(), Filter);
    if (path.isEmpty())
        return;
    if (master::isRefusedExtension(path)) {
        Messages::current()->show(this, QStringLiteral("マスターファイルを開く"),
                                  QFileInfo(path).fileName() + QStringLiteral("\r\nのファイルは指定できません。"),
                                  MsgIcon::Warning);
        return;
    }
    std::optional<master::TMasterLayout> layout;
    if (QFileInfo::exists(fld::fldCompanionPath(path))) {
        layout = master::layoutFromList(fld::ReadFldFile(path));
        if (!layout) {
            Messages::current()->show(this, QStringLiteral("フィールド情報エラー"), QStringLiteral("フィールドデータが異常です。"),
                                      MsgIcon::Warning);
            return;
        }
    } else {
        master::TMasterLayout empty;
        empty.FldCnt = 2;
        layout = askLayout_(this, empty);
        if (!layout)
            return;
    }
    platform::FileError error;
    auto store = master::MasterStore::open(path, layout->recordLength(), QDir::tempPath(), &error);
    if (!store) {
        fileError();
        return;
    }
    stopEditing();
    currentMaster_ = path;
    master_.setFromPath(path);
    writeSettings();
    startEditing(std::move(store), *layout);
    setCaptionFor(path);
}

bool TMasterForm::startForImport() {
    master::TMasterLayout empty;
    empty.FldCnt = 2;
    const auto layout = askLayout_(this, empty);
    if (!layout)
        return false;
    platform::FileError error;
    auto store = master::MasterStore::open(QString(), layout->recordLength(), QDir::tempPath(), &error);
    if (!store) {
        fileError();
        return false;
    }
    currentMaster_.clear();
    const QString caption = windowTitle();
    startEditing(std::move(store), *layout);
    setWindowTitle(caption);
    return true;
}

void TMasterForm::ImportBtnClick() {
    grid_->commitOpenEditor();
    // An import into a master being edited appends after its records: the page goes in first.
    const bool created = !EditFlag;
    if (created ? !startForImport() : !commitPage())
        return;
    const QString path = FileDialogs::current()->openFile(
        this, QStringLiteral("Ａｃｃｅｓｓ/Excelﾃﾞｰﾀｲﾝﾎﾟｰﾄ"), dataSource_.dialogStart(),
        QStringLiteral("Accessﾌｧｲﾙ (*.mdb *.mde *.accdb);;Excelﾌｧｲﾙ (*.xls *.xlsx)"));
    bool imported = false;
    if (!path.isEmpty() && !sourceFormat(path)) {
        Messages::current()->show(this, QStringLiteral("データソース名エラー"),
                                  QStringLiteral("アクセスまたはエクセルのデータソースを指定してください。"), MsgIcon::Warning);
    } else if (!path.isEmpty()) {
        dataSource_.setFromPath(path);
        imported = importFrom(path);
    }
    if (created && !imported)
        stopEditing();
    else
        DispData();
}

bool TMasterForm::importFrom(const QString &path) {
    std::unique_ptr<TableSource> source;
    QStringList tables;
    if (const QString why = guardSource([&] {
            source = openTableSource(path);
            tables = source->tables();
        });
        !why.isEmpty()) {
        Messages::current()->show(this, QStringLiteral("接続エラー"),
                                  QStringLiteral("データベースに接続できません") + QStringLiteral("\r\n") + why, MsgIcon::Stop);
        return false;
    }
    TSelectTableForm form(*source, tables, layout_, *store_, this);
    chooseTable_(form);
    const ImportResult &r = form.result();
    if (!form.chosenTable().isEmpty()) {
        QString text = completionLines(r).join(QStringLiteral("\r\n"));
        if (r.unmappable > 0)
            text += QStringLiteral("\r\nシフトJISにない %1 文字を「?」にしました。").arg(r.unmappable);
        Messages::current()->show(this, QStringLiteral("データインポート"), text, MsgIcon::Information);
        ChangeFlag = true;
        return true;
    }
    if (r.cancelled) {
        Messages::current()->show(this, QStringLiteral("データインポート"),
                                  QStringLiteral("インポートを中止しました。データは変更していません。"), MsgIcon::Information);
    } else if (!r.error.isEmpty()) {
        Messages::current()->show(this, QStringLiteral("データインポート"),
                                  QStringLiteral("インポートできませんでした。データは変更していません。\r\n") + r.error,
                                  MsgIcon::Stop);
    }
    return false;
}

void TMasterForm::SaveBtnClick() {
    grid_->commitOpenEditor();
    if (!EditFlag || !commitPage())
        return;
    if (store_->count() == 0) {
        DispData();
        return;
    }
    const QString path =
        FileDialogs::current()->saveFile(this, QStringLiteral("マスターデータ保存"), master_.dialogStart(), Filter);
    if (path.isEmpty()) {
        DispData();
        return;
    }
    const QString name = QFileInfo(path).fileName();
    // Never over an import source either: its rows would be lost.
    if (master::isRefusedExtension(path) || master::isImportSource(path)) {
        Messages::current()->show(this, QStringLiteral("マスターファイル保存"),
                                  name + QStringLiteral("\r\nのファイル名は指定できません。"), MsgIcon::Warning);
        return;
    }
    const QString widths = layout_.widthList();
    if (master::fldDiffers(path, widths)
        && Messages::current()->show(this, QStringLiteral("マスターファイル保存"),
                                     QFileInfo(fld::fldCompanionPath(path)).fileName()
                                         + QStringLiteral("\r\nのフィールド情報が異なります。上書きしてもいいですか？"),
                                     MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // An import or a receive writing the same master holds its name meanwhile: its records
    // would be lost under ours. The name is let go before anything is shown.
    platform::NameLock::Outcome taken;
    master::SaveResult saved;
    {
        master::MasterLock lock(path);
        taken = lock.acquire();
        if (taken == platform::NameLock::Outcome::Held)
            saved = master::saveMaster(*store_, path, widths);
    }
    switch (taken) {
    case platform::NameLock::Outcome::Held:
        break;
    case platform::NameLock::Outcome::GivenUp:
        Messages::current()->show(this, QStringLiteral("マスターファイル保存"),
                                  name + QStringLiteral("\r\nは他のプログラムが書き込み中のため保存できません。\r\nしばらくしてからもう一度保存してください。"),
                                  MsgIcon::Warning);
        DispData();
        return;
    case platform::NameLock::Outcome::Failed:
        saveError({platform::FileFault::NoPermission, {}}, QStringLiteral("保存先のファイルはそのまま残っています。"));
        DispData();
        return;
    }
    // Unless the master was saved, the edits are kept and editing goes on.
    switch (saved.state) {
    case master::SaveState::Saved:
    case master::SaveState::Detached:
        break;
    case master::SaveState::NotSaved:
        saveError(saved, QStringLiteral("保存先のファイルはそのまま残っています。"));
        DispData();
        return;
    case master::SaveState::FldReplaced:
        saveError(saved, QStringLiteral("データは保存できませんでしたが、") + QFileInfo(fld::fldCompanionPath(path)).fileName()
                             + QStringLiteral("は新しいフィールド情報に置き換わっています。"));
        DispData();
        return;
    case master::SaveState::Changed:
        Messages::current()->show(this, QStringLiteral("マスターファイル保存"),
                                  name + QStringLiteral("\r\nは開いた後に他のプログラムで変更されています。上書きするとその変更が失われるため保存しません。\r\n別の名前で保存してください。"),
                                  MsgIcon::Warning);
        DispData();
        return;
    }
    currentMaster_ = path;
    master_.setFromPath(path);
    writeSettings();
    setCaptionFor(path);
    ChangeFlag = false;
    if (saved.state == master::SaveState::Detached) {
        Messages::current()->show(this, QStringLiteral("ファイルエラー"),
                                  name + QStringLiteral("\r\nに保存しましたが、保存したファイルを読み込めないため編集を終了します。\r\n")
                                      + describeFileError(saved),
                                  MsgIcon::Stop);
        stopEditing();
        setWindowTitle(Caption);
        return;
    }
    DispData();
}

void TMasterForm::SendBtnClick() {
    grid_->commitOpenEditor();
    if (!EditFlag || !commitPage())
        return;
    DispData();
    if (!EditFlag || store_->count() == 0)
        return;
    if (TermName.isEmpty())
        TermName = master::deriveTermName(QFileInfo(currentMaster_).fileName());
    // An unchanged master goes as it is; otherwise its records are streamed to a file of their own.
    QString file = store_->originalPath();
    platform::NewFile snapshot;
    if (store_->edited() || file.isEmpty()) {
        if (snapshot.createIn(QDir::tempPath(), QStringLiteral("Mst"))
            || store_->streamTo([&](QByteArrayView bytes) { return snapshot.write(bytes); }) || snapshot.sync()) {
            fileError();
            return;
        }
        file = snapshot.path();
    }
    if (const auto name = send_(this, file, TermName, layout_.widthList()))
        TermName = *name;
}

void TMasterForm::PrevPageBtnClick() {
    grid_->commitOpenEditor();
    if (EditFlag && page_->DTop >= 2 && commitPage())
        showPageAt(std::max<qint64>(1, page_->DTop - master::PageRows));
}

void TMasterForm::UpBtnClick() {
    grid_->commitOpenEditor();
    if (EditFlag && page_->DTop >= 2 && commitPage())
        showPageAt(page_->DTop - 1);
}

void TMasterForm::DownBtnClick() {
    grid_->commitOpenEditor();
    if (EditFlag && page_->DTop < store_->count() && commitPage())
        showPageAt(page_->DTop + 1);
}

void TMasterForm::NextPageBtnClick() {
    grid_->commitOpenEditor();
    if (EditFlag && !page_->EndPage && commitPage())
        showPageAt(page_->DTop + master::PageRows);
}

void TMasterForm::InsBtnClick() {
    grid_->commitOpenEditor();
    if (!EditFlag || store_->count() == 0 || !commitPage())
        return;
    const int row = std::min(focusedRow(), page_->DLineCnt);
    if (!store_->insert(page_->DTop - 1 + row, master::blankRecord(layout_))) {
        fileError();
        return;
    }
    ChangeFlag = true;
    DispData();
}

void TMasterForm::DelBtnClick() {
    grid_->commitOpenEditor();
    if (!EditFlag)
        return;
    const int row = focusedRow();
    // The place for a new record holds no record yet, but what was typed there goes like one.
    const bool typed = row == page_->pendingRow() && page_->pendingStarted();
    if (row >= page_->DLineCnt && !typed)
        return;
    const qint64 number = page_->DTop + row;
    if (Messages::current()->show(this, QStringLiteral("データ削除"),
                                  QStringLiteral("ﾚｺｰﾄﾞNo") + QString::number(number) + QStringLiteral("を削除してもいいですか？"),
                                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    if (typed) {
        page_->clearPending();
        filling_ = true;
        for (int f = 0; f < layout_.FldCnt; ++f)
            grid_->item(row, f + 1)->setText(QString());
        filling_ = false;
        TmpValue.clear();
        return;
    }
    if (!commitPage())
        return;
    const bool last = number == store_->count();
    store_->remove(number - 1);
    ChangeFlag = true;
    if (last && row == 0 && page_->DTop > 1)
        page_->DTop = std::max<qint64>(1, page_->DTop - master::PageRows);
    DispData();
}

void TMasterForm::CloseBtnClick() {
    grid_->commitOpenEditor();
    if (ChangeFlag && !askDiscard(QStringLiteral("データが変更されています。\r\n編集中のデータを破棄してもいいですか？")))
        return;
    stopEditing();
    setWindowTitle(Caption);
}

void TMasterForm::closeEvent(QCloseEvent *event) {
    grid_->commitOpenEditor();
    if (ChangeFlag && !askDiscard(QStringLiteral("データが変更されています。\r\n編集中のデータを破棄してもいいですか？"))) {
        event->ignore();
        return;
    }
    stopEditing();
    QDialog::closeEvent(event);
}

void TMasterForm::cellChanged(int row, int column) {
    if (filling_ || !page_ || column < 1)
        return;
    QTableWidgetItem *item = grid_->item(row, column);
    const QString typed = item->text();
    const auto kept = page_->type(row, column - 1, typed);
    filling_ = true;
    if (!kept) {
        QApplication::beep();
        item->setText(page_->cell(row, column - 1));
    } else if (*kept != typed) {
        item->setText(*kept);
    }
    filling_ = false;
    if (item->text() != TmpValue)
        ChangeFlag = true;
}

void TMasterForm::currentCellChanged(int row, int column) {
    if (filling_ || !page_ || row < 0)
        return;
    const int pending = page_->pendingRow();
    if ((pending >= 0 && row > pending) || column < 1) {
        // Rows after the place for a new record cannot be filled; the number column neither.
        QMetaObject::invokeMethod(this, [this, row, column, pending] {
            grid_->setCurrentCell(pending >= 0 ? std::min(row, pending) : row, std::max(column, 1));
        }, Qt::QueuedConnection);
        return;
    }
    TmpValue = page_->cell(row, column - 1);
}

void TMasterForm::enterPressed() {
    if (!page_)
        return;
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    if (row < 0 || column < 1 || page_->cell(row, column - 1).isEmpty())
        return;
    if (column < layout_.FldCnt) {
        grid_->setCurrentCell(row, column + 1);
        return;
    }
    if (page_->cell(row, 0).isEmpty())
        return;
    page_->takeAsRecord(row);
    if (!commitPage())
        return;
    int next = row + 1;
    if (next == master::PageRows) {
        next = row;
        page_->DTop += 1;
    }
    DispData();
    grid_->setCurrentCell(next, 1);
}
