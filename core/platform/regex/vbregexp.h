#pragma once

#include "core/platform/regex/mappedpattern.h"

#include <QList>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>

#include <QVarLengthArray>

#include <functional>
#include <memory>
#include <optional>

class BudgetedSearch;

// One match of a VbRegExp: offset and length count UTF-16 units from 0 in the searched text.
// Value and the groups' texts are cut from text, the searched text as it was given (the
// matcher sees its lone surrogates as U+FFFD); without it, from the matched subject.
class VbMatch {
public:
    VbMatch() = default;
    explicit VbMatch(QRegularExpressionMatch match, int groupCount = 0, QString text = QString())
        : m_match(std::move(match)),
          m_text(std::move(text)),
          m_start(int(m_match->capturedStart(0))),
          m_length(int(m_match->capturedLength(0))),
          m_groupCount(groupCount)
    {
    }
    // A match as the budgeted search reads it: the searched text as it was given, and where
    // each group (0 the whole match) begins and how long it is (-1 and 0 when it took no part).
    VbMatch(const QString &text, QVarLengthArray<int, 8> groups, int groupCount)
        : m_text(text),
          m_groups(std::move(groups)),
          m_start(m_groups.value(0, -1)),
          m_length(m_groups.value(1, 0)),
          m_groupCount(groupCount),
          m_fromGroups(true)
    {
    }

    int firstIndex() const { return m_start; }
    int length() const { return m_length; }
    QString value() const { return captured(0); }
    // The groups' texts; a group that took no part reads as "".
    int subMatchCount() const { return m_groupCount; }
    QString subMatch(int index) const { return captured(index + 1); }
    QStringList subMatches() const;
    // Where a group (0 the whole match) begins, -1 when it took no part, and its length.
    int capturedStart(int group) const
    {
        if (group == 0)
            return m_start;
        return m_fromGroups ? m_groups.value(2 * group, -1) : int(m_match->capturedStart(group));
    }
    int capturedLength(int group) const
    {
        if (group == 0)
            return m_length;
        return m_fromGroups ? m_groups.value(2 * group + 1, 0) : int(m_match->capturedLength(group));
    }
    int groupCount() const { return m_groupCount; }

private:
    QString captured(int group) const;

    std::optional<QRegularExpressionMatch> m_match;
    QString m_text;
    QVarLengthArray<int, 8> m_groups;
    int m_start = -1;
    int m_length = 0;
    int m_groupCount = 0;
    bool m_fromGroups = false;
};

using VbMatches = QList<VbMatch>;

// A replacement text split once into its pieces: "$$", "$&", "$`", "$'", "$1".."$99";
// a "$n" for a group the pattern does not have stays literal.
class VbReplacement {
public:
    VbReplacement(const QString &replacement, int groupCount);
    // Appends the replacement of one match of the subject to out.
    void expandInto(QString &out, const VbMatch &match, QStringView subject) const;
    QString expand(const VbMatch &match, QStringView subject) const;
    // The length of the expansion of one match, without building it.
    qint64 expandedLength(const VbMatch &match, qsizetype subjectLength) const;

private:
    struct Piece {
        int kind; // 0 literal, 1 group, 2 before, 3 after
        int group;
        QString text;
    };
    QList<Piece> m_pieces;
};

// The regular expressions of the program, with the pattern and replacement syntax, flags and
// match iteration of VBScript's regular expressions, running on PCRE2:
// - the pattern is translated to PCRE2's syntax:
//   - "\uHHHH" and "\xHH" name characters (two "\u" escapes of a surrogate pair name the one
//     character; a lone surrogate escape matches a lone surrogate of the text, which the matcher
//     sees as U+FFFD, so it matches any lone surrogate and U+FFFD too); "\v", "\cX"; other
//     escaped letters stand for themselves;
//   - "\N" is a back-reference when the pattern has N groups (to a group that has not taken
//     part, or comes later, it matches the empty text), else an octal escape of up to three
//     digits worth at most 0377 ("\8" and "\9" are the digits);
//   - in a class "\b" is the backspace, "\B" a letter B, "[" a member, "[:a:]" an ordinary
//     class, and a class escape at either end of a range makes the "-" a member of its own
//     ("[\w-.]"); "[]" matches nothing and "[^]" any character;
//   - with Multiline "^" and "$" match at CR, LF and CR LF; without it "$" matches only at the
//     very end;
//   - syntax that the dialect does not have is refused as it refuses it (error 5017): a
//     quantifier after a quantifier ("a++", "a{2}*") or after an anchor ("^*", "\b?"), "(*" and
//     every "(?" group but "(?:", "(?=" and "(?!". Beyond the dialect, lookbehind ("(?<=",
//     "(?<!") and named groups ("(?<name>...)", "\k<name>") are taken as later ECMAScript
//     editions have them, so a lookbehind takes no quantifier ("(?<=a)*");
//   - patterns with alternatives, lookaround or back-references begin with "(*NO_START_OPT)":
//     PCRE2 10.42's start-up optimisation (with JIT) misses matches of such patterns;
// - where PCRE2's rules stand instead of the dialect's: a pass of a quantified group that
//   matches the empty text ends the repetition ("(?:|a)+." on "ab" matches "a" and "b", not
//   "ab"; "(a*)+b" on "aab" leaves $1 empty, not "aa"); a group keeps what an earlier pass of
//   the quantified group around it took ("(?:(a)|b)+" on "ab" gives $1 "a", not ""); a
//   quantifier bound above 65535 is refused; IgnoreCase folds as Unicode does ("k" matches the
//   Kelvin sign, "s" the long s, "\u03C9" the Ohm sign); classes, "." and quantifiers take a
//   surrogate pair whole, never one half of it; "." matches every character but LF, and
//   U+2028 and U+2029 are no line ends for "^" and "$";
// - Execute's Value and SubMatches are the text's own units (a lone surrogate as it stands);
// - "\w", "\b", "\s", "\d" stay ASCII;
// - matches are iterated as ECMAScript does (after an empty match the next try starts one
//   character, or one surrogate pair, further);
// - a lone surrogate of the subject is matched as U+FFFD (offsets unchanged).
// Errors are VbError: 5017 for a pattern that does not compile (its position counts from 0 in
// the pattern's source, see MappedPattern: the pattern as given, or what the user typed when
// the program made the pattern from it, whatever the translations added or rewrote; the
// message names the source's kind), 28 when a match runs into
// PCRE2's match limit (a pattern that backtracks without end) or the matching of one
// operation runs past its budget of time (see Budget).
class VbRegExp {
public:
    enum { errSyntax = 5017, errTooComplex = 28 };

