#pragma once
// The job sets of the golden files, built field by field.
#include "manager/jobfile/addinlist.h"
#include "manager/model/datatype.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace jobsets {

QByteArray fixture(const QString &name);
AddInList addIns();                 // lists SCANM.PD4 only

TJobSet small();                    // small.bnf, written at smallTime()
QDateTime smallTime();
TJobSet allModes();                 // all_modes.bnf, written at allModesTime()
QDateTime allModesTime();

// The 500-byte lines of a file (without the CR LF).
QList<QByteArray> lines(const QByteArray &file);

// Compares line by line, so a failure names the line and the first column that differs.
void expectSameLines(const QByteArray &actual, const QByteArray &expected);

} // namespace jobsets
