#include "search/engine/csearch.h"

#include "search/engine/searchtrap.h"

#include "core/platform/appinfo.h"
#include "core/platform/messageservice.h"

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

QString numberPattern(const QString &thouSeparator, const QString &decSeparator)
{
    const QString g = separatorPattern(thouSeparator, true);
    const QString d = separatorPattern(decSeparator, false);
    return QStringLiteral("(?:[+-]?\\d") + d + QStringLiteral("\\d+(?:") + g
        + QStringLiteral("\\d+)*[eE][+-]?\\d+(?:") + g + QStringLiteral("\\d+)*)")
        + QStringLiteral("|(?:[+-]?\\d+(?:") + g + QStringLiteral("\\d+)*(?:(?:") + d
        + QStringLiteral("\\d+)*(?:") + g + QStringLiteral("\\d+)*))");
}

} // namespace

QString CSearch::translateWildcardsToRegExp(const QString &sText, bool flgSpecialChars, bool flgWholeWords,
                                            int anchorOptions, const QString &sThouSeparator,
                                            const QString &sDecSeparator)
{
    QString result;
    trap(QStringLiteral("translateWildcardsToRegExp"), [&] {
        const QString letters = SEARCH_CHARS_ALPHA();
        const QString wordChars = SEARCH_CHARS_WORD();
        const QString wordPattern = QLatin1Char('[') + letters + QStringLiteral("]{1}(?:[") + wordChars
            + QStringLiteral("]*(?:(?:'|-)?[") + wordChars + QStringLiteral("])+)*");
        QString r;
        const qsizetype n = sText.size();
        for (qsizetype i = 0; i < n; ++i) {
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
                    r += QLatin1String("\\\\");
                } else if (flgSpecialChars && (f == u't' || f == u'n')) {
                    r += c;
                    r += f;
                    ++i;
                } else if (flgSpecialChars && f == u'x') {
                    r += sText.mid(i, 4);
                    i += 3;
                } else if (flgSpecialChars && f == u'u') {
                    r += sText.mid(i, 6);
                    i += 5;
                } else if (QStringLiteral("!.?*+#%~@^[]").contains(f)) {
                    r += c;
                    r += f;
                    ++i;
                } else {
                    r += QLatin1String("\\\\");
                }
                break;
            case u'?':
            case u'.':
                r += construct(QStringLiteral("."), QStringLiteral("*?"), QStringLiteral("+?"));
                break;
            case u'*':
                r += QLatin1String("(.*?)");
                break;
            case u'+':
                r += QLatin1String("(.+?)");
                break;
            case u'&':
                r += construct(QLatin1Char('[') + letters + QLatin1Char(']'), QStringLiteral("*"), QStringLiteral("+"));
                break;
            case u'!':
                r += construct(QLatin1Char('[') + wordChars + QLatin1Char(']'), QStringLiteral("*?"), QStringLiteral("+"));
                break;
            case u'%':
                r += construct(QStringLiteral("[0-9]"), QStringLiteral("*"), QStringLiteral("+"));
                break;
            case u'~':
                r += construct(QStringLiteral("\\s"), QStringLiteral("*"), QStringLiteral("+"));
                break;
            case u'#':
                r += QLatin1Char('(') + numberPattern(sThouSeparator, sDecSeparator) + QLatin1Char(')');
                break;
            case u'@':
                r += QLatin1Char('(') + wordPattern + QLatin1Char(')');
                break;
            case u'[': {
                const qsizetype close = sText.indexOf(QLatin1Char(']'), i);
                if (close < 0) {
                    msgBox(QStringLiteral("Closing square bracket ] missing.\r\n\r\nIf you want to match a "
                                          "literal [\r\nprecede it with a backslash - \\["),
                           Msg::Buttons::OK, Msg::Icon::Exclamation, AppInfo::exeName());
                    r.clear();
                    result.clear();
                    return;
                }
                const QStringView inner = QStringView(sText).mid(i, close - i);
                const QChar after = close + 1 < n ? sText.at(close + 1) : QChar();
                r += QLatin1Char('(');
                r += inner;
                if (after == u'*' || after == u'+') {
                    r += QLatin1Char(']');
                    r += after;
                    r += QLatin1Char(')');
                    i = close + 1;
                } else {
                    r += QLatin1String("])");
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
                r += QLatin1Char('\\');
                r += c;
                break;
            default:
                r += c;
                break;
            }
        }
        if (flgWholeWords)
            r = QLatin1String("\\b") + r + QLatin1String("\\b");
        switch (anchorOptions) {
        case 0:
            if (!flgWholeWords)
                r = QLatin1String("\\b") + r;
            break;
        case 1:
            if (!flgWholeWords)
                r += QLatin1String("\\b");
            break;
        case 2:
            r = QLatin1Char('^') + r;
            break;
        case 3:
            r += QLatin1Char('$');
            break;
        default:
            break;
        }
        result = r;
    });
    return result;
}

