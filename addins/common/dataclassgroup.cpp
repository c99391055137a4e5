/*
 * Builds the data class page: a used box over a group holding name, type, display, digit edits,
 * barcode box and button, master box and a master file panel. Signals keep the page consistent:
 * the group follows the used box, the button follows the barcode box, the panel follows the master
 * box, a type choice runs DspDkDat and a display choice resets the digits' maximum. Enter walks
 * the fields in a set order through enterMoves. fill writes a setting into the controls and
 * setting reads them back; checkClassPages checks this page and then the voucher page, returning
 * the control to focus.
 */
#include "addins/common/dataclassgroup.h"

#include "addins/common/entermoves.h"
#include "addins/common/filenameedit.h"
#include "addins/common/paratextedit.h"
#include "addins/common/voucherclassgroup.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name edit's byte width, the same 20 as dataclass::kNameBytes.
constexpr int kNameBytes = 20;
// The longest master file name the edit takes.
constexpr int kFileChars = 12;

// Zero margins and a trailing stretch keep the widgets packed at the left; the row takes the
// widgets as its children.
QWidget *rowOf(std::initializer_list<QWidget *> widgets) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    layout->addStretch();
    return row;
}

} // namespace

// Members are built in their declaration order, and digitEdit reads limits_, so limits_ must stay
// declared before DKMaxNE and DKMinNE in the class.
DataClassGroup::DataClassGroup(const DataTypeList &types, const DigitLimits &limits, const Captions &captions,
                               QWidget *parent)
    : QWidget(parent), DKKubunChk(new QCheckBox(u"データ区分を使用する"_qs)),
      DKBarBtn(new QPushButton(u"バーコード読取設定"_qs)), types_(types), limits_(limits),
      group_(new QGroupBox(u"データ区分"_qs)), DKNameSE(new ParaTextEdit(kNameBytes)), DKTypeCB(new QComboBox),
      DKFontCB(new QComboBox), DKMaxNE(digitEdit(u"DKMaxNE"_qs)), DKMinNE(digitEdit(u"DKMinNE"_qs)),
      DKBarChk(new QCheckBox(u"バーコード使用"_qs)), DKMstChk(new QCheckBox(captions.master)),
      masterPanel_(new QWidget), DKMstFileSE(new FileNameEdit(FileNameRules::ShortName, kFileChars)),
      DKMstChkErr(new QCheckBox(u"ﾏｽﾀｰﾃﾞｰﾀにない場合ｴﾗｰ"_qs)) {
    DKKubunChk->setObjectName(u"DKKubunChk"_qs);
    DKBarBtn->setObjectName(u"DKBarBtn"_qs);
    DKNameSE->setObjectName(u"DKNameSE"_qs);
    DKTypeCB->setObjectName(u"DKTypeCB"_qs);
    DKFontCB->setObjectName(u"DKFontCB"_qs);
    DKBarChk->setObjectName(u"DKBarChk"_qs);
    DKMstChk->setObjectName(u"DKMstChk"_qs);
    DKMstFileSE->setObjectName(u"DKMstFileSE"_qs);
    DKMstChkErr->setObjectName(u"DKMstChkErr"_qs);
    // The order of these captions gives the type indices that setting returns and that DspDkDat
    // passes to types_.
    DKTypeCB->addItems(types.captions());
    DKFontCB->addItems({u"標準"_qs, u"横倍"_qs});
    // Without this, Enter in a dialog could press the barcode button as its default.
    DKBarBtn->setAutoDefault(false);
    DKNameSE->setFixedWidth(160);
    DKMstFileSE->setFixedWidth(110);

    digits_ = rowOf({new QLabel(u"最大"_qs), DKMaxNE, new QLabel(u"最小"_qs), DKMinNE});
    auto *master = new QHBoxLayout(masterPanel_);
    master->setContentsMargins(16, 0, 0, 0);
    master->addWidget(new QLabel(captions.masterFile));
    master->addWidget(DKMstFileSE);
    master->addWidget(DKMstChkErr);
    master->addStretch();

    auto *form = new QFormLayout(group_);
    form->addRow(u"項目名"_qs, DKNameSE);
    form->addRow(u"データ形式"_qs, DKTypeCB);
    form->addRow(u"データ表示"_qs, DKFontCB);
    form->addRow(u"入力桁数"_qs, digits_);
    form->addRow(rowOf({DKBarChk, DKBarBtn}));
    form->addRow(DKMstChk);
    form->addRow(masterPanel_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DKKubunChk);
    layout->addWidget(group_);
    layout->addStretch();

    // Hiding the group leaves its values in place; setting still reads them.
    connect(DKKubunChk, &QCheckBox::toggled, group_, &QWidget::setVisible);
    // activated fires only on a user's choice, not on setCurrentIndex, so fill calls DspDkDat and
    // displayChanged itself.
    connect(DKTypeCB, &QComboBox::activated, this, &DataClassGroup::DspDkDat);
    connect(DKFontCB, &QComboBox::activated, this, &DataClassGroup::displayChanged);
    connect(DKBarChk, &QCheckBox::toggled, DKBarBtn, &QWidget::setEnabled);
    connect(DKMstChk, &QCheckBox::toggled, masterPanel_, &QWidget::setVisible);
    connect(DKBarBtn, &QPushButton::clicked, this, &DataClassGroup::barcodeClicked);

    // An empty name gives no next field, so Enter there is not consumed and goes on as usual.
    enterMoves(DKNameSE, [this]() -> QWidget * { return DKNameSE->text().isEmpty() ? nullptr : DKTypeCB; });
    enterMoves(DKTypeCB, [this] { return DKFontCB; });
    enterMoves(DKFontCB, [this] { return DKMaxNE; });
    enterMoves(DKMaxNE, [this] { return DKMinNE; });
    enterMoves(DKMinNE, [this] { return DKBarChk; });
    // The barcode box leads to the button only while the button is enabled, that is while the box
    // is checked.
    enterMoves(DKBarChk, [this]() -> QWidget * {
        if (DKBarBtn->isEnabled())
            return DKBarBtn;
        return DKMstChk;
    });
    // With the master box off, Enter from it is not consumed.
    enterMoves(DKMstChk, [this]() -> QWidget * { return DKMstChk->isChecked() ? DKMstFileSE : nullptr; });

    // Starting from an empty setting runs the same display rules as any later fill.
    fill(DataClassSetting{});
}

