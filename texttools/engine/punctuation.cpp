/*
 * Repairs spacing around punctuation, brackets and quotation marks in one left-to-right pass that
 * copies the text into report.text, adding or dropping spaces as it goes. The walk keeps a count
 * for each of the three bracket kinds and a flag for an open single and an open double quote. It
 * asks WordQueries, partly through a cache over the text, about web addresses, abbreviations,
 * words and quote marks. A web address found at a '.' or ':' is copied unchanged. After the pass,
 * open quotes and nonzero bracket counts become problem lines, which checkPunctuation may show.
 */
#include "texttools/engine/punctuation.h"

#include "core/gen_procs.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vbconvert.h"
#include "texttools/engine/wordqueries.h"

namespace Punctuation {

namespace {

// Indexed like openingIndex and closingIndex; used only to name the bracket in a problem line.
const QStringView Opening = u"([{";
const QStringView Closing = u")]}";

// The character classes of the walk, as plain comparisons (they are asked several times for
// every character of the text).
int openingIndex(QChar c)
{
    switch (c.unicode()) {
    case u'(': return 0;
    case u'[': return 1;
    case u'{': return 2;
    default: return -1;
    }
}

int closingIndex(QChar c)
{
    switch (c.unicode()) {
    case u')': return 0;
    case u']': return 1;
    case u'}': return 2;
    default: return -1;
    }
}

bool isSentencePunctuation(QChar c)
{
    switch (c.unicode()) {
    case u'.': case u',': case u'?': case u'!': case u';': case u':': return true;
    default: return false;
    }
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The characters that end a web address copied unchanged.
bool endsWebAddress(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'\n': case u'\r': case u'\t': case u'"': case u'*': case u'|': return true;
    default: return false;
    }
}

// Takes back spaces already written, whether the walk added them or copied them from the text,
// when punctuation or a closing mark follows.
void chopTrailingSpaces(QString &out)
{
    qsizetype b = out.size();
    while (b > 0 && out[b - 1] == u' ')
        --b;
    out.truncate(b);
}

} // namespace

Report check(QStringView text)
{
    Report report;
    QString &out = report.text;
    const qsizetype n = text.size();
    // Room for added spaces, about one per eight units plus 16; more only means a reallocation.
    out.reserve(n + n / 8 + 16);
    // Per bracket kind, openings minus closings: above zero means unclosed openings, below zero
    // stray closings.
    int brackets[3] = {0, 0, 0};
    bool singleOpen = false;
    bool doubleOpen = false;
    WordQueries::WordAtCache words(text);

    // Also used while a web address is copied, so brackets inside an address still count.
    auto countBracket = [&brackets](QChar c) {
        if (const int k = openingIndex(c); k >= 0)
            ++brackets[k];
        else if (const int k2 = closingIndex(c); k2 >= 0)
            --brackets[k2];
    };

    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        // A null QChar stands for "no character" at either end, so tests such as next == ' ' fail
        // there.
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        const QChar prev = i > 0 ? text[i - 1] : QChar();
        bool spaceAfter = false;

        countBracket(ch);

        bool web = false;
        // A ':' followed by '-' counts as web as well, so ":-" is neither spaced nor split.
        if (ch == u'.' || ch == u':')
            web = (ch == u':' && next == u'-') || words.isWebAddress(int(i + 1));

        if (isSentencePunctuation(ch)) {
            // A '.' inside a web address keeps the spaces before it.
            if (!(ch == u'.' && web))
                chopTrailingSpaces(out); // no space before punctuation
            // For example, "a,b" becomes "a, b", while "3.5" stays, having digits on both sides.
            // No space is added before a quote, a closing bracket, CR, further punctuation or the
            // end, or after an abbreviation's '.'.
            spaceAfter = !next.isNull() && next != u' ' && next != u'\r' && next != u'"' && next != u'\''
                && !isSentencePunctuation(next) && closingIndex(next) < 0 && !(isDigit(prev) && isDigit(next)) && !web
                && !(ch == u'.' && words.isAbbreviation(int(i + 1)));
        }

        if (openingIndex(ch) >= 0) {
            if (next == u' ') {
                while (i + 1 < n && text[i + 1] == u' ')
                    ++i; // the spaces inside the bracket are dropped
            }
            // A space goes before an opening bracket unless it follows a quote, space or line
            // break, or is the first output: "see(note)" becomes "see (note)". Words ending in
            // "(s)" or "()" stay joined.
            if (prev != u'\'' && prev != u'"' && prev != u' ' && prev != u'\n' && !out.isEmpty()) {
                const QStringView word = words.word(int(i + 1));
                if (!word.endsWith(u"(s)", Qt::CaseInsensitive) && !word.endsWith(u"()"))
                    out += u' ';
            }
        }

        if (closingIndex(ch) >= 0) {
            // For example, "(a )b" becomes "(a) b": spaces before the bracket go, and one follows
            // unless punctuation, a quote, a space, CR or the end comes next.
            chopTrailingSpaces(out);
            spaceAfter = !next.isNull() && !isSentencePunctuation(next) && next != u'"' && next != u'\''
                && next != u' ' && next != u'\r';
        }

        // A straight single quote is a quotation mark only where isQuoteMark says so; otherwise it
        // is copied as an apostrophe. Each mark flips its flag, so marks alternate opening and
        // closing.
        const bool quote = ch == u'"' || (ch == u'\'' && WordQueries::isQuoteMark(text, int(i + 2)));
        if (quote) {
            bool &open = ch == u'"' ? doubleOpen : singleOpen;
            if (open) {
                // A closing mark: a space behind it, none before it. Nothing is added at the
                // very end of the text.
                spaceAfter = !next.isNull() && next != u')' && next != u' ' && next != u'\r';
                if (prev == u' ')
                    chopTrailingSpaces(out);
            } else {
                // An opening mark gets a space before it unless it comes first or after a line
                // break, space, '(' or tab. One space after it is skipped, so a space-separated
                // opening quote becomes a joined one.
                if (!out.isEmpty() && prev != u'\n' && prev != u' ' && prev != u'(' && prev != u'\t')
                    out += u' ';
                if (next == u' ')
                    ++i;
            }
            open = !open;
        }

        out += ch;
        if (spaceAfter)
            out += u' ';

        if (web) {
            // The rest of the address is copied as it stands.
            qsizetype j = i + 1;
            if (j < n) {
                out += text[j];
                countBracket(text[j]);
                ++j;
                while (j < n && !endsWebAddress(text[j]) && !(text[j] == u'\'' && singleOpen)) {
                    out += text[j];
                    countBracket(text[j]);
                    ++j;
                }
            }
            i = j - 1;
        }
    }

