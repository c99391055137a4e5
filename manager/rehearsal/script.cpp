/*
 * Turns one line of a command-line script into a `TScriptLine`, or into a message saying what is
 * wrong with the line.
 */
#include "manager/rehearsal/script.h"

#include "common/barsymbology.h"

namespace rehearsal {

QString unescapeScan(const QString &text) {
    QString out = text;
    out.replace(QStringLiteral("<GS>"), QString(QChar(kGs)));
    out.replace(QStringLiteral("<TAB>"), QStringLiteral("\t"));
    out.replace(QStringLiteral("<CR>"), QStringLiteral("\r"));
    return out;
}

std::variant<TScriptLine, QString> parseScriptLine(const QString &raw) {
    QString line = raw;
    // Trailing CR and LF are stripped, so CRLF files parse like LF ones; nothing else is trimmed,
    // so spaces after `key:` are part of the value.
    while (line.endsWith(u'\r') || line.endsWith(u'\n'))
        line.chop(1);
    // A default `TScriptLine` has kind `Skip`. Only "end" is compared trimmed; `key:` and `scan:`
    // must start the line.
    if (line.trimmed().isEmpty() || line.startsWith(u'#'))
        return TScriptLine{};
    if (line.trimmed() == QStringLiteral("end"))
        return TScriptLine{TScriptLine::Kind::End, {}};
    if (line.startsWith(QStringLiteral("key:")))
        return TScriptLine{TScriptLine::Kind::Input, {TInput::Kind::Key, line.mid(4), 0}};
    if (line.startsWith(QStringLiteral("scan:"))) {
        const QString rest = line.mid(5);
        const QChar letter = rest.isEmpty() ? QChar() : rest[0];
        // The letter must be ASCII, one of `symbology::kLetters` and followed by a colon. "scan:A"
        // or "scan:AB" fails with the usage message.
        if (rest.size() < 2 || rest[1] != u':' || letter.unicode() > 0x7F
            || !QByteArrayView(symbology::kLetters).contains(char(letter.unicode())))
            return QStringLiteral("scan wants a code letter of %1 and a colon: scan:A:4901234567894")
                .arg(QString::fromLatin1(symbology::kLetters));
        return TScriptLine{TScriptLine::Kind::Input, {TInput::Kind::Scan, unescapeScan(rest.mid(2)), char(letter.unicode())}};
    }
    return QStringLiteral("a line is key:TEXT, scan:LETTER:TEXT or end");
}

} // namespace rehearsal
