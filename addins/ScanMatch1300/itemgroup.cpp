#include "addins/ScanMatch1300/itemgroup.h"

#include "addins/ScanMatch1300/formparts.h"
#include "addins/ScanMatch1300/setbar.h"
#include "addins/common/formrows.h"
#include "addins/common/paratextedit.h"
#include "addins/common/setdmaster.h"
#include "common/nedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace scanmatch {

namespace {

constexpr int kNameBytes = 16;

QString numbered(const char16_t *name, int n) {
    return QString::fromUtf16(name) + QString::number(n);
}

} // namespace

ItemGroup::ItemGroup(int n, std::function<void()> changed, QWidget *parent)
    : QGroupBox(u"データ区分"_qs + QChar(u'０' + n), parent), NameSE(new ParaTextEdit(kNameBytes)),
      MaxNE(numberEdit(numbered(u"DKMaxNE", n), kMatchDigits.standard, 1)),
      MinNE(numberEdit(numbered(u"DKMinNE", n), kMatchDigits.standard, 1)),
      BarChk(new QCheckBox(u"ﾊﾞｰｺｰﾄﾞ読取"_qs)), MstBtn(new QPushButton(u"マスター参照情報表示"_qs)),
      changed_(std::move(changed)), TypeCB(new QComboBox), FontCB(new QComboBox),
      BarBtn(new QPushButton(u"読取設定"_qs)) {
    NameSE->setObjectName(numbered(u"DKNameSE", n));
    TypeCB->setObjectName(numbered(u"DKTypeCB", n));
    FontCB->setObjectName(numbered(u"DKFontCB", n));
    BarChk->setObjectName(numbered(u"DKBarChk", n));
    BarBtn->setObjectName(numbered(u"DKBarBtn", n));
    MstBtn->setObjectName(numbered(u"DKMstBtn", n));
    TypeCB->addItems(DataTypeList::seven().captions());
    FontCB->addItems({u"標準"_qs, u"横倍"_qs});
    for (QPushButton *b : {BarBtn, MstBtn})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"項目名"_qs), 0, 0);
    grid->addWidget(NameSE, 0, 1, 1, 3);
    grid->addWidget(new QLabel(u"データ形式"_qs), 1, 0);
    grid->addWidget(TypeCB, 1, 1);
    grid->addWidget(new QLabel(u"データ表示"_qs), 1, 2);
    grid->addWidget(FontCB, 1, 3);
    grid->addWidget(new QLabel(u"入力桁数"_qs), 2, 0);
    grid->addWidget(formrows::row({new QLabel(u"最大"_qs), MaxNE, new QLabel(u"最小"_qs), MinNE}), 2, 1);
    grid->addWidget(formrows::row({BarChk, BarBtn}), 3, 0, 1, 2);
    grid->addWidget(MstBtn, 3, 2, 1, 2);

    connect(NameSE, &ParaTextEdit::valueEdited, this, [this] { changed_(); });
    for (TNEdit *edit : {MaxNE, MinNE})
        connect(edit, &QLineEdit::textEdited, this, [this] { changed_(); });
    connect(MinNE, &QLineEdit::textEdited, this, [this](const QString &fewest) {
        // More fewest digits than most takes the most.
        if (!MaxNE->text().isEmpty() && fewest.toInt() > MaxNE->text().toInt())
            MinNE->setText(MaxNE->text());
    });
    for (QComboBox *list : {TypeCB, FontCB})
        connect(list, &QComboBox::activated, this, [this] {
            applyTypeMode();
            changed_();
        });
    connect(BarChk, &QCheckBox::toggled, this, [this](bool on) {
        BarBtn->setEnabled(on);
        changed_();
    });
    connect(BarBtn, &QPushButton::clicked, this, &ItemGroup::BarBtnClick);
    connect(MstBtn, &QPushButton::clicked, this, &ItemGroup::MstBtnClick);
}

void ItemGroup::fill(const DataClassItem &item) {
    const QSignalBlocker quiet(BarChk);
    NameSE->setValue(item.name);
    TypeCB->setCurrentIndex(item.type);
    FontCB->setCurrentIndex(item.wide ? 1 : 0);
    MaxNE->setText(item.digits.most);
    MinNE->setText(item.digits.fewest);
    BarChk->setChecked(item.barcode);
    BarBtn->setEnabled(item.barcode);
    bars_ = item.bars;
    master_ = item.master;
    applyTypeMode();
}

DataClassItem ItemGroup::read() const {
    return {NameSE->text(), TypeCB->currentIndex(), FontCB->currentIndex() == 1, {MaxNE->text(), MinNE->text()},
            BarChk->isChecked(), bars_, master_};
}

void ItemGroup::applyTypeMode() {
    const DataClassItem item = read();
    const bool typedItem = typed(item);
    const DigitLimits::Digits digits = typeMode(item);
    MaxNE->setText(digits.most);
    MinNE->setText(digits.fewest);
    for (TNEdit *edit : {MaxNE, MinNE}) {
        edit->setEnabled(typedItem);
        edit->setMaxValue(kMatchDigits.limit(item.wide));
    }
    for (QWidget *w : {static_cast<QWidget *>(BarChk), static_cast<QWidget *>(BarBtn), static_cast<QWidget *>(MstBtn)})
        w->setVisible(typedItem);
}

void ItemGroup::BarBtnClick() {
    TSetBarForm dialog(bars_, NameSE->text(), this);
    if (dialog.exec() == QDialog::Accepted) {
        bars_ = dialog.bars();
        changed_();
    }
}

void ItemGroup::MstBtnClick() {
    TSetDMasterForm dialog(DMasterVariant::scanMatch(true), master_, NameSE->text() + u" ﾏｽﾀｰ参照情報表示設定"_qs, this);
    if (dialog.exec() == QDialog::Accepted && dialog.Change) {
        master_ = dialog.record();
        changed_();
    }
}

} // namespace scanmatch
