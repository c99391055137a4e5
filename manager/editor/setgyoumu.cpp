/*
 * Runs the job set editor window. Its parts are the command toolbars, a page list that switches
 * between BaseSettingsPage and the job page, the job menu, an ItemEditor and a terminal screen
 * preview. The model is held by the JobEditor ed_ over a JobSetDocument. Each command goes to ed_
 * or the document, and the window is then redrawn through the Show methods and updateState, which
 * reads ed_.enabling() and ed_.page(). The list and page slots return early while ed_.SetFlag() is
 * set, and filling runs inside JobEditor::Filling. Saving and sending first run document().check,
 * and on a problem they move selection and focus to it. Closing asks before unsaved changes are
 * dropped and is refused during runBusy.
 */
#include "manager/editor/setgyoumu.h"

#include "common/platform/system.h"
#include "common/settingsstore.h"
#include "common/ui/filedialogs.h"
#include "common/ui/fonts.h"
#include "common/ui/messages.h"
#include "manager/model/settingskeys.h"
#include "manager/editor/addgyoumu.h"
#include "manager/editor/addkoumoku.h"
#include "manager/editor/basesettingspage.h"
#include "manager/editor/delname.h"
#include "manager/editor/dspsenddata.h"
#include "manager/editor/editwidgets.h"
#include "manager/editor/itemeditor.h"
#include "manager/editor/jobsettransfer.h"
#include "manager/preview/dspterm.h"
#include "common/ui/gamenpanel.h"
#include "manager/rehearsal/rehearsalform.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kFilter = QStringLiteral("業務設定ファイル (*.BNF *.bnf)");
// Where the job test writes its data files: a folder that plays the terminal's.
const QString kRehearsalFolder = QStringLiteral("RehearsalFolder");

// Loaded again on each call; the optional is empty when AddInList::load gives nothing.
std::optional<AddInList> addInList() {
    return AddInList::load(platform::programFolder());
}

} // namespace

// The document is created on the heap and parented to the window after the delegated constructor,
// so it is deleted together with the window.
TSetGyForm::TSetGyForm(QWidget *parent) : TSetGyForm(*new JobSetDocument, parent) {
    // The window's own document goes with it.
    document().setParent(this);
}

