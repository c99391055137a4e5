#pragma once
// The fields of the scan matching program's result file: one save code, first position and
// length each, and the rule each code lays on its position and length.
#include "addins/common/savefield.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace scanmatch {

struct TSaveDat {
    QByteArray SDType = "KK";   // two characters
    int SDTop = 1;
    int SDLen = 10;
    friend bool operator==(const TSaveDat &, const TSaveDat &) = default;
};

// At most 36 fields are edited and stored, so that all of them load back.
inline constexpr int kMaxSaveFields = 36;

struct SaveSettings {
    bool on = false;                // "照合結果を保存する"
    QString file;
    QString count = u"1"_qs;        // "保存ﾌｨｰﾙﾄﾞ数" as typed
    char condition = 'O';           // "O" 照合ＯＫ, "N" 照合ＮＧ, "W" 照合OK/NG
    QList<TSaveDat> fields = QList<TSaveDat>(kMaxSaveFields);
    friend bool operator==(const SaveSettings &, const SaveSettings &) = default;
};

// The save condition's list index and letter.
int conditionIndex(char condition);
char conditionLetter(int index);

// The field count as typed, within 0-36.
int fieldCount(const SaveSettings &save);

// The field under the rule of its code: a fixed position and length where the code forces them
// (HtNo: position 1, length up to 8), else a position of 1-3500 or 9999 and a length within
// 3500 that does not run past position 3500. A code that is not allowed is left as it is.
TSaveDat normalised(const SaveFieldList &allowed, const TSaveDat &field);

// Which of the position and length edits the code lets the user type into.
struct SaveEditable {
    bool position = true;
    bool length = true;
};
SaveEditable editable(const SaveFieldList &allowed, const QByteArray &code);

// The save string: count, condition, then one 10-byte group per field; nothing when a value
// does not fit.
std::optional<QByteArray> GetSaveStr(const SaveSettings &save);
// Reads a save string into save (its "on" and file are not touched); the count is limited to the
// complete groups present and to 36.
void SetSaveStr(QByteArrayView s, SaveSettings &save);

} // namespace scanmatch
