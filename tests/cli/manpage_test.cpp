// The manual page of zel1300 against the program: each command has its section, and every form its
// usage names is in the synopsis, so a new command or form cannot ship undocumented.
#include "tests/cli/clirun.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QStringList pageLines() {
    QFile f(QStringLiteral(ZEL_MANPAGE));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

// The synopsis as the reader sees it: font changes and escaped hyphens taken out.
QStringList synopsis(const QStringList &page) {
    QStringList lines;
    bool inSynopsis = false;
    for (QString line : page) {
        if (line.startsWith(QLatin1String(".SH "))) {
            inSynopsis = line == QLatin1String(".SH SYNOPSIS");
            continue;
        }
        if (!inSynopsis || line.startsWith(u'.'))
            continue;
        line.remove(QRegularExpression(QStringLiteral(R"(\\f[BIRP])")));
        line.replace(QLatin1String("\\-"), QLatin1String("-"));
        lines << line;
    }
    return lines;
}

// "usage: zel1300 job check FILE | zel1300 job dump FILE", further forms on lines of their own.
QStringList usageForms(const QString &usage) {
    QStringList forms;
    const QStringList lines = usage.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = (i == 0 ? lines[i].mid(7) : lines[i]).trimmed();
        if (!line.startsWith(QLatin1String("zel1300 ")))
            break;
        for (const QString &form : line.split(QStringLiteral(" | zel1300 ")))
            forms << (form.startsWith(QLatin1String("zel1300 ")) ? form : QStringLiteral("zel1300 ") + form);
    }
    return forms;
}

} // namespace

TEST(ManualPage, EveryCommandHasItsSectionAndEveryFormIsInTheSynopsis) {
    const QStringList page = pageLines();
    const QStringList forms = synopsis(page);
    ASSERT_FALSE(forms.isEmpty());

    const CliRun help = zel1300({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    QStringList commands;
    for (const auto &m : QRegularExpression(QStringLiteral("^  zel1300 ([a-z]+)"), QRegularExpression::MultilineOption)
                             .globalMatch(help.out))
        if (!commands.contains(m.captured(1)))
            commands << m.captured(1);
    for (const char *known : {"job", "master", "port", "send", "receive"})
        EXPECT_TRUE(commands.contains(QLatin1String(known))) << known;

    for (const QString &command : commands) {
        EXPECT_TRUE(page.contains(QStringLiteral(".SS ") + command)) << command.toStdString();
        const CliRun r = zel1300({command, "--help"});
        const QString usage = r.out.startsWith(QLatin1String("usage: ")) ? r.out : r.err;
        ASSERT_TRUE(usage.startsWith(QStringLiteral("usage: zel1300 ") + command)) << usage.toStdString();
        for (const QString &form : usageForms(usage))
            EXPECT_TRUE(forms.contains(form)) << form.toStdString();
    }
}
