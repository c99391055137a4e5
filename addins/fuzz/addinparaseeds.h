#pragma once
// The golden parameter sets of the six programs' tests as inputs of the fuzz target: program
// byte, SetCount byte, then the strings, each ended by a NUL byte.
#include <QByteArray>
#include <QList>

namespace addinparafuzz {

inline constexpr char kSeparator = '\0';

QByteArray seed(int program, int setCount, const QList<QByteArray> &para);

// Every program but DateCheck1300, whose golden header shares its helpers' names with
// KanbanCheck1300's, and DateCheck1300 alone.
QList<QByteArray> goldenSeeds();
QList<QByteArray> dateCheckSeeds();

} // namespace addinparafuzz
