/*
 * Builds the 検査条件 and データ保存 pages. Both copy Settings into their widgets with fill() and back with
 * read(), and set filling_ during fill so the signals raised by programmatic changes are not
 * reported as edits. InspectPage keeps everything in its widgets. SavePage keeps its rows in
 * fields_, which the row widgets change and recompute() rewrites, and DspSaveDat() redraws every
 * row from fields_ and the current kinds. field() turns a Problem's place into the widget to point
 * at.
 */
#include "addins/DateCheck1300/datecheckpages.h"

#include "addins/DateCheck1300/datechecksave.h"
#include "addins/common/filenameedit.h"
#include "addins/common/formrows.h"
#include "addins/common/paratextedit.h"
#include "addins/common/signalrows.h"
#include "common/nedit.h"
#include "common/ui/symbologygroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace formrows;

namespace datecheck {

namespace {

const QString kUserDefChars = u"ABCDEGHIKLMNRS0123456789,;:-&"_qs;

// The character test for the year and AI edits: only ASCII 0-9 pass, so full-width digits do not.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QComboBox *list(const QString &name, const QStringList &items) {
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

} // namespace

// ---- 検査条件 ----

InspectPage::InspectPage(QWidget *parent)
    : QWidget(parent), UserBarChk(new QCheckBox(u"ユーザー定義"_qs)), UserBarSE(new UserDefEdit(kUserDefChars, nullptr)),
      AICB(list(u"AICB"_qs, aiCaptions())), CmpModeCB(list(u"CmpModeCB"_qs, cmpModeCaptions())),
      CmpDateCB(list(u"CmpDateCB"_qs, {u"システム日付"_qs, u"日付設定"_qs})), SetDatePanel(new QWidget),
      CmpYearSE(new ParaTextEdit(2, isDigit, u"半角数字2桁まで"_qs)), CmpMonthNE(number(u"CmpMonthNE"_qs, 12)),
      CmpDayNE(number(u"CmpDayNE"_qs, 31, ZeroKept)), signals_(new SignalRows) {
    // Object names in the same order as symbologyCaption and the Settings bars array.
    static const char *const names[kSymbologies] = {"RssChk", "Code128Chk", "QrChk", "iQrChk", "MaxiCodeChk",
                                                    "PDF417Chk", "DataMatrixChk", "CompositeChk"};
    auto *bars = new QGroupBox(u"読取バーコード"_qs);
    auto *grid = new QGridLayout(bars);
    for (int i = 0; i < kSymbologies; ++i) {
        bars_[i] = new QCheckBox(symbologyCaption(i));
        bars_[i]->setObjectName(QString::fromLatin1(names[i]));
        grid->addWidget(bars_[i], i / 2, i % 2);
    }
    UserBarChk->setObjectName(u"UserBarChk"_qs);
    UserBarSE->setObjectName(u"UserBarSE"_qs);
    UserBarSE->setMaxLength(32);
    grid->addWidget(row({UserBarChk, UserBarSE}), kSymbologies / 2, 0, 1, 2);

    CmpDateCB->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    CmpYearSE->setObjectName(u"CmpYearSE"_qs);
    CmpYearSE->setFixedWidth(32);
    auto *date = new QGroupBox(u"比較日付"_qs);
    auto *dateLayout = new QVBoxLayout(date);
    dateLayout->addWidget(CmpDateCB);
    auto *panel = new QHBoxLayout(SetDatePanel);
    panel->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(text(u"設定日付"_qs)), static_cast<QWidget *>(CmpYearSE),
                       static_cast<QWidget *>(text(u"年"_qs)), static_cast<QWidget *>(CmpMonthNE),
                       static_cast<QWidget *>(text(u"月"_qs)), static_cast<QWidget *>(CmpDayNE),
                       static_cast<QWidget *>(text(u"日"_qs))})
        panel->addWidget(w);
    panel->addStretch();
    dateLayout->addWidget(SetDatePanel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bars);
    layout->addWidget(row({text(u"検査対象ｱﾌﾟﾘｹｰｼｮﾝ識別子（AI）"_qs), AICB}));
    layout->addWidget(row({text(u"検査ＯＫ条件"_qs), CmpModeCB}));
    layout->addWidget(date);
    layout->addWidget(signals_);
    layout->addStretch();

    // toggled also fires for setChecked in fill(), so changes made while filling_ is set are
    // ignored. A user change first updates the enabling and then reports the edit.
    const auto userChange = [this] {
        if (filling_)
            return;
        applyDisplay();
        emit edited();
    };
    for (QCheckBox *box : bars_)
        connect(box, &QCheckBox::toggled, this, userChange);
    connect(UserBarChk, &QCheckBox::toggled, this, userChange);
    connect(UserBarSE, &UserDefEdit::definitionEdited, this, userChange);
    // activated and textEdited fire only for user actions, unlike toggled.
    for (QComboBox *combo : {AICB, CmpModeCB, CmpDateCB})
        connect(combo, &QComboBox::activated, this, userChange);
    connect(CmpYearSE, &ParaTextEdit::valueEdited, this, userChange);
    for (TNEdit *edit : {CmpMonthNE, CmpDayNE})
        connect(edit, &QLineEdit::textEdited, this, userChange);
    connect(signals_, &SignalRows::edited, this, userChange);
    connect(signals_, &SignalRows::okBuzzerClicked, this, &InspectPage::okBuzzerClicked);
    connect(signals_, &SignalRows::ngBuzzerClicked, this, &InspectPage::ngBuzzerClicked);
    applyDisplay();
}

