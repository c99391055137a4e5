/*
 * Reads the add-in list, a text file of fixed columns in Shift JIS, into pairs of add-in names and
 * settings-program names. GetAddInSetPrg then turns a listed name into a path and accepts it only
 * when it is a plain file name whose target lies in the program folder.
 */
#include "manager/jobfile/addinlist.h"

#include "common/fixedfield.h"
#include "common/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Trailing ASCII spaces are dropped before decoding, so padded columns compare equal to bare
// names.
QString rightTrimmed(QByteArrayView bytes) {
    qsizetype e = bytes.size();
    while (e > 0 && bytes[e - 1] == ' ')
        --e;
    return sjis::decodeLenient(bytes.first(e));
}

} // namespace

std::optional<AddInList> AddInList::load(const QString &programFolder) {
    QFile file(QDir(programFolder).filePath(QString::fromLatin1(kFileName)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parse(bytes);
}

AddInList AddInList::parse(QByteArrayView bytes) {
    AddInList list;
    // fromRawData splits the bytes without copying them. For example, "A\r\nB\n" yields "A\r", "B"
    // and a final empty piece, which is then dropped.
    QList<QByteArray> lines = QByteArray::fromRawData(bytes.data(), bytes.size()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // what follows the last line break is no line
    for (QByteArrayView line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Each line gives two columns: columns 1–12 for the add-in and the 20 columns from 13 for
        // the settings program. Short lines give shorter or empty fields.
        list.entries_.append({rightTrimmed(fixedfield::field(line, 1, 12)),
                              rightTrimmed(fixedfield::field(line, 13, 20))});
    }
    return list;
}

// The first line with the exact name wins, even when a later line lists it again.
std::optional<QString> AddInList::settingsProgram(const QString &addInName) const {
    for (const Entry &e : entries_)
        if (e.addIn == addInName)
            return e.settings;
    return std::nullopt;
}

SettingsProgramLookup GetAddInSetPrg(const QString &programFolder, const QString &addInName) {
    using Outcome = SettingsProgramLookup::Outcome;
    const QDir folder(programFolder);
    const QString listPath = folder.filePath(QString::fromLatin1(AddInList::kFileName));
    // A missing list counts as NotListed, just like a list with no line for the add-in.
    if (!QFileInfo::exists(listPath))
        return {Outcome::NotListed, QString()};
    const std::optional<AddInList> list = AddInList::load(programFolder);
    if (!list)
        return {Outcome::ListUnreadable, listPath};
    const std::optional<QString> program = list->settingsProgram(addInName);
    if (!program)
        return {Outcome::NotListed, QString()};
    // A blank column names the folder itself, which no start will take for a program.
    if (program->isEmpty())
        return {Outcome::Found, folder.path()};
    if (!plainProgramName(*program))
        return {Outcome::OutsideFolder, *program};
    // A link in the folder may still lead elsewhere: what it resolves to must lie in the folder.
    const QString path = folder.filePath(*program);
    const QFileInfo info(path);
    // isSymLink also catches a dangling link, which exists() reports as false. Its canonical path
    // is empty, so it is refused.
    if (info.exists() || info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();
        // The resolved file's folder must be the program folder itself, compared after both are
        // made canonical.
        if (resolved.isEmpty() || QFileInfo(resolved).absolutePath() != QFileInfo(folder.path()).canonicalFilePath())
            return {Outcome::OutsideFolder, *program};
    }
    return {Outcome::Found, path};
}

bool plainProgramName(const QString &name) {
    // Rejects control characters (below 0x20, or 0x7f), separators, a drive colon, any "..", and
    // ".".
    const bool control = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return !name.isEmpty() && !control && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':')
        && !name.contains(u"..") && name != u"."_qs;
}
