#include "search/engine/csearch.h"

#include "search/engine/searchtrap.h"

#include "core/gen_procs.h"
#include "core/platform/text/letters.h"
#include "core/platform/text/textview.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vbconvert.h"
#include "texttools/engine/wordqueries.h"

using SearchTrap::trap;

namespace {

const QString kNotFound = QStringLiteral("Text not found");

// Adds one line per CR LF pair met while walking forward to a position; for Find All, which
// asks for the line of each hit in text order.
class LineCounter {
public:
    explicit LineCounter(const QString &text) : m_text(text) {}
    // The line (from 1) of a cursor offset, as getColRow answers it: the CR LF pairs whose CR
    // stands before the cursor, plus 1.
    int lineOfCursor(qsizetype cursor)
    {
        const qsizetype n = m_text.size();
        while (m_scan < cursor && m_scan < n) {
            if (m_text.at(m_scan) == u'\r' && m_scan + 1 < n && m_text.at(m_scan + 1) == u'\n') {
                ++m_pairs;
                m_scan += 2;
            } else {
                ++m_scan;
            }
        }
        return m_pairs + 1;
    }

private:
    const QString &m_text;
    qsizetype m_scan = 0;
    int m_pairs = 0;
};

bool isLineBreakChar(QChar c) { return c == u'\r' || c == u'\n'; }

// Replaces every hex escape of one kind ("\x" and two digits, "\u" and four) from left to right.
QString replaceHex(QString text, const QString &prefix, int digitCount, bool &ok)
{
    try {
        qsizetype from = 0;
        for (;;) {
            const qsizetype p = text.indexOf(prefix, from, Qt::CaseInsensitive);
            if (p < 0)
                break;
            QString digits = text.mid(p + prefix.size(), digitCount);
            if (digits.isEmpty())
                Vb::raise(Vb::errTypeMismatch);
            if (!Gen_Procs::isHex(digits)) {
                throw VbError(512, QStringLiteral("CSearch"),
                              QStringLiteral("Invalid hex in ") + text.mid(p, prefix.size() + digits.size()));
            }
            const qint32 value = Gen_Procs::hexToLong(digits);
            text.replace(p, prefix.size() + digits.size(), QChar(char16_t(value)));
            from = p + 1;
        }
        return text;
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("CSearch"), QStringLiteral("replaceHex"), e);
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(QStringLiteral("CSearch"), QStringLiteral("replaceHex"));
    }
    ok = false;
    return QString();
}

// The search text and replacement of a simple operation, with their escapes applied when
// special is set. Every CR, LF and CR LF in them is one line break, CR LF, as the text view
// holds it: a hit then never begins or ends between the CR and the LF of a line break, and
// every road finds and writes the same. False when the search text is empty or an escape was
// invalid (reported): the operation then ends.
bool simpleTexts(const QString &sSearch, const QString &sReplace, bool special, QString &search,
                 QString &replacement)
{
    if (sSearch.isEmpty())
        return false;
    search = sSearch;
    replacement = sReplace;
    bool ok = true;
    if (special) {
        search = CSearch::translateSpecialChars(sSearch, true, &ok);
        if (ok)
            replacement = CSearch::translateSpecialChars(sReplace, true, &ok);
    }
    search = TextView::normalizeLineEnds(search);
    replacement = TextView::normalizeLineEnds(replacement);
    return ok && !search.isEmpty();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Character classes

void CSearch::buildLetterCaches() const
{
    m_upper.clear();
    m_lower.clear();
    for (int code = 65; code <= 255; ++code) {
        const QChar c = Letters::fromCp1252(code);
        if (!Letters::isAlpha(c))
            continue;
        if (Letters::isUpper(c))
            m_upper += c;
        if (Letters::isLower(c))
            m_lower += c;
    }
}

QString CSearch::SEARCH_CHARS_UPPER() const
{
    if (m_upper.isEmpty())
        buildLetterCaches();
    return m_upper;
}

QString CSearch::SEARCH_CHARS_LOWER() const
{
    if (m_lower.isEmpty())
        buildLetterCaches();
    return m_lower;
}

QString CSearch::SEARCH_CHARS_DIGIT() const { return QStringLiteral("0123456789"); }
QString CSearch::SEARCH_CHARS_ALPHA() const { return SEARCH_CHARS_UPPER() + SEARCH_CHARS_LOWER(); }
QString CSearch::SEARCH_CHARS_ALPHANUM() const { return SEARCH_CHARS_ALPHA() + SEARCH_CHARS_DIGIT(); }
QString CSearch::SEARCH_CHARS_WORD() const { return SEARCH_CHARS_ALPHANUM() + QLatin1Char('_'); }

QString CSearch::SEARCH_CHARS_PUNCTUATION() const
{
    return QStringLiteral("-!\"#$%&'()*+,./:;<=>?@[\\]_`{|}~") + QChar(0x00A1) + QChar(0x00BF);
}

// ---------------------------------------------------------------------------------------------
// Escapes

qsizetype CSearch::loneSurrogateAt(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return i;
    }
    return -1;
}

