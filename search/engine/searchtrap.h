#pragma once

#include "core/gen_procs.h"
#include "core/platform/vberror.h"

#include <QString>

namespace SearchTrap {

// Runs one engine operation; a run-time error is reported as the engine's (module "CSearch",
// the given procedure) and the operation ends normally.
template <typename F>
void trap(const QString &procedure, F &&operation)
{
    try {
        operation();
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("CSearch"), procedure, e);
    }
}

} // namespace SearchTrap
