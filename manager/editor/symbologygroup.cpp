/*
 * A group box of symbology check boxes built from table(), with a "なし/あり" radio pair beside each
 * symbology that takes a check digit, plus a "ユーザー定義" box and its edit. choice() reads the
 * widgets, and setChoice() fills them under filling_. applyView() enables boxes and check-digit
 * groups from view(choice()). userChanged() reapplies the view and emits changed() for every edit
 * made by the user.
 */
#include "manager/editor/symbologygroup.h"

#include "manager/editor/editwidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

using namespace symbology;

namespace {

// Where each box stands in the group; the four with a check-digit choice have its group beside them.
constexpr std::array<QPoint, BoxCount> kPlaces{{
    {8, 16}, {110, 16}, {196, 16}, {280, 16},       // JAN, book, magazine, DataBar
    {8, 42}, {192, 42}, {8, 76}, {192, 76},         // ITF, STF, NW7, Code39
    {8, 110}, {110, 110}, {286, 110},               // Code93, Code128, QR
    {8, 130}, {110, 130}, {196, 130}, {280, 130},   // iQR, MaxiCode, PDF417, Data Matrix
    {8, 150},                                       // Composite
}};

// Boxes with a check digit are 62 px wide, which is where their check-digit group starts (x + 62).
int boxWidth(int b) {
    switch (b) {
    case Jan: return 100;
    case Code128: return 174;
    case Composite: return 150;
    case Qr: return 84;
    case Rss:
    case DataMatrix: return 90;
    default: return hasCheckDigit(b) ? 62 : 84;
    }
}

// Maps the key answer from symbology to the edit's verdict. Only Type carries the key on; any
// value not handled in the switch falls to Beep.
rules::TKeyVerdict keyVerdict(const TKey &k) {
    switch (k.answer) {
    case KeyAnswer::Type: return {rules::KeyOutcome::Type, k.key};
    case KeyAnswer::Swallow: return {rules::KeyOutcome::Swallow, QChar()};
    case KeyAnswer::Beep: break;
    }
    return {rules::KeyOutcome::Beep, QChar()};
}

} // namespace

SymbologyGroup::SymbologyGroup(QWidget *parent) : QGroupBox(QStringLiteral("読取バーコード"), parent) {
    setObjectName(QStringLiteral("BarGroup"));
    build();
    // Applied right after building, so the enabling already matches the all-unchecked start.
    applyView();
}

void SymbologyGroup::build() {
    for (int b = 0; b < BoxCount; ++b) {
        const TSymbology &s = table()[b];
        const QPoint at = kPlaces[b];
        boxes_[b] = editui::checkBox(this, QString::fromUtf16(s.box), QString::fromUtf16(s.caption),
                                     {at.x(), at.y(), boxWidth(b), 20});
        connect(boxes_[b], &QCheckBox::toggled, this, &SymbologyGroup::userChanged);
        if (!hasCheckDigit(b))
            continue;
        CheckDigit &cd = checkDigits_[b];
        // The box is lowered 6 px because its 34-px-high group starts 6 px above the row, which
        // places the box at its middle.
        boxes_[b]->move(at.x(), at.y() + 6);
        cd.group = editui::group(this, QStringLiteral("ﾁｪｯｸﾃﾞｼﾞｯﾄ"), {at.x() + 62, at.y() - 6, 112, 34});
        // The group's object name is the box's name with "Chk" replaced by "CD".
        cd.group->setObjectName(QString::fromUtf16(s.box).replace(QStringLiteral("Chk"), QStringLiteral("CD")));
        cd.without = new QRadioButton(QStringLiteral("なし"), cd.group);
        cd.without->setGeometry(8, 15, 48, 17);
        cd.with = new QRadioButton(QStringLiteral("あり"), cd.group);
        cd.with->setGeometry(58, 15, 48, 17);
        cd.without->setChecked(true);
        // Only "あり" is connected. The two buttons are exclusive within their group, so choosing
        // either one toggles "あり".
        connect(cd.with, &QRadioButton::toggled, this, &SymbologyGroup::userChanged);
    }
    UserBarChk = editui::checkBox(this, QStringLiteral("UserBarChk"), QStringLiteral("ユーザー定義"), {160, 150, 102, 20});
    connect(UserBarChk, &QCheckBox::toggled, this, &SymbologyGroup::userChanged);
    UserBarSE = editui::textEdit(this, QStringLiteral("UserBarSE"), {264, 149, 104, 21});
    UserBarSE->setMaxLength(kUserDefMax);
    UserBarSE->setKeyFilter([](const QString &text, int, QChar key) { return keyVerdict(userDefKey(text, key)); });
    // The check accepts only text that userDefText approves and remembers it in acceptedDef_. The
    // second callback hands back the last text that passed.
    UserBarSE->setCheck(
        [this](const QString &proposed) -> rules::TVerdict {
            const auto accepted = userDefText(proposed);
            if (!accepted)
                return {rules::Outcome::Refuse, QString(), std::nullopt, false};
            acceptedDef_ = *accepted;
            return {rules::Outcome::Accept, *accepted, std::nullopt, false};
        },
        [this] { return acceptedDef_; });
    connect(UserBarSE, &CheckedEdit::accepted, this, &SymbologyGroup::userChanged);
}

TChoice SymbologyGroup::choice() const {
    TChoice c;
    for (int b = 0; b < BoxCount; ++b) {
        c.checked[b] = boxes_[b]->isChecked();
        // withCD is always false for symbologies without a check digit.
        c.withCD[b] = hasCheckDigit(b) && checkDigits_[b].with->isChecked();
    }
    c.user = UserBarChk->isChecked();
    return c;
}

QString SymbologyGroup::userDef() const {
    return UserBarSE->text();
}

void SymbologyGroup::setChoice(const TChoice &choice, const QString &userDef) {
    filling_ = true;
    for (int b = 0; b < BoxCount; ++b) {
        boxes_[b]->setChecked(choice.checked[b]);
        if (hasCheckDigit(b))
            (choice.withCD[b] ? checkDigits_[b].with : checkDigits_[b].without)->setChecked(true);
    }
    UserBarChk->setChecked(choice.user);
    // acceptedDef_ is set before the text, so the filled definition counts as the last accepted
    // one.
    acceptedDef_ = userDef;
    UserBarSE->setText(userDef);
    filling_ = false;
    // userChanged() was skipped during the fill, so the view is applied once here.
    applyView();
}

QWidget *SymbologyGroup::userDefEdit() const {
    return UserBarSE;
}

// When every box is disabled, the focus goes to "ユーザー定義".
QWidget *SymbologyGroup::firstBox() const {
    for (QCheckBox *b : boxes_)
        if (b->isEnabled())
            return b;
    return UserBarChk;
}

void SymbologyGroup::applyView() {
    const TGroupView v = view(choice());
    UserBarSE->setEnabled(v.userDef);
    for (int b = 0; b < BoxCount; ++b) {
        boxes_[b]->setEnabled(v.boxes[b]);
        if (hasCheckDigit(b))
            checkDigits_[b].group->setEnabled(v.checkDigit[b]);
    }
}

void SymbologyGroup::userChanged() {
    if (filling_)
        return;
    applyView();
    emit changed();
}
