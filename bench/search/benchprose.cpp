/*
 * Builds the same pseudo-random prose on every call: words from a fixed list, spaces between them,
 * a CR LF once a line passes 70 characters, and the result cut to exactly length.
 */
#include "benchprose.h"

QString benchProse(int length)
{
    static const char *const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog",
                                        "seven", "green", "trees", "where", "people", "never", "sleep",
                                        "and", "then", "every", "evening", "was", "quiet", "in", "town"};
    const int n = int(sizeof words / sizeof *words);
    QString text;
    unsigned seed = 7;
    int lineLength = 0;
    while (text.size() < length) {
        // A fixed seed and this linear congruential step make the word sequence repeat across
        // calls.
        seed = seed * 1103515245u + 12345u;
        const QString w = QString::fromLatin1(words[(seed >> 16) % unsigned(n)]);
        text += w;
        lineLength += int(w.size());
        if (lineLength > 70) {
            text += QStringLiteral("\r\n");
            lineLength = 0;
        } else {
            text += QLatin1Char(' ');
            ++lineLength;
        }
    }
    text.truncate(length);
    // A cut between CR and LF would leave a lone CR, so it becomes a period.
    if (text.endsWith(QLatin1Char('\r')))
        text.back() = QLatin1Char('.');
    return text;
}
