#pragma once
// A broken invariant in a fuzz target is a finding: abort, so libFuzzer keeps the input.
#include <cstdlib>

inline void check(bool condition) {
    if (!condition)
        std::abort();
}
