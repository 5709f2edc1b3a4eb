#include "texttools/engine/casetools.h"

#include "texttools/engine/textlines.h"
#include "texttools/engine/wordqueries.h"

namespace CaseTools {

using TextLines::isLetter;
using TextLines::lower;
using TextLines::upper;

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
    return ch == u'i' && !isLetter(prev) && !isLetter(next) && next != u'.';
}

bool isAllUpper(QStringView word)
{
    for (QChar c : word) {
        if (c != upper(c))
            return false;
    }
    return true;
}

// Whether the word that ends at position (as getWordBackward takes it, stopping at hyphens) is
// one of the prefixes; the scan stops as soon as the word is too long to be one.
bool isPrefixBefore(QStringView text, int position)
{
    int p = qMin<int>(position, int(text.size()));
    int n = 0;
    for (; p >= 1; --p) {
        const QChar c = text[p - 1];
        if (!(isLetter(c) || (c == u'\'' && p >= 2 && isLetter(text[p - 2]))))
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
        o[i] = WordQueries::isUpper(c) ? lower(c) : upper(c);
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
            ch = upper(ch);
            if (isLetter(ch))
                start = false;
        } else if (sentenceCase) {
            ch = lower(ch);
        }
        if (isLoneI(ch, at(text, i - 1), next))
            ch = u'I';
        o[i] = ch;
        const bool end = isSentenceEnd(ch) || (colon && ch == u':');
        if (!end || isDigit(next))
            continue;
        const int pos = int(i + 1);
        if (sentenceCase ? !words.isAbbreviation(pos) && !words.isWebAddress(pos)
                         : !isLetter(next) && !words.isAbbreviation(pos))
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

QString initialCaps(QString &text, int lStart, int selLen)
{
    const int from = qMax(lStart, 1);
    const int to = qMin<int>(lStart + selLen - 1, int(text.size()));
    for (int i = from; i <= to; ++i) {
        QChar ch = text[i - 1];
        if (i == 1) {
            ch = upper(ch);
        } else {
            const QChar prev = text[i - 2];
            if (isLetter(prev)) {
                ch = lower(ch);
            } else if (prev == u'\'') {
                ch = WordQueries::isQuoteMark(text, i) ? upper(ch) : lower(ch);
            } else if (prev == u'-') {
                ch = isPrefixBefore(text, i - 2) ? lower(ch) : upper(ch);
            } else {
                ch = upper(ch);
            }
        }
        if (i >= 3 && text[i - 3] == u'M' && text[i - 2] == u'c')
            ch = upper(ch);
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
    const bool before = isLetter(b1) || b1 == u'-' || (b1 == u'\'' && isLetter(b2) && lStart > 2);
    const bool after = isLetter(f) || f == u'\'' || f == u'-';
    return before && after;
}

QString titleWords(QStringView text, int lStart, int lLen)
{
    // A range that begins before the text begins at its start.
    if (lStart < 0) {
        lLen += lStart;
        lStart = 0;
    }
    const int end = qMin<int>(lStart + qMax(lLen, 0), int(text.size())); // last position of the range
    int pos = lStart + 1;
    QString out;
    out.reserve(qMax(0, end - lStart));
    auto skipNonLetters = [&] {
        const int from = pos;
        while (pos <= end && !isLetter(text[pos - 1]))
            ++pos;
        out.append(text.mid(from - 1, pos - from));
    };
    skipNonLetters();
    if (pos > end)
        return out;
    // No letter follows the last one of the range: its position answers "no more words".
    int lastLetter = end;
    while (lastLetter > lStart && !isLetter(text[lastLetter - 1]))
        --lastLetter;
    WordQueries::WordAtCache words(text);
    bool first = true;
    qsizetype previousAt = 0, previousLength = 0; // the previous word inside out
    while (pos <= end) {
        // The word as getWordForward takes it (stopping at hyphens), built straight into out.
        int length = 0;
        while (pos + length <= end) {
            const QChar c = text[pos + length - 1];
            if (!(isLetter(c) || (c == u'\'' && isLetter(at(text, pos + length)))))
                break;
            ++length;
        }
        const QStringView raw = text.mid(pos - 1, length);
        const bool last = pos + length > lastLetter;
        const bool lowered = length == 1 || !isAllUpper(raw);
        bool capital = !WordQueries::IsInList(raw, smallWords) || first || last;
        if (capital && words.isWebAddress(pos))
            capital = false;
        if (capital && !first && out.endsWith(QLatin1Char('-')) && previousAt + previousLength == out.size() - 1
            && WordQueries::IsInList(QStringView(out).mid(previousAt, previousLength), prefixes))
            capital = false;
        const qsizetype at0 = out.size();
        out.append(raw);
        QChar *w = out.data() + at0;
        if (lowered) {
            for (qsizetype k = 0; k < length; ++k)
                w[k] = lower(w[k]);
        }
        if (capital)
            w[0] = upper(w[0]);
        if (length > 2 && ((w[0] == u'M' && w[1] == u'c') || (w[0] == u'O' && w[1] == u'\'')))
            w[2] = upper(w[2]);
        pos += length;
        previousAt = at0;
        previousLength = length;
        first = false;
        skipNonLetters();
    }
    return out;
}

QString titleFixedPhrases(QString text)
{
    // Both phrases are ASCII, so a letter matches its ASCII other case only.
    auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    static const QStringView phrases[] = {u"with and without", u"with & without"};
    static const QStringView replacements[] = {u"With and Without", u"With & Without"};
    for (int k = 0; k < 2; ++k) {
        const QStringView phrase = phrases[k];
        QChar *d = text.data();
        const qsizetype last = text.size() - phrase.size();
        for (qsizetype i = 0; i <= last; ++i) {
            if (fold(d[i].unicode()) != u'w')
                continue;
            qsizetype j = 1;
            while (j < phrase.size() && fold(d[i + j].unicode()) == phrase[j].unicode())
                ++j;
            if (j == phrase.size()) {
                for (j = 0; j < phrase.size(); ++j)
                    d[i + j] = replacements[k][j];
                i += phrase.size() - 1;
            }
        }
    }
    return text;
}

} // namespace CaseTools
