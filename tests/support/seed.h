#pragma once
// The seed of a test's random inputs: drawn afresh on every run and printed,
// or taken from DEXLO_TEST_SEED to replay a failure.
#include <QtGlobal>

namespace testing_support {

// Prints "<what>: seed N (replay with DEXLO_TEST_SEED=N)".
quint64 testSeed(const char *what);

} // namespace testing_support
