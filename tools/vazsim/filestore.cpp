/*
 * Checks and stores files the simulator receives into one folder, sorting each by its extension
 * into whole files, field definitions (.FLD) and data files. A definition is parsed and
 * remembered, and the next data file must match its name and size, with records that fit its field
 * widths. Any data file then drops the definition, so each definition serves one data file.
 * acceptHeader judges only a name and an announced size, while finish checks and saves the content
 * and returns a one-line report that starts with FILE, FLD or DATA.
 */
#include "tools/vazsim/filestore.h"

#include "common/sjis.h"

#include <QDir>
#include <QSaveFile>

namespace vaz {

namespace {

QString text(const QByteArray &bytes) { return sjis::decodeLenient(bytes); }

// The value after "keyword<TAB>" on its own line, or nothing.
std::optional<QByteArray> valueOf(const QList<QByteArray> &lines, const QByteArray &keyword) {
    for (const QByteArray &line : lines)
        if (line.startsWith(keyword + '\t'))
            return line.mid(keyword.size() + 1);
    return std::nullopt;
}

} // namespace

FileStore::Kind FileStore::kindOf(const QByteArray &name) {
    // Extensions are compared in upper case and include the dot; a name without a dot counts as
    // data.
    const QByteArray upper = name.toUpper();
    const qsizetype dot = upper.lastIndexOf('.');
    const QByteArray ext = dot < 0 ? QByteArray() : upper.mid(dot);
    static const QList<QByteArray> whole = {".PD4", ".PD3", ".FN3", ".FN4", ".EX3", ".LCS",
                                            ".BMP", ".JPG", ".WAV", ".ZIP"};
    if (whole.contains(ext))
        return Kind::Whole;
    return ext == ".FLD" ? Kind::Definition : Kind::Data;
}

bool FileStore::safeName(const QByteArray &name) {
    const std::optional<QString> decoded = sjis::decode(name);
    // The name must decode without error. An empty name or one that starts with a dot (which also
    // covers "." and "..") is refused, as are control characters and path separators, so the name
    // stays a single entry inside the folder.
    if (!decoded || decoded->isEmpty() || decoded->startsWith(u'.'))
        return false;
    for (QChar c : *decoded)
        if (c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':')
            return false;
    return true;
}

bool FileStore::acceptHeader(const QByteArray &name, qint64 size, QString *why) const {
    if (!safeName(name)) {
        *why = QStringLiteral("unsafe name");
        return false;
    }
    // Whole files and definitions need only a safe name.
    if (kindOf(name) != Kind::Data)
        return true;
    // A data file is taken only when the last definition that was accepted names it, compared
    // against the name in upper case.
    if (!haveDefinition_ || definition_.file != name.toUpper()) {
        *why = QStringLiteral("no field definition announces it");
        return false;
    }
    if (size != definition_.size) {
        *why = QStringLiteral("size %1, definition says %2").arg(size).arg(definition_.size);
        return false;
    }
    return true;
}

bool FileStore::parseDefinition(const QByteArray &content, Definition *out, QString *why) {
    const QList<QByteArray> lines = content.split('\n');
    QList<QByteArray> trimmed;
    for (const QByteArray &l : lines)
        trimmed << (l.endsWith('\r') ? l.chopped(1) : l);
    if (trimmed.isEmpty() || trimmed[0] != "* created by VAZ") {
        *why = QStringLiteral("first line is not \"* created by VAZ\"");
        return false;
    }
    const auto file = valueOf(trimmed, "file");
    const auto size = valueOf(trimmed, "size");
    auto records = valueOf(trimmed, "records");
    if (!records)
        records = valueOf(trimmed, "record");
    auto fields = valueOf(trimmed, "fields");
    if (!fields)
        fields = valueOf(trimmed, "field");
    if (!file || !size || !records || !fields) {
        *why = QStringLiteral("a line is missing");
        return false;
    }
    bool okSize = false, okRecords = false;
    out->file = *file;
    out->size = size->toLongLong(&okSize);
    out->records = records->toLongLong(&okRecords);
    out->widths.clear();
    int sum = 0;
    // Widths are split on single spaces: "8 12 4" gives 8, 12 and 4, which sum to 24, while a
    // doubled space leaves an empty piece that fails as a bad width.
    for (const QByteArray &w : fields->split(' ')) {
        bool ok = false;
        const int width = w.toInt(&ok);
        if (!ok || width < 1 || width > 8192) {
            *why = QStringLiteral("bad width \"%1\"").arg(text(w));
            return false;
        }
        out->widths << width;
        sum += width;
    }
    if (!okSize || !okRecords || out->size <= 0 || out->records <= 0 || out->widths.size() > 256 || sum > 65535) {
        *why = QStringLiteral("bad size, record count or layout");
        return false;
    }
    // The plural keyword needs several widths and the singular one exactly one, so "fields" with
    // "8" fails, and so does "field" with "8 12".
    if (fields->contains(' ') != (valueOf(trimmed, "fields").has_value())) {
        *why = QStringLiteral("\"field\" with several widths or \"fields\" with one");
        return false;
    }
    return true;
}

QString FileStore::checkData(const QByteArray &name, const QByteArray &content) const {
    const Definition &d = definition_;
    if (name.toUpper() != d.file)
        return QStringLiteral("definition announces %1").arg(text(d.file));
    if (content.size() != d.size)
        return QStringLiteral("%1 bytes, definition says %2").arg(content.size()).arg(d.size);
    if (d.size % d.records != 0)
        return QStringLiteral("size %1 is not a multiple of %2 records").arg(d.size).arg(d.records);
    int sum = 0;
    for (int w : d.widths)
        sum += w;
    // Example: size 260 with 10 records gives a record length of 26; with fields summing to 24,
    // each record's bytes 24 and 25 must be CR LF.
    const qint64 recLen = d.size / d.records;
    // A record may carry 0, 1 or 2 bytes beyond its fields; only the two-byte case is checked for
    // CR LF.
    if (recLen < sum || recLen > sum + 2)
        return QStringLiteral("record length %1 does not fit fields of %2 bytes").arg(recLen).arg(sum);
    if (recLen == sum + 2)
        for (qint64 r = 0; r < d.records; ++r)
            if (content.mid(r * recLen + sum, 2) != "\r\n")
                return QStringLiteral("record %1 does not end in CR LF").arg(r + 1);
    return {};
}

bool FileStore::save(const QByteArray &name, const QByteArray &content, QString *why) const {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile f(QDir(folder_).filePath(text(name)));
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size() || !f.commit()) {
        *why = f.errorString();
        return false;
    }
    return true;
}