TNEdit *DataClassGroup::digitEdit(const QString &name) {
    auto *edit = new TNEdit;
    edit->setObjectName(name);
    // Two digits at most, and until a display is chosen the standard limit caps the value.
    edit->setMaxDegits(2);
    edit->setMaxValue(limits_.standard);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(40);
    // A lone "0" typed in is cleared, so the edit holds either nothing or a positive number.
    connect(edit, &QLineEdit::textEdited, this, [edit](const QString &t) {
        if (t == u"0"_qs)
            edit->clear();
    });
    return edit;
}

// The digits typed from now on stay within the display's limit; what is there stays for the check.
void DataClassGroup::displayChanged() {
    // Index 1 is the wide entry added in the constructor; with limits {80, 40} the edits then cap
    // at 40, otherwise at 80.
    const int limit = limits_.limit(DKFontCB->currentIndex() == 1);
    DKMaxNE->setMaxValue(limit);
    DKMinNE->setMaxValue(limit);
}

void DataClassGroup::DspDkDat() {
    const int type = DKTypeCB->currentIndex();
    const bool typed = types_.typed(type);
    DKMaxNE->setEnabled(typed);
    DKMinNE->setEnabled(typed);
    // A type without typed digits overwrites both edits with its fixed digit count.
    if (!typed) {
        const QString fixed = QString::number(types_.at(type).fixedDigits);
        DKMaxNE->setText(fixed);
        DKMinNE->setText(fixed);
    }
    DKBarChk->setVisible(typed);
    DKBarBtn->setVisible(typed);
    // Re-synced here because fill's setChecked emits no toggled when the box keeps its value.
    DKBarBtn->setEnabled(DKBarChk->isChecked());
    DKMstChk->setVisible(typed);
    // The panel shows only for a typed type whose master box is checked.
    masterPanel_->setVisible(typed && DKMstChk->isChecked());
}

