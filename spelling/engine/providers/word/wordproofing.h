#pragma once

#include <QString>

// The word processor's own spelling dialog over a text, for the spelling and grammar checks
// when the Word provider is chosen with "UseWordDialog" = "True".
namespace WordProofing {

// Starts a new instance, puts the text (single CR line breaks) into a new visible document,
// marks its language unless langId is -1 (and keeps the instance from detecting one), lets
// the instance come to the front, runs its spelling (grammar: spelling and grammar) dialog,
// reads the document's text back without the paragraph mark that ends it, closes the
// document and quits, both without saving. Failures are VbErrors (429 when no instance can
// be started).
QString run(const QString &text, qint32 langId, bool grammar);

} // namespace WordProofing
