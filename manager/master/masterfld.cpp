/*
 * Builds the "フィールド情報設定" dialog and turns what it holds into a master layout. The constructor lays
 * out the key width edit, the reference count combo and five reference width edits, then shows the
 * starting layout. showLayout is the one path that fills these widgets, whether from that layout
 * or from a job settings file read by FromJobBtnClick through jobSetLayouts. An event filter makes
 * key presses in the edits and the combo move the focus forward. OkBtnClick checks the texts with
 * checkFieldInput and keeps the layout only when every counted width passes.
 */
#include "manager/master/masterfld.h"

#include "common/nedit.h"
#include "common/ui/fonts.h"
#include "common/ui/filedialogs.h"
#include "common/ui/messages.h"
#include "manager/jobfile/bnffile.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Vertical distance between rows: the key sits at y 16, the count at 46, and the references at 76
// through 196.
constexpr int RowStep = 30;

TNEdit *widthEdit(QWidget *parent, const QString &name, int maxValue, int digits, const QRect &r) {
    auto *e = new TNEdit(parent);
    e->setObjectName(name);
    e->setMaxDegits(digits);
    e->setMaxValue(maxValue);
    e->setMinValue(0);
    e->setAlignment(Qt::AlignRight);
    e->setGeometry(r);
    return e;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &r) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

// A width of 0 shows as an empty edit, so an unset field is blank rather than "0".
QString shown(int width) {
    return width != 0 ? QString::number(width) : QString();
}

} // namespace

namespace master {

std::vector<std::pair<QString, TMasterLayout>> jobSetLayouts(const TJobSet &set) {
    std::vector<std::pair<QString, TMasterLayout>> layouts;
    const TBaseSetDat &base = set.BaseSet;
    // Only the first MstCount definitions are read, capped at kMaxMst however large MstCount is.
    for (int m = 0; m < std::min(base.MstCount, kMaxMst); ++m) {
        const TMstDat &d = base.MstDat[size_t(m)];
        // A definition whose widths no master can have is left out rather than half taken.
        FieldInput input{QString::number(d.KeySize), d.QDNum - 1, {}};
        // All five reference texts are filled, but checkFieldInput reads only the first refCount
        // of them. For example, QDNum 3 gives refCount 2, so only QDSize[0] and QDSize[1] are
        // checked.
        for (size_t k = 0; k < input.refs.size(); ++k)
            input.refs[k] = QString::number(d.QDSize[k]);
        // A reference count outside 1–5 or an unnamed definition is skipped before any width is
        // checked.
        if (input.refCount < 1 || input.refCount > 5 || d.MFName.trimmed().isEmpty())
            continue;
        // A definition whose widths fail the check is dropped without a message; a passing one is
        // kept under its trimmed name.
        const auto checked = checkFieldInput(input);
        if (const auto *layout = std::get_if<TMasterLayout>(&checked))
            layouts.emplace_back(d.MFName.trimmed(), *layout);
    }
    return layouts;
}

} // namespace master

