#include "texttools/engine/casetools.h"

#include "texttools/engine/textlines.h"
#include "texttools/engine/wordqueries.h"

namespace CaseTools {

const QString smallWords = QStringLiteral(
    ",a,an,and,as,at,but,by,else,for,from,if,in,into,nor,not,of,off,on,or,out,over,so,the,then,to,"
    "until,up,when,where,with,yet,");
const QString prefixes = QStringLiteral(
    ",ante,anti,bi,bio,co,counter,de,extra,infra,inter,intra,macro,meta,micro,mid,mini,multi,neo,non,"
    "off,over,post,pre,pro,proto,pseudo,re,semi,socio,sub,super,supra,trans,quasi,ultra,un,under,");

namespace {

// No prefix is longer than this, so a longer word before a hyphen is never one.
constexpr int longestPrefix = 7;

QChar at(QStringView text, qsizetype i) // 0-based; NUL outside the text
{
    return (i >= 0 && i < text.size()) ? text[i] : QChar();
}

bool isSentenceEnd(QChar c)
{
    return c == u'.' || c == u'?' || c == u'!';
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The lone word "i": not joined to letters on either side and not followed by a dot.
bool isLoneI(QChar ch, QChar prev, QChar next)
{
    return ch == u'i' && !prev.isLetter() && !next.isLetter() && next != u'.';
}

// Whether the word that ends at position (as getWordBackward takes it, stopping at hyphens) is
// one of the prefixes; the scan stops as soon as the word is too long to be one.
bool isPrefixBefore(QStringView text, int position)
{
    int p = qMin<int>(position, int(text.size()));
    int n = 0;
    for (; p >= 1; --p) {
        const QChar c = text[p - 1];
        if (!(c.isLetter() || (c == u'\'' && p >= 2 && text[p - 2].isLetter())))
            break;
        if (++n > longestPrefix)
            return false;
    }
    return WordQueries::IsInList(TextLines::toLower(text.mid(p, n)), prefixes);
}

} // namespace

QString reverseCase(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        o[i] = WordQueries::isUpper(c) ? c.toLower() : c.toUpper();
    }
    return out;
}

namespace {

// The walk of both sentence tools: capitals at sentence starts and for the lone "i"; the
// sentence case lowers every other letter and asks whether a dotted word is a web address,
// the capitaliser leaves letters alone and wants no letter behind the sentence end.
QString sentenceWalk(QStringView text, bool sentenceCase, bool colon)
{
    WordQueries::WordAtCache words(text);
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    bool start = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text[i];
        const QChar next = at(text, i + 1);
        if (start) {
            ch = ch.toUpper();
            if (ch.isLetter())
                start = false;
        } else if (sentenceCase) {
            ch = ch.toLower();
        }
        if (isLoneI(ch, at(text, i - 1), next))
            ch = u'I';
        o[i] = ch;
        const bool end = isSentenceEnd(ch) || (colon && ch == u':');
        if (!end || isDigit(next))
            continue;
        const int pos = int(i + 1);
        if (sentenceCase ? !words.isAbbreviation(pos) && !words.isWebAddress(pos)
                         : !next.isLetter() && !words.isAbbreviation(pos))
            start = true;
    }
    return out;
}

} // namespace

QString sentenceCase(QStringView text)
{
    return sentenceWalk(text, true, false);
}

QString capitalise(QStringView text, bool colon)
{
    return sentenceWalk(text, false, colon);
}

QString getWordBackward(QStringView text, int position, bool stopAtHyphen)
{
    int p = qMin<int>(position, int(text.size()));
    int from = p + 1;
    for (; p >= 1; --p) {
        const QChar c = text[p - 1];
        const bool joiner = c == u'\'' || (!stopAtHyphen && c == u'-');
        if (!(c.isLetter() || (joiner && p >= 2 && text[p - 2].isLetter())))
            break;
        from = p;
    }
    return text.mid(from - 1, qMax(0, position - from + 1)).toString();
}

