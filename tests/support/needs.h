#pragma once
// A test that needs something of the machine (a program, root): skipped where it is missing,
// but failed under CI, where a skipped test would hide a fault.
#include <QtGlobal>

#include <gtest/gtest.h>

#define NEEDS(have, what)                                                                          \
    do {                                                                                           \
        if (!(have)) {                                                                             \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                FAIL() << what;                                                                    \
            GTEST_SKIP() << what;                                                                  \
        }                                                                                          \
    } while (false)
