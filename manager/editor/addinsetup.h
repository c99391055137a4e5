#pragma once
// Running an add-in program's settings program for a job, as the add-job dialog asks for it.
// The add-in side installs the real runner; until then no settings program is known.
#include "common/installed.h"

#include <QByteArray>
#include <QString>
#include <array>

class QWidget;

class AddInSetup : public Installed<AddInSetup> {
public:
    enum Result { NoSettingsProgram = -1, NotSaved = 0, Saved = 1 };

    virtual ~AddInSetup() = default;
    // Runs the settings program listed for programName and waits for it; on Saved the parameter
    // block holds what it wrote.
    virtual Result run(QWidget *parent, const QString &programName, const QString &jobName,
                       int &addInCount, std::array<QByteArray, 10> &addInData) = 0;
};
