/*
 * Keeps the test scripting state in one function-local static: a queue of steps for each dialog
 * name, plus the lists of dialogs shown without a step or left open by one. Scopes nest through a
 * counter, and only the outermost Scope clears the state as it starts and ends, so a nested Scope
 * shares the steps queued before it.
 */
#include "core/dialogs/base/modalscript.h"

#include <QHash>
#include <QList>

namespace ModalScript {

namespace {

struct State {
    int scopes = 0;
    QHash<QString, QList<Step>> queues;
    QStringList unscripted;
    QStringList leftOpen;

    void clear()
    {
        queues.clear();
        unscripted.clear();
        leftOpen.clear();
    }
};

State &state()
{
    static State s;
    return s;
}

} // namespace

void next(const QString &dialog, Step step)
{
    state().queues[dialog].append(std::move(step));
}

bool active()
{
    return state().scopes > 0;
}

Step take(const QString &dialog)
{
    auto it = state().queues.find(dialog);
    if (it == state().queues.end() || it->isEmpty())
        return {};
    // Steps come out first in, first out, and a queue emptied by this take is removed from the
    // hash.
    Step step = it->takeFirst();
    if (it->isEmpty())
        state().queues.erase(it);
    return step;
}

void noteUnscripted(const QString &dialog)
{
    state().unscripted.append(dialog);
}

void noteLeftOpen(const QString &dialog)
{
    state().leftOpen.append(dialog);
}

QStringList unscripted()
{
    return state().unscripted;
}

QStringList leftOpen()
{
    return state().leftOpen;
}

int pending()
{
    int n = 0;
    for (const QList<Step> &queue : std::as_const(state().queues))
        n += int(queue.size());
    return n;
}

Scope::Scope()
{
    // Only the first live Scope clears; a nested one keeps what the outer one queued.
    if (state().scopes++ == 0)
        state().clear();
}

Scope::~Scope()
{
    if (--state().scopes == 0)
        state().clear();
}

} // namespace ModalScript