// bnf_ remembers the last job-set folder and file under the manager's settings key.
TSetGyForm::TSetGyForm(JobSetDocument &document, QWidget *parent)
    : QDialog(parent),
      ed_(document),
      bnf_(QString::fromUtf16(keys::kManagerKey), QStringLiteral("BnfFolder"), QStringLiteral("BnfFile")) {
    setObjectName(QStringLiteral("TSetGyForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(ui::japaneseFont(9));
    setFixedSize(710, 422);

    // The toolbars, the left side and both pages must exist before connectLists and
    // connectJobFields wire them. buildEnterChains runs after that.
    buildToolBars();
    buildLeftSide();
    basePage_ = new BaseSettingsPage(ed_, this);
    basePage_->setGeometry(126, 58, 540, 362);
    buildJobPage();
    connectLists();
    connectJobFields();
    buildEnterChains();

    // The remembered folder and file are loaded before the first display, and they seed the open
    // and save dialogs.
    bnf_.load();
    ShowBase();
    updateState();
    // The window's modified mark and state follow the document's own signals, as well as the
    // window's own commands.
    connect(&document, &JobSetDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&document, &JobSetDocument::saved, this, &TSetGyForm::updateState);
}

TSetGyForm::~TSetGyForm() = default;

// ---- Building ----

void TSetGyForm::buildToolBars() {
    // Makes a fixed toolbar across the full window width at height y, with text-only buttons.
    auto bar = [this](int y, int height) {
        auto *b = new QToolBar(this);
        b->setGeometry(0, y, width(), height);
        b->setMovable(false);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    auto tool = [](QToolBar *bar, const QString &name, const QString &text) {
        auto *b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    QToolBar *bar1 = bar(0, 30);
    NewTBtn = tool(bar1, QStringLiteral("NewTBtn"), QStringLiteral("新規作成"));
    OpenTBtn = tool(bar1, QStringLiteral("OpenTBtn"), QStringLiteral("開く"));
    OwSaveTBtn = tool(bar1, QStringLiteral("OwSaveTBtn"), QStringLiteral("上書き保存"));
    SaveTBtn = tool(bar1, QStringLiteral("SaveTBtn"), QStringLiteral("名前を付けて保存"));
    bar1->addSeparator();
    SDataTBtn = tool(bar1, QStringLiteral("SDataTBtn"), QStringLiteral("送信ﾃﾞｰﾀﾚｲｱｳﾄ表示"));
    RehearseTBtn = tool(bar1, QStringLiteral("RehearseTBtn"), QStringLiteral("業務テスト"));
    bar1->addSeparator();
    SGDatTBtn = tool(bar1, QStringLiteral("SGDatTBtn"), QStringLiteral("業務設定送信"));
    RGDatTBtn = tool(bar1, QStringLiteral("RGDatTBtn"), QStringLiteral("業務設定受信"));
    QToolBar *bar2 = bar(30, 26);
    GyNewBtn = tool(bar2, QStringLiteral("GyNewBtn"), QStringLiteral("業務追加"));
    GyDelBtn = tool(bar2, QStringLiteral("GyDelBtn"), QStringLiteral("業務削除"));
    bar2->addSeparator();
    GrNewBtn = tool(bar2, QStringLiteral("GrNewBtn"), QStringLiteral("ｸﾞﾙｰﾌﾟ項目追加"));
    GrDelBtn = tool(bar2, QStringLiteral("GrDelBtn"), QStringLiteral("ｸﾞﾙｰﾌﾟ項目削除"));
    bar2->addSeparator();
    DaNewBtn = tool(bar2, QStringLiteral("DaNewBtn"), QStringLiteral("ﾃﾞｰﾀ項目追加"));
    DaDelBtn = tool(bar2, QStringLiteral("DaDelBtn"), QStringLiteral("ﾃﾞｰﾀ項目削除"));
    // The first bar is full with both save commands; closing sits at the end of the second.
    bar2->addSeparator();
    CloseTBtn = tool(bar2, QStringLiteral("CloseTBtn"), QStringLiteral("閉じる"));
    EndTBtn = tool(bar2, QStringLiteral("EndTBtn"), QStringLiteral("終了"));

    // Each shortcut is also added to the button's tooltip in the platform's notation, for example
    // 上書き保存 followed by the Ctrl+S keys in brackets.
    for (auto [button, keys] : {std::pair{NewTBtn, QKeySequence(QKeySequence::New)},
                                std::pair{OpenTBtn, QKeySequence(QKeySequence::Open)},
                                std::pair{OwSaveTBtn, QKeySequence(Qt::CTRL | Qt::Key_S)},
                                std::pair{SaveTBtn, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                                std::pair{RehearseTBtn, QKeySequence(Qt::Key_F5)}}) {
        button->setShortcut(keys);
        button->setToolTip(button->text() + QStringLiteral(" (") + button->shortcut().toString(QKeySequence::NativeText)
                           + u')');
    }
    connect(NewTBtn, &QToolButton::clicked, this, &TSetGyForm::NewTBtnClick);
    connect(OpenTBtn, &QToolButton::clicked, this, &TSetGyForm::OpenTBtnClick);
    connect(OwSaveTBtn, &QToolButton::clicked, this, &TSetGyForm::OwSaveTBtnClick);
    connect(SaveTBtn, &QToolButton::clicked, this, &TSetGyForm::SaveTBtnClick);
    connect(SDataTBtn, &QToolButton::clicked, this, &TSetGyForm::SDataTBtnClick);
    connect(RehearseTBtn, &QToolButton::clicked, this, &TSetGyForm::RehearseTBtnClick);
    connect(SGDatTBtn, &QToolButton::clicked, this, &TSetGyForm::SGDatTBtnClick);
    connect(RGDatTBtn, &QToolButton::clicked, this, &TSetGyForm::RGDatTBtnClick);
    // 閉じる closes only the job set. The window stays open.
    connect(CloseTBtn, &QToolButton::clicked, this, &TSetGyForm::CloseTBtnClick);
    // 終了 goes through close(), so closeEvent's busy check and unsaved-changes question apply.
    connect(EndTBtn, &QToolButton::clicked, this, &QWidget::close);
    connect(GyNewBtn, &QToolButton::clicked, this, &TSetGyForm::GyNewBtnClick);
    connect(GyDelBtn, &QToolButton::clicked, this, &TSetGyForm::GyDelBtnClick);
    connect(GrNewBtn, &QToolButton::clicked, this, &TSetGyForm::GrNewBtnClick);
    connect(GrDelBtn, &QToolButton::clicked, this, &TSetGyForm::GrDelBtnClick);
    connect(DaNewBtn, &QToolButton::clicked, this, &TSetGyForm::DaNewBtnClick);
    connect(DaDelBtn, &QToolButton::clicked, this, &TSetGyForm::DaDelBtnClick);
}

void TSetGyForm::buildLeftSide() {
    DspListLbl = editui::label(this, QStringLiteral("設定画面選択"), {4, 60, 118, 16});
    DspList = editui::rowList(this, QStringLiteral("DspList"), {4, 76, 118, 38});
    // Row 0 is the base page and row 1 the job page; updateState and DspListClick convert between
    // row and EditPage.
    editui::setRows(DspList, {QStringLiteral("基本設定"), QStringLiteral("動作設定")});
    connect(DspList, &QListWidget::currentRowChanged, this, &TSetGyForm::DspListClick);

    GMenuLbl = editui::label(this, QStringLiteral("業務メニュー"), {4, 120, 118, 16});
    GMenuList = editui::rowList(this, QStringLiteral("GMenuList"), {4, 136, 118, 244});
    PreviewLbl = editui::label(this, QStringLiteral("VAZ－１３００画面"), {554, 60, 152, 16});
    Preview = new GamenPanel(this);
    // The preview takes its own preferred size, from x 554 and y 76.
    Preview->setGeometry(QRect(QPoint(554, 76), Preview->sizeHint()));

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // Adds a named action to the pop-up menu that runs a member command of this window.
    auto action = [this](const QString &name, const QString &text, void (TSetGyForm::*command)()) {
        QAction *a = PopupMenu->addAction(text, this, command);
        a->setObjectName(name);
        return a;
    };
    NewMItem = action(QStringLiteral("NewMItem"), QStringLiteral("新規追加"), &TSetGyForm::NewMItemClick);
    DelMItem = action(QStringLiteral("DelMItem"), QStringLiteral("削除"), &TSetGyForm::DelMItemClick);
    CutMItem = action(QStringLiteral("CutMItem"), QStringLiteral("切り取り"), &TSetGyForm::CutMItemClick);
    InsMItem = action(QStringLiteral("InsMItem"), QStringLiteral("挿入"), &TSetGyForm::InsMItemClick);
    CopyMItem = action(QStringLiteral("CopyMItem"), QStringLiteral("コピー"), &TSetGyForm::CopyMItemClick);
    OwMItem = action(QStringLiteral("OwMItem"), QStringLiteral("上書き"), &TSetGyForm::OwMItemClick);

    // Row changes made while filling, and the -1 sent when the list empties, are ignored.
    connect(GMenuList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!ed_.SetFlag() && row >= 0) {
            ed_.selectJob(row);
            ShowGyData();
            updateState();
        }
    });
}

void TSetGyForm::buildJobPage() {
    JobPage = new QWidget(this);
    JobPage->setObjectName(QStringLiteral("JobPage"));
    // The job page takes the same place as the base page; updateState shows at most one of the
    // two.
    JobPage->setGeometry(126, 58, 424, 362);
    auto *w = JobPage;

    editui::label(w, QStringLiteral("業務名"), {0, 2, 44, 20});
    GNameSE = editui::textEdit(w, QStringLiteral("GNameSE"), {44, 0, 130, 22});
    GNameSE->setAttribute(Qt::WA_InputMethodEnabled, true);
    editui::label(w, QStringLiteral("動作モード"), {176, 2, 64, 20});
    GModeCB = editui::combo(w, QStringLiteral("GModeCB"), codes::GyMode().captions(), {240, 0, 144, 22});

    ItemArea = new QWidget(w);
    ItemArea->setObjectName(QStringLiteral("ItemArea"));
    ItemArea->setGeometry(0, 26, 424, 336);
    buildItemArea();

    // ProtoPanel and AddInArea lie over the top of ItemArea; ShowGyData shows each one only for
    // its modes.
    ProtoPanel = new QFrame(w);
    ProtoPanel->setObjectName(QStringLiteral("ProtoPanel"));
    ProtoPanel->setGeometry(0, 30, 384, 68);
    ProtoPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ProtoPanel->setStyleSheet(QStringLiteral("QFrame#ProtoPanel { background: #ffff80; }"));
    editui::label(ProtoPanel, QStringLiteral("ﾌｧｲﾙ転送ﾌﾟﾛﾄｺﾙ"), {10, 10, 100, 20});
    // This combo starts empty; ShowProtocols fills it from the job set's protocols.
    RcvProtoCB = editui::combo(ProtoPanel, QStringLiteral("RcvProtoCB"), {}, {112, 8, 220, 22});
    RNameLbl = editui::label(ProtoPanel, QStringLiteral("送信ﾌｧｲﾙ名"), {10, 38, 100, 20});
    RNameSE = editui::textEdit(ProtoPanel, QStringLiteral("RNameSE"), {112, 36, 110, 22});

    AddInArea = new QWidget(w);
    AddInArea->setGeometry(0, 30, 384, 40);
    editui::label(AddInArea, QStringLiteral("プログラム名"), {0, 10, 76, 20});
    PNameSE = editui::textEdit(AddInArea, QStringLiteral("PNameSE"), {80, 8, 110, 22});
    AddInBtn = editui::button(AddInArea, QStringLiteral("AddInBtn"), QStringLiteral("アドインプログラム設定"), {198, 7, 150, 24});
}

void TSetGyForm::buildItemArea() {
    QWidget *area = ItemArea;
    GroupLbl = editui::label(area, QStringLiteral("グループ項目"), {0, 0, 110, 16});
    GroupList = editui::rowList(area, QStringLiteral("GroupList"), {0, 16, 110, 100});
    DataLbl = editui::label(area, QStringLiteral("データ項目"), {0, 120, 110, 16});
    DataList = editui::rowList(area, QStringLiteral("DataList"), {0, 136, 110, 116});

    // The item editor works on the same JobEditor as the window.
    itemEditor_ = new ItemEditor(ed_, area);
    itemEditor_->setGeometry(114, 0, 300, 262);

    SaveGroup = editui::group(area, QStringLiteral("保存ファイル"), {0, 264, 424, 70});
    editui::label(SaveGroup, QStringLiteral("ﾌｧｲﾙ名"), {6, 20, 40, 18});
    FNameSE = editui::textEdit(SaveGroup, QStringLiteral("FNameSE"), {46, 18, 96, 21});
    AddIDChk = editui::checkBox(SaveGroup, QStringLiteral("AddIDChk"), QStringLiteral("HtNoをﾃﾞｰﾀに付加"), {148, 18, 128, 21});
    DspTotalChk = editui::checkBox(SaveGroup, QStringLiteral("DspTotalChk"), QStringLiteral("合計数量表示"), {280, 18, 100, 21});
    editui::label(SaveGroup, QStringLiteral("ﾀｲﾑｽﾀﾝﾌﾟ"), {6, 44, 52, 18});
    TStampCB = editui::combo(SaveGroup, QStringLiteral("TStampCB"), codes::TimeStamp().captions(), {58, 42, 128, 21});
    TSLocCB = editui::combo(SaveGroup, QStringLiteral("TSLocCB"), codes::TimeStampLoc().captions(), {190, 42, 50, 21});
    AddNumChk = editui::checkBox(SaveGroup, QStringLiteral("AddNumChk"), QStringLiteral("同一ﾃﾞｰﾀの場合に数値を加算"), {244, 42, 176, 21});
}

// ---- Showing the model ----

void TSetGyForm::updateState() {
    const EditorEnabling e = ed_.enabling();
    NewTBtn->setEnabled(e.NewTBtn);
    OpenTBtn->setEnabled(e.OpenTBtn);
    // Both save buttons follow the same enabling flag; 上書き保存 without a file falls back to the
    // save-as path.
    OwSaveTBtn->setEnabled(e.SaveTBtn);
    SaveTBtn->setEnabled(e.SaveTBtn);
    SDataTBtn->setEnabled(e.SDataTBtn);
    RehearseTBtn->setEnabled(e.RehearseTBtn);
    SGDatTBtn->setEnabled(e.SGDatTBtn);
    RGDatTBtn->setEnabled(e.RGDatTBtn);
    CloseTBtn->setEnabled(e.CloseTBtn);
    EndTBtn->setEnabled(e.EndTBtn);
    GyNewBtn->setEnabled(e.GyNewBtn);
    GyDelBtn->setEnabled(e.GyDelBtn);
    GrNewBtn->setEnabled(e.GrNewBtn);
    GrDelBtn->setEnabled(e.GrDelBtn);
    DaNewBtn->setEnabled(e.DaNewBtn);
    DaDelBtn->setEnabled(e.DaDelBtn);
    DspListLbl->setVisible(e.pages);
    DspList->setVisible(e.pages);
    basePage_->setVisible(e.pages && ed_.page() == EditPage::Base);
    JobPage->setVisible(e.pages && ed_.page() == EditPage::Job);
    for (QWidget *side : {static_cast<QWidget *>(GMenuLbl), static_cast<QWidget *>(GMenuList),
                          static_cast<QWidget *>(PreviewLbl), static_cast<QWidget *>(Preview)})
        side->setVisible(e.jobSide);
    {
        // The guard keeps DspListClick from acting on the row set here.
        JobEditor::Filling filling(ed_);
        DspList->setCurrentRow(int(ed_.page()));
    }
    // "[*]": the window manager's mark of unsaved changes, shown while ChangeFlag is set.
    setWindowTitle(ed_.caption() + QStringLiteral("[*]"));
    // The mark follows ChangeFlag as updateState finds it, and modifiedChanged updates it in
    // between.
    setWindowModified(ed_.ChangeFlag());
}

void TSetGyForm::showAll() {
    ShowBase();
    ShowJobList();
    ShowGyData();
    updateState();
}

void TSetGyForm::ShowBase() {
    basePage_->showBase();
    ShowProtocols();
}

void TSetGyForm::ShowProtocols() {
    JobEditor::Filling filling(ed_);
    // Captions come from the job set's protocols, and the current job's RcvProto selects one.
    editui::setItems(RcvProtoCB, editui::protocolCaptions(jobSet().protocols()), currentJob().RcvProto);
}

void TSetGyForm::ShowJobList() {
    JobEditor::Filling filling(ed_);
    QStringList jobs;
    for (int i = 0; i < ed_.GyCount(); ++i)
        jobs << jobSet().GyData[i].GyName;
    editui::setRows(GMenuList, jobs);
    // The job menu is filled and set to TmpGyNo together, inside one guard.
    GMenuList->setCurrentRow(ed_.TmpGyNo());
}

void TSetGyForm::ShowItemLists() {
    JobEditor::Filling filling(ed_);
    editui::setRows(GroupList, names(EditList::Group));
    editui::setRows(DataList, names(EditList::Data));
    const EditList current = ed_.currentItemList();
    QListWidget *on = current == EditList::Group ? GroupList : DataList;
    QListWidget *off = current == EditList::Group ? DataList : GroupList;
    // The list that does not hold the current item is left with no current row, so only one list
    // shows a selection.
    off->clearSelection();
    off->setCurrentRow(-1);
    on->setCurrentRow(ed_.currentItemIndex(current));
}

void TSetGyForm::ShowGyData() {
    JobEditor::Filling filling(ed_);
    TGyData &job = currentJob();
    const int mode = job.GyMode;
    // Only GyCollect, GyItemQty and GyBarInfo jobs show the item area.
    const bool items = mode == GyCollect || mode == GyItemQty || mode == GyBarInfo;
    GNameSE->setText(job.GyName);
    GModeCB->setCurrentIndex(mode);
    ItemArea->setVisible(items);
    GroupLbl->setVisible(mode != GyBarInfo);
    GroupList->setVisible(mode != GyBarInfo);
    // Without group items the data list takes the whole column.
    DataLbl->move(0, mode == GyBarInfo ? 0 : 120);
    // For GyBarInfo the data list runs from y 16 with height 236, and otherwise from y 136 with
    // height 116; both end at 252.
    DataList->setGeometry(0, mode == GyBarInfo ? 16 : 136, 110, mode == GyBarInfo ? 236 : 116);
    SaveGroup->setVisible(mode == GyCollect || mode == GyItemQty);
    ProtoPanel->setVisible(mode == GySend || mode == GyReceive || mode == GyRemote);
    // The same field shows as the file name to send in GySend and as the file name to receive in
    // the other protocol modes.
    RNameLbl->setText(mode == GySend ? QStringLiteral("送信ﾌｧｲﾙ名") : QStringLiteral("受信ﾌｧｲﾙ名"));
    AddInArea->setVisible(mode == GyAddIn);
    FNameSE->setText(job.FName);
    AddIDChk->setChecked(job.AddIDChk);
    TStampCB->setCurrentIndex(job.TStamp);
    TSLocCB->setCurrentIndex(job.TSLoc);
    // The stamp location is shown only when a time stamp other than index 0 is chosen.
    TSLocCB->setVisible(job.TStamp != 0);
    DspTotalChk->setChecked(job.DspTotal);
    DspTotalChk->setVisible(rules::dspTotalVisible(job));
    RNameSE->setText(job.RName);
    PNameSE->setText(job.PName);
    ShowProtocols();
    {
        // Besides the Filling guard, the blocker stops currentRowChanged completely for this one
        // setting of the menu row.
        const QSignalBlocker block(GMenuList);
        GMenuList->setCurrentRow(ed_.TmpGyNo());
    }
    if (items) {
        ShowItemLists();
        ShowKoData();
    }
    showPreview();
}

void TSetGyForm::ShowKoData(QWidget *keep) {
    itemEditor_->showItem(keep);
    ShowAddNum();
}

// "同一ﾃﾞｰﾀの場合に数値を加算" sits in the save file group but follows the current item.
void TSetGyForm::ShowAddNum() {
    JobEditor::Filling filling(ed_);
    // Shown or hidden by the current item's rules, but checked from the job's DaAddNum.
    AddNumChk->setVisible(ed_.currentItemRules().addNumVisible());
    AddNumChk->setChecked(currentJob().DaAddNum);
}

void TSetGyForm::showPreview() {
    Preview->setScreen(DspTermPanel(currentJob(), ed_.shown()));
}

void TSetGyForm::DspListClick() {
    if (ed_.SetFlag() || DspList->currentRow() < 0)
        return;
    // Row 1 opens the job page; any other row opens the base page.
    ed_.setPage(DspList->currentRow() == 1 ? EditPage::Job : EditPage::Base);
    if (ed_.page() == EditPage::Job) {
        // Entering the job page refills the job menu and the current job's fields before the state
        // is updated.
        ShowJobList();
        ShowGyData();
    }
    updateState();
}

void TSetGyForm::selectItem(EditList list, int row) {
    if (ed_.SetFlag() || row < 0)
        return;
    // The model is told first, so ShowKoData and the preview show the new item.
    ed_.selectItem(list, row);
    {
        // Selecting in one list clears the other; the lists keep their lines.
        JobEditor::Filling filling(ed_);
        QListWidget *other = listWidget(list == EditList::Group ? EditList::Data : EditList::Group);
        other->clearSelection();
        other->setCurrentRow(-1);
    }
    ShowKoData();
    showPreview();
}

QListWidget *TSetGyForm::listWidget(EditList list) const {
    switch (list) {
    case EditList::Jobs: return GMenuList;
    case EditList::Group: return GroupList;
    case EditList::Data: return DataList;
    }
    // Reached only for a value outside the three lists.
    return nullptr;
}

QStringList TSetGyForm::names(EditList list) {
    QStringList n;
    // Job names come from GyData by index; item names come from ed_.item(list, i).KName.
    for (int i = 0; i < ed_.itemCount(list); ++i)
        n << (list == EditList::Jobs ? jobSet().GyData[i].GyName : ed_.item(list, i).KName);
    return n;
}

void TSetGyForm::changed() {
    // Marks the model changed and redraws the preview; the toolbar state is not updated here.
    ed_.changed();
    showPreview();
}

// ---- Closing ----

bool TSetGyForm::closeQuestion() {
    if (!ed_.ChangeFlag())
        return true;
    // Asked only when ChangeFlag is set. The default answer is No, and only Yes lets the close go
    // on.
    return Messages::current()->show(this, QStringLiteral("業務設定"),
                                     QStringLiteral("業務設定が変更されています。\r\n現在のデータを破棄してもいいですか？"),
                                     MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::Yes;
}

void TSetGyForm::closeEvent(QCloseEvent *event) {
    // A disabled window still receives a close request while a transfer or add-in program runs.
    if (busy_ || !closeQuestion()) {
        event->ignore();
        return;
    }
    // With nothing running and the question passed, the window closes.
    event->accept();
}

// Escape goes through close(), so it meets the same checks as the close button and 終了.
void TSetGyForm::reject() {
    close();
}

void TSetGyForm::runBusy(const std::function<void()> &work) {
    // While work runs synchronously, the window is disabled and busy_ is set, which makes
    // closeEvent refuse any close request.
    busy_ = true;
    setEnabled(false);
    work();
    setEnabled(true);
    busy_ = false;
}

// ---- Commands ----

bool TSetGyForm::discardCurrent(const QString &caption) {
    // When ed_.EditFlag() is false nothing is asked and the command goes on. When it is true the
    // question is asked, whether or not anything changed.
    if (!ed_.EditFlag())
        return true;
    return Messages::current()->show(this, caption, QStringLiteral("現在のデータを破棄してもいいですか？"),
                                     MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::Yes;
}

void TSetGyForm::showFileError(const JobFileError &error) {
    Messages::current()->show(this, error.caption, error.message,
                              error.icon == JobFileError::Icon::Stop ? MsgIcon::Stop : MsgIcon::Warning);
}

void TSetGyForm::showLoaded() {
    // A loaded set opens with the base page's first event selected, and then everything is
    // redrawn.
    basePage_->selectFirstEvent();
    showAll();
}

void TSetGyForm::NewTBtnClick() {
    if (!discardCurrent(QStringLiteral("新規作成")))
        return;
    ed_.newSet();
    showLoaded();
}

void TSetGyForm::OpenTBtnClick() {
    if (!discardCurrent(QStringLiteral("業務設定を開く")))
        return;
    // The open set is closed before the file dialog, so cancelling the dialog or failing to open
    // leaves no set open.
    ed_.enterClosed();
    updateState();
    const QString path = FileDialogs::current()->openFile(this, QStringLiteral("業務設定ファイルを開く"),
                                                          bnf_.dialogStart(), kFilter);
    // A cancelled file dialog stops here without any message.
    if (path.isEmpty())
        return;
    if (auto error = document().open(path)) {
        showFileError(*error);
        return;
    }
    // Only an open that succeeds updates and saves the remembered folder and file.
    bnf_.setFromPath(path);
    bnf_.save();
    showLoaded();
}

bool TSetGyForm::checkJobSet() {
    // settleTimer runs first, before any screen text is read.
    itemEditor_->settleTimer();
    // The check sees texts as they are on screen: base page fields, the job name and the item
    // editor's fields, with the current job number and shown state.
    rules::TScreenTexts screen;
    basePage_->readScreen(screen);
    screen.GyName = GNameSE->text();
    itemEditor_->readScreen(screen);
    screen.TmpGyNo = ed_.TmpGyNo();
    screen.shown = ed_.shown();
    const rules::TCheckResult result = document().check(screen, addInList());
    if (result.ok())
        return true;
    const rules::TFocus &f = result.focus;
    // The editor is moved to the problem's page, job and item, and the window is redrawn in full.
    // Focus is given only after that, once showAll has made the right widgets visible.
    ed_.setPage(f.page == rules::Page::Job ? EditPage::Job : EditPage::Base);
    if (f.job >= 0)
        ed_.selectJob(f.job);
    if (f.item >= 0)
        ed_.selectItem(f.group ? EditList::Group : EditList::Data, f.item);
    showAll();
    // A problem with no matching widget still shows its message.
    if (QWidget *w = fieldWidget(f.field))
        w->setFocus();
    Messages::current()->show(this, result.caption, result.text, MsgIcon::Warning);
    return false;
}

void TSetGyForm::SaveTBtnClick() {
    if (!ed_.EditFlag() || !checkJobSet())
        return;
    // The dialog starts at the last file when there is one, and at the last folder otherwise.
    const QString start = bnf_.file().isEmpty() ? bnf_.folder() : bnf_.file();
    const QString caption = QStringLiteral("業務設定ファイルを保存");
    const QString chosen = FileDialogs::current()->saveFile(this, caption, start, kFilter,
                                                            document().hasFile() ? document().fileName() : QString());
    if (chosen.isEmpty())
        return;
    // The dialog asked about the name as chosen; a name that changed with the extension is asked
    // about here, before anything is written.
    const QString path = JobSetDocument::bnfSavePath(chosen);
    // If the extension changed the name and that file exists, the question defaults to No and only
    // Yes writes.
    if (path != chosen && QFileInfo::exists(path) &&
        Messages::current()->show(this, caption,
                                  QStringLiteral("「") + QFileInfo(path).fileName() +
                                     QStringLiteral("」は既に存在します。\r\n上書きしてもいいですか？"),
                                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    saveTo(path);
}

void TSetGyForm::OwSaveTBtnClick() {
    // With no file yet, overwrite becomes save-as, which makes its own checks.
    if (!document().hasFile()) {
        SaveTBtnClick();
        return;
    }
    if (!ed_.EditFlag() || !checkJobSet())
        return;
    saveTo(document().fileName());
}

void TSetGyForm::saveTo(const QString &path) {
    // The file is stamped with the current time and written with the add-in list as it is loaded
    // now.
    if (auto error = document().save(path, QDateTime::currentDateTime(), addInList())) {
        showFileError(*error);
        return;
    }
    bnf_.setFromPath(path);
    bnf_.save();
    showAll();
}

void TSetGyForm::SDataTBtnClick() {
    if (FNameSE->text().isEmpty()) {
        Messages::current()->show(this, QStringLiteral("送信ﾃﾞｰﾀﾚｲｱｳﾄ表示"),
                                  QStringLiteral("この業務のファイル名が未入力なので\r\nデータ登録/送信ができません。"),
                                  MsgIcon::Warning);
        return;
    }
    // GetTermFld runs on the current job before TSendDataForm shows it.
    GetTermFld(currentJob());
    TSendDataForm dialog(currentJob(), this);
    dialog.exec();
}

void TSetGyForm::RehearseTBtnClick() {
    if (!ed_.EditFlag())
        return;
    RecentFile masters(QString::fromUtf16(keys::kManagerKey), QStringLiteral("MasterFolder"), QStringLiteral("MasterFile"));
    masters.load();
    SettingsStore store(QString::fromUtf16(keys::kManagerKey));
    rehearsal::TEnvironment env;
    env.now = [] { return QDateTime::currentDateTime(); };
    // Masters are looked for in the last master folder, and in the job-set folder when none is
    // remembered.
    env.masterFolder = masters.folder().isEmpty() ? bnf_.folder() : masters.folder();
    env.aiCodes = ReadAiCodeTable(platform::programFolder());
    // The data folder is the stored RehearsalFolder, then the job-set folder, then the home
    // folder.
    env.dataFolder = store.readString(kRehearsalFolder).value_or(QString());
    if (env.dataFolder.isEmpty())
        env.dataFolder = bnf_.folder().isEmpty() ? QDir::homePath() : bnf_.folder();
    TRehearsalForm form(document(), env, this);
    form.exec();
    // Whatever folder the test form ends with is stored for the next run.
    store.writeString(kRehearsalFolder, form.dataFolder());
}

void TSetGyForm::SGDatTBtnClick() {
    if (!ed_.EditFlag() || !checkJobSet())
        return;
    // Without a transfer available the command does nothing.
    JobSetTransfer *transfer = JobSetTransfer::current();
    if (!transfer)
        return;
    // fileBytes gives either the bytes to send or a JobFileError. The error path shows the error
    // and sends nothing.
    auto bytes = document().fileBytes(QDateTime::currentDateTime(), addInList());
    if (auto *error = std::get_if<JobFileError>(&bytes)) {
        showFileError(*error);
        return;
    }
    // The send runs inside runBusy, so the window cannot be used or closed until it returns.
    runBusy([&] { transfer->send(this, ComPort, ComSpeed, std::get<QByteArray>(bytes)); });
    // Only the base settings are redrawn after sending.
    ShowBase();
}

void TSetGyForm::RGDatTBtnClick() {
    if (!discardCurrent(QStringLiteral("業務設定受信")))
        return;
    // The set is closed before the transfer, so a receive that fails or is cancelled leaves no set
    // open.
    ed_.enterClosed();
    updateState();
    JobSetTransfer *transfer = JobSetTransfer::current();
    if (!transfer)
        return;
    bool taken = false;
    runBusy([&] {
        // Each received file is handed to document().receive with the job-set folder, and its
        // result goes back to the transfer.
        taken = transfer->receive(this, ComPort, ComSpeed, [&](const JobSetTransfer::Received &file) {
            return document().receive(file.bytes, bnf_.folder());
        });
    });
    if (!taken)
        return;
    // The remembered file becomes the document's file name after the receive, in the same folder.
    bnf_.set(bnf_.folder(), document().fileName());
    showLoaded();
}

void TSetGyForm::CloseTBtnClick() {
    // Unsaved changes are asked about before ed_.close() drops the set; the window stays open.
    if (!closeQuestion())
        return;
    ed_.close();
    updateState();
}

// ---- Jobs and items ----

void TSetGyForm::GyNewBtnClick() {
    if (!ed_.canAddJob())
        return;
    // AddGyDat is reset first, so a name still empty after the dialog means no job is added.
    AddGyDat = TAddGyDat();
    TAdGyForm dialog(AddGyDat, jobSet().protocols(), this);
    // Add-in programs are offered only when the add-in list loads.
    if (const std::optional<AddInList> list = addInList())
        dialog.offerPrograms(*list);
    dialog.exec();
    // A job is added only with a name, and only if ed_.addJob accepts it.
    if (AddGyDat.GyName.isEmpty() || !ed_.addJob(AddGyDat))
        return;
    ShowJobList();
    ShowGyData();
    updateState();
}

void TSetGyForm::addItemAsked(EditList list) {
    if (!ed_.canAddItem(list))
        return;
    TAddKoDat t;
    // The new item starts with a default name for its list and data type 0, and the dialog can
    // change both.
    t.GrFlg = list == EditList::Group;
    t.KName = t.GrFlg ? QStringLiteral("ｸﾞﾙｰﾌﾟ項目") : QStringLiteral("ﾃﾞｰﾀ項目");
    t.KDType = 0;
    TAdKoForm dialog(t, this);
    dialog.exec();
    // An item is added only with a name, and only if ed_.addItem accepts it.
    if (t.KName.isEmpty() || !ed_.addItem(list, t.KName, t.KDType))
        return;
    ShowGyData();
}

bool TSetGyForm::askDelete(EditList list, int index, const QString &caption) {
    // value() gives an empty name for an index outside the list, so the question is still asked.
    const QString name = names(list).value(index);
    const QString what = list == EditList::Jobs ? QStringLiteral("」の業務を") : QStringLiteral("」の項目を");
    if (Messages::current()->show(this, caption,
                                  QStringLiteral("「") + name + what + QStringLiteral("\r\n") +
                                     QStringLiteral("削除してもいいですか？"),
                                  MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return false;
    // Returns true only once the model deleted the entry and the window is redrawn.
    if (!ed_.deleteItem(list, index))
        return false;
    ShowJobList();
    ShowGyData();
    updateState();
    return true;
}

void TSetGyForm::deleteAsked(EditList list, const QString &caption) {
    // The deletion is refused while the list is not editable or has fewer entries than
    // minCountToRemove.
    if (!ed_.listEditable(list) || ed_.itemCount(list) < JobEditor::minCountToRemove(list))
        return;
    TDelNameForm dialog(caption, names(list), this);
    dialog.exec();
    // A negative selection means the name dialog was closed without a choice.
    if (dialog.selected() >= 0)
        askDelete(list, dialog.selected(), caption);
}

void TSetGyForm::GyDelBtnClick() {
    deleteAsked(EditList::Jobs, QStringLiteral("業務削除"));
}

void TSetGyForm::GrNewBtnClick() {
    addItemAsked(EditList::Group);
}

void TSetGyForm::GrDelBtnClick() {
    deleteAsked(EditList::Group, QStringLiteral("ｸﾞﾙｰﾌﾟ項目削除"));
}

void TSetGyForm::DaNewBtnClick() {
    addItemAsked(EditList::Data);
}

void TSetGyForm::DaDelBtnClick() {
    deleteAsked(EditList::Data, QStringLiteral("ﾃﾞｰﾀ項目削除"));
}

// ---- Pop-up menu ----

void TSetGyForm::preparePopup(EditList list) {
    // TmpList records which list the menu serves; every menu command reads it.
    TmpList = list;
    const PopupEnabling p = ed_.popup(list);
    NewMItem->setEnabled(p.New);
    DelMItem->setEnabled(p.Delete);
    CutMItem->setEnabled(p.Cut);
    InsMItem->setEnabled(p.Insert);
    CopyMItem->setEnabled(p.Copy);
    OwMItem->setEnabled(p.Overwrite);
}

void TSetGyForm::NewMItemClick() {
    if (TmpList == EditList::Jobs)
        GyNewBtnClick();
    else
        addItemAsked(TmpList);
}

void TSetGyForm::DelMItemClick() {
    // The captions are indexed by int(TmpList), so they must stay in EditList's order: Jobs,
    // Group, Data.
    static const QString captions[] = {QStringLiteral("業務削除"), QStringLiteral("グループ項目削除"),
                                       QStringLiteral("データ項目削除")};
    if (ed_.itemCount(TmpList) < JobEditor::minCountToRemove(TmpList))
        return;
    // Deletes the list's current entry directly, without the name selection dialog.
    askDelete(TmpList, ed_.currentItemIndex(TmpList), captions[int(TmpList)]);
}

void TSetGyForm::CutMItemClick() {
    if (ed_.cutItem(TmpList))
        showAll();
}

void TSetGyForm::InsMItemClick() {
    if (ed_.insertItem(TmpList))
        showAll();
}

void TSetGyForm::CopyMItemClick() {
    // Copying leaves the lists as they are, so nothing is redrawn.
    ed_.copyItem(TmpList);
}

void TSetGyForm::OwMItemClick() {
    if (ed_.overwriteItem(TmpList))
        showAll();
}

// ---- Lists: right click, drag and drop ----

void TSetGyForm::connectLists() {
    for (EditList list : {EditList::Jobs, EditList::Group, EditList::Data}) {
        // Each list gets one ListDragFilter, which turns right clicks and drops into the two
        // signals below.
        auto *filter = new ListDragFilter(listWidget(list));
        connect(filter, &ListDragFilter::menuRequested, this, [this, list](const QPoint &globalPos) {
            // The menu opens only over an editable list, with its actions enabled for that list.
            if (!ed_.listEditable(list))
                return;
            preparePopup(list);
            PopupMenu->popup(globalPos);
        });
        connect(filter, &ListDragFilter::dropped, this, [this, list](const QPoint &at) { dropAt(list, at); });
    }
    // Group and data selection go through selectItem, which ignores filling and -1 rows.
    connect(GroupList, &QListWidget::currentRowChanged, this, [this](int row) { selectItem(EditList::Group, row); });
    connect(DataList, &QListWidget::currentRowChanged, this, [this](int row) { selectItem(EditList::Data, row); });
}

void TSetGyForm::dropAt(EditList list, const QPoint &viewportPos) {
    QListWidget *widget = listWidget(list);
    // The row under the viewport's top-left corner is the first visible row; an empty spot gives
    // row -1, which becomes 0.
    const int top = std::max(widget->indexAt(QPoint(1, 1)).row(), 0);
    // dropRow turns the first visible row and the drop height into a target row, at most the last
    // row. An empty list gives -1 as that last row.
    const int to = JobEditor::dropRow(top, viewportPos.y(), widget->count() - 1);
    if (ed_.moveItem(list, to))
        showAll();
}
