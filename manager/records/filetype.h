#pragma once
// The kinds of file the terminal sends and receives.
#include <QString>
#include <QStringView>

// Kind of a transferred file, decided by the extension of its terminal-side name.
// NOFILE stands for "no file yet" (NULL cannot be an enumerator name).
enum class TFileType : quint8 { DATA, CSV, PD3, PD4, FLD, FN3EX3, LCS, BMP, JPG, WAV, ZIP, NOFILE };

// The extension of a terminal-side name from its last dot on (".TXT"), empty without a dot.
QString termExtension(QStringView termName);

// True for the kinds that travel as field definition + fixed-length records.
inline bool isRecordFile(TFileType t) { return t == TFileType::DATA || t == TFileType::CSV; }

