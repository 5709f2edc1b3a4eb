#include "search/engine/csearch.h"

#include "search/engine/searchtrap.h"

#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/regex/vbregexp.h"
#include "core/platform/text/textview.h"
#include "texttools/engine/wordqueries.h"

#include <optional>

using SearchTrap::trap;

namespace {

constexpr QChar kLineFeed(u'\n');

// Every road of this mode (Find Next, Find All, Replace, Replace All) matches a pattern against
// the text with each CR LF read as one LF (the text view holds no other line ends), so that a
// line break of a pattern ("\n", "[\n]", "[^\n]", "$") reads as its dialect reads it, and the
// same on every road; the pattern itself is never rewritten. Offsets are mapped between the
// two forms of the text. The line feeds are found with the library's fast character search,
// so that a search of a long text pays little for the mapping.
QString reduceCrLf(const QString &text)
{
    const QStringView view(text);
    QString out;
    qsizetype copied = 0;
    for (qsizetype k = view.indexOf(kLineFeed, 1); k > 0; k = view.indexOf(kLineFeed, k + 1)) {
        if (view.at(k - 1) != u'\r')
            continue;
        if (out.isEmpty())
            out.reserve(text.size());
        out += view.mid(copied, k - 1 - copied);
        copied = k;
    }
    if (copied == 0)
        return text;
    out += view.mid(copied);
    return out;
}

// The line feeds in the text.
int lineFeeds(QStringView text)
{
    int count = 0;
    for (qsizetype k = text.indexOf(kLineFeed); k >= 0; k = text.indexOf(kLineFeed, k + 1))
        ++count;
    return count;
}

QString toCrLf(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

// A capital as smart replace sees it: its own upper case, and a letter with two cases.
bool isCapital(QChar c) { return c == c.toUpper() && c.toUpper() != c.toLower(); }

// Appends the replacement of one match of subject (the whole text, with CR LF reduced to LF)
// to out; with smart replace, in the capitals of the matched text, which change nothing unless
// it begins with a capital. scratch is room for the expansion that smart replace then reworks.
void appendReplacement(QString &out, const VbReplacement &expander, const VbMatch &match, QStringView subject,
                       bool smart, QString &scratch)
{
    if (smart && match.length() > 0 && isCapital(subject.at(match.firstIndex()))) {
        scratch.clear();
        expander.expandInto(scratch, match, subject);
        out += WordQueries::smartMatch(subject.mid(match.firstIndex(), match.length()), scratch);
    } else {
        expander.expandInto(out, match, subject);
    }
}

// Replaces the selection, which is the match, by its replacement and selects what was put in;
// its line feeds go in as CR LF.
void replaceSelection(TextView &view, const VbRegExp &re, const VbMatch &match, QStringView subject,
                      const QString &replacement, bool smart)
{
    const int selStart = view.selStart();
    const VbReplacement expander(replacement, re.groupCount());
    Vb::checkResultLength(qint64(view.length()) - view.selLength() + expander.expandedLength(match, subject.size()),
                          QStringLiteral("CSearch"));
    QString result, scratch;
    appendReplacement(result, expander, match, subject, smart, scratch);
    view.setSelText(toCrLf(result));
    view.select(selStart, view.selStart() - selStart);
}

// The number of CR LF pairs that lie wholly inside [from, to) of the text.
int crLfPairs(const QString &text, qsizetype from, qsizetype to)
{
    const QStringView inside = QStringView(text).mid(from, qMax<qsizetype>(0, to - from));
    int pairs = 0;
    for (qsizetype k = inside.indexOf(kLineFeed, 1); k > 0; k = inside.indexOf(kLineFeed, k + 1)) {
        if (inside.at(k - 1) == u'\r')
            ++pairs;
    }
    return pairs;
}

// A place in both forms of the text: an offset of the text view's text (moved past the LF
// when it falls between a CR and its LF) and the same place in the text with CR LF reduced to
// LF. Each LF before it in the reduced text is one CR LF before it in the text view.
struct Place {
    int view = 0;
    int reduced = 0;
};

Place placeOf(const QString &text, int offset)
{
    if (offset > 0 && offset < text.size() && text.at(offset - 1) == u'\r' && text.at(offset) == u'\n')
        ++offset;
    return {offset, offset - crLfPairs(text, 0, offset)};
}

bool isLineBreakChar(QChar c) { return c == u'\r' || c == u'\n'; }

// The replacement with its escapes applied, which this mode always does; every CR, LF and
// CR LF in it is one line break, written as LF as the matches see the text. False after an
// invalid escape was reported.
bool replacementText(const QString &sReplace, QString &replacement)
{
    bool ok = true;
    replacement = reduceCrLf(TextView::normalizeLineEnds(CSearch::translateSpecialChars(sReplace, false, &ok)));
    return ok;
}

struct Hit {
    int start = -1;
    int length = 0;
};

// A hit in the text with CR LF reduced to LF, as it stands in the text view, where each LF
// before it and inside it is a CR LF; the LF before it are counted from a known place.
Hit inTextView(const QString &reduced, const Hit &hit, const Place &known)
{
    const QStringView text(reduced);
    int before = known.view - known.reduced;
    if (hit.start >= known.reduced)
        before += lineFeeds(text.mid(known.reduced, hit.start - known.reduced));
    else
        before -= lineFeeds(text.mid(hit.start, known.reduced - hit.start));
    return {hit.start + before, hit.length + lineFeeds(text.mid(hit.start, hit.length))};
}

} // namespace

bool CSearch::regExpFind(const QString &text, const SearchExpression &search, bool up, bool fromStart,
                         bool matchCase)
{
    if (search.pattern.isEmpty())
        return false;
    TextView &view = host().textView();
    const QString reduced = reduceCrLf(text);
    // Down: the first match from this place on; up: the last one before it.
    const Place known = placeOf(text, up ? view.selStart()
                                    : fromStart ? 0
                                                : view.selStart() + (view.selLength() > 0 ? 1 : 0));
    const int bound = known.reduced;
    bool any = false;
    Hit taken;
    try {
        VbRegExp re(search.pattern, !matchCase, true, true);
        re.setSkipRun(search.skipRun);
        if (!up) {
            re.forEachMatch(reduced, [&](const VbMatch &m) {
                any = true;
                if (m.length() > 0 && m.firstIndex() >= bound) {
                    taken = {m.firstIndex(), m.length()};
                    return false;
                }
                return true;
            });
        } else {
            re.forEachMatch(reduced, [&](const VbMatch &m) {
                any = true;
                if (m.firstIndex() >= bound)
                    return false;
                if (m.length() > 0)
                    taken = {m.firstIndex(), m.length()};
                return true;
            });
        }
    } catch (const VbError &e) {
        // A pattern that cannot be searched for is no "not found": the report is all.
        Gen_Procs::reportError(QStringLiteral("CSearch"), QStringLiteral("RegExpGetAllMatches"), e);
        return false;
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(QStringLiteral("CSearch"), QStringLiteral("RegExpGetAllMatches"));
        return false;
    }
    if (!any) {
        msgBox(QStringLiteral("Text not found anywhere in the document"), Msg::Buttons::OK, Msg::Icon::Information);
        return false;
    }
    if (!up && fromStart)
        host().setDirection(SearchDirection::Down);
    if (taken.start >= 0) {
        const Hit hit = inTextView(reduced, taken, known);
        view.select(hit.start, hit.length);
        return true;
    }
    msgBox(QStringLiteral("Text not found"), Msg::Buttons::OK, Msg::Icon::Information);
    host().setDirection(SearchDirection::FromStart);
    return false;
}

void CSearch::RegExpSearch(const QString &sText, const QString &sSearch, bool flgSearchUp,
                           bool flgSearchFromStart, bool flgMatchCase)
{
    regExpSearch(sText, {MappedPattern(sSearch), QString()}, flgSearchUp, flgSearchFromStart, flgMatchCase);
}

void CSearch::regExpSearch(const QString &text, const SearchExpression &search, bool up, bool fromStart,
                           bool matchCase)
{
    trap(QStringLiteral("RegExpSearch"), [&] { regExpFind(text, search, up, fromStart, matchCase); });
}

int CSearch::RegExpFindAll(const QString &sText, const QString &sSearch, bool flgMatchCase)
{
    m_findAllFailed = false;
    return regExpFindAll(sText, {MappedPattern(sSearch), QString()}, flgMatchCase);
}

int CSearch::regExpFindAll(const QString &sText, const SearchExpression &search, bool flgMatchCase)
{
    int count = 0;
    m_results.clear();
    if (search.pattern.isEmpty())
        return 0;
    try {
        const QString t = reduceCrLf(sText);
        const qsizetype n = t.size();
        VbRegExp re(search.pattern, !flgMatchCase, true, true);
        re.setSkipRun(search.skipRun);
        qsizetype scan = 0;
        int lineFeeds = 0;
        re.forEachMatch(t, [&](const VbMatch &m) {
            const qsizetype i = m.firstIndex();
            const qsizetype len = m.length();
            if (len == 0)
                return true;
            // The line feeds before the match, counted as we go: each was a CR LF in the text
            // view. The line is one more than the line feeds up to and including the match's
            // first character, so a match that begins with a line break counts on the line
            // that the break opens.
            for (; scan < i; ++scan) {
                if (t.at(scan) == u'\n')
                    ++lineFeeds;
            }
            const int line = lineFeeds + (t.at(i) == u'\n' ? 1 : 0) + 1;
            // The 26 characters before the match, cut after a line break.
            qsizetype start = qMax<qsizetype>(0, i - 26);
            for (qsizetype k = i - 1; k >= 0 && k >= i - 26; --k) {
                if (isLineBreakChar(t.at(k))) {
                    start = k + 1;
                    break;
                }
            }
            // Up to 24 characters after it (the rest when at most 25 follow), cut before a line
            // break; the match's own last character is looked at too.
            qsizetype end = n - (i + len) <= 25 ? n : i + len + 24;
            for (qsizetype k = i + len - 1; k < end; ++k) {
                if (isLineBreakChar(t.at(k))) {
                    end = k;
                    break;
                }
            }
            // In the text view every line feed before the match and inside it is a CR LF.
            int inner = 0;
            for (qsizetype k = i; k < i + len; ++k) {
                if (t.at(k) == u'\n')
                    ++inner;
            }
            const QStringView context = start < end ? QStringView(t).mid(start, end - start) : QStringView();
            m_results.append({QStringLiteral("Line ") + QString::number(line) + QStringLiteral(": ")
                                  + context.toString(),
                              int(i) + lineFeeds, int(len) + inner});
            ++count;
            return true;
        });
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("CSearch"), QStringLiteral("RegExpFindAll"), e);
        m_results.clear();
        m_findAllFailed = true;
        count = 0;
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(QStringLiteral("CSearch"), QStringLiteral("RegExpFindAll"));
        m_results.clear();
        m_findAllFailed = true;
        count = 0;
    }
    return count;
}

