/*
 * Gallery entries for the job editor and its dialogs. sampleSet() builds one job set with a job of
 * each mode, and editorOn() loads it into a new TSetGyForm. It then picks the page and the job and
 * calls showAll(). Entries that need more state change the loaded job or a list's current row
 * after that. Some dialog entries keep their input records in statics, others build them from
 * sampleSet() or masterEditor(), and the message entries build stop messages through QtMessages.
 */
#include "tools/gallery/gallery.h"

#include "manager/editor/addgyoumu.h"
#include "manager/editor/addinwaitpanel.h"
#include "manager/editor/addkoumoku.h"
#include "manager/editor/defmaster.h"
#include "manager/editor/delname.h"
#include "manager/editor/dspsenddata.h"
#include "manager/editor/setbluetooth.h"
#include "manager/editor/setgyoumu.h"
#include "manager/editor/setmaster.h"
#include "manager/jobfile/addinlist.h"
#include "common/ui/messages.h"

#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>

#include <memory>

namespace {

// A job set of one job in each of the modes 0, 1, 4, 6, 8, 3, 5 and 7.
TJobSet sampleSet() {
    TJobSet set = newJobSet();
    // Returns a reference into set.GyData so the caller can set more fields on the job it just
    // added.
    auto add = [&set](const QString &name, int mode) -> TGyData & {
        TAddGyDat t;
        t.GyName = name;
        t.GyMode = mode;
        // The index is 0 only while the set holds exactly one job named 新しい業務, so the first call
        // overwrites that job; every other call takes the slot at GyCount and increments it.
        // Starting from that single job, the eight calls below fill slots 0 to 7 and leave GyCount
        // at 8.
        TGyData &job = set.GyData[set.GyCount == 1 && set.GyData[0].GyName == QStringLiteral("新しい業務") ? 0 : set.GyCount++];
        // InitGyData fills the slot from the name and mode in t; the callers' own settings come
        // afterwards, on the returned reference.
        InitGyData(job, t);
        return job;
    };
    TGyData &collect = add(QStringLiteral("入荷検品"), GyCollect);
    collect.FName = QStringLiteral("NYUKA#.DAT");
    collect.AddIDChk = true;
    collect.TStamp = 3;
    // GrCount 2 covers the two group items initialised below, and DaCount 3 the three data items
    // after them.
    collect.GrCount = 2;
    InitKoData(collect.GrKoDa[0], QStringLiteral("担当者"), 'B');
    InitKoData(collect.GrKoDa[1], QStringLiteral("入荷日"), 'W');
    collect.DaCount = 3;
    InitKoData(collect.DaKoDa[0], QStringLiteral("商品コード"), 'A');
    collect.DaKoDa[0].KDInpMode = 3;
    InitKoData(collect.DaKoDa[1], QStringLiteral("ロット"), 'A');
    InitKoData(collect.DaKoDa[2], QStringLiteral("数量"), 'b');
    collect.DaAddNum = true;
    TGyData &qty = add(QStringLiteral("棚卸"), GyItemQty);
    qty.FName = QStringLiteral("TANA.DAT");
    qty.DspTotal = true;
    TGyData &send = add(QStringLiteral("マスター受信"), GyReceive);
    send.RName = QStringLiteral("ITEM.MST");
    add(QStringLiteral("バーコード確認"), GyBarInfo);
    TGyData &addIn = add(QStringLiteral("照合"), GyAddIn);
    addIn.PName = QStringLiteral("SCANMT.PD4");
    add(QStringLiteral("未送信データ送信"), GySendAll);
    TGyData &remote = add(QStringLiteral("リモート受信"), GyRemote);
    remote.RName = QStringLiteral("ITEM.MST");
    remote.RcvProto = kBluetoothProtocol;
    add(QStringLiteral("読取テスト"), GyBarTest);
    return set;
}

// The set is opened before the page and job are chosen, and showAll() runs last, after the editor
// state is set.
TSetGyForm *editorOn(int job, EditPage page) {
    auto *form = new TSetGyForm;
    form->editor().opened(sampleSet(), QStringLiteral("SAMPLE.BNF"));
    form->editor().setPage(page);
    form->editor().selectJob(job);
    form->showAll();
    return form;
}

} // namespace

GALLERY_ENTRY(job-editor-closed) {
    return new TSetGyForm;
}

GALLERY_ENTRY(job-editor-base) {
    return editorOn(0, EditPage::Base);
}

GALLERY_ENTRY(job-editor-mode0) {
    return editorOn(0, EditPage::Job);
}