QString getWordForward(QStringView text, int position, int limit, bool stopAtHyphen)
{
    int p = qMax(position, 1);
    const int end = qMin<int>(limit, int(text.size()));
    for (; p <= end; ++p) {
        const QChar c = text[p - 1];
        const bool joiner = c == u'\'' || (!stopAtHyphen && c == u'-');
        if (!(c.isLetter() || (joiner && at(text, p).isLetter())))
            break;
    }
    return text.mid(position - 1, p - position).toString();
}

QString initialCaps(QString &text, int lStart, int selLen)
{
    const int from = qMax(lStart, 1);
    const int to = qMin<int>(lStart + selLen - 1, int(text.size()));
    for (int i = from; i <= to; ++i) {
        QChar ch = text[i - 1];
        if (i == 1) {
            ch = ch.toUpper();
        } else {
            const QChar prev = text[i - 2];
            if (prev.isLetter()) {
                ch = ch.toLower();
            } else if (prev == u'\'') {
                ch = WordQueries::isQuoteMark(text, i) ? ch.toUpper() : ch.toLower();
            } else if (prev == u'-') {
                ch = isPrefixBefore(text, i - 2) ? ch.toLower() : ch.toUpper();
            } else {
                ch = ch.toUpper();
            }
        }
        if (i >= 3 && text[i - 3] == u'M' && text[i - 2] == u'c')
            ch = ch.toUpper();
        text[i - 1] = ch;
    }
    return QStringView(text).mid(lStart - 1, selLen).toString();
}

bool startsInsideWord(QStringView text, int lStart)
{
    if (lStart <= 1)
        return false;
    const QChar b1 = at(text, lStart - 1);
    const QChar b2 = at(text, lStart - 2);
    const QChar f = at(text, lStart);
    const bool before = b1.isLetter() || b1 == u'-' || (b1 == u'\'' && b2.isLetter() && lStart > 2);
    const bool after = f.isLetter() || f == u'\'' || f == u'-';
    return before && after;
}

QString titleWords(QStringView text, int lStart, int lLen)
{
    const int end = qMin<int>(lStart + lLen, int(text.size())); // last position of the range
    int pos = lStart + 1;
    QString out;
    out.reserve(qMax(0, end - lStart));
    auto skipNonLetters = [&] {
        while (pos <= end && !text[pos - 1].isLetter()) {
            out.append(text[pos - 1]);
            ++pos;
        }
    };
    skipNonLetters();
    if (pos > end)
        return out;
    // No letter follows the last one of the range: its position answers "no more words".
    int lastLetter = end;
    while (lastLetter > lStart && !text[lastLetter - 1].isLetter())
        --lastLetter;
    WordQueries::WordAtCache words(text);
    bool first = true;
    QString previous;
    while (pos <= end) {
        QString word = getWordForward(text, pos, end, true);
        const bool last = pos + int(word.size()) > lastLetter;
        if (word.size() == 1 || word != TextLines::toUpper(word))
            word = TextLines::toLower(word);
        bool capital = !WordQueries::IsInList(word, smallWords) || first || last;
        if (capital && words.isWebAddress(pos))
            capital = false;
        if (capital && !first && out.endsWith(previous + QLatin1Char('-'))
            && WordQueries::IsInList(previous, prefixes))
            capital = false;
        if (capital && !word.isEmpty())
            word[0] = word[0].toUpper();
        pos += int(word.size());
        if (word.size() > 2 && (word.startsWith(QLatin1String("Mc")) || word.startsWith(QLatin1String("O'"))))
            word[2] = word[2].toUpper();
        out.append(word);
        previous = word;
        first = false;
        skipNonLetters();
    }
    return out;
}

QString titleFixedPhrases(QString text)
{
    text.replace(QLatin1String("with and without"), QLatin1String("With and Without"), Qt::CaseInsensitive);
    text.replace(QLatin1String("with & without"), QLatin1String("With & Without"), Qt::CaseInsensitive);
    return text;
}

} // namespace CaseTools