    if (doubleOpen)
        report.problems << QStringLiteral("There appears to be a closing quotes (\") missing");
    if (singleOpen)
        report.problems << QStringLiteral("There appears to be a closing single quote (') missing");
    static const QString singular = QStringLiteral("There is %1 unmatched %2 %3 bracket");
    static const QString plural = QStringLiteral("There are %1 unmatched %2 %3 brackets");
    // For example, brackets[1] == -2 gives "There are 2 unmatched closing ] brackets".
    for (int k = 0; k < 3; ++k) {
        const int count = brackets[k];
        if (count == 0)
            continue;
        const bool opening = count > 0;
        const int amount = qAbs(count);
        report.problems << Gen_Procs::fnMsgPlural(
            singular, plural, amount == 1,
            {Vb::formatThousands(amount), opening ? QStringLiteral("opening") : QStringLiteral("closing"),
             QString(opening ? Opening[k] : Closing[k])});
    }
    return report;
}

QString checkPunctuation(QStringView text, bool flgSilent)
{
    // All problems go into one message box, one per CR LF line; the repaired text is returned
    // either way.
    Report report = check(text);
    if (!flgSilent && !report.problems.isEmpty())
        msgBox(report.problems.join(QStringLiteral("\r\n")), Msg::Buttons::OK, Msg::Icon::Exclamation,
               QStringLiteral("Punctuation check"));
    return std::move(report.text);
}

} // namespace Punctuation
