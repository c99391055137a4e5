/*
 * One seed for program 5, with SetCount 1 and its golden first parameter string.
 */
#include "addins/fuzz/addinparaseeds.h"

#include "tests/addins/DateCheck1300/datecheckgolden.h"

namespace addinparafuzz {

QList<QByteArray> dateCheckSeeds() {
    return {seed(5, 1, {goldenPara0()})};
}

} // namespace addinparafuzz
