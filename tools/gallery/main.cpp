// zel-gallery OUTDIR [NAME...]: renders every window (or the named ones) to OUTDIR/<name>.png.
#include "tools/gallery/gallery.h"

#include "common/ui/fonts.h"
#include "common/ui/translations.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
    // Without a display the windows are drawn offscreen; a platform the caller chose is left as it
    // is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setFont(ui::japaneseFont());
    ui::installQtJapanese(app);
    const QStringList args = app.arguments().mid(1);
    // Only "--list" on its own prints the registered names, one per line, without drawing
    // anything.
    if (args == QStringList{QStringLiteral("--list")}) {
        for (const auto &entry : galleryEntries())
            std::printf("%s\n", qPrintable(entry.name));
        return 0;
    }
    // An option is never taken for the folder to write into.
    if (args.isEmpty() || args.first().startsWith(u'-')) {
        std::fprintf(stderr, "usage: zel-gallery OUTDIR [NAME...]\n       zel-gallery --list\n");
        // Usage text goes to stderr in every case; only a lone "--help" exits with 0, while no
        // arguments or any other leading option exit with 2.
        return args == QStringList{QStringLiteral("--help")} ? 0 : 2;
    }
    const QString outDir = args.first();
    const QStringList only = args.mid(1);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "zel-gallery: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    int failures = 0;
    for (const auto &entry : galleryEntries()) {
        // With no names every entry is drawn; a name that matches no entry is skipped without a
        // message.
        if (!only.isEmpty() && !only.contains(entry.name))
            continue;
        std::unique_ptr<QWidget> w(entry.create());
        w->show();
        // One event pass lets layout and painting happen before the grab.
        QApplication::processEvents();
        const QString path = outDir + QLatin1Char('/') + entry.name + QStringLiteral(".png");
        if (w->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "zel-gallery: cannot write %s\n", qPrintable(path));
            ++failures;
        }
        w->close();
    }
    // A single picture that could not be saved makes the exit status 1.
    return failures ? 1 : 0;
}
