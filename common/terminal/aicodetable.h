#pragma once
// "AiCode.Tbl" in the program folder: one GS1 application identifier per line, the code in bytes
// 1-4 padded with blanks, a 1-byte field and the data length in bytes 6-7. The barcode dialog only
// asks whether a code is listed.
#include <QList>
#include <QString>

#include <optional>

enum class AiLookup {
    NotListed = 0,
    Listed = 1,
    NoTable = 2,   // the file is missing or cannot be opened: every code passes
};

// ExistsAi: the table is read line by line up to its end or its first empty line; a line's code is
// its first 4 characters less trailing blanks, compared exactly.
AiLookup ExistsAi(const QString &programFolder, const QString &code);

// One line of the table as the date check and a run of a job on the PC read it: the code, whether
// its data has a fixed length ("F") or ends at a separator or the end of the scan ("V", at most
// length characters), and that length (bytes 6-7).
struct TAiCode {
    QString code;
    bool fixed = false;
    int length = 0;
    friend bool operator==(const TAiCode &, const TAiCode &) = default;
};

// Every line of the table up to its end or its first empty line; a line whose length is not two
// digits is left out. Nothing when the file is missing or cannot be opened.
std::optional<QList<TAiCode>> ReadAiCodeTable(const QString &folder);

inline constexpr const char *kAiCodeTableName = "AiCode.Tbl";
