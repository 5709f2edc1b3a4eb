/*
 * Holds the roads in one function-local static that install overwrites and roads reads.
 */
#include "texttools/engine/proofinghook.h"

namespace ProofingHook {

namespace {
Roads &installed()
{
    static Roads r;
    return r;
}
} // namespace

void install(Roads roads)
{
    installed() = std::move(roads);
}

const Roads &roads()
{
    return installed();
}

} // namespace ProofingHook
