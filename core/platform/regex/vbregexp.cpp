#include "core/platform/regex/vbregexp.h"

#include "core/platform/regex/budgetedsearch.h"
#include "core/platform/vb/vberror.h"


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

QString VbMatch::captured(int group) const
{
    if (!m_fromGroups && m_text.isNull())
        return m_match->captured(group);
    const qsizetype start = capturedStart(group);
    return start < 0 ? QString() : m_text.mid(start, capturedLength(group));
}

VbRegExp::VbRegExp(const QString &pattern, bool ignoreCase, bool global, bool multiline)
    : VbRegExp(MappedPattern(pattern), ignoreCase, global, multiline)
{
}

VbRegExp::VbRegExp(const MappedPattern &pattern, bool ignoreCase, bool global, bool multiline)
    : m_pattern(pattern), m_ignoreCase(ignoreCase), m_global(global), m_multiline(multiline)
{
}

void VbRegExp::setPattern(const QString &pattern)
{
    setPattern(MappedPattern(pattern));
}

void VbRegExp::setPattern(const MappedPattern &pattern)
{
    m_pattern = pattern;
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

void VbRegExp::setSkipRun(const QString &run)
{
    m_skipRun = run;
    m_dirty = true;
}

// ---- The pattern translator's parts ---------------------------------------------------------

namespace {

// What the translator refuses, and where in the pattern it translates.
struct Refusal {
    const char *what;
    qsizetype at;
};

[[noreturn]] void refuse(const char *what, qsizetype at)
{
    throw Refusal{what, at};
}

bool isDecimalDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool isOctalDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '7'; }

QString hexEscape(char32_t code) { return QStringLiteral("\\x{%1}").arg(uint(code), 0, 16); }

bool isSurrogateCode(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// The text's lone surrogates reach the matcher as U+FFFD, so a lone surrogate of the pattern
// is matched as U+FFFD too.
const QString kLoneSurrogate = QStringLiteral("\\x{fffd}");

// What the item before a quantifier was.
enum class Item { Start, Atom, Anchor, Quantifier, Lazy };

// The translated pattern, mapped to the pattern it translates, so that PCRE2's error offsets
// can be told in the pattern's terms. What is appended with += comes from the offset in at (a
// rewritten piece points as a whole at what it stands for); copy() takes a piece over unit
// for unit.
struct Translation {
    MappedPattern pattern;
    qsizetype at = 0;

    template <typename T>
    Translation &operator+=(const T &piece)
    {
        pattern.append(piece, at);
        return *this;
    }
    void copy(const QString &p, qsizetype from, qsizetype length) { pattern.appendSource(p, from, length); }
};

// Error 5017 at a place of the pattern, told where its source has it ("at position" counts
// from 0 in what the user typed, whatever the translations added or rewrote).
[[noreturn]] void syntaxError(const MappedPattern &pattern, const QString &reason, qsizetype at)
{
    throw VbError(VbRegExp::errSyntax, kSource,
                  QStringLiteral("Syntax error in %1: %2 at position %3")
                      .arg(pattern.kind(), reason, QString::number(pattern.sourceOffset(at))));
}

// The capturing groups of the pattern: "(" not followed by "?", and the named "(?<name>"
// (named tells whether there are any). A back-reference may name a group that comes later.
int capturingGroups(const QString &p, bool &named)
{
    named = false;
    int count = 0;
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p.at(i);
        if (c == u'\\') {
            ++i;
        } else if (c == u'[') {
            // "]" ends a class even as its first character ("[]" is the empty class).
            if (i + 1 < n && p.at(i + 1) == u'^')
                ++i;
            while (++i < n && p.at(i) != u']') {
                if (p.at(i) == u'\\')
                    ++i;
            }
        } else if (c == u'(') {
            if (i + 1 < n && p.at(i + 1) != u'?') {
                ++count;
            } else if (i + 3 < n && p.at(i + 2) == u'<' && p.at(i + 3) != u'=' && p.at(i + 3) != u'!') {
                ++count;
                named = true;
            }
        }
    }
    return count;
}

// The length of the quantifier at p[i] ("*", "+", "?", "{n}", "{n,}", "{n,m}"), 0 when there is
// none: a "{" that does not begin one is a literal brace.
qsizetype quantifierLength(const QString &p, qsizetype i)
{
    const QChar c = p.at(i);
    if (c == u'*' || c == u'+' || c == u'?')
        return 1;
    if (c != u'{')
        return 0;
    const qsizetype n = p.size();
    qsizetype k = i + 1;
    while (k < n && isDecimalDigit(p.at(k)))
        ++k;
    if (k == i + 1)
        return 0;
    if (k < n && p.at(k) == u',') {
        ++k;
        while (k < n && isDecimalDigit(p.at(k)))
            ++k;
    }
    return k < n && p.at(k) == u'}' ? k - i + 1 : 0;
}

// A quantifier may follow an atom, and a "?" may follow a quantifier (lazy); anything else
// (a quantifier after an anchor, a second quantifier as in "a++", one at the start of an
// alternative) is refused.
Item quantified(Item last, QChar c, qsizetype length, qsizetype at)
{
    if (last == Item::Atom)
        return Item::Quantifier;
    if (last == Item::Quantifier && c == u'?' && length == 1)
        return Item::Lazy;
    refuse("nothing to repeat", at);
}

// A legacy octal escape from the digit at p[i] (0-7): up to three digits worth at most 0377;
// i is left on the last digit used.
char32_t octalEscape(const QString &p, qsizetype &i)
{
    char32_t code = p.at(i).unicode() - u'0';
    const int digits = code <= 3 ? 3 : 2;
    for (int k = 1; k < digits && i + 1 < p.size() && isOctalDigit(p.at(i + 1)); ++k)
        code = code * 8 + (p.at(++i).unicode() - u'0');
    return code;
}

// "\N" outside a class, from its first digit (1-9) at p[i]: a back-reference when the pattern
// has group N, else a legacy octal escape ("\8" and "\9" stand for the digits). A reference
// to a group that has not taken part matches the empty text. Returns whether it is a reference.
bool decimalEscape(const QString &p, qsizetype &i, int groups, Translation &out)
{
    qsizetype k = i;
    qint64 number = 0;
    while (k < p.size() && isDecimalDigit(p.at(k))) {
        if (number <= groups)
            number = number * 10 + (p.at(k).unicode() - u'0');
        ++k;
    }
    if (number <= groups) {
        out += QStringLiteral("(?(%1)\\g{%1})").arg(number);
        i = k - 1;
        return true;
    }
    if (p.at(i).unicode() >= u'8')
        out += p.at(i);
    else
        out += hexEscape(octalEscape(p, i));
    return false;
}

// "\k<name>" with p[i] on the "k", in a pattern with named groups: a reference to the named
// group, the empty text while it has not taken part. i is left on the ">".
bool namedReference(const QString &p, qsizetype &i, Translation &out)
{
    const qsizetype close = p.indexOf(QLatin1Char('>'), i + 1);
    if (i + 1 >= p.size() || p.at(i + 1) != u'<' || close < 0)
        return false;
    const QString name = p.mid(i + 2, close - i - 2);
    out += QLatin1String("(?(<") + name + QLatin1String(">)\\k<") + name + QLatin1String(">)");
    i = close;
    return true;
}

// "\uHHHH" with p[i] on the "u" and four hex digits behind it: the code it names, a surrogate
// pair written as two escapes taken whole. i is left on the last digit used.
char32_t unicodeEscape(const QString &p, qsizetype &i)
{
    const char32_t code = p.mid(i + 1, 4).toUInt(nullptr, 16);
    i += 4;
    if (QChar::isHighSurrogate(code) && i + 6 < p.size() && p.at(i + 1) == u'\\' && p.at(i + 2) == u'u'
        && hexDigitsAt(p, i + 3, 4)) {
        const char32_t low = p.mid(i + 3, 4).toUInt(nullptr, 16);
        if (QChar::isLowSurrogate(low)) {
            i += 6;
            return QChar::surrogateToUcs4(char16_t(code), char16_t(low));
        }
    }
    return code;
}

// A character of the pattern itself at p[i] that is a surrogate: a pair is taken whole (i is
// left on its second half), a lone one is matched as the text's are.
QString surrogateCharacter(const QString &p, qsizetype &i, char32_t &code)
{
    const QChar c = p.at(i);
    if (c.isHighSurrogate() && i + 1 < p.size() && p.at(i + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(c, p.at(i + 1));
        ++i;
        return p.mid(i - 1, 2);
    }
    code = c.unicode();
    return kLoneSurrogate;
}

// One member of a character class, as PCRE2 reads it, and the character it stands for (none
// for a class escape such as "\w").
struct ClassAtom {
    QString text;
    char32_t code = 0;
    bool isSet = false;
};

ClassAtom classAtom(const QString &p, qsizetype &i)
{
    const QChar c = p.at(i);
    if (c.isSurrogate()) {
        ClassAtom atom;
        atom.text = surrogateCharacter(p, i, atom.code);
        return atom;
    }
    if (c != u'\\') {
        if (c == u'[' || c == u'-')
            return {QString(QLatin1Char('\\')) + c, c.unicode()};
        return {QString(c), c.unicode()};
    }
    if (i + 1 >= p.size())
        refuse("\\ at end of pattern", i);
    const QChar f = p.at(++i);
    const char16_t u = f.unicode();
    switch (u) {
    case 'd': case 'D': case 'w': case 'W': case 's': case 'S':
        return {QString(QLatin1Char('\\')) + f, 0, true};
    case 'b': return {QStringLiteral("\\b"), 0x08};
    case 'f': return {QStringLiteral("\\f"), 0x0C};
    case 'n': return {QStringLiteral("\\n"), 0x0A};
    case 'r': return {QStringLiteral("\\r"), 0x0D};
    case 't': return {QStringLiteral("\\t"), 0x09};
    case 'v': return {QStringLiteral("\\x0B"), 0x0B};
    case 'c': {
        // In a class a digit or "_" may follow too; otherwise the backslash stands for itself.
        const QChar x = i + 1 < p.size() ? p.at(i + 1) : QChar();
        if (isAsciiLetter(x.unicode()) || isDecimalDigit(x) || x == u'_') {
            ++i;
            return {hexEscape(x.unicode() % 32), char32_t(x.unicode() % 32)};
        }
        --i;
        return {QStringLiteral("\\\\"), u'\\'};
    }
    case 'x':
        if (hexDigitsAt(p, i + 1, 2)) {
            i += 2;
            return {QLatin1String("\\x{") + p.mid(i - 1, 2) + QLatin1Char('}'), p.mid(i - 1, 2).toUInt(nullptr, 16)};
        }
        return {QString(f), u};
    case 'u':
        if (hexDigitsAt(p, i + 1, 4)) {
            const qsizetype from = i + 1;
            const char32_t code = unicodeEscape(p, i);
            if (isSurrogateCode(code))
                return {kLoneSurrogate, code};
            if (code > 0xFFFF)
                return {hexEscape(code), code};
            return {QLatin1String("\\x{") + p.mid(from, 4) + QLatin1Char('}'), code};
        }
        return {QString(f), u};
    case '8': case '9':
        return {QString(f), u};
    default:
        break;
    }
    if (isOctalDigit(f)) {
        const char32_t code = octalEscape(p, i);
        return {hexEscape(code), code};
    }
    if (isAsciiLetter(u))
        return {QString(f), u}; // "\B" and any other letter stand for the letter
    if (f.isSurrogate())
        return classAtom(p, i);
    return {QString(QLatin1Char('\\')) + f, u};
}

// A range of a class. A class escape at either end makes the "-" a member of its own; a
// range through the surrogates holds U+FFFD for the text's lone surrogates.
void appendRange(Translation &out, const ClassAtom &a, const ClassAtom &b, qsizetype at)
{
    if (a.isSet || b.isSet) {
        out += a.text + QLatin1String("\\-") + b.text;
        return;
    }
    if (a.code > b.code)
        refuse("range out of order in character class", at);
    if (a.code > 0xDFFF || b.code < 0xD800) {
        out += a.text + QLatin1Char('-') + b.text;
        return;
    }
    if (a.code < 0xD800)
        out += a.text + QLatin1Char('-') + hexEscape(0xD7FF);
    if (b.code > 0xDFFF)
        out += hexEscape(0xE000) + QLatin1Char('-') + b.text;
    out += kLoneSurrogate;
}

// A character class from p[i] == '['; i is left on its closing "]". Returns whether it became
// an assertion (the empty class "[]", which matches nothing).
bool translateClass(const QString &p, qsizetype &i, Translation &out)
{
    const qsizetype n = p.size();
    const qsizetype open = i;
    if (i + 1 < n && p.at(i + 1) == u']') {
        out += QLatin1String("(?!)");
        ++i;
        return true;
    }
    if (i + 2 < n && p.at(i + 1) == u'^' && p.at(i + 2) == u']') {
        out += QLatin1String("[\\s\\S]");
        i += 2;
        return false;
    }
    out += QLatin1Char('[');
    ++i;
    if (i < n && p.at(i) == u'^')
        out += p.at(i++);
    for (;;) {
        if (i >= n)
            refuse("missing terminating ] for character class", open);
        if (p.at(i) == u']') {
            out.at = i;
            out += QLatin1Char(']');
            return false;
        }
        const qsizetype start = i;
        out.at = start;
        ClassAtom a = classAtom(p, i);
        // PCRE2 would read "[:", "[." and "[=" as the start of a POSIX class.
        if (start == open + 1 && (p.at(start) == u':' || p.at(start) == u'.' || p.at(start) == u'='))
            a.text.prepend(QLatin1Char('\\'));
        ++i;
        if (i + 1 < n && p.at(i) == u'-' && p.at(i + 1) != u']') {
            ++i;
            const ClassAtom b = classAtom(p, i);
            ++i;
            appendRange(out, a, b, start);
        } else {
            out += a.text;
        }
    }
}

// What a group is; a lookbehind is an assertion that may not be quantified.
enum class Group { Plain, Lookahead, Lookbehind };

// A group opening at p[i] == '(': "(", "(?:", a lookahead "(?=" "(?!", a lookbehind "(?<="
// "(?<!" or a named group "(?<name>"; every other "(?" and "(*" is not of the dialect. i is left
// on the last character used.
Group openGroup(const QString &p, qsizetype &i, Translation &out)
{
    const qsizetype n = p.size();
    if (i + 1 < n && p.at(i + 1) == u'*')
        refuse("nothing to repeat", i + 1);
    if (i + 1 >= n || p.at(i + 1) != u'?') {
        out.copy(p, i, 1);
        return Group::Plain;
    }
    const QChar kind = i + 2 < n ? p.at(i + 2) : QChar();
    if (kind == u':' || kind == u'=' || kind == u'!') {
        out.copy(p, i, 3);
        i += 2;
        return kind == u':' ? Group::Plain : Group::Lookahead;
    }
    if (kind == u'<' && i + 3 < n) {
        const QChar next = p.at(i + 3);
        if (next == u'=' || next == u'!') {
            out.copy(p, i, 4);
            i += 3;
            return Group::Lookbehind;
        }
        if (isAsciiLetter(next.unicode()) || next == u'_') {
            out.copy(p, i, 3);
            i += 2;
            return Group::Plain;
        }
    }
    refuse("invalid group", i + 1);
}

} // namespace

namespace {

// The pattern in PCRE2's syntax, with the origin of each unit; noStartOptimisation is set
// when it has alternatives, lookaround or back-references.
Translation translateDialect(const QString &p, bool multiline, bool &noStartOptimisation)
{
    Translation out{MappedPattern::builtFrom(p.size())};
    out.pattern.reserve(p.size() + 16);
    bool named = false;
    const int groups = capturingGroups(p, named);
    Item last = Item::Start;
    // The groups open at this point, innermost last.
    QVarLengthArray<Group, 8> open;
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p.at(i);
        out.at = i;
        if (const qsizetype length = quantifierLength(p, i)) {
            last = quantified(last, c, length, i);
            out.copy(p, i, length);
            i += length - 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= n) {
                out += c; // a trailing backslash: PCRE2 reports it
                continue;
            }
            const QChar f = p.at(++i);
            const char16_t u = f.unicode();
            last = Item::Atom;
            if (u >= '1' && u <= '9') {
                if (decimalEscape(p, i, groups, out))
                    noStartOptimisation = true;
                continue;
            }
            if (f.isSurrogate()) {
                --i; // the character itself follows
                continue;
            }
            if (!isAsciiLetter(u)) {
                out.copy(p, i - 1, 2);
                continue;
            }
            switch (u) {
            case 'b': case 'B':
                last = Item::Anchor;
                out.copy(p, i - 1, 2);
                break;
            case 'd': case 'D': case 'w': case 'W':
            case 's': case 'S': case 'f': case 'n': case 'r': case 't':
                out.copy(p, i - 1, 2);
                break;
            case 'v':
                out += QLatin1String("\\x0B");
                break;
            case 'k':
                if (named && namedReference(p, i, out))
                    noStartOptimisation = true;
                else
                    out += f;
                break;
            case 'c':
                if (i + 1 < n && isAsciiLetter(p.at(i + 1).unicode())) {
                    out += QLatin1String("\\c");
                    out += p.at(++i);
                } else {
                    out += QLatin1String("\\\\c");
                }
                break;
            case 'x':
                if (hexDigitsAt(p, i + 1, 2)) {
                    out += QLatin1String("\\x{") + p.mid(i + 1, 2) + QLatin1Char('}');
                    i += 2;
                } else {
                    out += f;
                }
                break;
            case 'u':
                if (hexDigitsAt(p, i + 1, 4)) {
                    const qsizetype from = i + 1;
                    const char32_t code = unicodeEscape(p, i);
                    if (isSurrogateCode(code))
                        out += kLoneSurrogate;
                    else if (code > 0xFFFF)
                        out += hexEscape(code);
                    else
                        out += QLatin1String("\\x{") + p.mid(from, 4) + QLatin1Char('}');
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
        if (c == QLatin1Char('[')) {
            if (translateClass(p, i, out))
                noStartOptimisation = true;
            last = Item::Atom;
            continue;
        }
        if (c == QLatin1Char('(')) {
            const Group group = openGroup(p, i, out);
            if (group != Group::Plain)
                noStartOptimisation = true;
            open.append(group);
            last = Item::Start;
            continue;
        }
        last = Item::Atom;
        if (c == QLatin1Char(')')) {
            // A lookbehind repeats as little as an anchor does.
            if (!open.isEmpty()) {
                if (open.last() == Group::Lookbehind)
                    last = Item::Anchor;
                open.removeLast();
            }
            out += c;
        } else if (c == QLatin1Char('|')) {
            noStartOptimisation = true;
            last = Item::Start;
            out += c;
        } else if (c == QLatin1Char('^')) {
            last = Item::Anchor;
            out += multiline ? QLatin1String("(?<![^\\r\\n])") : QLatin1String("^");
        } else if (c == QLatin1Char('$')) {
            last = Item::Anchor;
            out += multiline ? QLatin1String("(?![^\\r\\n])") : QLatin1String("\\z");
        } else if (c == QLatin1Char('{')) {
            out += QLatin1String("\\{"); // not a quantifier: a literal brace
        } else if (c.isSurrogate()) {
            char32_t code = 0;
            out += surrogateCharacter(p, i, code);
        } else {
            out += c;
        }
    }
    return out;
}

// The whole translation: the pattern, with a skip run (see setSkipRun) when one is given.
// The origins of what stands for no unit of the pattern (the skip run, the verbs in front)
// are the pattern's start or end.
Translation translateAll(const QString &pattern, bool multiline, const QString &skipRun)
{
    // PCRE2 10.42's start-up optimisation (JIT) misses matches of patterns with alternatives,
    // lookaround or back-references; such patterns start with "(*NO_START_OPT)".
    bool noStartOptimisation = false;
    Translation out = translateDialect(pattern, multiline, noStartOptimisation);
    if (!skipRun.isEmpty()) {
        // Tried at a start only when the pattern has failed there: the run, then "(*SKIP)",
        // which ends the tries at this start when backtracked into and has the next one begin
        // where it stands, then a failure that backtracks into it.
        const Translation run = translateDialect(skipRun, multiline, noStartOptimisation);
        out.pattern.prepend(u"(?:", 0);
        out.at = pattern.size();
        out += QLatin1String(")|(?:") + run.pattern.text() + QLatin1String(")(*SKIP)(*FAIL)");
        noStartOptimisation = true;
    }
    if (noStartOptimisation)
        out.pattern.prepend(u"(*NO_START_OPT)", 0);
    return out;
}

// The translation of a mapped pattern; what the translator refuses is error 5017, told where
// the pattern's source has it.
Translation translateMapped(const MappedPattern &pattern, bool multiline, const QString &skipRun)
{
    try {
        return translateAll(pattern.text(), multiline, skipRun);
    } catch (const Refusal &refusal) {
        syntaxError(pattern, QLatin1String(refusal.what), refusal.at);
    }
}

} // namespace

QString VbRegExp::translatePattern(const QString &pattern, bool multiline, const QString &skipRun)
{
    return translateMapped(MappedPattern(pattern), multiline, skipRun).pattern.text();
}

namespace {

// The text as given where the matcher sees another (one with lone surrogates), else none: the
// matches then cut their values from the subject they hold, with no copy of the text each.
QString originalWhereChanged(const QString &text, const QString &subject)
{
    return subject.constData() == text.constData() ? QString() : text;
}

} // namespace

QString VbRegExp::sanitized(const QString &text)
{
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
        m_re = QRegularExpression(translateMapped(m_pattern, m_multiline, m_skipRun).pattern.text(), options);
        if (!m_re.isValid() && !m_skipRun.isEmpty()) {
            // The hint only saves time: a pattern that is too large with it runs without it,
            // and one that fails without it is reported as it is.
            m_re = QRegularExpression(translateMapped(m_pattern, m_multiline, QString()).pattern.text(), options);
        }
        m_captureCount = qMax(0, m_re.captureCount());
        m_dirty = false;
    }
    if (!m_re.isValid()) {
        // PCRE2's offset in the translation, told in the pattern, then where its source has it.
        const Translation translation = translateAll(m_pattern.text(), m_multiline, QString());
        syntaxError(m_pattern, m_re.errorString(), translation.pattern.sourceOffset(m_re.patternErrorOffset()));
    }
    return m_re;
}

int VbRegExp::groupCount() const
{
    return compiled().captureCount();
}

void VbRegExp::forEachMatch(const QString &text, const std::function<bool(const VbMatch &)> &visit) const
{
    const Budget budget;
    compiled();
    const QString subject = sanitized(text);
    const qsizetype n = subject.size();
    qsizetype pos = 0;
    while (pos <= n) {
        const VbMatch match = nextMatch(subject, text, pos);
        if (match.firstIndex() < 0)
            return;
        if (!visit(match))
            return;
        // After an empty match the next try starts one character (or surrogate pair) further.
        qsizetype end = match.firstIndex() + match.length();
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
    Budget::check();
    const QRegularExpression &re = compiled();
    const QString subject = sanitized(text);
    if (offset < 0 || offset > subject.size())
        return false;
    if (offset > 0 && offset < subject.size() && subject.at(offset).isLowSurrogate()
        && subject.at(offset - 1).isHighSurrogate())
        return false; // inside a surrogate pair
    const QRegularExpressionMatch m = re.match(
        subject, offset, QRegularExpression::NormalMatch,
        QRegularExpression::AnchorAtOffsetMatchOption | QRegularExpression::DontCheckSubjectStringMatchOption);
    if (!m.isValid()) {
        throw VbError(errTooComplex, kSource,
                      QStringLiteral("The regular expression takes too many steps on this text"));
    }
    if (!m.hasMatch())
        return false;
    match = VbMatch(m, m_captureCount, originalWhereChanged(text, subject));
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
        return m_global;
    });
    return out;
}

