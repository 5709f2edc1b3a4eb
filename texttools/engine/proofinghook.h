#pragma once

#include <QString>

#include <functional>

// The two roads of the spelling and grammar checks, which live in the spelling library above
// the engine: the word processor's own dialog over a document, and the program's spelling
// dialog. The spelling library installs them (SpellingRoads::install); without them a check
// fails with a report. Both take and give texts with single CR line breaks.
namespace ProofingHook {

struct Roads {
    // Runs the word processor's own spelling (grammar: spelling and grammar) dialog over the
    // text in a new instance and gives back the document's text, without the paragraph mark
    // that ends it.
    std::function<QString(const QString &text, qint32 langId, bool grammar)> wordDialog;
    // Runs the program's spelling dialog: true when the user completed the check, corrected
    // then holds the dialog's text.
    std::function<bool(const QString &text, qint32 langId, bool grammar, QString &corrected)> spellingDialog;
};

void install(Roads roads);
const Roads &roads();

} // namespace ProofingHook
