/*
 * Splits text into words one call at a time, with the caller's 1-based position carrying the state
 * between calls. For example, "don't stop" read from 1 gives "don't" with position 6, then "stop"
 * with position 11.
 */
#include "spelling/engine/wordwalk.h"

#include "core/platform/text/letters.h"

namespace WordWalk {

QString getNextWord(const QString &text, qsizetype &position)
{
    const qsizetype length = text.size();
    qsizetype i = position - 1; // 0-based
    if (i < 0)
        i = 0;
    while (i < length && !Letters::isAlpha(text.at(i)))
        ++i;
    const qsizetype first = i;
    while (i < length) {
        const QChar c = text.at(i);
        if (Letters::isAlpha(c)) {
            ++i;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('\'') || c == QChar(0x2019)) && i + 1 < length
                   && Letters::isAlpha(text.at(i + 1))) {
            ++i;
        } else {
            break;
        }
    }
    position = i + 1;
    return text.mid(first, i - first);
}

} // namespace WordWalk
