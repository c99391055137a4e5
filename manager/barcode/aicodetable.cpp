#include "manager/barcode/aicodetable.h"

#include "common/sjis.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace {

// The table's lines are short; a longer one is read in pieces of this size, of which only the
// first counts, so a hostile file costs no more memory than this.
constexpr qint64 kPiece = 256;

// The next line without its line end; nothing at the end of the file or on a read error.
std::optional<QByteArray> nextLine(QFile &file) {
    if (file.atEnd())
        return std::nullopt;
    QByteArray line = file.readLine(kPiece);
    if (line.isEmpty() && file.error() != QFileDevice::NoError)
        return std::nullopt;
    bool ended = line.endsWith('\n');
    while (!ended && !file.atEnd()) {
        const QByteArray rest = file.readLine(kPiece);
        if (rest.isEmpty())
            break;
        ended = rest.endsWith('\n');
    }
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

AiLookup ExistsAi(const QString &programFolder, const QString &code) {
    QFile file(QDir(programFolder).filePath(QString::fromLatin1(kAiCodeTableName)));
    if (!file.open(QIODevice::ReadOnly))
        return AiLookup::NoTable;
    while (const auto line = nextLine(file)) {
        if (line->isEmpty())
            break;
        QString listed = sjis::decodeLenient(*line).left(4);
        while (listed.endsWith(u' '))
            listed.chop(1);
        if (listed == code)
            return AiLookup::Listed;
    }
    return AiLookup::NotListed;
}
