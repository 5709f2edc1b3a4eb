#pragma once

#include <QChar>
#include <QString>

// What the grammar provider takes from the text tools and the search engine.
namespace GrammarHooks {

// The text with its punctuation spacing tidied, silently (the punctuation check of the text
// tools).
QString tidyPunctuation(const QString &text);

// Whether a character is in the search engine's word-character set SEARCH_CHARS_WORD.
bool isSearchWordChar(QChar c);

} // namespace GrammarHooks
