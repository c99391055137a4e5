#include "manager/jobfile/addinlist.h"

#include "common/fixedfield.h"
#include "common/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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
    QList<QByteArray> lines = QByteArray::fromRawData(bytes.data(), bytes.size()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // what follows the last line break is no line
    for (QByteArrayView line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        list.entries_.append({rightTrimmed(fixedfield::field(line, 1, 12)),
                              rightTrimmed(fixedfield::field(line, 13, 20))});
    }
    return list;
}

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
    if (!QFileInfo::exists(listPath))
        return {Outcome::NotListed, QString()};
    const std::optional<AddInList> list = AddInList::load(programFolder);
    if (!list)
        return {Outcome::ListUnreadable, listPath};
    const std::optional<QString> program = list->settingsProgram(addInName);
    if (!program)
        return {Outcome::NotListed, QString()};
    // A blank column names the folder itself, which no start will take for a program.
    return {Outcome::Found, program->isEmpty() ? folder.path() : folder.filePath(*program)};
}
