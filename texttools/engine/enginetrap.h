#pragma once

#include "core/gen_procs.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"

#include <QString>
#include <QStringView>
#include <new>
#include <utility>

// Runs the body of an engine member that traps its errors: a run-time error is reported in the
// common form under "cTextMethods" and the member's name, and the member then gives back the
// text it was handed, so a failing tool never writes an empty text over the user's.
namespace EngineTrap {

// Tests only: when set, called with the member's name inside the trap just before its body
// runs; a hook that throws stands for a failure inside that member.
inline void (*faultHook)(const QString &procedure) = nullptr;

// Runs body; after a trapped error, gives what fallback gives.
template <typename F, typename Fallback>
QString runOr(const QString &procedure, F &&body, Fallback &&fallback)
{
    try {
        if (faultHook)
            faultHook(procedure);
        return body();
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("cTextMethods"), procedure, e.description, e.number);
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(QStringLiteral("cTextMethods"), procedure);
    }
    return fallback();
}

template <typename F>
QString run(const QString &procedure, const QString &input, F &&body)
{
    return runOr(procedure, std::forward<F>(body), [&input] { return input; });
}

// The same for a part of a text (a line): the part is copied only when it is given back.
template <typename F>
QString run(const QString &procedure, QStringView input, F &&body)
{
    return runOr(procedure, std::forward<F>(body), [input] { return input.toString(); });
}

} // namespace EngineTrap
