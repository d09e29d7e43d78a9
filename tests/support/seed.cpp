/*
 * Picks a 64-bit seed from the environment or the random device and prints it before returning.
 */
#include "support/seed.h"

#include <QString>
#include <cstdio>
#include <random>

namespace testing_support {

quint64 testSeed(const char *what)
{
    bool ok = false;
    // An unset or non-numeric value leaves ok false; 0 is accepted as a seed.
    quint64 seed = qEnvironmentVariable("DEXLO_TEST_SEED").toULongLong(&ok);
    if (!ok) {
        std::random_device device;
        seed = (quint64(device()) << 32) ^ device();
    }
    std::printf("%s: seed %llu (replay with DEXLO_TEST_SEED=%llu)\n", what,
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    return seed;
}

} // namespace testing_support