bool CSearch::replaceSelectedHit(const VbRegExp &re, const QString &replacement, bool smart)
{
    TextView &view = host().textView();
    const int selLength = view.selLength();
    // Nothing selected is no hit (the search never takes an empty match).
    if (selLength == 0)
        return false;
    // The selection in the text with CR LF reduced to LF (the text view never splits a CR LF).
    const QString text = view.text();
    const int selStart = view.selStart();
    const QString reduced = reduceCrLf(text);
    const int start = selStart - crLfPairs(text, 0, selStart);
    const int length = selLength - crLfPairs(text, selStart, selStart + selLength);
    // The selection is a hit when the matches of the whole text, which Find Next and Find All
    // take, hold one just there: a selection that matches only on its own (at "^", "\b" or a
    // lookaround that sees no text around it) is none, nor is a part of a longer hit.
    std::optional<VbMatch> hit;
    re.forEachMatch(reduced, [&](const VbMatch &m) {
        if (m.firstIndex() < start)
            return true;
        if (m.firstIndex() == start && m.length() == length)
            hit = m;
        return false;
    });
    if (!hit)
        return false;
    // Its references ($`, $', groups) read the hit in its place in the whole text.
    replaceSelection(view, re, *hit, reduced, replacement, smart);
    return true;
}