QString VbRegExp::replace(const QString &text, const QString &replacement) const
{
    const VbReplacement rep(replacement, groupCount());
    QString out;
    qsizetype last = 0;
    forEachMatch(text, [&](const VbMatch &m) {
        out += QStringView(text).mid(last, m.firstIndex() - last);
        rep.expandInto(out, m, text);
        last = m.firstIndex() + m.length();
        return m_global;
    });
    out += QStringView(text).mid(last);
    return out;
}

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
            if (start >= 0)
                out += subject.mid(start, match.capturedLength(p.group));
            break;
        }
        case 2:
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

thread_local RunningBudget tRunning;
std::atomic<int> gBudgetLimit{1500};

} // namespace

VbRegExp::Budget::Budget()
{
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
VbMatch VbRegExp::nextMatch(const QString &subject, const QString &text, qsizetype pos) const
{
    const QRegularExpression &re = compiled();
    if (!m_search || m_searchSource != re.pattern() || m_search->caseless() != m_ignoreCase) {
        m_searchSource = re.pattern();
        m_search = std::make_shared<BudgetedSearch>(m_searchSource, m_ignoreCase);
    }
    if (m_search->valid()) {
        // The search looks at the budget at every start it tries.
        QVarLengthArray<int, 8> groups;
        if (!m_search->next(subject, pos, groups))
            return VbMatch();
        return VbMatch(text, std::move(groups), m_captureCount); // the same offsets in the text
    }
    Budget::check();
    QRegularExpressionMatch m = re.match(subject, pos, QRegularExpression::NormalMatch,
                                         QRegularExpression::DontCheckSubjectStringMatchOption);
    if (!m.isValid()) {
        throw VbError(errTooComplex, kSource,
                      QStringLiteral("The regular expression takes too many steps on this text"));
    }
    return m.hasMatch() ? VbMatch(std::move(m), m_captureCount, originalWhereChanged(text, subject)) : VbMatch();
}

qint64 VbReplacement::expandedLength(const VbMatch &match, qsizetype subjectLength) const
{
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