GALLERY_ENTRY(job-editor-mode0-group-item) {
    TSetGyForm *form = editorOn(0, EditPage::Job);
    // Row 1 of GroupList is 入荷日, the second group item of job 0.
    form->findChild<QListWidget *>(QStringLiteral("GroupList"))->setCurrentRow(1);
    return form;
}

GALLERY_ENTRY(job-editor-mode0-last-item) {
    TSetGyForm *form = editorOn(0, EditPage::Job);
    // Row 2 of DataList is 数量, the last of job 0's three data items.
    form->findChild<QListWidget *>(QStringLiteral("DataList"))->setCurrentRow(2);
    return form;
}

GALLERY_ENTRY(job-editor-mode1) {
    return editorOn(1, EditPage::Job);
}

// Index 2 is the third job of sampleSet(), マスター受信, added with GyReceive.
GALLERY_ENTRY(job-editor-mode2) {
    return editorOn(2, EditPage::Job);
}

GALLERY_ENTRY(job-editor-mode6) {
    // Index 3 is バーコード確認, the fourth job added by sampleSet().
    return editorOn(3, EditPage::Job);
}

GALLERY_ENTRY(job-editor-mode8) {
    // Index 4 is 照合, the GyAddIn job with its program name set.
    return editorOn(4, EditPage::Job);
}

GALLERY_ENTRY(job-editor-mode3) {
    return editorOn(5, EditPage::Job);
}

GALLERY_ENTRY(job-editor-mode5) {
    return editorOn(6, EditPage::Job);
}

GALLERY_ENTRY(job-editor-mode7) {
    return editorOn(7, EditPage::Job);
}

// The last data item of a long page, in colours: the page starts further down the list.
GALLERY_ENTRY(job-editor-mode0-long-page) {
    TSetGyForm *form = editorOn(0, EditPage::Job);
    // currentJob() is job 0, chosen by editorOn; it is changed in place, so showAll() is called
    // again below.
    TGyData &job = form->currentJob();
    // DaCount grows from 3 to 5, and the two new slots 3 and 4 are initialised below.
    job.DaCount = 5;
    InitKoData(job.DaKoDa[3], QStringLiteral("ﾒﾓ"), 'A');
    job.DaKoDa[3].KDMax = QStringLiteral("45");
    job.DaKoDa[3].KNfColor = 7;
    job.DaKoDa[3].KNbColor = 4;
    job.DaKoDa[3].KDfColor = 1;
    job.DaKoDa[3].KDbColor = 6;
    InitKoData(job.DaKoDa[4], QStringLiteral("金額"), 'c');
    job.DaKoDa[4].KDSize = 0;
    form->showAll();
    // Row 4 selects the new last item, 金額.
    form->findChild<QListWidget *>(QStringLiteral("DataList"))->setCurrentRow(4);
    return form;
}

GALLERY_ENTRY(dialog-add-job) {
    // Static, so the record lives as long as the returned dialog; reassigning it on each call
    // clears whatever an earlier call left in it.
    static TAddGyDat t;
    t = TAddGyDat();
    auto *form = new TAdGyForm(t, ProtocolList(QString(), QString()));
    form->TStampCB->setCurrentIndex(1);   // the longest time stamp
    return form;
}

GALLERY_ENTRY(dialog-add-job-receive) {
    static TAddGyDat t;
    t = TAddGyDat();
    auto *form = new TAdGyForm(t, ProtocolList(QStringLiteral("COMX.PD4"), QString()));
    // The mode value is used as the combo index, selecting the row of the same number.
    form->GModeCB->setCurrentIndex(GyReceive);
    return form;
}

GALLERY_ENTRY(dialog-add-job-addin) {
    static TAddGyDat t;
    t = TAddGyDat();
    auto *form = new TAdGyForm(t, ProtocolList(QString(), QString()));
    // Two programs, each on its own CRLF-terminated line.
    form->offerPrograms(AddInList::parse("SCANMTCH.PD4ScanMatch1300\r\nKANBANCK.PD4KanbanCheck1300\r\n"));
    form->GModeCB->setCurrentIndex(GyAddIn);
    return form;
}

// While a settings program runs, its caller is disabled under a notice.
GALLERY_ENTRY(job-editor-mode8-waiting) {
    TSetGyForm *form = editorOn(4, EditPage::Job);
    // The form is disabled before the notice panel is created on it.
    form->setEnabled(false);
    new AddInWaitPanel(form, QStringLiteral("/opt/zel1300/ScanMatch1300"));
    return form;
}

GALLERY_ENTRY(dialog-add-job-addin-waiting) {
    static TAddGyDat t;
    t = TAddGyDat();
    auto *form = new TAdGyForm(t, ProtocolList(QString(), QString()));
    form->GModeCB->setCurrentIndex(GyAddIn);
    form->setEnabled(false);
    new AddInWaitPanel(form, QStringLiteral("/opt/zel1300/KanbanCheck1300"));
    return form;
}

