#pragma once

#include "core/gen_procs.h"
#include "core/platform/vb/vberror.h"

#include <QString>

#include <new>

namespace SearchTrap {

// Runs one engine operation; a run-time error, or memory running out (error 7), is reported
// as the engine's (module "CSearch", the given procedure) and the operation ends normally.
// False when an error was reported.
template <typename F>
bool trap(const QString &procedure, F &&operation)
{
    try {
        operation();
        return true;
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("CSearch"), procedure, e);
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(QStringLiteral("CSearch"), procedure);
    }
    return false;
}

} // namespace SearchTrap
