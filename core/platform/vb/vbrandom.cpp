/*
 * Holds the generator's 24-bit state in g_seed, which rnd advances and scales into [0, 1) and
 * reset puts back to its start.
 */
#include "core/platform/vb/vbrandom.h"

#include <cstdint>

namespace {
std::uint32_t g_seed = 327680;
}

namespace VbRandom {

double rnd()
{
    g_seed = std::uint32_t((std::uint64_t(g_seed) * 1140671485ULL + 12820163ULL) & 0xFFFFFFULL);
    return double(g_seed) / 16777216.0;
}

void reset()
{
    g_seed = 327680;
}

} // namespace VbRandom
