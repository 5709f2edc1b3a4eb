/*
 * Reads a JSONP reply. The text between the outer parentheses is taken out, a reply mentioning
 * "exception" raises, and the rest is cut into bracketed groups with getChunk. parseGinger keys
 * each group by its first quoted string and counts the distinct keys. getGinger only returns an
 * empty reply.
 */
#include "spelling/engine/providers/ginger/gingerreply.h"

#include "core/gen_procs.h"
#include "core/platform/vb/vbconvert.h"

#include <QHash>

namespace GingerReply {

const QString NoServiceReason = QStringLiteral("this build has no connection to the Ginger service");

QString getGinger()
{
    return QString();
}

int parseGinger(const QString &reply)
{
    const qsizetype open = reply.indexOf(QLatin1Char('('));
    const qsizetype close = reply.lastIndexOf(QLatin1Char(')'));
    // Example: `cb({"a":1})` gives `{"a":1}`. A reply without a "(" followed later by a ")" gives
    // empty text, and so a count of 0.
    QString text = (open >= 0 && close > open) ? reply.mid(open + 1, close - open - 1) : QString();
    // The word is searched for anywhere in the content, inside string values too.
    if (text.contains(QStringLiteral("exception")))
        throw VbError(5011, QStringLiteral("CSpelling::parseGinger"), text);

    QHash<QString, QString> members;
    // Each getChunk call shortens the text or empties it, so this loop ends.
    while (!text.isEmpty()) {
        QString chunk = getChunk(text);
        // chop drops the group's closing bracket. Example: `({"a":1}{"a":2}{"b":3})` gives keys
        // "a", "a" and "b", so the count is 2.
        chunk.chop(1);
        members.insert(getQuotedString(chunk), QString());
    }
    return int(members.size());
}

QString getChunk(QString &text)
{
    static const QString opening = QStringLiteral("([{");
    static const QString closing = QStringLiteral(")]}");
    if (text.isEmpty())
        return QString();
    if (!opening.contains(text.at(0))) {
        Gen_Procs::reportError(QStringLiteral("CSpelling"), QStringLiteral("getChunk"),
                               QStringLiteral("Error parsing Ginger response: expected opening bracket, got '")
                                   + text.at(0) + QLatin1Char('\''),
                               Vb::errInvalidCall);
        QString rest = text;
        text.clear();
        return rest;
    }
    // The stack holds the closing brackets still expected, the innermost last.
    QString stack;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            // A backslash skips the next character, so an escaped quote does not end the string.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                inString = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inString = true;
        } else if (opening.contains(c)) {
            stack.append(closing.at(opening.indexOf(c)));
        } else if (closing.contains(c)) {
            // The stack is never empty here: the first character is an opening bracket, and the
            // group is returned as soon as the stack empties.
            if (c != stack.back())
                break; // mismatched partner: the group cannot be cut
            stack.chop(1);
            if (stack.isEmpty()) {
                // The group is cut including its closing bracket, and the text keeps what follows.
                const QString chunk = text.left(i + 1);
                text.remove(0, i + 1);
                return chunk;
            }
        }
    }
    QString rest = text;
    text.clear();
    return rest;
}

QString getQuotedString(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    if (first < 0)
        return QString();
    const qsizetype second = text.indexOf(QLatin1Char('"'), first + 1);
    if (second < 0)
        return QString();
    // Example: `x "ab" "cd"` gives "ab".
    return text.mid(first + 1, second - first - 1);
}

} // namespace GingerReply