TMasterFldForm::TMasterFldForm(const master::TMasterLayout &layout, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMasterFldForm"));
    setWindowTitle(QStringLiteral("フィールド情報設定"));
    setFont(ui::japaneseFont(9));
    setFixedSize(300, 300);

    // The edit lies over the blanks of its caption, which end in "桁".
    label(this, QStringLiteral("検索キー桁数"), {16, 16, 120, 20});
    label(this, QStringLiteral("桁"), {206, 16, 20, 20});
    // The limits match checkFieldInput's key range of 1–99.
    KeyFldNE = widthEdit(this, QStringLiteral("KeyFldNE"), 99, 2, {140, 14, 60, 22});
    label(this, QStringLiteral("参照データ数"), {16, 16 + RowStep, 120, 20});
    FldCntCB = new QComboBox(this);
    FldCntCB->setObjectName(QStringLiteral("FldCntCB"));
    FldCntCB->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    FldCntCB->setGeometry(140, 14 + RowStep, 60, 22);
    static const char16_t *const Digits[5] = {u"１", u"２", u"３", u"４", u"５"};
    // Each reference row is a caption widget holding its label, its edit and "桁". This lets
    // FldCntCBChange hide a whole row through the edit's parent.
    for (int k = 0; k < 5; ++k) {
        const int y = 16 + (k + 2) * RowStep;
        auto *caption = new QWidget(this);
        caption->setGeometry(0, y - 2, 300, 24);
        label(caption, QStringLiteral("参照データ") + QString::fromUtf16(Digits[k]) + QStringLiteral("桁数"), {16, 2, 120, 20});
        label(caption, QStringLiteral("桁"), {206, 2, 20, 20});
        FldNE[size_t(k)] = widthEdit(caption, QStringLiteral("Fld%1NE").arg(k + 1), 100, 4, {140, 0, 60, 22});
        FldNE[size_t(k)]->installEventFilter(this);
    }
    // The widths of a master already defined in a job settings file, not typed a second time.
    FromJobBtn = new QPushButton(QStringLiteral("ジョブ設定から"), this);
    FromJobBtn->setObjectName(QStringLiteral("FromJobBtn"));
    FromJobBtn->setGeometry(12, 226, 110, 26);
    JobMstCB = new QComboBox(this);
    JobMstCB->setObjectName(QStringLiteral("JobMstCB"));
    JobMstCB->setGeometry(128, 228, 160, 22);
    JobMstCB->setEnabled(false);
    OkBtn = new QPushButton(QStringLiteral("確定"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(110, 266, 86, 26);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(202, 266, 86, 26);
    // No button becomes the default on focus, so Enter in an edit is left to eventFilter rather
    // than pressing a button.
    for (QPushButton *b : {FromJobBtn, OkBtn, CancelBtn})
        b->setAutoDefault(false);
    KeyFldNE->installEventFilter(this);
    FldCntCB->installEventFilter(this);

    // The combo's signal is connected only after this call. Here, showLayout's own FldCntCBChange
    // call is what sets the rows' visibility.
    showLayout(layout);

    connect(FldCntCB, &QComboBox::currentIndexChanged, this, &TMasterFldForm::FldCntCBChange);
    connect(OkBtn, &QPushButton::clicked, this, &TMasterFldForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMasterFldForm::reject);
    connect(FromJobBtn, &QPushButton::clicked, this, &TMasterFldForm::FromJobBtnClick);
    // activated fires only on a user choice, not on clear or addItem. The index is still checked
    // against jobLayouts_ before use.
    connect(JobMstCB, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && size_t(index) < jobLayouts_.size())
            showLayout(jobLayouts_[size_t(index)].second);
    });
}

void TMasterFldForm::showLayout(const master::TMasterLayout &layout) {
    KeyFldNE->setText(shown(layout.MstFld[0]));
    // FldCnt counts the key, so the combo index is FldCnt - 2. FldCnt 3 (the key and two
    // references) selects "2" at index 1. An empty layout with FldCnt 0 clamps to index 0, which
    // shows one reference.
    FldCntCB->setCurrentIndex(std::clamp(layout.FldCnt - 2, 0, 4));
    for (int k = 0; k < 5; ++k)
        FldNE[size_t(k)]->setText(shown(layout.MstFld[size_t(k + 1)]));
    // Called directly because setCurrentIndex emits nothing when the index is unchanged.
    FldCntCBChange();
}

