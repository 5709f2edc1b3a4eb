/*
 * Finds where a grammar-service error sits in the original text. A case-insensitive pattern is
 * built from the literal word, its matches are scanned from the 1-based start, and the first one
 * whose preceding text passes matchesPrecontext is returned. Error 5007 is reported only when the
 * word does not occur at all; matches that exist but fail the pre-context give 0 silently.
 */
#include "spelling/engine/providers/grammar/atdplacement.h"

#include "core/gen_procs.h"
#include "spelling/engine/providers/grammar/grammarhooks.h"

#include <QRegularExpression>

namespace AtdPlacement {

namespace {
bool isRegexWordChar(QChar c)
{
    // This matches what a regular-expression \b treats as a word character, so \b is added only
    // where it can hold.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}
} // namespace

int findThePlace(int start, const QString &text, const QString &word, const QString &precontext)
{
    if (word.isEmpty())
        return 0;
    QString pattern = QRegularExpression::escape(word);
    if (isRegexWordChar(word.front()))
        pattern.prepend(QStringLiteral("\\b"));
    if (isRegexWordChar(word.back()))
        pattern.append(QStringLiteral("\\b"));
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::UseUnicodePropertiesOption);
    // Converts the 1-based start to an index; 0 or a negative start searches from the beginning.
    const qsizetype from = start < 1 ? 0 : qsizetype(start) - 1;
    // A start past the end gives 0 with no report.
    if (from > text.size())
        return 0;
    bool any = false;
    QRegularExpressionMatchIterator it = re.globalMatch(text, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        any = true;
        if (matchesPrecontext(QStringView(text).left(match.capturedStart()), precontext))
            return int(match.capturedStart()) + 1;
    }
    if (!any) {
        Gen_Procs::reportError(QStringLiteral("CSpelling"), QStringLiteral("findThePlace"),
                               QStringLiteral("Text '") + word + QStringLiteral("' cannot be found"), 5007);
    }
    return 0;
}

bool matchesPrecontext(QStringView before, const QString &precontext)
{
    // A match at the very beginning fits any pre-context.
    if (before.isEmpty())
        return true;
    while (!before.isEmpty() && before.back() == QLatin1Char(' '))
        before.chop(1);
    if (!precontext.isEmpty()) {
        while (!before.isEmpty() && !GrammarHooks::isSearchWordChar(before.back()))
            before.chop(1);
        // Non-word characters are dropped, then the text must end with the pre-context, case
        // sensitive. Example: "the cat, " with "cat" fits; so would "concat".
        return !before.isEmpty() && before.endsWith(precontext);
    }
    if (before.isEmpty())
        return true;
    static const QString stops = QStringLiteral(".,?!;:[]()-\"");
    // With no pre-context, the match must begin the text or follow a punctuation stop. Example:
    // "Hello. " gives "Hello." and fits.
    return stops.contains(before.back());
}

} // namespace AtdPlacement
