#pragma once
// "AiCode.Tbl" in the program folder: one GS1 application identifier per line, the code in bytes
// 1-4 padded with blanks, a 1-byte field and the data length in bytes 6-7. The barcode dialog only
// asks whether a code is listed.
#include <QString>

enum class AiLookup {
    NotListed = 0,
    Listed = 1,
    NoTable = 2,   // the file is missing or cannot be opened: every code passes
};

// ExistsAi: the table is read line by line up to its end or its first empty line; a line's code is
// its first 4 characters less trailing blanks, compared exactly.
AiLookup ExistsAi(const QString &programFolder, const QString &code);

inline constexpr const char *kAiCodeTableName = "AiCode.Tbl";
