/*
 * Connects the three pages to the add-in frame. Each page's edits mark the window changed, while
 * the data class barcode and the OK/NG buzzers are edited in dialogs on records the window keeps.
 * settings() gathers the pages and records into one Settings, which is checked and written as para
 * 0. The save rows are recomputed against a freshly read AI table when the save page is shown,
 * when it asks and before every check.
 */
#include "addins/DateCheck1300/datecheckform.h"

#include "addins/DateCheck1300/datecheckcheck.h"
#include "addins/DateCheck1300/datecheckpages.h"
#include "addins/DateCheck1300/datechecksave.h"
#include "addins/common/dataclasspage.h"
#include "addins/common/enternext.h"
#include "common/ui/messages.h"


namespace datecheck {

namespace {

enum Page { DataClass, Inspect, Save };

DataClassPage::Options dataClassOptions() {
    return {kNameChars, &DataTypeList::seven(), dataclass::kDigits, u"文字列表示マスターファイルを使用する"_qs,
            u"表示用ﾏｽﾀｰﾌｧｲﾙ"_qs, u"ﾏｽﾀｰﾃﾞｰﾀがない場合ｴﾗｰ"_qs, false};
}

} // namespace

TDateCheckMainForm::TDateCheckMainForm(HandshakeKeyOpener open, QString programFolder, QWidget *parent)
    : TAddinMainForm(addinprograms::dateCheck(), std::move(open), parent), programFolder_(std::move(programFolder)),
      dataClass_(new DataClassPage(dataClassOptions())), inspect_(new InspectPage), save_(new SavePage) {
    setObjectName(u"TDateCheckMainForm"_qs);
    enterMovesOn(this);
    for (QWidget *page : std::initializer_list<QWidget *>{dataClass_, inspect_, save_})
        addPage(page);
    connect(dataClass_, &DataClassPage::edited, this, &TAddinMainForm::changed);
    connect(inspect_, &InspectPage::edited, this, &TAddinMainForm::changed);
    connect(save_, &SavePage::edited, this, &TAddinMainForm::changed);
    // The save page only asks for a recompute; the window supplies the data class's save kinds and
    // the AI table.
    connect(save_, &SavePage::recomputeWanted, this, &TDateCheckMainForm::SetSaveDat);
    connect(dataClass_, &DataClassPage::barcodeClicked, this, [this] {
        const QString name = dataClass_->input().name;
        editBarcode(u'D', DKBarDat, name.isEmpty() ? u"データ区分"_qs : name);
    });
    connect(inspect_, &InspectPage::okBuzzerClicked, this, [this] { editBuzzer(u'O', OkBz); });
    connect(inspect_, &InspectPage::ngBuzzerClicked, this, [this] { editBuzzer(u'N', NgBz); });
}

void TDateCheckMainForm::setDefaults() {
    fill(defaults());
}

std::optional<QString> TDateCheckMainForm::fillFrom(const LoadedPara &loaded) {
    fill(readPara0(loaded.para.value(0)));
    return std::nullopt;
}

void TDateCheckMainForm::fill(const Settings &s) {
    DKBarDat = s.dataClassBar;
    OkBz = s.ok.bz;
    NgBz = s.ng.bz;
    dataClass_->setInput(s.dataClass);
    inspect_->fill(s);
    save_->fill(s);
}

// Starting from defaults() keeps every field that no page or record holds at its default value.
Settings TDateCheckMainForm::settings() const {
    Settings s = defaults();
    s.dataClass = dataClass_->input();
    s.dataClassBar = DKBarDat;
    s.ok.bz = OkBz;
    s.ng.bz = NgBz;
    inspect_->read(s);
    save_->read(s);
    return s;
}

void TDateCheckMainForm::SetSaveDat() {
    const AiTable table = AiTable::read(programFolder_);
    const bool asked = save_->recompute(saveKinds(dataClass_->input()), table);
    // The table's problem is shown only when a row actually looked a code up, so a missing table
    // stays silent while no row is of type A.
    if (!asked)
        return;
    if (const auto problem = table.problem())
        Messages::current()->show(this, problem->title, problem->text, MsgIcon::Stop);
}

void TDateCheckMainForm::refreshPage(int page) {
    if (page == Save)
        SetSaveDat();
}

bool TDateCheckMainForm::CheckData() {
    // Recomputing first makes the checked rows match what the current kinds and table give; the
    // table is then read again for the check itself.
    SetSaveDat();
    const auto problem = datecheck::CheckData(settings(), AiTable::read(programFolder_));
    if (!problem)
        return true;
    using Where = Problem::Where;
    // Each place is sent to the page that holds its widget, along with the row for save-row
    // places.
    switch (problem->where) {
    case Where::DataClass:
        return refuse(dataClass_, dataClass_->field(problem->dataClassField), problem->text);
    case Where::Year:
    case Where::Month:
    case Where::Day:
    case Where::Symbologies:
    case Where::UserDef:
        return refuse(inspect_, inspect_->field(problem->where), problem->text);
    case Where::SaveFile:
    case Where::RowAi:
    case Where::RowLength:
    case Where::RowType:
        return refuse(save_, save_->field(problem->where, problem->row), problem->text);
    }
    return false;
}

TAddinMainForm::ParaSet TDateCheckMainForm::buildPara() const {
    return ParaSet::withEmptyPara1(buildPara0(settings()));
}

} // namespace datecheck