QString CSearch::translateSpecialChars(const QString &text, bool crlf, bool *ok)
{
    bool good = true;
    // Pairs of backslashes are set aside: each piece between them is translated on its own
    // and the pieces are joined again with one backslash.
    const QStringList pieces = text.split(QStringLiteral("\\\\"));
    QStringList out;
    out.reserve(pieces.size());
    for (QString piece : pieces) {
        piece.replace(QStringLiteral("\\n"), crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
        piece.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
        piece = replaceHex(piece, QStringLiteral("\\x"), 2, good);
        if (good)
            piece = replaceHex(piece, QStringLiteral("\\u"), 4, good);
        if (!good)
            break;
        out << piece;
    }
    QString result = good ? out.join(QLatin1Char('\\')) : QString();
    // An escape of half a character (a surrogate, "\uD83D") names no character: it could
    // only find, or write, half of one.
    if (const qsizetype half = loneSurrogateAt(result); half >= 0) {
        Gen_Procs::reportError(
            QStringLiteral("CSearch"), QStringLiteral("replaceHex"),
            VbError(512, QStringLiteral("CSearch"),
                    QStringLiteral("Incomplete character \\u%1: half of a character cannot stand alone")
                        .arg(QString::number(result.at(half).unicode(), 16).toUpper())));
        good = false;
        result.clear();
    }
    if (ok)
        *ok = good;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Simple mode

bool CSearch::passesWholeWord(const QString &text, const QString &search, int offset)
{
    if (search.front().isLetter() && !WordQueries::atStartOfWord(text, offset + 1))
        return false;
    if (search.back().isLetter() && !WordQueries::atEndOfWord(text, offset + 1 + int(search.size())))
        return false;
    return true;
}

bool CSearch::simpleFind(const QString &search, bool up, bool down, bool fromStart, bool matchCase,
                         bool wholeWord)
{
    TextView &view = host().textView();
    const QString text = view.text();
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype found = -1;
    if (down || fromStart) {
        qsizetype from = fromStart ? 0 : view.selStart() + (view.selLength() > 0 ? 1 : 0);
        while (from <= text.size()) {
            const qsizetype p = text.indexOf(search, from, cs);
            if (p < 0)
                break;
            if (!wholeWord || passesWholeWord(text, search, int(p))) {
                found = p;
                break;
            }
            from = p + 1;
        }
    } else if (up) {
        // The last occurrence that starts before the selection start, found from the back.
        qsizetype from = view.selStart() - 1;
        while (from >= 0) {
            const qsizetype p = text.lastIndexOf(search, from, cs);
            if (p < 0)
                break;
            if (!wholeWord || passesWholeWord(text, search, int(p))) {
                found = p;
                break;
            }
            from = p - 1;
        }
    }
    if (found >= 0) {
        view.select(int(found), int(search.size()));
        if (fromStart)
            host().setDirection(SearchDirection::Down);
        return true;
    }
    msgBox(kNotFound, Msg::Buttons::OK, Msg::Icon::Information);
    host().setDirection(SearchDirection::FromStart);
    return false;
}

bool CSearch::SimpleSearch(const QString &sSearch, bool flgSpecialChars, bool flgSrchUp, bool flgSrchDown,
                           bool flgSrchFromStart, bool flgMatchCase, bool flgWholeWord)
{
    bool result = false;
    trap(QStringLiteral("SimpleSearch"), [&] {
        QString search, unused;
        if (!simpleTexts(sSearch, QString(), flgSpecialChars, search, unused))
            return;
        result = simpleFind(search, flgSrchUp, flgSrchDown, flgSrchFromStart, flgMatchCase, flgWholeWord);
    });
    return result;
}

void CSearch::SimpleFindAll(const QString &sSearch, bool flgSpecialChars, bool flgMatchCase, bool flgWholeWord)
{
    m_findAllFailed = false;
    const bool ran = trap(QStringLiteral("SimpleFindAll"), [&] {
        QString search, unused;
        if (!simpleTexts(sSearch, QString(), flgSpecialChars, search, unused)) {
            // An escape that cannot be read was reported.
            m_findAllFailed = !sSearch.isEmpty();
            return;
        }
        m_results.clear();
        const QString text = host().textView().text();
        const Qt::CaseSensitivity cs = flgMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const qsizetype n = text.size();
        const qsizetype len = search.size();
        LineCounter lines(text);
        qsizetype from = 0;
        for (;;) {
            const qsizetype p = text.indexOf(search, from, cs);
            if (p < 0)
                break;
            from = p + 1;
            if (flgWholeWord && !passesWholeWord(text, search, int(p)))
                continue;
            // The line of the hit's first character (cursor p + 1, so a hit that begins with
            // the CR of a line break counts on the next line).
            const int line = lines.lineOfCursor(p + 1);
            // Up to 25 characters before the hit, cut after a line break (the hit's own first
            // character is looked at too).
            qsizetype start = qMax<qsizetype>(0, p - 25);
            for (qsizetype k = p; k >= 0 && k >= p - 25; --k) {
                if (isLineBreakChar(text.at(k))) {
                    start = k + 1;
                    break;
                }
            }
            // Up to 25 characters after it (the rest of the text when at most 26 follow), cut
            // before a line break.
            const qsizetype hitEnd = p + len;
            qsizetype end = n - hitEnd <= 26 ? n : hitEnd + 25;
            for (qsizetype k = hitEnd; k < end; ++k) {
                if (isLineBreakChar(text.at(k))) {
                    end = k;
                    break;
                }
            }
            const QStringView context = start < end ? QStringView(text).mid(start, end - start) : QStringView();
            m_results.append({QStringLiteral("Line ") + QString::number(line) + QStringLiteral(": ")
                                  + context.toString(),
                              int(p), int(len)});
        }
        host().showResults(resultsHeading(int(m_results.size()), search), m_results);
    });
    if (!ran)
        m_findAllFailed = true;
}

void CSearch::SimpleReplace(const QString &sSearch, const QString &sReplace, bool flgSpecialChars,
                            bool flgSrchUp, bool flgSrchDown, bool flgSrchFromStart, bool flgMatchCase,
                            bool flgWholeWord, bool flgSmartReplace, bool flgReplaceNow)
{
    trap(QStringLiteral("SimpleReplace"), [&] {
        QString search, replacement;
        if (!simpleTexts(sSearch, sReplace, flgSpecialChars, search, replacement))
            return;
        TextView &view = host().textView();
        const Qt::CaseSensitivity cs = flgMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (view.selText().compare(search, cs) != 0) {
            if (!simpleFind(search, flgSrchUp, flgSrchDown, flgSrchFromStart, flgMatchCase, flgWholeWord))
                return;
            if (!flgReplaceNow)
                return;
        }
        const int start = view.selStart();
        const QString inserted
            = flgSmartReplace ? WordQueries::smartMatch(view.selText(), replacement) : replacement;
        view.setSelText(inserted);
        view.select(start, view.selStart() - start);
    });
}

void CSearch::SimpleReplaceAll(const QString &sSearch, const QString &sReplace, bool flgSpecialChars,
                               bool flgMatchCase, bool flgWholeWord, bool flgSmartReplace, bool flgSilent)
{
    trap(QStringLiteral("SimpleReplaceAll"), [&] {
        QString search, replacement;
        if (!simpleTexts(sSearch, sReplace, flgSpecialChars, search, replacement))
            return;
        TextView &view = host().textView();
        const QString text = view.text();
        const Qt::CaseSensitivity cs = flgMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const qsizetype len = search.size();
        const bool testStart = flgWholeWord && search.front().isLetter();
        const bool testEnd = flgWholeWord && search.back().isLetter();
        // The new text is built in one pass; text inserted is never searched again, and the
        // whole-word test before a hit looks at the new text (which may end in a replacement).
        QString out;
        out.reserve(text.size());
        qsizetype copied = 0;
        qsizetype from = 0;
        int count = 0;
        for (;;) {
            const qsizetype p = text.indexOf(search, from, cs);
            if (p < 0)
                break;
            bool pass = true;
            if (testStart) {
                const QChar before = p > copied ? text.at(p - 1) : (out.isEmpty() ? QChar() : out.back());
                pass = before.isNull() || !before.isLetter();
            }
            if (pass && testEnd)
                pass = WordQueries::atEndOfWord(text, int(p + len + 1));
            if (!pass) {
                from = p + 1;
                continue;
            }
            // The text as it would stand with no further replacement; a replacement longer than
            // the search text only makes it longer, a shorter one never passes the bound.
            Vb::checkResultLength(qint64(out.size()) + (p - copied) + replacement.size() + (text.size() - p - len),
                                  QStringLiteral("CSearch"));
            out += QStringView(text).mid(copied, p - copied);
            if (flgSmartReplace)
                out += WordQueries::smartMatch(QStringView(text).mid(p, len), replacement);
            else
                out += replacement;
            copied = p + len;
            from = copied;
            ++count;
        }
        if (count > 0) {
            out += QStringView(text).mid(copied);
            view.setText(out);
        }
        if (!flgSilent)
            reportCount(count);
    });
}

void CSearch::reportCount(int count) const
{
    const QString text = count == 1 ? QStringLiteral("1 string replaced")
                                    : Gen_Procs::fnMsg(QStringLiteral("%0 strings replaced"),
                                                       {QString::number(count)});
    msgBox(text, Msg::Buttons::OK, Msg::Icon::Information);
}

QString CSearch::resultsHeading(int count, const QString &searchText)
{
    if (count == 1)
        return QStringLiteral("1 result found for ") + searchText;
    return QString::number(count) + QStringLiteral(" results found for ") + searchText;
}

CSearch &gSearch()
{
    static CSearch engine;
    return engine;
}
