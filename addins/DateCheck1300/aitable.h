#pragma once
// The data lengths of the save fields of an application identifier ("指定ＡＩコードのデータ"),
// from the "AiCode.Tbl" shipped in the program's folder, read by the manager's own reader.
#include "common/addin/handshake.h"

#include "common/terminal/aicodetable.h"

#include <QList>
#include <QString>
#include <optional>

namespace datecheck {

class AiTable {
public:
    // The table in folder; a missing or unreadable file is a table with a problem.
    static AiTable read(const QString &folder);
    explicit AiTable(std::optional<QList<TAiCode>> codes) : codes_(std::move(codes)) {}

    // The length of the first line of the code; 0 when no line has it.
    int length(const QString &ai) const;
    bool knows(const QString &ai) const;
    // What the user is told when the table cannot give a length: "AIコードファイルがありません"
    // for a missing file, "データがありません。" for an empty one.
    std::optional<HandshakeNotice> problem() const;

private:
    std::optional<QList<TAiCode>> codes_;
};

} // namespace datecheck
