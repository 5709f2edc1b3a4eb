/*
 * Runs regular expressions written in VBScript's dialect on QRegularExpression (PCRE2):
 * translatePattern rewrites the pattern, and compiled() rebuilds it only after a setter has marked
 * it dirty. forEachMatch drives test, execute and replace, walking a copy of the subject without
 * lone surrogates from match to match. nextMatch takes each match from a cached BudgetedSearch or,
 * when that cannot take the pattern, from QRegularExpression. A thread-local clock started by an
 * operation's outermost Budget bounds all its matching and turns an overrun into a VbError.
 * VbReplacement parses a replacement text once into pieces and writes them out per match.
 */
#include "core/platform/vbregexp.h"

#include "core/platform/budgetedsearch.h"
#include "core/platform/vberror.h"


#include <atomic>
#include <ctime>

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

bool hexDigitsAt(const QString &p, qsizetype from, int count)
{
    if (from + count > p.size())
        return false;
    for (int k = 0; k < count; ++k) {
        if (!isHexDigit(p.at(from + k)))
            return false;
    }
    return true;
}

bool isAsciiLetter(char16_t u) { return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); }

const QString kSource = QStringLiteral("VBScript_RegExp");

} // namespace

QStringList VbMatch::subMatches() const
{
    QStringList out;
    for (int k = 0; k < m_groupCount; ++k)
        out << subMatch(k);
    return out;
}

VbRegExp::VbRegExp(const QString &pattern, bool ignoreCase, bool global, bool multiline)
    : m_pattern(pattern), m_ignoreCase(ignoreCase), m_global(global), m_multiline(multiline)
{
}

void VbRegExp::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    // Setters only mark the pattern dirty, so changing several settings costs one compilation at
    // the next use.
    m_dirty = true;
}

void VbRegExp::setIgnoreCase(bool on)
{
    m_ignoreCase = on;
    m_dirty = true;
}

void VbRegExp::setMultiline(bool on)
{
    m_multiline = on;
    m_dirty = true;
}

QString VbRegExp::translatePattern(const QString &p, bool multiline)
{
    QString out;
    out.reserve(p.size() + 16);
    bool inClass = false;
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= n) {
                out += c; // a trailing backslash: PCRE2 reports it
                continue;
            }
            const QChar f = p.at(++i);
            const char16_t u = f.unicode();
            // An escaped non-letter stays escaped, so "\." and "\\" keep their literal meaning;
            // escapes inside a class also pass through here, so "[\]]" does not end the class
            // early.
            if (!isAsciiLetter(u)) {
                out += c;
                out += f;
                continue;
            }
            switch (u) {
            case 'b': case 'B': case 'd': case 'D': case 'w': case 'W':
            case 's': case 'S': case 'f': case 'n': case 'r': case 't':
                out += c;
                out += f;
                break;
            // PCRE2's "\v" matches any vertical space, so it becomes the single vertical tab
            // character.
            case 'v':
                out += QLatin1String("\\x0B");
                break;
            case 'c':
                // "\cA" stays a control character; "\c" before a non-letter becomes a literal
                // backslash and "c", so "\c1" matches those characters and "1".
                if (i + 1 < n && isAsciiLetter(p.at(i + 1).unicode())) {
                    out += QLatin1String("\\c");
                    out += p.at(++i);
                } else {
                    out += QLatin1String("\\\\c");
                }
                break;
            case 'x':
                // Exactly two hex digits are taken: "\x41" becomes "\x{41}" and "\x413" becomes
                // "\x{41}3"; with fewer, "\x" is just the letter x.
                if (hexDigitsAt(p, i + 1, 2)) {
                    out += QLatin1String("\\x{") + p.mid(i + 1, 2) + QLatin1Char('}');
                    i += 2;
                } else {
                    out += f;
                }
                break;
            case 'u':
                if (hexDigitsAt(p, i + 1, 4)) {
                    out += QLatin1String("\\x{") + p.mid(i + 1, 4) + QLatin1Char('}');
                    i += 4;
                } else {
                    out += f;
                }
                break;
            default:
                out += f; // any other escaped letter stands for itself
                break;
            }
            continue;
        }
        // Inside a class characters are copied as they are; only an unescaped "]" ends it.
        if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
            if (c == QLatin1Char('['))
                out += QLatin1Char('\\'); // literal inside a class (no POSIX classes)
            out += c;
            continue;
        }
        if (c == QLatin1Char('[')) {
            // "[]" is an empty class here, not the start of a class holding "]"; "[^]" below
            // matches any one character, line breaks included.
            if (i + 1 < n && p.at(i + 1) == QLatin1Char(']')) {
                out += QLatin1String("(?!)"); // the empty class matches nothing
                ++i;
                continue;
            }
            if (i + 2 < n && p.at(i + 1) == QLatin1Char('^') && p.at(i + 2) == QLatin1Char(']')) {
                out += QLatin1String("[\\s\\S]");
                i += 2;
                continue;
            }
            out += c;
            inClass = true;
            if (i + 1 < n && p.at(i + 1) == QLatin1Char('^'))
                out += p.at(++i);
            continue;
        }
        // In multiline mode "^" matches at the start or after CR or LF and "$" at the end or
        // before CR or LF; otherwise "$" becomes "\z", which does not match before a final line
        // break.
        if (c == QLatin1Char('^'))
            out += multiline ? QLatin1String("(?<![^\\r\\n])") : QLatin1String("^");
        else if (c == QLatin1Char('$'))
            out += multiline ? QLatin1String("(?![^\\r\\n])") : QLatin1String("\\z");
        else
            out += c;
    }
    return out;
}

