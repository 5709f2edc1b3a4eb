#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

// Scripted modal showings, for tests. While a Scope is alive, every modal showing of a
// program dialog takes the next step queued under the dialog's name (its objectName) and
// runs it inside the real modal loop, as soon as the dialog is on the screen. The step
// works the controls as a user would (types, clicks OK...). A dialog that the step leaves
// open is cancelled and named in leftOpen(); a showing with no step queued does not wait
// for a user: it is cancelled at once and named in unscripted().
namespace ModalScript {

using Step = std::function<void(QDialog &dialog)>;

// Queues a step for the next modal showing of the dialog named.
void next(const QString &dialog, Step step);
// Whether a Scope is alive.
bool active();
// The step queued first for the dialog (removed from the queue), or an empty function.
Step take(const QString &dialog);
// Names the dialogs of showings that had no step, and those that a step left open.
void noteUnscripted(const QString &dialog);
void noteLeftOpen(const QString &dialog);
QStringList unscripted();
QStringList leftOpen();
// Steps queued and not yet taken.
int pending();

// Activates scripting for its lifetime; starts and ends with empty queues and lists.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

} // namespace ModalScript