void CSearch::RegExpReplace(const QString &sSearch, const QString &sReplace, bool flgSearchUp,
                            bool flgSearchFromStart, bool flgMatchCase, bool flgSmartReplace, bool flgReplaceNow)
{
    regExpReplace({MappedPattern(sSearch), QString()}, sReplace, flgSearchUp, flgSearchFromStart, flgMatchCase,
                  flgSmartReplace, flgReplaceNow);
}

void CSearch::regExpReplace(const SearchExpression &sSearch, const QString &sReplace, bool flgSearchUp,
                            bool flgSearchFromStart, bool flgMatchCase, bool flgSmartReplace, bool flgReplaceNow)
{
    trap(QStringLiteral("RegExpReplace"), [&] {
        const VbRegExp::Budget budget; // one budget for every match this replace makes
        QString replacement;
        if (sSearch.pattern.isEmpty() || !replacementText(sReplace, replacement))
            return;
        VbRegExp re(sSearch.pattern, !flgMatchCase, true, true);
        re.setSkipRun(sSearch.skipRun);
        re.groupCount(); // a pattern that does not compile is reported here
        // A selection that is a hit (an earlier Replace or Find Next selected it) is replaced.
        if (replaceSelectedHit(re, replacement, flgSmartReplace))
            return;
        // Only a match that this search has just selected is replaced; after "Text not found"
        // the old selection stays as it is.
        TextView &view = host().textView();
        const int selStart = view.selStart();
        const int selLength = view.selLength();
        if (!regExpFind(view.text(), sSearch, flgSearchUp, flgSearchFromStart, flgMatchCase) || !flgReplaceNow)
            return;
        try {
            replaceSelectedHit(re, replacement, flgSmartReplace);
        } catch (...) {
            // An error (the budget running out) is reported with the selection as it was.
            view.select(selStart, selLength);
            throw;
        }
    });
}