    // The time one operation of the program (a search, a Find All, a Replace All with all
    // the matching it does) may spend matching. The outermost Budget alive on the thread
    // starts the clock; nested ones share it. Matching outside any Budget has one of its
    // own for each call. Past the limit, matching stops with error 28.
    class Budget {
    public:
        Budget();
        ~Budget();
        Budget(const Budget &) = delete;
        Budget &operator=(const Budget &) = delete;

        // The limit in milliseconds (1500 unless changed).
        static int limit();
        static void setLimit(int milliseconds);
        // Whether the running budget is spent; check() raises error 28 then.
        static bool spent();
        static void check();

    private:
        bool m_outermost = false;
    };

    VbRegExp() = default;
    explicit VbRegExp(const QString &pattern, bool ignoreCase = false, bool global = true,
                      bool multiline = false);
    explicit VbRegExp(const MappedPattern &pattern, bool ignoreCase = false, bool global = true,
                      bool multiline = false);

    QString pattern() const { return m_pattern.text(); }
    void setPattern(const QString &pattern);
    void setPattern(const MappedPattern &pattern);
    bool ignoreCase() const { return m_ignoreCase; }
    void setIgnoreCase(bool on);
    bool global() const { return m_global; }
    void setGlobal(bool on) { m_global = on; }
    bool multiline() const { return m_multiline; }
    void setMultiline(bool on);
    // The program's own hint for one of its patterns, never taken from a user's. run is a
    // pattern in this dialect, without groups, such that where the pattern has no match from a
    // start at which run matches, it has none from any later start inside the text that run
    // takes there (its first way of matching) either. After such a start the search goes on at
    // the end of that text instead of one character further: a pattern that fails at every
    // start of a long run (the wildcard's word in a long word) then takes the run once, not
    // once for each of its characters. The matches stay the same; a wrong hint loses matches.
    // Empty: none.
    QString skipRun() const { return m_skipRun; }
    void setSkipRun(const QString &run);

    bool test(const QString &text) const;
    // Every match (only the first unless Global).
    VbMatches execute(const QString &text) const;
    // Replaces every match (only the first unless Global) with the expanded replacement.
    QString replace(const QString &text, const QString &replacement) const;

    // Calls visit for each match in ECMAScript order until it returns false.
    void forEachMatch(const QString &text, const std::function<bool(const VbMatch &)> &visit) const;
    // The match that starts exactly at offset, if any (lookbehind sees the text before it).
    bool matchAt(const QString &text, int offset, VbMatch &match) const;
    int groupCount() const;

    // The pattern as PCRE2 reads it, with a skip run (see setSkipRun) when one is given: the
    // pattern first, then the run, which passes what it matched over when the pattern failed.
    static QString translatePattern(const QString &pattern, bool multiline, const QString &skipRun = QString());
    // The text with every lone surrogate replaced by U+FFFD.
    static QString sanitized(const QString &text);

private:
    const QRegularExpression &compiled() const;
    // The next match from pos on in subject (the sanitized text; ECMAScript's search from one
    // offset), within the budget, its values cut from text; firstIndex() -1 when there is none.
    VbMatch nextMatch(const QString &subject, const QString &text, qsizetype pos) const;

    MappedPattern m_pattern;
    QString m_skipRun;
    bool m_ignoreCase = false;
    bool m_global = false;
    bool m_multiline = false;
    mutable bool m_dirty = true;
    mutable QRegularExpression m_re;
    mutable int m_captureCount = 0;
    mutable std::shared_ptr<BudgetedSearch> m_search;
    mutable QString m_searchSource;
};
