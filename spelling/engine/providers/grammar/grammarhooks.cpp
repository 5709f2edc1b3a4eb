#include "spelling/engine/providers/grammar/grammarhooks.h"

#include "search/engine/csearch.h"
#include "texttools/engine/ctextmethods.h"

namespace GrammarHooks {

QString tidyPunctuation(const QString &text)
{
    return cTextMethods().checkPunctuation(text, true);
}

bool isSearchWordChar(QChar c)
{
    // A private search engine, only for its word-character set.
    static const QString wordChars = CSearch().SEARCH_CHARS_WORD();
    return wordChars.contains(c);
}

} // namespace GrammarHooks