void CSearch::RegExpReplaceAll(const QString &sSearch, const QString &sReplace, bool flgMatchCase,
                               bool flgSmartReplace, bool flgSilent)
{
    regExpReplaceAll({MappedPattern(sSearch), QString()}, sReplace, flgMatchCase, flgSmartReplace, flgSilent);
}

void CSearch::regExpReplaceAll(const SearchExpression &sSearch, const QString &sReplace, bool flgMatchCase,
                               bool flgSmartReplace, bool flgSilent)
{
    trap(QStringLiteral("RegExpReplaceAll"), [&] {
        QString replacement;
        if (sSearch.pattern.isEmpty() || !replacementText(sReplace, replacement))
            return;
        TextView &view = host().textView();
        const QString t = reduceCrLf(view.text());
        VbRegExp re(sSearch.pattern, !flgMatchCase, true, true);
        re.setSkipRun(sSearch.skipRun);
        const VbReplacement expander(replacement, re.groupCount());
        // The new text is built as the matches come, in one pass. Before each piece goes in,
        // the length the text would have with no further replacement is checked, so a text
        // beyond the longest an operation may build is refused before it is built.
        QString out;
        qsizetype copied = 0;
        qint64 length = t.size();
        int count = 0;
        QString piece;
        re.forEachMatch(t, [&](const VbMatch &m) {
            length += expander.expandedLength(m, t.size()) - m.length();
            Vb::checkResultLength(length, QStringLiteral("CSearch"));
            if (count == 0)
                out.reserve(qsizetype(qMax<qint64>(length, t.size())));
            out += QStringView(t).mid(copied, m.firstIndex() - copied);
            appendReplacement(out, expander, m, t, flgSmartReplace, piece);
            copied = m.firstIndex() + m.length();
            ++count;
            return true;
        });
        if (count > 0) {
            out += QStringView(t).mid(copied);
            // Each line feed goes into the text view as CR LF.
            Vb::checkResultLength(out.size() + qint64(out.count(QLatin1Char('\n'))), QStringLiteral("CSearch"));
            view.setText(toCrLf(out));
        } else {
            // Nothing matched: the text view holds CR LF line ends only, so the text stays as it
            // is; the caret still goes to its start, as after a write.
            view.select(0, 0);
        }
        if (!flgSilent)
            reportCount(count);
    });
}
