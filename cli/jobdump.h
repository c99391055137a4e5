#pragma once
// A readable listing of a job set: base settings, masters, each job with its items and layout.
#include "manager/model/datatype.h"

#include <QTextStream>

void dumpJobSet(TJobSet &set, QTextStream &out);
