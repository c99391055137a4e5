#pragma once
// Running an add-in program's settings program for a job, as the job editor and the add-job
// dialog ask for it. The manager installs the real runner at start-up; without one no settings
// program is known.
#include "common/installed.h"
#include "manager/editor/addinhandshake.h"

#include <QString>

class QWidget;

class AddInSetup : public Installed<AddInSetup> {
public:
    enum class Result {
        Saved,       // params hold what the settings program saved
        NotSaved,    // nothing taken: it ended without saving, or (the user has been told) it
                     // could not be started, another exchange was running, or what it saved
                     // could not be taken
        NotListed,   // no settings program is listed for the add-in program; nothing said yet
        CannotRun,   // the listed one is missing or no settings program of the folder; told
    };

    virtual ~AddInSetup() = default;
    // Runs the settings program listed for programName (upper-cased) and waits for it, with the
    // caller disabled; params are handed over and, on Saved, replaced by what it saved.
    virtual Result run(QWidget *caller, AddInCaller kind, const QString &programName, const QString &jobName,
                       AddInParams &params) = 0;
};