void InspectPage::fill(const Settings &s) {
    filling_ = true;
    for (int i = 0; i < kSymbologies; ++i)
        bars_[i]->setChecked(s.bars[i]);
    UserBarChk->setChecked(s.userBar);
    UserBarSE->setDefinition(s.userDef);
    // Stored indexes are clamped, so a value past the end of the list selects its last item rather
    // than none.
    AICB->setCurrentIndex(std::clamp(s.ai, 0, AICB->count() - 1));
    CmpModeCB->setCurrentIndex(std::clamp(s.cmpMode, 0, CmpModeCB->count() - 1));
    // Index 1 of CmpDateCB is 日付設定, and read() maps it back the same way.
    CmpDateCB->setCurrentIndex(s.setDate ? 1 : 0);
    CmpYearSE->setValue(s.year);
    CmpMonthNE->setText(s.month);
    CmpDayNE->setText(s.day);
    signals_->fill(s.ok, s.ng);
    // applyDisplay is called directly because userChange ignores the toggles raised while filling.
    applyDisplay();
    filling_ = false;
}

void InspectPage::read(Settings &s) const {
    for (int i = 0; i < kSymbologies; ++i)
        s.bars[i] = bars_[i]->isChecked();
    s.userBar = UserBarChk->isChecked();
    s.userDef = UserBarSE->text();
    s.ai = AICB->currentIndex();
    s.cmpMode = CmpModeCB->currentIndex();
    s.setDate = CmpDateCB->currentIndex() == 1;
    s.year = CmpYearSE->text();
    s.month = CmpMonthNE->text();
    s.day = CmpDayNE->text();
    signals_->read(s.ok, s.ng);
}

QWidget *InspectPage::field(Problem::Where where) const {
    switch (where) {
    case Problem::Where::Year: return CmpYearSE;
    case Problem::Where::Month: return CmpMonthNE;
    case Problem::Where::Day: return CmpDayNE;
    case Problem::Where::UserDef: return UserBarSE;
    // Symbologies, and any other place not listed, point at the Code128 box, which stands for the
    // whole group.
    default: return bars_[Code128];
    }
}

// The user definition stands for the other symbologies (their ticks stay); the set date is
// typed only for "日付設定".
void InspectPage::applyDisplay() {
    const bool user = UserBarChk->isChecked();
    for (QCheckBox *box : bars_)
        box->setEnabled(!user);
    UserBarSE->setEnabled(user);
    SetDatePanel->setEnabled(CmpDateCB->currentIndex() == 1);
}

// ---- データ保存 ----

