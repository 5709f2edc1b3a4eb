#pragma once

#include "core/platform/vb/vberror.h"

#include <QString>

#include <functional>
#include <optional>

// The two roads of the spelling and grammar checks, which live in the spelling library above
// the engine: the word processor's own dialog over a document, and the program's spelling
// dialog. The spelling library installs them (SpellingRoads::install); without them a check
// fails with a report. Both take and give texts with single CR line breaks.
namespace ProofingHook {

// What a road gives back.
struct Result {
    // The checked text: corrected where the user changed it, else as it was given.
    QString text;
    // False when a failure kept the check from checking all of the text: one the road
    // reported itself (a service that did not answer, a dictionary that did not load), or
    // the failure below. The text then holds the corrections made before it.
    bool completed = true;
    // An error that ended the check while the user was correcting (a service error, the
    // word processor gone), for the entry to report as it reports an error of its own.
    std::optional<VbError> failure;
};

struct Roads {
    // Runs the word processor's own spelling (grammar: spelling and grammar) dialog over the
    // text in a new instance and gives back the document's text, without the paragraph mark
    // that ends it.
    std::function<Result(const QString &text, qint32 langId, bool grammar)> wordDialog;
    // Runs the program's spelling dialog: the dialog's text when the user ended the check
    // with Stop or by reaching the end, the text as it was when nothing was found or the
    // user cancelled.
    std::function<Result(const QString &text, qint32 langId, bool grammar)> spellingDialog;
};

void install(Roads roads);
const Roads &roads();

} // namespace ProofingHook