GALLERY_ENTRY(message-addin-cannot-run) {
    // The text and the program path are joined with CRLF, so the path appears on a second line.
    return QtMessages::build(nullptr, QStringLiteral("アドインプログラム設定"),
                             QStringLiteral("設定プログラムを実行できません。\r\n/opt/zel1300/DataMatch1300"), MsgIcon::Stop,
                             MsgButtons::Ok);
}

GALLERY_ENTRY(message-addin-list-unreadable) {
    return QtMessages::build(nullptr, QStringLiteral("アドインプログラム設定"),
                             QStringLiteral("設定プログラムの一覧を読み込めません。\r\n/opt/zel1300/AddIn.lst"),
                             MsgIcon::Stop, MsgButtons::Ok);
}

GALLERY_ENTRY(message-addin-handover-failed) {
    return QtMessages::build(nullptr, QStringLiteral("アドインプログラム設定"),
                             QStringLiteral("設定データの一時保存ができません"), MsgIcon::Stop, MsgButtons::Ok);
}

GALLERY_ENTRY(dialog-add-item) {
    static TAddKoDat t;
    // The braces fill TAddKoDat in member order: true, the item name, then 0.
    t = TAddKoDat{true, QStringLiteral("ｸﾞﾙｰﾌﾟ項目"), 0};
    return new TAdKoForm(t);
}

GALLERY_ENTRY(dialog-delete-name) {
    auto *form = new TDelNameForm(QStringLiteral("業務削除"),
                                  {QStringLiteral("入荷検品"), QStringLiteral("棚卸"), QStringLiteral("マスター受信")});
    // Row 1 preselects 棚卸, the middle of the three names.
    form->DelList->setCurrentRow(1);
    return form;
}

GALLERY_ENTRY(dialog-send-data) {
    TJobSet set = sampleSet();
    // GetTermFld is applied to job 0, 入荷検品, before the dialog is built from it.
    GetTermFld(set.GyData[0]);
    return new TSendDataForm(set.GyData[0]);
}

GALLERY_ENTRY(dialog-bluetooth) {
    TBluetoothDat bt;
    // A twelve-digit hexadecimal address.
    bt.Adr = QStringLiteral("0123456789AB");
    bt.Security = 3;
    return new TSetBtForm(bt);
}

namespace {

// The sample set with two master definitions; the first data item of the first job looks its
// code up in the first one and saves two reference data.
JobEditor &masterEditor() {
    // Static, as both master entries hand this editor to their dialogs. Each call reopens it with
    // a freshly built set, so changes from an earlier call are discarded.
    static JobEditor editor;
    TJobSet set = sampleSet();
    TBaseSetDat &base = set.BaseSet;
    base.MstCount = 2;
    base.MstDat[0] = {QStringLiteral("SHOHIN.DAT"), 4, 13, {20, 8, 6, 10, 10}, 0};
    base.MstDat[1] = {QStringLiteral("TANTO.DAT"), 2, 4, {10, 10, 10, 10, 10}, 0};
    TKoData &item = set.GyData[0].DaKoDa[0];
    item.KMstFlag = true;
    item.KMFNo = 1;
    item.KMFKeySet = true;
    item.KMFKeyTop = 3;
    item.KMFKeyLen = 10;
    item.DspQDNo = 1;
    item.SaveQDNum = 2;
    // Two nonzero entries in each list go with SaveQDNum = 2; the rest are 0.
    item.QDNo = {2, 3, 0, 0, 0};
    item.SDNo = {1, 2, 0, 0, 0};
    editor.opened(set, QStringLiteral("SAMPLE.BNF"));
    editor.selectJob(0);
    // Job 0 and data item 0 are the item the comment above describes.
    editor.selectItem(EditList::Data, 0);
    return editor;
}

} // namespace

GALLERY_ENTRY(dialog-master-reference) {
    return new TSetMasterForm(masterEditor());
}

GALLERY_ENTRY(dialog-master-definitions) {
    // Static owner of the list the dialog is built on; each call replaces it and destroys the
    // previous list.
    static std::unique_ptr<masterref::MasterList> list;
    // ItemPlace {0, Data, 0} names the same job and data item that masterEditor() selected.
    list = std::make_unique<masterref::MasterList>(masterEditor().set(), masterref::ItemPlace{0, EditList::Data, 0});
    auto *form = new TDefMasterForm(*list);
    form->MasterList->setCurrentRow(0);
    return form;
}
