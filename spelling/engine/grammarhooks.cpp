#include "spelling/engine/grammarhooks.h"

// SEAM: the text tools' punctuation check and the search engine's character classes are
// not in the build yet. Until they are, the text goes to the service as it stands and the
// word characters are worked out here the same way (letters and digits of the Windows-1252
// codes 65 to 255, and "_").
#include "core/platform/letters.h"

namespace GrammarHooks {

QString tidyPunctuation(const QString &text)
{
    return text;
}

bool isSearchWordChar(QChar c)
{
    if (c == QLatin1Char('_') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return true;
    const int code = Letters::toCp1252(c);
    if (code < 65 || (code == 63 && c != QLatin1Char('?')))
        return false;
    return Letters::isAlpha(c) && (Letters::isUpper(c) || Letters::isLower(c));
}

} // namespace GrammarHooks
