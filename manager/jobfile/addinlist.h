#pragma once
// "AddIn.lst" beside the program: add-in program name (columns 1-12) -> settings program
// (columns 13-32, a file name in the program folder). The first matching line wins.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

class AddInList {
public:
    static constexpr const char *kFileName = "AddIn.lst";

    // The list in the folder; nothing when the file is missing or cannot be read.
    static std::optional<AddInList> load(const QString &programFolder);
    static AddInList parse(QByteArrayView bytes);

    // The settings program listed for the add-in program (exact, case-sensitive name).
    std::optional<QString> settingsProgram(const QString &addInName) const;

    struct Entry {
        QString addIn;
        QString settings;
    };
    // Every line, in the list's order.
    const QList<Entry> &entries() const { return entries_; }

private:
    QList<Entry> entries_;
};

// Where the settings program of an add-in program is, as the job editor and the add-job dialog
// look for it before a start.
struct SettingsProgramLookup {
    enum class Outcome {
        Found,            // path: the settings program (it may still be missing)
        NotListed,        // no list, or no line for the add-in program
        ListUnreadable,   // path: the list, which is there but cannot be read
        OutsideFolder,    // path: the name listed, which is no plain file name in the program folder
    };
    Outcome outcome = Outcome::NotListed;
    QString path;
};
SettingsProgramLookup GetAddInSetPrg(const QString &programFolder, const QString &addInName);

// A name the list may give for a settings program: a file name alone, which cannot lead out of
// the program folder (no folder separator, drive or "..").
bool plainProgramName(const QString &name);