QString VbRegExp::sanitized(const QString &text)
{
    // Each unpaired surrogate becomes U+FFFD at the same index, so the result keeps the text's
    // length and match positions index the original text too, which replace relies on; a copy is
    // made only at the first bad unit. Matching uses DontCheckSubjectStringMatchOption, which
    // requires valid UTF-16.
    const qsizetype n = text.size();
    QString out;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (out.isNull())
            out = text;
        out[i] = QChar(0xFFFD);
    }
    return out.isNull() ? text : out;
}

const QRegularExpression &VbRegExp::compiled() const
{
    if (m_dirty) {
        QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
        if (m_ignoreCase)
            options |= QRegularExpression::CaseInsensitiveOption;
        m_re = QRegularExpression(translatePattern(m_pattern, m_multiline), options);
        // captureCount is -1 for an invalid pattern; it is kept as 0.
        m_captureCount = qMax(0, m_re.captureCount());
        m_dirty = false;
    }
    // Checked on every call, so an invalid pattern throws errSyntax, with PCRE2's message and
    // offset, from every operation until it is changed.
    if (!m_re.isValid()) {
        throw VbError(errSyntax, kSource,
                      QStringLiteral("Syntax error in regular expression: %1 at position %2")
                          .arg(m_re.errorString())
                          .arg(m_re.patternErrorOffset()));
    }
    return m_re;
}

int VbRegExp::groupCount() const
{
    return compiled().captureCount();
}

void VbRegExp::forEachMatch(const QString &text, const std::function<bool(const VbMatch &)> &visit) const
{
    // Declared first so this operation's clock starts here, unless an enclosing operation on the
    // same thread already runs one.
    const Budget budget;
    compiled();
    const QString subject = sanitized(text);
    const qsizetype n = subject.size();
    qsizetype pos = 0;
    // "<=" lets an empty match at the very end be found, e.g. "$" on "ab" matches at 2.
    while (pos <= n) {
        const VbMatch match = nextMatch(subject, pos);
        if (match.firstIndex() < 0)
            return;
        if (!visit(match))
            return;
        // After an empty match the next try starts one character (or surrogate pair) further.
        qsizetype end = match.firstIndex() + match.length();
        // For example "x*" on "ab" matches empty at 0, 1 and 2, each next try one character
        // further, so the walk ends.
        if (match.length() == 0) {
            const bool pair = end + 1 < n && subject.at(end).isHighSurrogate()
                && subject.at(end + 1).isLowSurrogate();
            end += pair ? 2 : 1;
        }
        pos = end;
    }
}

