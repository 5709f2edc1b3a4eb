/*
 * Counts the main dispatcher's wakes, hooking it on the first call from the main thread; other
 * callers get 0.
 */
#include "core/platform/eventpass.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace EventPass {

namespace {

quint64 gPass = 0;
// The dispatcher whose wakes are counted (gone with its application).
QPointer<QAbstractEventDispatcher> gCounted;

} // namespace

quint64 current()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return 0;
    // The QPointer becomes null when the dispatcher is destroyed, so a later dispatcher is hooked
    // again. The extra increment makes this pass differ from any earlier one.
    if (!gCounted) {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(app->thread());
        if (!dispatcher)
            return 0;
        gCounted = dispatcher;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [] { ++gPass; });
        ++gPass;
    }
    return gPass;
}

} // namespace EventPass
