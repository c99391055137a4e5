/*
 * A dialog that edits one master through a MasterDocument and shows its page in a MasterGrid over
 * a MasterModel. Each command first pushes any open cell editor into the model with
 * commitOpenEditor, then calls the document. The document's signals drive the window: reset
 * switches the controls, fits the columns and shows the position; pageChanged updates the position
 * label; modifiedChanged sets the window's [*] marker; inputError and fileError show a message.
 * The layout dialog, the table chooser and the send dialog are reached through callables stored in
 * the constructor.
 */
#include "manager/master/masteredit.h"

#include "common/ui/filedialogs.h"
#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/records/fld.h"
#include "manager/records/placement.h"
#include "manager/comm/ui/sendmst.h"
#include "manager/master/import/tablesource.h"
#include "manager/master/masterfld.h"
#include "manager/master/selecttable.h"
#include "manager/model/settingskeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("マスターファイル編集");
const QString Filter = QStringLiteral("マスターファイル (*)");

// Returns the terminal name chosen in the dialog when it is accepted, nothing when it is
// cancelled.
std::optional<QString> sendWithDialog(QWidget *parent, const QString &file, const QString &termName,
                                      const QString &widths, const QString &port, int speed) {
    TSendMstForm form(file, termName, widths, port, speed, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.termName();
}

} // namespace

