/*
 * Builds the reading-barcode group from the symbology table: each box is placed from kPlaces and
 * sized by boxWidth, and each box with a check-digit choice gets a radio pair in a small group
 * beside it. Every user toggle or definition edit goes to userChanged, which recomputes the
 * enabling through view(choice()) and emits changed. setChoice raises filling_ so its own
 * setChecked calls emit nothing. UserDefEdit judges each typed character with userDefKey and each
 * edited text with userDefText, and keeps accepted_ as the last good text to put back.
 */
#include "common/ui/symbologygroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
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

int boxWidth(int b) {
    switch (b) {
    case Jan: return 100;
    case Code128: return 174;
    case Composite: return 150;
    case Qr: return 84;
    case Rss:
    case DataMatrix: return 90;
    // A check-digit box is narrower because its check-digit group starts right after it, at x plus
    // this width.
    default: return hasCheckDigit(b) ? 64 : 84;
    }
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text, const QRect &r) {
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(r);
    return c;
}

} // namespace

// ---- The definition edit ----

UserDefEdit::UserDefEdit(QString allowed, QWidget *parent)
    : CheckedLineEdit(parent), allowed_(std::move(allowed)) {
    // The length limit and the allowed characters together make the hint the edit shows on a
    // refusal.
    setMaxLength(kUserDefMax);
    setAllowedText(QStringLiteral("「%1」の文字、%2文字まで").arg(allowed_).arg(kUserDefMax));
    // textEdited comes only from the user, so setDefinition and the rewrite in edited do not
    // re-enter edited.
    connect(this, &QLineEdit::textEdited, this, &UserDefEdit::edited);
}

void UserDefEdit::setDefinition(const QString &text) {
    const QSignalBlocker block(this);
    // accepted_ is set first, so a later refused paste puts this filled text back.
    accepted_ = text;
    setText(text);
}

