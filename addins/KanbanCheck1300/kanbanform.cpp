/*
 * Ties the four kanban pages to the add-in frame: the constructor adds the pages and routes their
 * edits to changed(), fill and settings move one Settings record in and out of the pages and the
 * dialog-edited records, and CheckData turns the first Problem into a refusal on the page that
 * holds it. buildPara writes Para0 from settings(), and the screen preview is redrawn after each
 * edit on the operation page and each visit to it.
 */
#include "addins/KanbanCheck1300/kanbanform.h"

#include "addins/KanbanCheck1300/kanbancheck.h"
#include "addins/KanbanCheck1300/kanbanpages.h"
#include "addins/KanbanCheck1300/kanbanscreen.h"
#include "addins/common/dataclasspage.h"
#include "addins/common/enternext.h"

#include <QPushButton>
#include <QTreeWidget>

namespace kanban {

namespace {

// Page indices in the order the constructor adds the pages; refreshPage compares against them, so
// they must stay in step with the addPage loop.
enum Page { DataClass, Note, Operation, Send };

DataClassPage::Options dataClassOptions() {
    return {dataclass::kNameBytes, &DataTypeList::eleven(), dataclass::kDigits, u"情報列表示マスターファイルを使用する"_qs,
            u"情報表示ﾏｽﾀｰﾌｧｲﾙ"_qs, u"ﾏｽﾀｰﾃﾞｰﾀにない場合ｴﾗｰ"_qs};
}

} // namespace

TKanbanMainForm::TKanbanMainForm(HandshakeKeyOpener open, QWidget *parent)
    : TAddinMainForm(addinprograms::kanbanCheck(), std::move(open), parent),
      dataClass_(new DataClassPage(dataClassOptions())), note_(new NotePage), operation_(new OperationPage),
      send_(new SendPage) {
    setObjectName(u"TKanbanMainForm"_qs);
    enterMovesOn(this);
    for (QWidget *page : std::initializer_list<QWidget *>{dataClass_, note_, operation_, send_})
        addPage(page);

    connect(dataClass_, &DataClassPage::edited, this, &TAddinMainForm::changed);
    connect(note_, &NotePage::edited, this, &TAddinMainForm::changed);
    connect(send_, &SendPage::edited, this, &TAddinMainForm::changed);
    // Edits on the operation page also redraw the preview, since it reads the quantity input
    // setting from that page.
    connect(operation_, &OperationPage::edited, this, [this] {
        changed();
        DspTermGamen();
    });
    connect(dataClass_, &DataClassPage::barcodeClicked, this, [this] {
        const QString name = dataClass_->input().name;
        // The caption passed to the dialog falls back to "データ区分" while the data class has no name.
        editBarcode(u'D', DKBarDat, name.isEmpty() ? u"データ区分"_qs : name);
    });
    connect(operation_, &OperationPage::partBarcodeClicked, this,
            [this] { editBarcode(u'K', SCBarDat, u"品番コード"_qs); });
    connect(operation_, &OperationPage::okBuzzerClicked, this, [this] { editBuzzer(u'O', OkBz); });
    connect(operation_, &OperationPage::ngBuzzerClicked, this, [this] { editBuzzer(u'N', NgBz); });
}

void TKanbanMainForm::setDefaults() {
    fill(defaults());
}

std::optional<QString> TKanbanMainForm::fillFrom(const LoadedPara &loaded) {
    GyName = loaded.jobName;
    // value(0) gives an empty Para0 when the loaded set holds none; a load is never refused here.
    fill(readPara0(loaded.para.value(0)));
    return std::nullopt;
}

void TKanbanMainForm::fill(const Settings &s) {
    DKBarDat = s.dataClassBar;
    SCBarDat = s.partBar;
    OkBz = s.ok.bz;
    NgBz = s.ng.bz;
    dataClass_->setInput(s.dataClass);
    note_->fill(s);
    operation_->fill(s);
    // The send rows are checked against the kinds of the loaded data class, not of the page's
    // previous contents.
    send_->fill(s, sendKinds(s.dataClass));
}

Settings TKanbanMainForm::settings() const {
    // Starting from defaults keeps the default value in any field that no page writes.
    Settings s = defaults();
    s.dataClass = dataClass_->input();
    s.dataClassBar = DKBarDat;
    // The data class barcode is always stored with format "N" and without the duplicate read
    // check, whatever the dialog left in DKBarDat.
    s.dataClassBar.BFmt = u'N';
    s.dataClassBar.BDblChk = false;
    s.partBar = SCBarDat;
    s.ok.bz = OkBz;
    s.ng.bz = NgBz;
    note_->read(s);
    operation_->read(s);
    send_->read(s);
    return s;
}

// Pages that depend on others are recomputed when shown: the preview from the note lengths, the
// send rows from the data class as its page holds it now.
void TKanbanMainForm::refreshPage(int page) {
    if (page == Operation)
        DspTermGamen();
    else if (page == Send)
        send_->SetSendField(sendKinds(dataClass_->input()));
}

void TKanbanMainForm::DspTermGamen() {
    const Settings s = settings();
    // Empty or non-numeric lengths reach the preview as 0.
    operation_->showScreen(kanban::DspTermGamen({GyName, s.noteText(NoteField::NoLen).toInt(),
                                                 s.noteText(NoteField::PartLen).toInt(),
                                                 s.noteText(NoteField::QtyLen).toInt(), s.inputCount}));
}

bool TKanbanMainForm::CheckData() {
    const Settings s = settings();
    const auto problem = kanban::CheckData(s);
    if (!problem)
        return true;
    using Where = Problem::Where;
    // The Problem's Where picks the page and widget that refuse shows together with the message.
    switch (problem->where) {
    case Where::DataClass:
        return refuse(dataClass_, dataClass_->field(problem->dataClassField), problem->text);
    case Where::Note:
        return refuse(note_, note_->field(problem->noteField), problem->text);
    case Where::PartBarcode:
        return refuse(operation_, operation_->partBarcodeButton(), problem->text);
    case Where::SendFile:
        return refuse(send_, send_->fileField(), problem->text);
    }
    // Reached only with a Where value outside the enum.
    return false;
}

TAddinMainForm::ParaSet TKanbanMainForm::buildPara() const {
    // Para1 is always written empty.
    return ParaSet::withEmptyPara1(buildPara0(settings()));
}

// The tree takes the focus once, when the window first shows.
void TKanbanMainForm::showEvent(QShowEvent *event) {
    TAddinMainForm::showEvent(event);
    if (!focusGiven_) {
        focusGiven_ = true;
        tree()->setFocus();
    }
}

} // namespace kanban