void TMasterFldForm::FromJobBtnClick() {
    const QString path = FileDialogs::current()->openFile(this, QStringLiteral("ジョブ設定ファイルを開く"), QString(),
                                                          QStringLiteral("ジョブ設定ファイル (*.BNF *.bnf)"));
    // An empty path means the file dialog was cancelled, and nothing changes.
    if (path.isEmpty())
        return;
    auto opened = bnffile::OpenBnf(path);
    // A file that cannot be read is reported with the icon the error asks for, leaving the list
    // and the edits as they were.
    if (const auto *error = std::get_if<JobFileError>(&opened)) {
        Messages::current()->show(this, error->caption, error->message,
                                  error->icon == JobFileError::Icon::Stop ? MsgIcon::Stop : MsgIcon::Warning);
        return;
    }
    // The earlier list is replaced wholesale. Each entry reads as the name followed by its widths,
    // as in "name (8,20,6)".
    jobLayouts_ = master::jobSetLayouts(std::get<TJobSet>(opened));
    JobMstCB->clear();
    for (const auto &[name, layout] : jobLayouts_)
        JobMstCB->addItem(name + QStringLiteral(" (") + layout.widthList() + u')');
    JobMstCB->setEnabled(!jobLayouts_.empty());
    // With no definitions the combo is disabled and the edits keep what they held.
    if (jobLayouts_.empty()) {
        Messages::current()->show(this, QStringLiteral("フィールド情報設定"),
                                  QStringLiteral("このジョブ設定ファイルにはマスター定義がありません。"), MsgIcon::Warning);
        return;
    }
    showLayout(jobLayouts_.front().second);
}

std::optional<master::TMasterLayout> TMasterFldForm::ask(QWidget *parent, const master::TMasterLayout &start) {
    TMasterFldForm form(start, parent);
    // exec returns after either button or a close. confirmed_ stays empty unless OkBtnClick
    // accepted.
    form.exec();
    return form.layout();
}

void TMasterFldForm::FldCntCBChange() {
    // Row 0 is always shown, and row k shows when k is at most the combo index. Index 2 ("3")
    // shows rows 0, 1 and 2 and hides rows 3 and 4.
    for (int k = 1; k < 5; ++k)
        FldNE[size_t(k)]->parentWidget()->setVisible(k <= FldCntCB->currentIndex());
}

bool TMasterFldForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Any key on the combo, arrows included, only moves the focus to the first reference edit and
    // is swallowed. The count therefore never changes from the keyboard.
    if (watched == FldCntCB) {
        // The list is chosen with the mouse; a key only moves on.
        FldNE[0]->setFocus();
        return true;
    }
    // Enter is consumed here, so it never reaches the dialog's own Enter handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        enterFrom(watched);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMasterFldForm::enterFrom(QObject *watched) {
    auto *edit = qobject_cast<TNEdit *>(watched);
    // An empty edit or "0" keeps the focus where it is, so Enter advances only past a width.
    if (!edit || edit->text() == u"0" || edit->text().isEmpty())
        return;
    if (edit == KeyFldNE) {
        FldCntCB->setFocus();
        return;
    }
    // The last reference shown moves on to "確定".
    const auto k = std::find(FldNE.begin(), FldNE.end(), edit) - FldNE.begin();
    // k is the edit's place among the five. The next row counts only when its caption is visible,
    // that is, when it lies within the chosen count.
    if (k < 4 && FldNE[size_t(k + 1)]->parentWidget()->isVisibleTo(this))
        FldNE[size_t(k + 1)]->setFocus();
    else
        OkBtn->setFocus();
}

void TMasterFldForm::OkBtnClick() {
    // The count is the combo index plus one. All five texts go in, but rows beyond the count are
    // not checked and come back as width 0.
    master::FieldInput input{KeyFldNE->text(), FldCntCB->currentIndex() + 1, {}};
    for (int k = 0; k < 5; ++k)
        input.refs[size_t(k)] = FldNE[size_t(k)]->text();
    const auto checked = master::checkFieldInput(input);
    // When a width fails, the message names the field and the dialog stays open with its texts
    // intact.
    if (const auto *message = std::get_if<QString>(&checked)) {
        Messages::current()->show(this, QStringLiteral("フィールド情報設定"), *message, MsgIcon::Warning);
        return;
    }
    confirmed_ = std::get<master::TMasterLayout>(checked);
    accept();
}