void UserDefEdit::keyPressEvent(QKeyEvent *event) {
    const QString typed = event->text();
    // Only a single printable character or Return, without Ctrl or Alt, is judged; arrows,
    // deletion and shortcuts go straight to QLineEdit.
    const bool character = typed.size() == 1 && (typed[0].isPrint() || typed[0] == QChar(13));
    if (!character || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The key is judged against the text before the caret with any selection removed, since typing
    // replaces the selection: "ABC" with "B" selected gives rest "AC" and the prefix "A".
    QString rest = text();
    if (hasSelectedText())
        rest.remove(selectionStart(), selectedText().size());
    const TKey k = userDefKey(rest.left(hasSelectedText() ? selectionStart() : cursorPosition()), typed[0], allowed_);
    switch (k.answer) {
    case KeyAnswer::Type: {
        // A synthetic press carrying k.key, the character userDefKey answered, lets QLineEdit
        // insert it in place of the typed one, replacing the selection as usual.
        QKeyEvent asTyped(QEvent::KeyPress, 0, Qt::NoModifier, QString(k.key));
        QLineEdit::keyPressEvent(&asTyped);
        break;
    }
    case KeyAnswer::Swallow:
        break;
    case KeyAnswer::Beep:
        refuse();
        break;
    }
}

void UserDefEdit::edited(const QString &text) {
    const int caret = cursorPosition();
    const auto value = userDefText(text, allowed_);
    if (!value) {
        // A refused value brings back the accepted text with the caret one left of where it was,
        // kept inside it: caret 5 over accepted "AB" gives clamp(4, 0, 2) = 2.
        putBack(accepted_, std::clamp(caret - 1, 0, int(accepted_.size())));
        return;
    }
    {
        const QSignalBlocker block(this);
        accepted_ = *value;
        // userDefText may return a text other than the one edited; only then is it written back,
        // with the caret kept within the new length.
        if (text != *value) {
            setText(*value);
            setCursorPosition(std::min(caret, int(value->size())));
        }
    }
    taken();
    emit definitionEdited();
}

// ---- The group ----

SymbologyGroup::SymbologyGroup(const Options &options, QWidget *parent)
    : QGroupBox(QStringLiteral("読取バーコード"), parent), options_(options) {
    setObjectName(QStringLiteral("BarGroup"));
    // build must come first, because applyView reads the boxes it creates.
    build();
    applyView();
}

void SymbologyGroup::build() {
    for (int b = 0; b < BoxCount; ++b) {
        const TSymbology &s = table()[b];
        const QPoint at = kPlaces[b];
        // Each box takes its object name and caption from the table entry with the same index, so
        // kPlaces, boxes_ and the table all share one order.
        boxes_[b] = checkBox(this, QString::fromUtf16(s.box), QString::fromUtf16(s.caption), {at.x(), at.y(), boxWidth(b), 20});
        // A hidden box is still created, so every index in boxes_ stays valid; choice() reports it
        // unchecked.
        boxes_[b]->setVisible(options_.shown[b]);
        connect(boxes_[b], &QCheckBox::toggled, this, &SymbologyGroup::userChanged);
        if (!hasCheckDigit(b))
            continue;
        CheckDigit &cd = checkDigits_[b];
        // The box drops 6 pixels and the group rises 6, so the box and the radio buttons inside
        // the group both end at at.y() + 26 (group top at.y() - 6 plus 15 plus 17).
        boxes_[b]->move(at.x(), at.y() + 6);
        cd.group = new QGroupBox(QStringLiteral("ﾁｪｯｸﾃﾞｼﾞｯﾄ"), this);
        cd.group->setGeometry(at.x() + boxWidth(b), at.y() - 6, 112, 34);
        // The group's name comes from the box's name, with "Chk" replaced by "CD".
        cd.group->setObjectName(QString::fromUtf16(s.box).replace(QStringLiteral("Chk"), QStringLiteral("CD")));
        cd.without = new QRadioButton(QStringLiteral("なし"), cd.group);
        cd.without->setGeometry(8, 15, 48, 17);
        cd.with = new QRadioButton(QStringLiteral("あり"), cd.group);
        cd.with->setGeometry(58, 15, 48, 17);
        // "なし" starts checked, so a choice that is never filled reads as without check digit.
        cd.without->setChecked(true);
        cd.group->setVisible(options_.shown[b]);
        // Only "あり" is connected: a switch toggles both radios, so one connection gives one
        // userChanged for each switch.
        connect(cd.with, &QRadioButton::toggled, this, &SymbologyGroup::userChanged);
    }
    // The user-defined box and its edit sit at fixed places on the last row, beside Composite.
    UserBarChk = checkBox(this, QStringLiteral("UserBarChk"), QStringLiteral("ユーザー定義"), {160, 150, 102, 20});
    connect(UserBarChk, &QCheckBox::toggled, this, &SymbologyGroup::userChanged);
    UserBarSE = new UserDefEdit(options_.userDefChars, this);
    UserBarSE->setObjectName(QStringLiteral("UserBarSE"));
    UserBarSE->setGeometry(264, 149, 104, 21);
    connect(UserBarSE, &UserDefEdit::definitionEdited, this, &SymbologyGroup::userChanged);
}

void SymbologyGroup::setBeeper(std::function<void()> beeper) {
    UserBarSE->setBeeper(std::move(beeper));
}

TChoice SymbologyGroup::choice() const {
    TChoice c;
    for (int b = 0; b < BoxCount; ++b) {
        // A box counts only when shown, whatever its check state; the check-digit choice is read
        // whether or not its box is checked.
        c.checked[b] = options_.shown[b] && boxes_[b]->isChecked();
        c.withCD[b] = hasCheckDigit(b) && checkDigits_[b].with->isChecked();
    }
    c.user = UserBarChk->isChecked();
    return c;
}

QString SymbologyGroup::userDef() const {
    return UserBarSE->text();
}

void SymbologyGroup::setChoice(const TChoice &choice, const QString &userDef) {
    // While filling_ is set, each setChecked that toggles a box reaches userChanged and stops
    // there.
    filling_ = true;
    for (int b = 0; b < BoxCount; ++b) {
        boxes_[b]->setChecked(options_.shown[b] && choice.checked[b]);
        if (hasCheckDigit(b))
            (choice.withCD[b] ? checkDigits_[b].with : checkDigits_[b].without)->setChecked(true);
    }
    UserBarChk->setChecked(choice.user);
    UserBarSE->setDefinition(userDef);
    filling_ = false;
    // applyView runs once here, because userChanged skipped it during the fill.
    applyView();
}

QWidget *SymbologyGroup::userDefEdit() const {
    return UserBarSE;
}

QWidget *SymbologyGroup::firstBox() const {
    for (int b = 0; b < BoxCount; ++b)
        if (options_.shown[b] && boxes_[b]->isEnabled())
            return boxes_[b];
    // When no shown box is enabled, the focus goes to the user-defined box instead.
    return UserBarChk;
}

void SymbologyGroup::applyView() {
    // The enabling is derived from the current choice on every call, so it never depends on the
    // order of earlier toggles.
    const TGroupView v = view(choice());
    UserBarSE->setEnabled(v.userDef);
    for (int b = 0; b < BoxCount; ++b) {
        boxes_[b]->setEnabled(v.boxes[b]);
        if (hasCheckDigit(b))
            checkDigits_[b].group->setEnabled(v.checkDigit[b]);
    }
}

void SymbologyGroup::userChanged() {
    // Changes made by setChoice are neither re-enabled one by one nor reported.
    if (filling_)
        return;
    applyView();
    emit changed();
}
