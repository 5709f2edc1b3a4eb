#include "search/engine/csearch.h"

#include "search/engine/searchtrap.h"

#include "core/platform/appinfo.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/regex/vbregexp.h"

#include <algorithm>

using SearchTrap::trap;

namespace {

// A separator of the number wildcard as it goes into the expression: "." and any other
// character with a meaning in a regular expression stand for themselves; the grouping
// separator "space" is one blank.
QString separatorPattern(const QString &separator, bool grouping)
{
    if (grouping && separator == QLatin1String("space"))
        return QStringLiteral(" ");
    static const QString special = QStringLiteral("\\^$.|?*+()[]{}");
    QString out;
    for (QChar c : separator) {
        if (special.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// The number and word wildcards as regular expressions. Both are written without a
// quantifier inside a repeated group: each step of a repetition takes one digit (or word
// character), or one separator with the digit after it, so there is only one way to match a
// given text, and a start that fails costs time in proportion to the run of digits or letters
// it begins in (nested repetitions such as "\d+(?:,\d+)*" may split a run of digits in very
// many ways, and "(?:\d+)*" with an empty separator in exponentially many). The matches, and
// the order in which shorter matches are tried when what follows does not fit, are the same
// as the nested forms'. The expressions keep to the syntax of the regular-expression mode, so
// that a translation can be edited on as a regular expression.

// Digits in which a separator may stand between two digits: "\d+(?:sep\d+)*".
QString digitRun(const QString &sep)
{
    return sep.isEmpty() ? QStringLiteral("\\d+") : QStringLiteral("\\d(?:\\d|") + sep + QStringLiteral("\\d)*");
}

bool hasAsciiDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString numberPattern(const QString &thouSeparator, const QString &decSeparator)
{
    const QString g = separatorPattern(thouSeparator, true);
    const QString d = separatorPattern(decSeparator, false);
    if (hasAsciiDigit(g) || hasAsciiDigit(d)) {
        // A separator with a digit in it can stand for digits: the steps are no longer one way
        // only, so the expression stays as written (the operation's budget bounds its time).
        return QStringLiteral("(?:[+-]?\\d") + d + QStringLiteral("\\d+(?:") + g
            + QStringLiteral("\\d+)*[eE][+-]?\\d+(?:") + g + QStringLiteral("\\d+)*)")
            + QStringLiteral("|(?:[+-]?\\d+(?:") + g + QStringLiteral("\\d+)*(?:(?:") + d
            + QStringLiteral("\\d+)*(?:") + g + QStringLiteral("\\d+)*))");
    }
    // Scientific notation: sign, one digit, the decimal separator, digits with groups, the
    // exponent letter, sign, digits with groups.
    const QString scientific = QStringLiteral("[+-]?\\d") + d + digitRun(g) + QStringLiteral("[eE][+-]?") + digitRun(g);
    // Sign, digits with groups, then decimal parts, then groups again: the separators stand in
    // the order groups, decimals, groups.
    QString plain;
    if (g.isEmpty() || d.isEmpty() || g == d) {
        plain = digitRun(g.isEmpty() ? d : g);
    } else {
        plain = digitRun(g) + QStringLiteral("(?:") + d + QStringLiteral("\\d(?:\\d|") + d + QStringLiteral("\\d)*(?:") + g
            + QStringLiteral("\\d(?:\\d|") + g + QStringLiteral("\\d)*)?)?");
    }
    return QStringLiteral("(?:") + scientific + QStringLiteral(")|(?:[+-]?") + plain + QLatin1Char(')');
}

// A letter, then word characters, a single apostrophe or hyphen standing between two of them.
QString wordPattern(const QString &letters, const QString &wordChars)
{
    return QLatin1Char('[') + letters + QStringLiteral("](?:[") + wordChars + QStringLiteral("]|['-][") + wordChars
        + QStringLiteral("])*");
}

// Skip runs (VbRegExp::setSkipRun) for an expression that begins with the word or the number
// and whose rest does not depend on where the match began (no back-reference, no alternative
// outside a group). A start s the search tries has failed; the run says which later starts
// cannot succeed either, because a match from there would also be a match from s.
//
// The word: the run is the word itself. A later start i inside the word that the run takes
// from s begins no word unless it is a letter, and s's word takes that letter as one of its
// characters: the words from i end where words from s end (the same repetition follows), and
// the rest of the expression does not look back at the start. (The run begins with the
// expression's word boundary or line start, which s therefore had.)
//
// The number, separators without digits: the run is a sign, a digit, then the steps of the
// number's first group of digits (a digit, or the separator of that group and a digit), each
// digit not followed by the decimal separator. A later start i inside it is
// - the digit after the sign at s: a number from i is a number from s with the sign;
// - a digit taken by a step: the plain number from i is the rest of the plain number from s,
//   which stood in the same group of digits; the scientific one needs the decimal separator
//   after its first digit, which does not follow;
// - a character of a separator: no number begins there but at a sign that ends the
//   separator, and a plain number from that sign is the rest of one from s as above (its
//   digit is not followed by the decimal separator).
// Without a decimal separator the scientific number from a digit is digits with groups before
// the exponent, so only the digits that follow s's first digit are passed over: a digit run
// from i is then the rest of one from s in both forms (s's first digit has a digit after it).
QString numberSkipRun(const QString &g, const QString &d)
{
    if (d.isEmpty())
        return QStringLiteral("[+-]?\\d+");
    const QString s = g.isEmpty() ? d : g; // the first group's separator
    return QStringLiteral("[+-]?\\d(?:\\d(?!") + d + QStringLiteral(")|") + s + QStringLiteral("\\d(?!") + d
        + QStringLiteral("))*");
}

bool hexDigitsAt(const QString &text, qsizetype from, int count)
{
    if (from + count > text.size())
        return false;
    for (qsizetype k = from; k < from + count; ++k) {
        const char16_t u = text.at(k).unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

// What the user typed in the wildcard mode, as messages name it.
const QString kWildcardPattern = QStringLiteral("wildcard pattern");

// The message of a wildcard that cannot be searched for; the translation is then empty.
void reportBadWildcard(const QString &message)
{
    msgBox(message, Msg::Buttons::OK, Msg::Icon::Exclamation, AppInfo::exeName());
}

// Whether the pattern compiler takes the expression (VbRegExp's own reading of it), with case
// ignored or not as the search will treat it: ignoring case makes letter classes larger.
bool compiles(const QString &expression, bool ignoreCase)
{
    try {
        VbRegExp(expression, ignoreCase, true, true).groupCount();
        return true;
    } catch (const VbError &) {
        return false;
    }
}

} // namespace

QString CSearch::translateWildcardsToRegExp(const QString &sText, bool flgSpecialChars, bool flgWholeWords,
                                            int anchorOptions, const QString &sThouSeparator,
                                            const QString &sDecSeparator)
{
    return translateWildcards(sText, flgSpecialChars, flgWholeWords, anchorOptions, sThouSeparator, sDecSeparator,
                              nullptr, false)
        .text();
}

SearchExpression CSearch::wildcardSearchExpression(const QString &sText, bool flgSpecialChars, bool flgWholeWords,
                                                   int anchorOptions, const QString &sThouSeparator,
                                                   const QString &sDecSeparator)
{
    SearchExpression out;
    out.pattern = translateWildcards(sText, flgSpecialChars, flgWholeWords, anchorOptions, sThouSeparator,
                                     sDecSeparator, &out.skipRun, false);
    return out;
}

MappedPattern CSearch::translateWildcards(const QString &sText, bool flgSpecialChars, bool flgWholeWords,
                                          int anchorOptions, const QString &sThouSeparator,
                                          const QString &sDecSeparator, QString *skipRun, bool ignoreCase)
{
    MappedPattern result;
    if (skipRun)
        skipRun->clear();
    trap(QStringLiteral("translateWildcardsToRegExp"), [&] {
        if (loneSurrogateAt(sText) >= 0) {
            reportBadWildcard(QStringLiteral("Incomplete character in the pattern.\r\n\r\nA character written as two halves "
                                             "(a surrogate pair)\r\nlacks one of its halves."));
            return;
        }
        const QString letters = SEARCH_CHARS_ALPHA();
        const QString wordChars = SEARCH_CHARS_WORD();
        const QString word = wordPattern(letters, wordChars);
        const QString number = numberPattern(sThouSeparator, sDecSeparator);
        QStringList brackets; // the bracket expressions, as written
        // Whether the expression is only the translations of the symbols, each a group or a
        // character of its own: no text copied as written could hold an alternative or a
        // back-reference (a "\x" or "\u" without its hex digits, a bracket expression
        // with a backslash).
        bool wholePieces = true;
        const qsizetype n = sText.size();
        // Each piece stands for the symbol it translates; what is copied as written stands
        // for itself, unit for unit.
        MappedPattern r = MappedPattern::builtFrom(n, kWildcardPattern);
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype at = i;
            const QChar c = sText.at(i);
            const QChar f = i + 1 < n ? sText.at(i + 1) : QChar();
            // One group for a character class: a run when "*" or "+" follows (which is then
            // used up), else one character.
            auto construct = [&](const QString &one, const QString &star, const QString &plus) {
                QString quantifier;
                if (f == u'*' || f == u'+') {
                    quantifier = f == u'*' ? star : plus;
                    ++i;
                }
                return QLatin1Char('(') + one + quantifier + QLatin1Char(')');
            };
            switch (c.unicode()) {
            case u'\\':
                if (i + 1 >= n) {
                    r.append(QLatin1String("\\\\"), at);
                } else if (flgSpecialChars && (f == u't' || f == u'n')) {
                    r.appendSource(sText, i, 2);
                    ++i;
                } else if (flgSpecialChars && f == u'x') {
                    wholePieces = wholePieces && hexDigitsAt(sText, i + 2, 2);
                    r.appendSource(sText, i, 4);
                    i += 3;
                } else if (flgSpecialChars && f == u'u') {
                    wholePieces = wholePieces && hexDigitsAt(sText, i + 2, 4);
                    r.appendSource(sText, i, 6);
                    i += 5;
                } else if (QStringLiteral("!.?*+#%~@^[]").contains(f)) {
                    r.appendSource(sText, i, 2);
                    ++i;
                } else {
                    r.append(QLatin1String("\\\\"), at);
                }
                break;
            case u'?':
            case u'.':
                r.append(construct(QStringLiteral("."), QStringLiteral("*?"), QStringLiteral("+?")), at);
                break;
            case u'*':
                r.append(QLatin1String("(.*?)"), at);
                break;
            case u'+':
                r.append(QLatin1String("(.+?)"), at);
                break;
            case u'&':
                r.append(
                    construct(QLatin1Char('[') + letters + QLatin1Char(']'), QStringLiteral("*"), QStringLiteral("+")),
                    at);
                break;
            case u'!':
                r.append(construct(QLatin1Char('[') + wordChars + QLatin1Char(']'), QStringLiteral("*?"),
                                   QStringLiteral("+")),
                         at);
                break;
            case u'%':
                r.append(construct(QStringLiteral("[0-9]"), QStringLiteral("*"), QStringLiteral("+")), at);
                break;
            case u'~':
                r.append(construct(QStringLiteral("\\s"), QStringLiteral("*"), QStringLiteral("+")), at);
                break;
            case u'#':
                r.append(QLatin1Char('(') + number + QLatin1Char(')'), at);
                break;
            case u'@':
                r.append(QLatin1Char('(') + word + QLatin1Char(')'), at);
                break;
            case u'[': {
                const qsizetype close = sText.indexOf(QLatin1Char(']'), i);
                if (close < 0) {
                    msgBox(QStringLiteral("Closing square bracket ] missing.\r\n\r\nIf you want to match a "
                                          "literal [\r\nprecede it with a backslash - \\["),
                           Msg::Buttons::OK, Msg::Icon::Exclamation, AppInfo::exeName());
                    return;
                }
                const QStringView inner = QStringView(sText).mid(i, close - i);
                if (inner.contains(u'\\'))
                    wholePieces = false;
                const QChar after = close + 1 < n ? sText.at(close + 1) : QChar();
                brackets << inner.toString() + QLatin1Char(']');
                r.append(QLatin1Char('('), at);
                r.appendSource(sText, i, close - i);
                r.append(QLatin1Char(']'), close);
                if (after == u'*' || after == u'+') {
                    r.appendSource(sText, close + 1, 1);
                    r.append(QLatin1Char(')'), close + 1);
                    i = close + 1;
                } else {
                    r.append(QLatin1Char(')'), close);
                    i = close;
                }
                break;
            }
            case u'(':
            case u')':
            case u'^':
            case u'$':
            case u'|':
            case u'{':
            case u'}':
                r.append(QLatin1Char('\\'), at);
                r.appendSource(sText, i, 1);
                break;
            default:
                r.appendSource(sText, i, 1);
                break;
            }
        }
        // Whole words and the position choice: word boundaries and line anchors around it.
        QString front, back;
        if (anchorOptions == 2)
            front = QStringLiteral("^");
        if (flgWholeWords || anchorOptions == 0)
            front += QLatin1String("\\b");
        if (flgWholeWords || anchorOptions == 1)
            back = QStringLiteral("\\b");
        if (anchorOptions == 3)
            back += QLatin1Char('$');
        r.prepend(front, 0);
        r.append(back, n);
        if (skipRun && wholePieces && n > 0) {
            if (sText.at(0) == u'@') {
                *skipRun = front + word;
            } else if (sText.at(0) == u'#') {
                const QString g = separatorPattern(sThouSeparator, true);
                const QString d = separatorPattern(sDecSeparator, false);
                // A separator with a digit in it can stand for digits: no run is passed over.
                if (!hasAsciiDigit(g) && !hasAsciiDigit(d))
                    *skipRun = front + numberSkipRun(g, d);
            }
        }
        // A translation that the pattern compiler refuses although each bracket expression
        // on its own is fine is too long for it (a great many numbers and words).
        if (!compiles(r.text(), ignoreCase) && std::all_of(brackets.begin(), brackets.end(), [&](const QString &b) {
                return compiles(QLatin1Char('(') + b + QLatin1Char(')'), ignoreCase);
            })) {
            reportBadWildcard(QStringLiteral("Pattern too long.\r\n\r\nIt makes a regular expression larger than the search\r\n"
                                             "can handle: use fewer # and @."));
            return;
        }
        result = r;
    });
    if (result.isEmpty() && skipRun)
        skipRun->clear();
    return result;
}

SearchExpression CSearch::wildcardPattern(const QString &sSearch, bool flgSpecialChars, bool flgWholeWords,
                                          int anchorOptions, const QString &sDecSep, const QString &sThousSep,
                                          bool flgMatchCase)
{
    SearchExpression out;
    if (!sSearch.isEmpty()) {
        out.pattern = translateWildcards(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sThousSep, sDecSep,
                                         &out.skipRun, !flgMatchCase);
    }
    return out;
}

void CSearch::WildcardSearch(const QString &sSearch, bool flgSpecialChars, bool flgSrchUp, bool flgSrchFromStart,
                             bool flgMatchCase, bool flgWholeWords, int anchorOptions, const QString &sDecSep,
                             const QString &sThousSep)
{
    trap(QStringLiteral("WildcardSearch"), [&] {
        const SearchExpression pattern
            = wildcardPattern(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sDecSep, sThousSep, flgMatchCase);
        if (pattern.pattern.isEmpty())
            return;
        regExpSearch(host().textView().text(), pattern, flgSrchUp, flgSrchFromStart, flgMatchCase);
    });
}

int CSearch::WildcardFindAll(const QString &sSearch, bool flgSpecialChars, bool flgMatchCase, bool flgWholeWords,
                             int anchorOptions, const QString &sDecSep, const QString &sThousSep)
{
    int count = 0;
    m_findAllFailed = false;
    const bool ran = trap(QStringLiteral("WildcardFindAll"), [&] {
        m_results.clear();
        const SearchExpression pattern
            = wildcardPattern(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sDecSep, sThousSep, flgMatchCase);
        if (pattern.pattern.isEmpty()) {
            // A pattern that gives no translation was reported where it was translated.
            m_findAllFailed = !sSearch.isEmpty();
            return;
        }
        count = regExpFindAll(host().textView().text(), pattern, flgMatchCase);
    });
    if (!ran)
        m_findAllFailed = true;
    return count;
}

void CSearch::WildcardReplace(const QString &sSearch, const QString &sReplace, bool flgSpecialChars,
                              bool flgSrchUp, bool flgSrchFromStart, bool flgMatchCase, bool flgWholeWords,
                              bool flgSmartReplace, int anchorOptions, const QString &sDecSep,
                              const QString &sThousSep, bool flgSilent)
{
    trap(QStringLiteral("WildcardReplace"), [&] {
        const SearchExpression pattern
            = wildcardPattern(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sDecSep, sThousSep, flgMatchCase);
        if (pattern.pattern.isEmpty())
            return;
        regExpReplace(pattern, sReplace, flgSrchUp, flgSrchFromStart, flgMatchCase, flgSmartReplace, flgSilent);
    });
}

void CSearch::WildcardReplaceAll(const QString &sSearch, const QString &sReplace, bool flgSpecialChars,
                                 bool flgMatchCase, bool flgWholeWords, bool flgSmartReplace, int anchorOptions,
                                 const QString &sDecSep, const QString &sThousSep, bool flgSilent)
{
    trap(QStringLiteral("WildcardReplaceAll"), [&] {
        const SearchExpression pattern
            = wildcardPattern(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sDecSep, sThousSep, flgMatchCase);
        if (pattern.pattern.isEmpty())
            return;
        regExpReplaceAll(pattern, sReplace, flgMatchCase, flgSmartReplace, flgSilent);
    });
}
