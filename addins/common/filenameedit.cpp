/*
 * Enforces a file name rule set in two places. Before a key types anything, keyPressEvent asks
 * fileNameKey and inserts the character it returns, upper-cased where the rules say so. After
 * every text change, judge asks fileNameWhole whether the whole name holds; it keeps the last name
 * that passed and puts it back when a change fails.
 */
#include "addins/common/filenameedit.h"

#include <QKeyEvent>

namespace {

QString rulesText(FileNameRules rules, bool wav) {
    QString text;
    switch (rules) {
    case FileNameRules::ShortName:
        text = QStringLiteral("半角の英字・数字・「-」「_」（先頭は英字か数字）、名前8文字＋「.」＋拡張子3文字まで");
        break;
    case FileNameRules::MatchMaster:
        text = QStringLiteral("半角の英字・数字・「-」「_」、ドライブとフォルダの「:」「\\」（先頭は英字）、"
                              "名前11文字＋「.」＋拡張子3文字まで");
        break;
    case FileNameRules::DisplayMaster:
        text = QStringLiteral("半角の英字・数字・「-」「_」「.」「:」「\\」、15文字まで");
        break;
    }
    // The WAV note is added to the text of whichever rule set applies.
    return wav ? text + QStringLiteral("（拡張子は「.WAV」）") : text;
}

} // namespace

FileNameEdit::FileNameEdit(FileNameRules rules, int maxLength, QWidget *parent, bool wav)
    : CheckedLineEdit(parent), rules_(rules), wav_(wav) {
    setMaxLength(maxLength);
    setAllowedText(rulesText(rules, wav));
    connect(this, &QLineEdit::textChanged, this, &FileNameEdit::judge);
}

void FileNameEdit::keyPressEvent(QKeyEvent *event) {
    if (isEnter(event)) {
        event->ignore();   // the window may move the focus on
        return;
    }
    const QChar key = typedChar(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The key is judged against the text with the selection removed, since typing replaces it;
    // e.g. "ABC" with "B" selected is judged as "AC" with the caret at 1.
    QString rest = this->text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        rest.remove(caret, selectedText().size());
    }
    const auto typed = fileNameKey(rules_, rest, caret, key);
    if (!typed) {
        refuse();
        return;
    }
    insert(QString(*typed));
}

void FileNameEdit::judge() {
    // Each passing text becomes the one restored later.
    if (fileNameWhole(rules_, text(), wav_)) {
        lastGood_ = text();
        taken();
        return;
    }
    // The caret is kept no further than the end of the restored name.
    putBack(lastGood_, std::min<int>(cursorPosition(), int(lastGood_.size())));
}