QString FileStore::finish(const QByteArray &name, const QByteArray &content) {
    const QString shown = text(name);
    QString why;
    switch (kindOf(name)) {
    case Kind::Whole:
        if (!save(name, content, &why))
            return QStringLiteral("FILE %1 %2 BAD %3").arg(shown).arg(content.size()).arg(why);
        return QStringLiteral("FILE %1 %2").arg(shown).arg(content.size());
    case Kind::Definition:
        // The definition is kept only if it both parses and saves; otherwise the next data file is
        // refused at its header.
        haveDefinition_ = parseDefinition(content, &definition_, &why) && save(name, content, &why);
        if (!haveDefinition_)
            return QStringLiteral("FLD %1 %2 BAD %3").arg(shown).arg(content.size()).arg(why);
        return QStringLiteral("FLD %1 %2").arg(shown).arg(content.size());
    case Kind::Data:
        break;
    }
    // Any data file, good or bad, uses up the definition.
    haveDefinition_ = false;
    why = checkData(name, content);
    // The file is saved only when every check has passed.
    if (why.isEmpty() && !save(name, content, &why))
        why = QStringLiteral("cannot save: ") + why;
    // The report shows the definition's record count and widths even when the data failed its
    // checks.
    QStringList widths;
    for (int w : definition_.widths)
        widths << QString::number(w);
    const QString line = QStringLiteral("DATA %1 %2 records=%3 fields=%4")
                             .arg(shown).arg(content.size()).arg(definition_.records).arg(widths.join(u','));
    return why.isEmpty() ? line + QStringLiteral(" OK") : line + QStringLiteral(" BAD ") + why;
}

} // namespace vaz