void MasterGrid::keyPressEvent(QKeyEvent *event) {
    // Return and Enter never reach QTableView, so they neither start editing nor move the cursor.
    // enterPressed decides where the cursor goes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Commits only while an editor is open. Closing it with NoHint keeps the closeEditor override
// below from raising a second enterPressed.
void MasterGrid::commitOpenEditor() {
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void MasterGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Enter in a cell editor submits it with this hint; the text is in the model by now.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        emit enterPressed();
}

void MasterGrid::setCurrentCell(int row, int column) {
    setCurrentIndex(model()->index(row, column));
}

QString MasterGrid::text(int row, int column) const {
    return model()->index(row, column).data().toString();
}

// send_ captures this, so ComPort and ComSpeed are read at each send, not at construction.
TMasterForm::TMasterForm(QWidget *parent)
    : QDialog(parent), document_(QDir::tempPath()), model_(document_),
      master_(QString::fromUtf16(keys::kManagerKey), QStringLiteral("MasterFolder"), QStringLiteral("MasterFile")),
      dataSource_(QString::fromUtf16(keys::kManagerKey), QStringLiteral("DataSourceFolder"), QStringLiteral("DataSourceFile")),
      askLayout_(&TMasterFldForm::ask), chooseTable_([](TSelectTableForm &form) { form.exec(); }) {
    setObjectName(QStringLiteral("TMasterForm"));
    setFont(ui::japaneseFont(9));
    send_ = [this](QWidget *p, const QString &file, const QString &name, const QString &widths) {
        return sendWithDialog(p, file, name, widths, ComPort, ComSpeed);
    };

    auto *bar = new QToolBar(this);
    auto *moves = new QToolBar(this);
    struct Caption {
        Button id;
        const char *name;
        const char16_t *text;
        QToolBar *bar;
    };
    // GoTo and Find have no bar, so the loop below leaves them out. They are placed later, each
    // after its edit box.
    const Caption captions[] = {
        {New, "NewBtn", u"新規作成", bar},            {Open, "OpenBtn", u"開く", bar},
        {Import, "ImportBtn", u"インポート", bar},    {Save, "SaveBtn", u"上書き保存", bar},
        {SaveAs, "SaveAsBtn", u"名前を付けて保存", bar}, {Send, "SendBtn", u"送信", bar},
        {Ins, "InsBtn", u"行挿入", bar},              {Del, "DelBtn", u"行削除", bar},
        {Close, "CloseBtn", u"閉じる", bar},          {End, "EndBtn", u"終了", bar},
        {FirstPage, "FirstPageBtn", u"先頭ﾍﾟｰｼﾞ", moves}, {PrevPage, "PrevPageBtn", u"前ﾍﾟｰｼﾞ", moves},
        {Up, "UpBtn", u"上", moves},                  {Down, "DownBtn", u"下", moves},
        {NextPage, "NextPageBtn", u"次ﾍﾟｰｼﾞ", moves}, {LastPage, "LastPageBtn", u"最終ﾍﾟｰｼﾞ", moves},
        {GoTo, "GoToBtn", u"レコードへ移動", nullptr}, {Find, "FindBtn", u"キー検索", nullptr}};
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("PositionLabel"));
    goToEdit_ = new QLineEdit(this);
    goToEdit_->setObjectName(QStringLiteral("GoToEdit"));
    goToEdit_->setMaximumWidth(90);
    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(QStringLiteral("FindEdit"));
    findEdit_->setMaximumWidth(140);
    for (const auto &[id, name, text, owner] : captions) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf16(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons_[id] = b;
        if (owner)
            owner->addWidget(b);
    }
    moves->addSeparator();
    moves->addWidget(goToEdit_);
    moves->addWidget(buttons_[GoTo]);
    moves->addSeparator();
    moves->addWidget(findEdit_);
    moves->addWidget(buttons_[Find]);
    moves->addSeparator();
    moves->addWidget(position_);
    buttons_[Save]->setToolTip(QStringLiteral("Ctrl+S"));
    buttons_[SaveAs]->setToolTip(QStringLiteral("Ctrl+Shift+S"));

    const std::pair<Button, void (TMasterForm::*)()> handlers[] = {
        {New, &TMasterForm::NewBtnClick},         {Open, &TMasterForm::OpenBtnClick},
        {Import, &TMasterForm::ImportBtnClick},   {Save, &TMasterForm::SaveBtnClick},
        {SaveAs, &TMasterForm::SaveAsBtnClick},   {Send, &TMasterForm::SendBtnClick},
        {FirstPage, &TMasterForm::FirstPageBtnClick}, {PrevPage, &TMasterForm::PrevPageBtnClick},
        {Up, &TMasterForm::UpBtnClick},           {Down, &TMasterForm::DownBtnClick},
        {NextPage, &TMasterForm::NextPageBtnClick}, {LastPage, &TMasterForm::LastPageBtnClick},
        {GoTo, &TMasterForm::GoToBtnClick},       {Find, &TMasterForm::FindBtnClick},
        {Ins, &TMasterForm::InsBtnClick},         {Del, &TMasterForm::DelBtnClick},
        {Close, &TMasterForm::CloseBtnClick}};
    for (const auto &[id, handler] : handlers)
        connect(buttons_[id], &QToolButton::clicked, this, handler);
    // End goes through QWidget::close, so closeEvent asks before edits are discarded.
    connect(buttons_[End], &QToolButton::clicked, this, &QWidget::close);
    connect(goToEdit_, &QLineEdit::returnPressed, this, &TMasterForm::GoToBtnClick);
    connect(findEdit_, &QLineEdit::returnPressed, this, &TMasterForm::FindBtnClick);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &TMasterForm::SaveBtnClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this), &QShortcut::activated, this,
            &TMasterForm::SaveAsBtnClick);

    grid_ = new MasterGrid(this);
    grid_->setObjectName(QStringLiteral("MasterGrid"));
    grid_->setModel(&model_);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With every trigger, typing into a cell starts editing it directly.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The page's 20 rows in view whole: the grid is as tall as its rows, the window follows.
    grid_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { currentCellChanged(current); });
    connect(grid_, &MasterGrid::enterPressed, this, &TMasterForm::enterPressed);
    connect(&model_, &master::MasterModel::refused, this, [] { QApplication::beep(); });
    connect(&document_, &master::MasterDocument::inputError, this, [this](const QString &message) {
        Messages::current()->show(this, QStringLiteral("入力エラー"), message, MsgIcon::Warning);
    });
    connect(&document_, &master::MasterDocument::fileError, this, &TMasterForm::fileError);
    connect(&document_, &master::MasterDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&document_, &master::MasterDocument::pageChanged, this, &TMasterForm::showPosition);
    // After open or close: controls first, then column widths and position. showPosition runs
    // last, so its choice for FirstPage and LastPage wins over setEditing's.
    connect(&document_, &master::MasterDocument::reset, this, [this] {
        setEditing(document_.isOpen());
        fitColumns();
        showPosition();
    });

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(moves);
    box->addWidget(grid_, 1);
    // Takes the room while the grid is hidden, so both bars stay at the top.
    box->addStretch(0);
    resize(900, 600);

    FormCreate();
}