DataClassSetting DataClassGroup::setting() const {
    // Positional, so the order must follow DataClassSetting's fields; the digits go back as typed
    // text.
    return {DKKubunChk->isChecked(), DKNameSE->text(), DKTypeCB->currentIndex(), DKFontCB->currentIndex() == 1,
            DKMaxNE->text(),         DKMinNE->text(),  DKBarChk->isChecked(),   DKMstChk->isChecked(),
            DKMstFileSE->text(),     DKMstChkErr->isChecked()};
}

void DataClassGroup::fill(const DataClassSetting &s) {
    DKKubunChk->setChecked(s.used);
    // Set directly, since setChecked emits no toggled when the used box already holds s.used.
    group_->setVisible(s.used);
    DKNameSE->setValue(s.name);
    // An index out of the list is pulled to its nearest end, e.g. 99 with eleven types becomes 10.
    DKTypeCB->setCurrentIndex(std::clamp(s.type, 0, types_.size() - 1));
    DKFontCB->setCurrentIndex(s.wide ? 1 : 0);
    // Called by hand because setCurrentIndex does not emit activated.
    displayChanged();
    DKMaxNE->setText(s.most);
    DKMinNE->setText(s.fewest);
    DKBarChk->setChecked(s.barcode);
    DKMstChk->setChecked(s.master);
    DKMstFileSE->setText(s.masterFile);
    DKMstChkErr->setChecked(s.masterError);
    // Last, after every box is set, since it reads the barcode and master boxes and may overwrite
    // the digits just written.
    DspDkDat();
}

QWidget *DataClassGroup::field(dataclass::Field f) const {
    // Maps a check's field to the control to focus; the barcode problem focuses the button.
    switch (f) {
    case dataclass::Field::Name: return DKNameSE;
    case dataclass::Field::Max: return DKMaxNE;
    case dataclass::Field::Min: return DKMinNE;
    case dataclass::Field::Barcode: return DKBarBtn;
    case dataclass::Field::MasterFile: return DKMstFileSE;
    }
    return nullptr;
}

bool DataClassGroup::used() const {
    return DKKubunChk->isChecked();
}

QString DataClassGroup::name() const {
    return DKNameSE->text();
}

QString DataClassGroup::mostDigits() const {
    return DKMaxNE->text();
}

std::optional<PageProblem> checkClassPages(inspectionbar::Form form, const DigitLimits &limits,
                                           DataClassGroup &dataClass, const TBarDat &DKBarDat,
                                           VoucherClassGroup &voucher, const TBarDat &DpBarDat) {
    // The data class page is checked first and only when used; its barcode verdict is computed
    // from DKBarDat for this form on each call.
    const DataClassSetting dc = dataClass.setting();
    if (dc.used) {
        if (const auto p = dataclass::check(dc, limits, inspectionbar::CheckBarDat(form, DKBarDat)))
            return PageProblem{&dataClass, dataClass.field(p->field), p->text};
    }
    const VoucherClassSetting vc = voucher.setting();
    // The voucher page needs a name only when used, and its barcode is judged only when its
    // barcode box is on as well.
    if (vc.used && vc.name.isEmpty())
        return PageProblem{&voucher, voucher.DpNameSE, u"伝票区分項目名を入力してください。"_qs};
    if (vc.used && vc.barcode) {
        if (const auto p = inspectionbar::CheckBarDat(form, DpBarDat))
            return PageProblem{&voucher, voucher.DpBarBtn, *p};
    }
    return std::nullopt;
}