bool VbRegExp::matchAt(const QString &text, int offset, VbMatch &match) const
{
    const Budget budget;
    // Throws at once when this call is nested in an operation whose time has run out; an outermost
    // call has just started its clock.
    Budget::check();
    const QRegularExpression &re = compiled();
    const QString subject = sanitized(text);
    if (offset < 0 || offset > subject.size())
        return false;
    if (offset > 0 && offset < subject.size() && subject.at(offset).isLowSurrogate()
        && subject.at(offset - 1).isHighSurrogate())
        return false; // inside a surrogate pair
    // Anchored: the match must start at offset and is not searched for further on; offset may
    // equal the length, where only an empty match can succeed.
    const QRegularExpressionMatch m = re.match(
        subject, offset, QRegularExpression::NormalMatch,
        QRegularExpression::AnchorAtOffsetMatchOption | QRegularExpression::DontCheckSubjectStringMatchOption);
    // compiled() has already thrown for a bad pattern, so an invalid result here comes from the
    // matching itself and is reported as too complex.
    if (!m.isValid()) {
        throw VbError(errTooComplex, kSource,
                      QStringLiteral("The regular expression takes too many steps on this text"));
    }
    if (!m.hasMatch())
        return false;
    match = VbMatch(m, m_captureCount);
    return true;
}

bool VbRegExp::test(const QString &text) const
{
    bool found = false;
    forEachMatch(text, [&](const VbMatch &) {
        found = true;
        return false;
    });
    return found;
}

VbMatches VbRegExp::execute(const QString &text) const
{
    VbMatches out;
    forEachMatch(text, [&](const VbMatch &m) {
        out.append(m);
        // The first match is always kept, later ones only when global.
        return m_global;
    });
    return out;
}

QString VbRegExp::replace(const QString &text, const QString &replacement) const
{
    // Parsed against the pattern's group count, so "$3" with two groups stays literal text.
    const VbReplacement rep(replacement, groupCount());
    QString out;
    qsizetype last = 0;
    forEachMatch(text, [&](const VbMatch &m) {
        // Positions from the sanitized subject index text, which has the same length, and
        // unmatched parts come from text unchanged: "b" replaced by "[$&]" in "abcb" gives
        // "a[b]c[b]" when global, else "a[b]cb".
        out += QStringView(text).mid(last, m.firstIndex() - last);
        rep.expandInto(out, m, text);
        last = m.firstIndex() + m.length();
        return m_global;
    });
    out += QStringView(text).mid(last);
    return out;
}

// Kinds of piece: 0 literal text, 1 a group (0 for the whole match), 2 the text before the match,
// 3 the text after it; adjacent literal characters gather into one piece.
VbReplacement::VbReplacement(const QString &r, int groupCount)
{
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty()) {
            m_pieces.append({0, 0, literal});
            literal.clear();
        }
    };
    const qsizetype n = r.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = r.at(i);
        if (c != QLatin1Char('$') || i + 1 >= n) {
            literal += c;
            continue;
        }
        const QChar f = r.at(i + 1);
        if (f == QLatin1Char('$')) {
            literal += c;
            ++i;
        } else if (f == QLatin1Char('&')) {
            flush();
            m_pieces.append({1, 0, QString()});
            ++i;
        } else if (f == QLatin1Char('`')) {
            flush();
            m_pieces.append({2, 0, QString()});
            ++i;
        } else if (f == QLatin1Char('\'')) {
            flush();
            m_pieces.append({3, 0, QString()});
            ++i;
        } else if (f.isDigit() && f.unicode() < 128) {
            const int one = f.unicode() - '0';
            int group = -1;
            int used = 0;
            if (i + 2 < n && r.at(i + 2).unicode() >= '0' && r.at(i + 2).unicode() <= '9') {
                const int two = one * 10 + (r.at(i + 2).unicode() - '0');
                if (two >= 1 && two <= groupCount) {
                    group = two;
                    used = 2;
                }
            }
            if (group < 0 && one >= 1 && one <= groupCount) {
                group = one;
                used = 1;
            }
            if (group < 0) {
                literal += c;
                continue;
            }
            flush();
            m_pieces.append({1, group, QString()});
            i += used;
        } else {
            literal += c;
        }
    }
    flush();
}

void VbReplacement::expandInto(QString &out, const VbMatch &match, QStringView subject) const
{
    for (const Piece &p : m_pieces) {
        switch (p.kind) {
        case 0:
            out += p.text;
            break;
        case 1: {
            const qsizetype start = match.capturedStart(p.group);
            // A group that took no part in the match adds nothing.
            if (start >= 0)
                out += subject.mid(start, match.capturedLength(p.group));
            break;
        }
        case 2:
            // For "b" matched in "abc", "$`" writes "a" and "$'" writes "c".
            out += subject.left(match.firstIndex());
            break;
        default:
            out += subject.mid(match.firstIndex() + match.length());
            break;
        }
    }
}