SavePage::SavePage(QWidget *parent)
    : QWidget(parent), DSaveChk(new QCheckBox(u"検査結果を保存する"_qs)), DSaveGB(new QGroupBox),
      SaveTypeCB(list(u"SaveTypeCB"_qs, saveTypeCaptions())),
      SaveFileSE(new FileNameEdit(FileNameRules::ShortName, kSaveFileChars)), SaveFieldsCB(new QComboBox) {
    DSaveChk->setObjectName(u"DSaveChk"_qs);
    DSaveGB->setObjectName(u"DSaveGB"_qs);
    SaveFileSE->setObjectName(u"SaveFileSE"_qs);
    SaveFieldsCB->setObjectName(u"SaveFieldsCB"_qs);
    // Item n-1 holds n, so the field count is currentIndex() + 1 wherever it is read.
    for (int n = 1; n <= kSaveFields; ++n)
        SaveFieldsCB->addItem(QString::number(n));

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    for (int i = 0; i < kSaveFields; ++i) {
        Row &r = rows_[i];
        const QString n = QString::number(i + 1);
        // No items are added here; DspSaveDat fills every type list from the kinds of the last
        // recompute.
        r.type = list(u"F"_qs + n + u"TypeCB"_qs, {});
        r.type->setMinimumWidth(180);
        r.ai = new ParaTextEdit(kAiChars, isDigit, u"半角数字%1桁まで"_qs.arg(kAiChars));
        r.ai->setObjectName(u"F"_qs + n + u"AISE"_qs);
        r.ai->setFixedWidth(48);
        r.aiPanel = row({text(u"ＡＩ"_qs), r.ai});
        r.len = number(u"F"_qs + n + u"LenNE"_qs, kTypedLengthMax, ZeroKept);   // a 0 is refused on its own
        r.lenLabel = text(QString());
        r.lenLabel->setObjectName(u"F"_qs + n + u"LenLB"_qs);
        r.lenLabel->setFixedWidth(48);
        r.lenLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The AI keeps its room when hidden, and the length edit and label share one place, so
        // the rows' columns line up.
        QSizePolicy keepRoom = r.aiPanel->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        r.aiPanel->setSizePolicy(keepRoom);
        r.length = new QStackedWidget;
        r.length->addWidget(r.len);
        r.length->addWidget(r.lenLabel);
        r.length->setFixedSize(48, r.len->sizeHint().height());
        r.panel = row({text(n), r.type, r.aiPanel, r.length, text(u"桁"_qs)});
        // Eight rows per column, so row 9 (i = 8) starts the second column.
        grid->addWidget(r.panel, i % 8, i / 8);
        connect(r.type, &QComboBox::activated, this, [this, i](int index) {
            // The index is checked against kinds_, which may be empty before the first recompute.
            // The stored letter is the first character of the chosen kind's code.
            if (index >= 0 && index < kinds_.size())
                fields_[i] = chooseLetter(fields_[i], QLatin1Char(kinds_.at(index).code.at(0)));
            emit edited();
            emit recomputeWanted();
        });
        // An AI change asks for a recompute, because recompute consults the AI table for rows of
        // type A.
        connect(r.ai, &ParaTextEdit::valueEdited, this, [this, i](const QString &ai) {
            fields_[i].SDAI = ai;
            emit edited();
            emit recomputeWanted();
        });
        connect(r.len, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            // An emptied edit stores kNoLength, which is kept apart from a typed 0 so CheckData
            // can give its two length messages. Typing a length needs no recompute.
            fields_[i].SDLen = t.isEmpty() ? kNoLength : typedNumber(t);
            emit edited();
        });
    }
    auto *groupLayout = new QVBoxLayout(DSaveGB);
    groupLayout->addWidget(row({text(u"保存条件"_qs), SaveTypeCB, text(u"保存ファイル"_qs), SaveFileSE}));
    groupLayout->addWidget(row({text(u"保存フィールド数"_qs), SaveFieldsCB}));
    groupLayout->addLayout(grid);
    groupLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DSaveChk);
    layout->addWidget(DSaveGB);
    layout->addStretch(1);

    // Unlike activated, toggled fires for setChecked in fill(), which is why this handler has the
    // filling_ guard.
    connect(DSaveChk, &QCheckBox::toggled, this, [this] {
        if (filling_)
            return;
        emit edited();
        emit recomputeWanted();
    });
    connect(SaveFieldsCB, &QComboBox::activated, this, [this] {
        emit edited();
        emit recomputeWanted();
    });
    // The save condition and the file name change no row, so they only report an edit.
    connect(SaveTypeCB, &QComboBox::activated, this, &SavePage::edited);
    connect(SaveFileSE, &QLineEdit::textEdited, this, &SavePage::edited);
}

