#pragma once

#include "spelling/engine/languages/cspelllanguage.h"

// The spelling-language constructor of the program's factory. It lives with the spelling
// classes because the core library cannot see them.
namespace modFactory {

enum SpellLanguageKind : qint32 { WordLanguage = 0, HunspellLanguage = 1 };

// Kind 0: a Word language (Constructor_Word with langID). Kind 1: a Hunspell language with
// the next running number as ID (0, 1, 2... over the whole run, never reset). Any other
// kind: an entry on which no constructor ran.
CSpellLanguagePtr NewSpellLanguage(qint32 kind, const QString &langLocal, const QString &description,
                                   qint32 langID, const QString &locale);

} // namespace modFactory