TMasterForm::~TMasterForm() = default;

void TMasterForm::FormCreate() {
    setWindowTitle(Caption);
    master_.load();
    dataSource_.load();
    TermName.clear();
    // Files of edits are never left behind by a normal end; what is there is from a crash.
    master::MasterStore::sweepLeftovers(QDir::tempPath());
    setEditing(false);
}

void TMasterForm::setEditing(bool on) {
    for (auto &[id, button] : buttons_)
        button->setEnabled(id == New || id == Open ? !on : id == End || id == Import || on);
    goToEdit_->setEnabled(on);
    findEdit_->setEnabled(on);
    grid_->setVisible(on);
}

void TMasterForm::fitColumns() {
    if (!document_.isOpen())
        return;
    const master::TMasterLayout &layout = document_.layout();
    const QFontMetrics cells = grid_->fontMetrics();
    const QFontMetrics header = grid_->horizontalHeader()->fontMetrics();
    // Column 0 shows record numbers, so it is as wide as the digits of count + 1, the place for a
    // new record, plus 24.
    grid_->setColumnWidth(0, cells.horizontalAdvance(QString::number(document_.store()->count() + 1)) + 24);
    // A field of n bytes holds n half-width or n / 2 full-width characters; never narrower than
    // its header.
    const int half = cells.horizontalAdvance(QLatin1Char('W'));
    const int full = cells.horizontalAdvance(QStringLiteral("漢"));
    for (int f = 0; f < layout.FldCnt; ++f) {
        const int bytes = std::max(layout.MstFld[size_t(f)], 4);
        // A field below 4 bytes is sized as 4. For 5 bytes this is the larger of 5 'W' widths and
        // 3 full-width characters.
        const int text = std::max(bytes * half, (bytes + 1) / 2 * full);
        const int caption = header.horizontalAdvance(model_.headerData(f + 1, Qt::Horizontal).toString());
        grid_->setColumnWidth(f + 1, std::max(text, caption) + 16);
    }
}

void TMasterForm::showPosition() {
    if (!document_.isOpen()) {
        position_->clear();
        return;
    }
    position_->setText(QStringLiteral("ページ %1 / %2　%3 件")
                           .arg(document_.pageNumber())
                           .arg(document_.pageCount())
                           .arg(document_.store()->count()));
    // FirstPage is enabled only past page 1, and LastPage only before the last page.
    buttons_[FirstPage]->setEnabled(document_.pageNumber() > 1);
    buttons_[LastPage]->setEnabled(document_.pageNumber() < document_.pageCount());
}

bool TMasterForm::startEditing(const QString &path, const master::TMasterLayout &layout) {
    // A FileError that tests true is a failure. The document keeps its previous master, so only a
    // message is needed. The terminal name is cleared so the next send derives it again. The
    // cursor goes to the first field, because column 0 holds numbers.
    if (document_.open(path, layout)) {
        fileError();
        return false;
    }
    TermName.clear();
    grid_->setCurrentCell(0, 1);
    return true;
}

void TMasterForm::stopEditing() {
    // The current index is cleared before the document closes, so no cell of the closing master
    // stays current.
    grid_->setCurrentIndex({});
    document_.close();
}