void SavePage::fill(const Settings &s) {
    filling_ = true;
    DSaveChk->setChecked(s.saving);
    SaveFileSE->setText(s.saveFile);
    // There are three save types, 0 to 2, in the order of saveTypeCaptions.
    SaveTypeCB->setCurrentIndex(std::clamp(s.saveType, 0, 2));
    SaveFieldsCB->setCurrentIndex(std::clamp(s.fieldCount, 1, kSaveFields) - 1);
    // Rows are copied whole, including those past the count, and are kept for read() and
    // buildPara0.
    fields_ = s.fields;
    // The type lists are drawn from kinds_ as it stands; the window's recompute brings kinds_ up
    // to date.
    DspSaveDat();
    filling_ = false;
}

void SavePage::read(Settings &s) const {
    s.saving = DSaveChk->isChecked();
    s.saveFile = SaveFileSE->text();
    s.saveType = SaveTypeCB->currentIndex();
    s.fieldCount = SaveFieldsCB->currentIndex() + 1;
    s.fields = fields_;
}

bool SavePage::recompute(const SaveFieldList &kinds, const AiTable &table) {
    // kinds_ is stored first, so DspSaveDat and the row type lists use the same list that
    // SetSaveDat applied.
    kinds_ = kinds;
    const bool asked = SetSaveDat(kinds_, table, fields_);
    DspSaveDat();
    return asked;
}

QWidget *SavePage::field(Problem::Where where, int row) const {
    // A row outside 0 ... kSaveFields-1 is clamped to the nearest row.
    const Row &r = rows_[std::clamp(row, 0, kSaveFields - 1)];
    switch (where) {
    case Problem::Where::RowAi: return r.ai;
    case Problem::Where::RowLength: return r.len;
    case Problem::Where::RowType: return r.type;
    default: return SaveFileSE;
    }
}

void SavePage::DspSaveDat() {
    // A hidden group and hidden rows keep their data; only the first count rows are shown.
    DSaveGB->setVisible(DSaveChk->isChecked());
    const QStringList names = kinds_.names();
    const int count = SaveFieldsCB->currentIndex() + 1;
    for (int i = 0; i < kSaveFields; ++i) {
        Row &r = rows_[i];
        const TSaveDat &f = fields_[i];
        r.panel->setVisible(i < count);
        {
            // Blocking keeps the clearing and refilling of the list from emitting index changes to
            // anything connected.
            const QSignalBlocker block(r.type);
            r.type->clear();
            r.type->addItems(names);
            // The row's letter is looked up as a one-byte code, and a non-ASCII letter becomes
            // byte 0.
            r.type->setCurrentIndex(kinds_.indexOf(QByteArray(1, char(f.SDType.unicode() < 0x80 ? f.SDType.unicode() : 0))));
        }
        // Only rows of type A show their AI. The value is still set for other rows, so it is there
        // again if the type changes back.
        r.aiPanel->setVisible(f.SDType == u'A');
        r.ai->setValue(f.SDAI);
        const bool typedLength = lengthTyped(f.SDType);
        // Rows with a typed length show the edit; other rows show the label with the stored
        // length.
        r.length->setCurrentWidget(typedLength ? static_cast<QWidget *>(r.len) : r.lenLabel);
        // A negative length shows an empty edit, matching how an emptied edit is stored.
        r.len->setText(f.SDLen >= 0 ? QString::number(f.SDLen) : QString());
        r.lenLabel->setText(QString::number(f.SDLen));
    }
}

} // namespace datecheck