QString CSearch::wildcardPattern(const QString &sSearch, bool flgSpecialChars, bool flgWholeWords,
                                 int anchorOptions, const QString &sDecSep, const QString &sThousSep)
{
    if (sSearch.isEmpty())
        return QString();
    return translateWildcardsToRegExp(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sThousSep, sDecSep);
}

void CSearch::WildcardSearch(const QString &sSearch, bool flgSpecialChars, bool flgSrchUp, bool flgSrchFromStart,
                             bool flgMatchCase, bool flgWholeWords, int anchorOptions, const QString &sDecSep,
                             const QString &sThousSep)
{
    trap(QStringLiteral("WildcardSearch"), [&] {
        const QString pattern
            = wildcardPattern(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sDecSep, sThousSep);
        if (pattern.isEmpty())
            return;
        RegExpSearch(host().textView().text(), pattern, flgSrchUp, flgSrchFromStart, flgMatchCase);
    });
}

int CSearch::WildcardFindAll(const QString &sSearch, bool flgSpecialChars, bool flgMatchCase, bool flgWholeWords,
                             int anchorOptions, const QString &sDecSep, const QString &sThousSep)
{
    int count = 0;
    trap(QStringLiteral("WildcardFindAll"), [&] {
        m_results.clear();
        const QString pattern
            = wildcardPattern(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sDecSep, sThousSep);
        if (pattern.isEmpty())
            return;
        count = RegExpFindAll(host().textView().text(), pattern, flgMatchCase);
    });
    return count;
}

void CSearch::WildcardReplace(const QString &sSearch, const QString &sReplace, bool flgSpecialChars,
                              bool flgSrchUp, bool flgSrchFromStart, bool flgMatchCase, bool flgWholeWords,
                              bool flgSmartReplace, int anchorOptions, const QString &sDecSep,
                              const QString &sThousSep, bool flgSilent)
{
    trap(QStringLiteral("WildcardReplace"), [&] {
        const QString pattern
            = wildcardPattern(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sDecSep, sThousSep);
        if (pattern.isEmpty())
            return;
        RegExpReplace(pattern, sReplace, flgSrchUp, flgSrchFromStart, flgMatchCase, flgSmartReplace, flgSilent);
    });
}

void CSearch::WildcardReplaceAll(const QString &sSearch, const QString &sReplace, bool flgSpecialChars,
                                 bool flgMatchCase, bool flgWholeWords, bool flgSmartReplace, int anchorOptions,
                                 const QString &sDecSep, const QString &sThousSep, bool flgSilent)
{
    trap(QStringLiteral("WildcardReplaceAll"), [&] {
        const QString pattern
            = wildcardPattern(sSearch, flgSpecialChars, flgWholeWords, anchorOptions, sDecSep, sThousSep);
        if (pattern.isEmpty())
            return;
        RegExpReplaceAll(pattern, sReplace, flgMatchCase, flgSmartReplace, flgSilent);
    });
}
