#include "common/terminal/aicodetable.h"

#include "common/platform/safefile.h"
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

// The code of a line: its first 4 characters less trailing blanks.
QString lineCode(const QString &line) {
    QString code = line.left(4);
    while (code.endsWith(u' '))
        code.chop(1);
    return code;
}

} // namespace

AiLookup ExistsAi(const QString &programFolder, const QString &code) {
    QFile file;
    if (platform::openRegularFile(QDir(programFolder).filePath(QString::fromLatin1(kAiCodeTableName)), file))
        return AiLookup::NoTable;
    while (const auto line = nextLine(file)) {
        if (line->isEmpty())
            break;
        if (lineCode(sjis::decodeLenient(*line)) == code)
            return AiLookup::Listed;
    }
    return AiLookup::NotListed;
}

std::optional<QList<TAiCode>> ReadAiCodeTable(const QString &folder) {
    // Only a plain file: a pipe under the name beside a job file would hold the reader.
    QFile file;
    if (platform::openRegularFile(QDir(folder).filePath(QString::fromLatin1(kAiCodeTableName)), file))
        return std::nullopt;
    QList<TAiCode> codes;
    while (const auto line = nextLine(file)) {
        if (line->isEmpty())
            break;
        const QString text = sjis::decodeLenient(*line);
        bool isNumber = false;
        const int length = text.mid(5, 2).toInt(&isNumber);
        if (text.size() < 7 || !isNumber || !text[5].isDigit() || !text[6].isDigit())
            continue;
        codes.append({lineCode(text), text[4] == u'F', length});
    }
    return codes;
}