QString VbReplacement::expand(const VbMatch &match, QStringView subject) const
{
    QString out;
    expandInto(out, match, subject);
    return out;
}

// ---- The budget of one operation's matching ----------------------------------------------

namespace {

// The budget's clock: the coarse monotonic clock, read at every start a search tries, is
// cheap and fine enough for a limit of a second and more.
qint64 nowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

struct RunningBudget {
    qint64 started = 0;
    bool running = false;
};

// Each thread times its own operation, while gBudgetLimit, in milliseconds, is shared by all
// threads.
thread_local RunningBudget tRunning;
std::atomic<int> gBudgetLimit{1500};

} // namespace

VbRegExp::Budget::Budget()
{
    // Only the first Budget on a thread starts the clock; nested ones, such as a match run from
    // inside a visit callback, share the outer operation's time until its Budget is destroyed.
    if (!tRunning.running) {
        tRunning.running = true;
        tRunning.started = nowMs();
        m_outermost = true;
    }
}

VbRegExp::Budget::~Budget()
{
    if (m_outermost)
        tRunning.running = false;
}

int VbRegExp::Budget::limit()
{
    return gBudgetLimit.load();
}

void VbRegExp::Budget::setLimit(int milliseconds)
{
    gBudgetLimit.store(milliseconds);
}

bool VbRegExp::Budget::spent()
{
    // False while no operation runs. Example: started at 10000 ms, now 11600 ms, limit 1500: 1600
    // > 1500, so spent; exactly 1500 ms is not yet spent.
    return tRunning.running && nowMs() - tRunning.started > gBudgetLimit.load();
}

void VbRegExp::Budget::check()
{
    if (spent()) {
        throw VbError(errTooComplex, kSource,
                      QStringLiteral("The regular expression takes too many steps on this text"));
    }
}

// The next match comes from the budgeted search, unless PCRE2 does not take the pattern in
// the form that search needs (then from one search through QRegularExpression).
VbMatch VbRegExp::nextMatch(const QString &subject, qsizetype pos) const
{
    const QRegularExpression &re = compiled();
    // Rebuilt when the compiled pattern or case setting differs, so a setter's change reaches the
    // search at the next match.
    if (!m_search || m_searchSource != re.pattern() || m_search->caseless() != m_ignoreCase) {
        m_searchSource = re.pattern();
        m_search = std::make_shared<BudgetedSearch>(m_searchSource, m_ignoreCase);
    }
    if (m_search->valid()) {
        // The search looks at the budget at every start it tries.
        QVarLengthArray<int, 8> groups;
        if (!m_search->next(subject, pos, groups))
            return VbMatch();
        return VbMatch(subject, std::move(groups), m_captureCount);
    }
    // This path cannot look at the clock during the search, so the budget is checked once before
    // it.
    Budget::check();
    QRegularExpressionMatch m = re.match(subject, pos, QRegularExpression::NormalMatch,
                                         QRegularExpression::DontCheckSubjectStringMatchOption);
    if (!m.isValid()) {
        throw VbError(errTooComplex, kSource,
                      QStringLiteral("The regular expression takes too many steps on this text"));
    }
    return m.hasMatch() ? VbMatch(std::move(m), m_captureCount) : VbMatch();
}

qint64 VbReplacement::expandedLength(const VbMatch &match, qsizetype subjectLength) const
{
    // Sums the same pieces expandInto writes, so the length is known before any text is built:
    // "$`$'" for "b" matched in "abc" gives 1 + 1 = 2.
    qint64 length = 0;
    for (const Piece &p : m_pieces) {
        switch (p.kind) {
        case 0:
            length += p.text.size();
            break;
        case 1:
            if (match.capturedStart(p.group) >= 0)
                length += match.capturedLength(p.group);
            break;
        case 2:
            length += match.firstIndex();
            break;
        default:
            length += subjectLength - (match.firstIndex() + match.length());
            break;
        }
    }
    return length;
}
