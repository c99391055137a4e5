#pragma once
// What file-name edits of the add-in programs accept, without any widget: one rule for a typed
// character, one for the name as a whole after every change (a name that fails it is put back
// to the last one that passed). Backspace and Enter are the edit's own business.
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

enum class FileNameRules {
    ShortName,     // 8.3 names: save, result, master and information files, the WAV file
    MatchMaster,   // the matching master file: a drive and folders, 8.11 at most
    DisplayMaster, // the master display file of the scan matching program: 15 characters
};

// The character as typed (letters in upper case), or nothing when it is refused with a beep.
// caret: where it goes in text (no selection; a selection is deleted before).
std::optional<QChar> fileNameKey(FileNameRules rules, QStringView text, int caret, QChar c);

// Whether the name may stand. wav: the WAV file field, whose complete extension is ".WAV".
bool fileNameWhole(FileNameRules rules, QStringView name, bool wav = false);
