#pragma once

#include "spelling/engine/providers/word/wordautomation.h"

#include <QString>

#include <functional>
#include <optional>

// The Word dictionary list, "Spelling"/"DictionaryList": entries joined by "#", each Word's
// English name of a language, its own name and its language identifier joined by "|".
namespace WordDictionaryList {

// "|<Default>|-1": the list before Word was asked.
QString defaultList();
// "MS Word Default|<Default>|-1": the first entry of a list read from Word.
QString defaultEntry();

// Walks Word's languages in Word's order and lists those that have a spelling dictionary:
// the default entry, then "#", the name, "|", the own name, "|" and the identifier per
// language. Before each language goOn runs (the caller lets pending events run there) and
// may stop the walk: the result is then nothing. Errors of Word pass to the caller.
std::optional<QString> read(WordAutomation::Application &word, const std::function<bool()> &goOn);

} // namespace WordDictionaryList