bool TMasterForm::askDiscard(const QString &question) {
    // The answer defaults to No, so a stray Enter keeps the edits.
    return Messages::current()->show(this, Caption, question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::Yes;
}

void TMasterForm::fileError() {
    Messages::current()->show(this, QStringLiteral("ファイルエラー"), QStringLiteral("ファイルアクセスができません"), MsgIcon::Stop);
}

void TMasterForm::saveError(const platform::FileError &error, const QString &state) {
    QString text = QStringLiteral("ファイルアクセスができません");
    // The error's description is added only when there is one. The last line always tells what
    // became of the target.
    if (const QString why = describeFileError(error); !why.isEmpty())
        text += QStringLiteral("\r\n") + why;
    Messages::current()->show(this, QStringLiteral("ファイルエラー"), text + QStringLiteral("\r\n") + state, MsgIcon::Stop);
}

void TMasterForm::writeSettings() {
    master_.save();
    dataSource_.save();
}

void TMasterForm::setCaptionFor(const QString &path) {
    setWindowTitle(QStringLiteral("マスターファイル（") + QFileInfo(path).fileName() + QStringLiteral("）編集[*]"));
}

int TMasterForm::focusedRow() const {
    // Without a current cell, row 0 is used.
    return std::max(grid_->currentRow(), 0);
}

void TMasterForm::NewBtnClick() {
    // The open editor is committed first, so text still being typed counts toward modified.
    grid_->commitOpenEditor();
    if (document_.modified() && !askDiscard(QStringLiteral("編集中のデータを破棄してもいいですか？")))
        return;
    // The old master is closed before the layout is asked, so cancelling the layout leaves nothing
    // open. The title changes only when the new master starts.
    stopEditing();
    master::TMasterLayout empty;
    empty.FldCnt = 2;
    const auto layout = askLayout_(this, empty);
    if (layout && startEditing(QString(), *layout))
        setWindowTitle(QStringLiteral("マスターファイル新規作成[*]"));
}

void TMasterForm::OpenBtnClick() {
    grid_->commitOpenEditor();
    if (document_.modified() && !askDiscard(QStringLiteral("編集中のデータを破棄してもいいですか？")))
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
        // A companion field file decides the layout. A broken one stops the open. Without one, the
        // layout is asked with a 2-field start.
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
    // A file that cannot be opened leaves the master in view as it is.
    if (!startEditing(path, *layout))
        return;
    // Only after a successful open are the folder remembered and the caption set.
    master_.setFromPath(path);
    writeSettings();
    setCaptionFor(path);
}

bool TMasterForm::startForImport() {
    master::TMasterLayout empty;
    empty.FldCnt = 2;
    const auto layout = askLayout_(this, empty);
    if (!layout)
        return false;
    // The new master has no file yet, so the title stays and only gains the modified marker, once.
    const QString caption = windowTitle();
    if (!startEditing(QString(), *layout))
        return false;
    setWindowTitle(caption.contains(QStringLiteral("[*]")) ? caption : caption + QStringLiteral("[*]"));
    return true;
}

void TMasterForm::ImportBtnClick() {
    grid_->commitOpenEditor();
    // An import into a master being edited appends after its records: the page goes in first.
    const bool created = !document_.isOpen();
    // created marks a master opened only for this import. An existing master writes its page back
    // first, and the import stops when that fails.
    if (created ? !startForImport() : !document_.commitPage())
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
    // A master opened just for the import closes again when nothing came in, including a cancelled
    // file dialog. Otherwise the page is reread to show what was appended.
    if (created && !imported)
        stopEditing();
    else
        document_.refresh();
}

bool TMasterForm::importFrom(const QString &path) {
    std::unique_ptr<TableSource> source;
    QStringList tables;
    // guardSource runs the opening and listing of tables and returns a message when they fail.
    // Empty means success.
    if (const QString why = guardSource([&] {
            source = openTableSource(path);
            tables = source->tables();
        });
        !why.isEmpty()) {
        Messages::current()->show(this, QStringLiteral("接続エラー"),
                                  QStringLiteral("データベースに接続できません") + QStringLiteral("\r\n") + why, MsgIcon::Stop);
        return false;
    }
    TSelectTableForm form(*source, tables, document_.layout(), *document_.store(), this);
    chooseTable_(form);
    const ImportResult &r = form.result();
    // A chosen table means rows went into the store, so the master is marked modified. Without
    // one, a cancel or an error is reported, and a choice-free close stays silent.
    if (!form.chosenTable().isEmpty()) {
        QString text = completionLines(r).join(QStringLiteral("\r\n"));
        if (r.unmappable > 0)
            text += QStringLiteral("\r\nシフトJISにない %1 文字を「?」にしました。").arg(r.unmappable);
        Messages::current()->show(this, QStringLiteral("データインポート"), text, MsgIcon::Information);
        document_.setModified(true);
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
    if (!document_.isOpen())
        return;
    // A master without a file is saved under a new name. An empty master is never saved, and its
    // page is only shown again.
    if (document_.path().isEmpty()) {
        SaveAsBtnClick();
        return;
    }
    if (!document_.commitPage())
        return;
    if (document_.store()->count() == 0) {
        document_.refresh();
        return;
    }
    saveTo(document_.path());
}

void TMasterForm::SaveAsBtnClick() {
    grid_->commitOpenEditor();
    // Closed documents stop here, through commitPage. After the write-back, refresh shows the page
    // again from the store, including when the file dialog is cancelled.
    if (!document_.commitPage())
        return;
    if (document_.store()->count() == 0) {
        document_.refresh();
        return;
    }
    const QString path =
        FileDialogs::current()->saveFile(this, QStringLiteral("マスターデータ保存"), master_.dialogStart(), Filter,
                                         document_.path());
    if (path.isEmpty()) {
        document_.refresh();
        return;
    }
    // Never over an import source either: its rows would be lost.
    if (master::isRefusedExtension(path) || master::isImportSource(path)) {
        Messages::current()->show(this, QStringLiteral("マスターファイル保存"),
                                  QFileInfo(path).fileName() + QStringLiteral("\r\nのファイル名は指定できません。"),
                                  MsgIcon::Warning);
        return;
    }
    saveTo(path);
}

void TMasterForm::saveTo(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    // A differing companion field file is overwritten only after a Yes. The answer defaults to No.
    if (master::fldDiffers(path, document_.layout().widthList())
        && Messages::current()->show(this, QStringLiteral("マスターファイル保存"),
                                     QFileInfo(fld::fldCompanionPath(path)).fileName()
                                         + QStringLiteral("\r\nのフィールド情報が異なります。上書きしてもいいですか？"),
                                     MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // The name is let go before anything is shown.
    const master::MasterDocument::Saved saved = document_.save(path);
    switch (saved.lock) {
    case platform::NameLock::Outcome::Held:
        break;
    // GivenUp means another program held the name, so nothing was written. Failed is reported as a
    // missing permission.
    case platform::NameLock::Outcome::GivenUp:
        Messages::current()->show(this, QStringLiteral("マスターファイル保存"),
                                  name + QStringLiteral("\r\nは他のプログラムが書き込み中のため保存できません。\r\nしばらくしてからもう一度保存してください。"),
                                  MsgIcon::Warning);
        document_.refresh();
        return;
    case platform::NameLock::Outcome::Failed:
        saveError({platform::FileFault::NoPermission, {}}, QStringLiteral("保存先のファイルはそのまま残っています。"));
        document_.refresh();
        return;
    }
    // Unless the master was saved, the edits are kept and editing goes on.
    switch (saved.result.state) {
    case master::SaveState::Saved:
    case master::SaveState::Detached:
        break;
    case master::SaveState::NotSaved:
        saveError(saved.result, QStringLiteral("保存先のファイルはそのまま残っています。"));
        document_.refresh();
        return;
    case master::SaveState::FldReplaced:
        saveError(saved.result, QStringLiteral("データは保存できませんでしたが、") + QFileInfo(fld::fldCompanionPath(path)).fileName()
                                    + QStringLiteral("は新しいフィールド情報に置き換わっています。"));
        document_.refresh();
        return;
    case master::SaveState::Changed:
        Messages::current()->show(this, QStringLiteral("マスターファイル保存"),
                                  name + QStringLiteral("\r\nは開いた後に他のプログラムで変更されています。上書きするとその変更が失われるため保存しません。\r\n別の名前で保存してください。"),
                                  MsgIcon::Warning);
        document_.refresh();
        return;
    }
    master_.setFromPath(path);
    writeSettings();
    setCaptionFor(path);
    // Detached: the file was written but cannot be read back, so editing ends. The path was
    // already remembered above.
    if (saved.result.state == master::SaveState::Detached) {
        Messages::current()->show(this, QStringLiteral("ファイルエラー"),
                                  name + QStringLiteral("\r\nに保存しましたが、保存したファイルを読み込めないため編集を終了します。\r\n")
                                      + describeFileError(saved.result),
                                  MsgIcon::Stop);
        stopEditing();
        setWindowTitle(Caption);
        return;
    }
    document_.refresh();
}

void TMasterForm::SendBtnClick() {
    grid_->commitOpenEditor();
    // The page is written back and reread before sending. An empty master is not sent.
    if (!document_.commitPage() || !document_.refresh() || document_.store()->count() == 0)
        return;
    if (TermName.isEmpty())
        TermName = master::deriveTermName(QFileInfo(document_.path()).fileName());
    // An unchanged master goes as it is; otherwise its records are streamed to a file of their own.
    platform::NewFile snapshot;
    QString file;
    if (document_.sendFile(snapshot, &file)) {
        fileError();
        return;
    }
    if (const auto name = send_(this, file, TermName, document_.layout().widthList()))
        TermName = *name;
}

void TMasterForm::FirstPageBtnClick() {
    grid_->commitOpenEditor();
    document_.firstPage();
}

void TMasterForm::PrevPageBtnClick() {
    grid_->commitOpenEditor();
    if (document_.isOpen() && page()->DTop >= 2)
        document_.showAt(page()->DTop - master::PageRows);
}

void TMasterForm::UpBtnClick() {
    grid_->commitOpenEditor();
    if (document_.isOpen() && page()->DTop >= 2)
        document_.showAt(page()->DTop - 1);
}

void TMasterForm::DownBtnClick() {
    grid_->commitOpenEditor();
    // Down stops once the top is the last record.
    if (document_.isOpen() && page()->DTop < store()->count())
        document_.showAt(page()->DTop + 1);
}

void TMasterForm::NextPageBtnClick() {
    grid_->commitOpenEditor();
    // NextPage stops on the page marked as the end, the page with the place for a new record.
    if (document_.isOpen() && !page()->EndPage)
        document_.showAt(page()->DTop + master::PageRows);
}

void TMasterForm::LastPageBtnClick() {
    grid_->commitOpenEditor();
    document_.lastPage();
}

void TMasterForm::GoToBtnClick() {
    grid_->commitOpenEditor();
    if (!document_.isOpen())
        return;
    bool number = false;
    const qint64 record = goToEdit_->text().trimmed().toLongLong(&number);
    const qint64 count = store()->count();
    // Checked here so that the user sees the valid range. With 0 records every number is refused.
    if (!number || record < 1 || record > count) {
        Messages::current()->show(this, QStringLiteral("レコードへ移動"),
                                  QStringLiteral("1から%1までのレコード番号を入力してください。").arg(count), MsgIcon::Warning);
        return;
    }
    if (document_.goTo(record))
        grid_->setCurrentCell(0, 1);
}

void TMasterForm::FindBtnClick() {
    grid_->commitOpenEditor();
    const QString key = findEdit_->text();
    if (!document_.isOpen() || key.isEmpty())
        return;
    // From the focused record on; a record already found there is passed over, so that the
    // same search goes on to the next one.
    const int row = focusedRow();
    qint64 from = page()->DTop + row;
    // The focused row's key cell is compared with the key formatted as find formats it. With DTop
    // 21 at row 3 the search starts at 24, or at 25 when record 24 already has that key.
    if (row < page()->DLineCnt && page()->cell(row, 0) == master::cellText(key, document_.layout().MstFld[0]))
        ++from;
    const qint64 found = document_.find(key, from);
    if (found > 0) {
        grid_->setCurrentCell(0, 1);
    } else if (found == 0) {
        Messages::current()->show(this, QStringLiteral("キー検索"),
                                  key + QStringLiteral("\r\nのキーは見つかりません。"), MsgIcon::Information);
    }
}

void TMasterForm::InsBtnClick() {
    grid_->commitOpenEditor();
    document_.insertBefore(focusedRow());
}

void TMasterForm::DelBtnClick() {
    grid_->commitOpenEditor();
    if (!document_.isOpen())
        return;
    const int row = focusedRow();
    // The place for a new record holds no record yet, but what was typed there goes like one.
    const bool typed = row == page()->pendingRow() && page()->pendingStarted();
    if (row >= page()->DLineCnt && !typed)
        return;
    const qint64 number = page()->DTop + row;
    if (Messages::current()->show(this, QStringLiteral("データ削除"),
                                  QStringLiteral("ﾚｺｰﾄﾞNo") + QString::number(number) + QStringLiteral("を削除してもいいですか？"),
                                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // Typed text in the place for a new record is only dropped, because no stored record exists
    // there yet.
    if (typed)
        document_.clearPending();
    else
        document_.removeAt(row);
}

void TMasterForm::CloseBtnClick() {
    grid_->commitOpenEditor();
    if (document_.modified() && !askDiscard(QStringLiteral("データが変更されています。\r\n編集中のデータを破棄してもいいですか？")))
        return;
    stopEditing();
    setWindowTitle(Caption);
}

void TMasterForm::closeEvent(QCloseEvent *event) {
    grid_->commitOpenEditor();
    // Ignoring the event keeps the window and the master open.
    if (document_.modified() && !askDiscard(QStringLiteral("データが変更されています。\r\n編集中のデータを破棄してもいいですか？"))) {
        event->ignore();
        return;
    }
    stopEditing();
    QDialog::closeEvent(event);
}

void TMasterForm::currentCellChanged(const QModelIndex &current) {
    if (!document_.isOpen() || !current.isValid())
        return;
    const int row = current.row();
    const int column = current.column();
    const int pending = page()->pendingRow();
    // The cursor may not go past the place for a new record, nor into column 0. With the place at
    // row 5, a click on row 8, column 0 moves to row 5, column 1.
    if ((pending >= 0 && row > pending) || column < 1) {
        // Rows after the place for a new record cannot be filled; the number column neither.
        QMetaObject::invokeMethod(this, [this, row, column, pending] {
            if (document_.isOpen())
                grid_->setCurrentCell(pending >= 0 ? std::min(row, pending) : row, std::max(column, 1));
        }, Qt::QueuedConnection);
    }
}

void TMasterForm::enterPressed() {
    if (!document_.isOpen())
        return;
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    // Nothing happens on an empty cell. Column c holds field c - 1, so a column below FldCnt is
    // not the last field and Enter moves right.
    if (row < 0 || column < 1 || page()->cell(row, column - 1).isEmpty())
        return;
    if (column < document_.layout().FldCnt) {
        grid_->setCurrentCell(row, column + 1);
        return;
    }
    // The last field takes the row as a record only when its key, field 0, is filled.
    if (page()->cell(row, 0).isEmpty())
        return;
    document_.page()->takeAsRecord(row);
    if (!document_.commitPage())
        return;
    int next = row + 1;
    // On the page's last row, 19, the view scrolls by one record instead: DTop 1 becomes 2 and the
    // cursor stays on row 19.
    if (next == master::PageRows) {
        next = row;
        document_.page()->DTop += 1;
    }
    if (document_.refresh())
        grid_->setCurrentCell(next, 1);
}
