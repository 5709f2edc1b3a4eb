/*
 * Tests the dialect's regular expression class over PCRE2. It covers translatePattern's rewriting
 * into PCRE2 syntax, match offsets and lengths from execute, replace's dollar tokens, the dialect
 * cases C1 to C13, Value and SubMatches, and the errors raised as VbError. matchList turns a match
 * collection into "offset:length" text, so each data row states its expected result as one string.
 * The constructor's arguments are pattern, ignore case, global and multiline. Syntax and runaway
 * errors only surface when a method runs the pattern.
 */
#include "core/platform/vb/vberror.h"
#include "core/platform/regex/vbregexp.h"

#include <QTest>

// Matches as "offset:length" joined by blanks.
static QString matchList(const VbRegExp &re, const QString &text)
{
    QStringList out;
    // Offsets and lengths count UTF-16 units, as the surrogate rows show: one emoji has length 2.
    for (const VbMatch &m : re.execute(text))
        out << QStringLiteral("%1:%2").arg(m.firstIndex()).arg(m.length());
    return out.join(QLatin1Char(' '));
}

class TestVbRegExp : public QObject {
    Q_OBJECT
private slots:
    void translate_data();
    void translate();
    void matches_data();
    void matches();
    void replace_data();
    void replace();
    void dialect_data();
    void dialect();
    void values_data();
    void values();
    void subMatches();
    void badPatternRaises();
    void syntaxErrorPosition_data();
    void syntaxErrorPosition();
    void runawayPatternRaises();
};

void TestVbRegExp::translate_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unicode escape") << "\\u00e9" << false << "\\x{00e9}";
    QTest::newRow("short unicode stays a letter") << "\\u12" << false << "u12";
    QTest::newRow("hex escape") << "\\x41" << false << "\\x{41}";
    QTest::newRow("vertical tab") << "\\v" << false << "\\x0B";
    // Letters with no meaning in the dialect lose their backslash instead of reaching PCRE2, where
    // \e and \A have meanings of their own.
    QTest::newRow("unknown letter escape") << "\\q\\e\\A" << false << "qeA";
    QTest::newRow("known escapes kept") << "\\b\\d\\w\\s\\n\\t" << false << "\\b\\d\\w\\s\\n\\t";
    QTest::newRow("punctuation escapes kept") << "\\.\\$\\(" << false << "\\.\\$\\(";
    // With multiline on, ^ and $ become lookarounds that take both CR and LF as line breaks. A
    // position is then a line edge when nothing, or a break, lies beside it.
    QTest::newRow("multiline anchors") << "^a$" << true << "(?<![^\\r\\n])a(?![^\\r\\n])";
    // Without multiline, $ becomes \z, so it matches only at the very end and not before a final
    // newline.
    QTest::newRow("single-line end") << "^a$" << false << "^a\\z";
    QTest::newRow("anchors in a class stay") << "[^$]" << true << "[^$]";
    QTest::newRow("bracket inside a class") << "[[a]" << false << "[\\[a]";
    // An empty class matches nothing and is written as (?!). (*NO_START_OPT) switches off PCRE2's
    // start-up optimisation; the rows for back-references, alternatives and lookahead add it, and
    // the plain-pattern row does not.
    QTest::newRow("empty class") << "a[]" << false << "(*NO_START_OPT)a(?!)";
    QTest::newRow("any-character class") << "[^]" << false << "[\\s\\S]";
    // \1 becomes a conditional, so a reference to a group that has not matched yields empty text,
    // as the C1 rows test.
    QTest::newRow("back-reference") << "(a)\\1" << false << "(*NO_START_OPT)(a)(?(1)\\g{1})";
    // With one group, \12 exceeds the group count and is read as octal 12 (ten, hex a). \8 has no
    // octal digit and stays a literal 8.
    QTest::newRow("octal escape beyond the groups") << "(a)\\12\\8" << false << "(a)\\x{a}8";
    QTest::newRow("alternatives") << "a|b" << false << "(*NO_START_OPT)a|b";
    QTest::newRow("lookahead") << "a(?=b)" << false << "(*NO_START_OPT)a(?=b)";
    QTest::newRow("plain pattern keeps the start-up optimisation") << "(a+)[bc]?.{2}" << false << "(a+)[bc]?.{2}";
    // Beside a class escape such as \w a hyphen cannot form a range, so it is escaped to a
    // literal, while a-c stays a range.
    QTest::newRow("hyphen beside a class escape") << "[\\w-.a-c]" << false << "[\\w\\-.a-c]";
    // Escaping the first colon keeps PCRE2 from taking [: ... :] as POSIX class syntax.
    QTest::newRow("POSIX-like class") << "[:a:]" << false << "[\\:a:]";
    // A high and a low surrogate escape together become one code point, here U+1F600; a lone one
    // becomes \x{fffd} in the pattern.
    QTest::newRow("surrogate pair escape") << "\\uD83D\\uDE00" << false << "\\x{1f600}";
    QTest::newRow("lone surrogate escape") << "\\uD83D" << false << "\\x{fffd}";
    // A brace that starts no valid bound is escaped, so PCRE2 sees a literal.
    QTest::newRow("literal brace") << "a{b}" << false << "a\\{b}";
}

void TestVbRegExp::translate()
{
    QFETCH(QString, pattern);
    QFETCH(bool, multiline);
    QFETCH(QString, expected);
    QCOMPARE(VbRegExp::translatePattern(pattern, multiline), expected);
}

void TestVbRegExp::matches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // After an empty match the next try starts one character further.
    QTest::newRow("empty matches step") << "a*" << false << "baaa" << "0:0 1:3 4:0";
    // At offset 0 the empty alternative wins. The next try starts at 1, past the b, so b itself is
    // never matched.
    QTest::newRow("empty then longer at same place") << "(?:)|b" << false << "b" << "0:0 1:0";
    // The emoji is two UTF-16 units, and after the empty match at 0 the step skips both, so the
    // next try is at 2 and not inside the pair.
    QTest::newRow("surrogate pair stepped whole") << "x*" << false << QString::fromUtf8("\xF0\x9F\x98\x80") << "0:0 2:0";
    // The lone high surrogate still counts as one unit, so "a" is reported at offset 1.
    QTest::newRow("lone surrogate keeps offsets") << "a" << false << QString(QChar(0xD800)) + "a" << "1:1";
    // In "ab\r\ncd\ne" the line starts are 0, 4 (after CR LF) and 7 (after LF).
    QTest::newRow("line anchors at CR LF") << "^\\w" << false << "ab\r\ncd\ne" << "0:1 4:1 7:1";
    // In the text CR LF, dot matches the CR at 0 but not the LF at 1.
    QTest::newRow("dot stops at LF only") << "." << false << "\r\n" << "0:1";
    // é is outside \w, so "café" yields only its first three characters.
    QTest::newRow("word class is ASCII") << "\\w+" << false << QString::fromUtf8("caf\xC3\xA9") << "0:3";
    QTest::newRow("ignore case") << "abc" << true << "xABC" << "1:3";
    QTest::newRow("escaped letter literal") << "\\q" << false << "aq" << "1:1";
}

void TestVbRegExp::matches()
{
    QFETCH(QString, pattern);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Multiline is set only for patterns that start with ^, which among these rows is the CR LF
    // one. Global is on, so every match is listed.
    VbRegExp re(pattern, ignoreCase, true, pattern.startsWith(QLatin1Char('^')));
    QCOMPARE(matchList(re, text), expected);
}

void TestVbRegExp::replace_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("groups") << "(\\w+);" << "ab; cd;" << "[$1]" << "[ab] [cd]";
    QTest::newRow("dollar dollar") << "b" << "abc" << "$$" << "a$c";
    QTest::newRow("whole match") << "b" << "abc" << "<$&>" << "a<b>c";
    QTest::newRow("before and after") << "b" << "abc" << "[$`|$']" << "a[a|c]c";
    // $2 names a group that does not exist and $0 is no group, so both stay as typed.
    QTest::newRow("missing group stays literal") << "(b)" << "abc" << "$2$0" << "a$2$0c";
    // With one group, $10 is read as $1 followed by a literal 0, giving "b" + "0".
    QTest::newRow("two digits fall back to one") << "(b)" << "abc" << "$10" << "ab0c";
    QTest::newRow("group that took no part") << "(x)?b" << "abc" << "[$1]" << "a[]c";
    // b* matches empty at 0, "b" at 1, then empty at 2 and at 3, which gives four dashes around a
    // and c.
    QTest::newRow("empty matches") << "b*" << "abc" << "-" << "-a--c-";
    // A dollar at the end names nothing and stays literal.
    QTest::newRow("trailing dollar") << "b" << "abc" << "$" << "a$c";
}

void TestVbRegExp::replace()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    VbRegExp re(pattern, false, true, false);
    QCOMPARE(re.replace(text, replacement), expected);
}

// Each row: pattern, flags ("i" IgnoreCase, "m" Multiline; always Global), text, and the
// matches as "offset:length" ("" for none, "error" for error 5017).
void TestVbRegExp::dialect_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString lone = QString(QChar(0xD83D));
    // A reference to a group that has not taken part matches the empty text.
    QTest::newRow("C1 optional group") << "(a)?\\1b" << "" << "b" << "0:1";
    QTest::newRow("C1 reference before its group") << "\\1(a)" << "" << "a" << "0:1";
    QTest::newRow("C1 reference inside its group") << "(a\\1)" << "" << "a" << "0:1";
    QTest::newRow("C1 group that took part") << "(a)\\1" << "" << "aab" << "0:2";
    QTest::newRow("C1 ignore case") << "(a)\\1" << "i" << "aA" << "0:2";
    // "\N" beyond the groups is an octal escape, "\8" and "\9" the digits.
    QTest::newRow("C2 octal") << "\\1" << "" << "\x01" << "0:1";
    QTest::newRow("C2 eight") << "\\8" << "" << "8" << "0:1";
    QTest::newRow("C2 two digits beyond the groups") << "(a)\\12" << "" << "a\n" << "0:2";
    QTest::newRow("C2 three digits at most") << "\\1011" << "" << "A1" << "0:2";
    // Faults of PCRE2 10.42's start-up optimisation.
    QTest::newRow("C4 star") << "(aa|\\1*b)" << "" << "b" << "0:1";
    QTest::newRow("C4 optional") << "(aa|\\1?b)" << "" << "b" << "0:1";
    QTest::newRow("C4 counted") << "(abc|\\1{0,2}d)" << "" << "d" << "0:1";
    // In "x-x" the empty alternative plus one hyphen must match at 1.
    QTest::newRow("C4 empty alternative") << "(?:-|)-*-" << "" << "x-x" << "1:1";
    QTest::newRow("C4 lookahead") << "(?=a)b{0,2}a" << "" << "a" << "0:1";
    // Syntax of PCRE2 that the dialect does not have.
    QTest::newRow("C5 possessive") << "a++" << "" << "a" << "error";
    QTest::newRow("C5 inline option") << "(?i)a" << "" << "a" << "error";
    QTest::newRow("C5 UCP verb") << "(*UCP)\\w" << "" << "a" << "error";
    QTest::newRow("C5 FAIL verb") << "(*FAIL)" << "" << "a" << "error";
    QTest::newRow("C5 CR verb") << "(*CR)a" << "" << "a" << "error";
    QTest::newRow("C5 comment") << "(?#x)a" << "" << "a" << "error";
    QTest::newRow("C5 atomic group") << "(?>a)" << "" << "a" << "error";
    QTest::newRow("C5 branch reset") << "(?|a)" << "" << "a" << "error";
    QTest::newRow("C5 P named group") << "(?P<n>a)" << "" << "a" << "error";
    QTest::newRow("C5 quoted named group") << "(?'n'a)" << "" << "a" << "error";
    QTest::newRow("C5 callout") << "(?C)a" << "" << "a" << "error";
    QTest::newRow("C5 quantifier after a quantifier") << "a{2}*" << "" << "aa" << "error";
    // a+? stays lazy, so each "a" is a match of its own.
    QTest::newRow("C5 lazy quantifier kept") << "a+?" << "" << "aa" << "0:1 1:1";
    QTest::newRow("C5 lookahead kept") << "a(?!b)" << "" << "abac" << "2:1";
    // A quantified anchor is refused with and without Multiline.
    QTest::newRow("C6 multiline start") << "^*a" << "m" << "a" << "error";
    QTest::newRow("C6 start") << "^*a" << "" << "a" << "error";
    QTest::newRow("C6 multiline end") << "a$+" << "m" << "a" << "error";
    QTest::newRow("C6 word boundary") << "\\b?a" << "" << "a" << "error";
    // A quantified lookahead is accepted, unlike a quantified anchor.
    QTest::newRow("C6 quantified lookahead kept") << "(?=a)*a" << "" << "a" << "0:1";
    // A class escape at the end of a range: the hyphen is a member of its own.
    QTest::newRow("C7 escape first") << "[\\w-.]+" << "" << "a-b.c" << "0:5";
    QTest::newRow("C7 escape last") << "[.-\\d]+" << "" << "x.-5" << "1:3";
    // The whole 23-character address matches, with hyphen and dot both members of the first class.
    QTest::newRow("C7 e-mail") << "^[\\w-\\.]+@([\\w-]+\\.)+[\\w-]{2,4}$" << ""
                               << "jo.doe@mail.example.org" << "0:23";
    // After the range a-c the hyphen cannot start another range, so the class holds a to c, "-"
    // and "e".
    QTest::newRow("C7 range then hyphen") << "[a-c-e]+" << "" << "b-e" << "0:3";
    // Inside a class \B is a plain "B", and \b is a backspace in the next row.
    QTest::newRow("C8 B in a class") << "[\\B]" << "" << "aB" << "1:1";
    QTest::newRow("C8 backspace in a class") << "[\\b]" << "" << "a\b" << "1:1";
    QTest::newRow("C10 POSIX-like class") << "[:a:]" << "" << "b:a" << "1:1 2:1";
    // [=a=] is a plain set of "=" and "a".
    QTest::newRow("C10 equals-like class") << "[=a=]" << "" << "=" << "0:1";
    // Surrogate escapes.
    QTest::newRow("C11 pair") << "\\uD83D\\uDE00" << "" << emoji << "0:2";
    QTest::newRow("C11 pair in a class") << "[\\uD83D\\uDE00]" << "" << "a" + emoji << "1:2";
    QTest::newRow("C11 lone") << "\\uD83D" << "" << "x" + lone + "y" << "1:1";
    QTest::newRow("C11 lone range") << "[\\uD800-\\uDFFF]" << "" << "x" + lone + emoji << "1:1";
    QTest::newRow("C11 range across") << "[\\u00ff-\\uD800]+" << "" << QString::fromUtf8("a\xC3\xBF\xE4\xB8\x80") + lone << "1:3";
    // Kept as PCRE2 has them (see vbregexp.h).
    QTest::newRow("C3 empty pass of a group") << "(?:|a)+." << "" << "ab" << "0:1 1:1";
    // A bound above 65535 stays a syntax error, as in PCRE2.
    QTest::newRow("C9 bound above 65535") << "a{65536}" << "" << "a" << "error";
    // Ignore case uses Unicode case folding, so the Kelvin sign matches k.
    QTest::newRow("C13 Kelvin sign") << "k" << "i" << QString(QChar(0x212A)) << "0:1";
    QTest::newRow("C13 Ohm sign") << "\\u03C9" << "i" << QString(QChar(0x2126)) << "0:1";
    QTest::newRow("C13 long s") << "s" << "i" << QString(QChar(0x017F)) << "0:1";
}

void TestVbRegExp::dialect()
{
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Global is always on, so matchList lists every match.
    VbRegExp re(pattern, flags.contains(QLatin1Char('i')), true, flags.contains(QLatin1Char('m')));
    QString found;
    try {
        found = matchList(re, text);
    } catch (const VbError &e) {
        // Only the syntax error is expected here; any other VbError number fails the row.
        QCOMPARE(e.number, int(VbRegExp::errSyntax));
        found = QStringLiteral("error");
    }
    QCOMPARE(found, expected);
}

// Execute's Value and SubMatches, each match as "value(group,group...)" joined by "|".
void TestVbRegExp::values_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString lone = QString(QChar(0xD83D));
    // Dot takes the lone surrogate as one character, and Value and SubMatches return it as it
    // stands.
    QTest::newRow("C12 lone surrogate as it stands") << "(.)" << "a" + lone + "b"
                                                    << "a(a)|" + lone + "(" + lone + ")|b(b)";
    QTest::newRow("C1 group that took no part") << "(a)?\\1b" << "b" << "b()";
    // SubMatches keep the last pass of a repeated group: (a*) ends on an empty pass after "aa", so
    // group 1 is empty.
    QTest::newRow("C3 last pass of a group") << "(a*)+b" << "aab" << "aab()";
    // The last pass took the b branch, yet group 1 keeps the "a" from the earlier pass.
    QTest::newRow("C3 capture of an earlier pass") << "(?:(a)|b)+" << "ab" << "ab(a)";
    // In "aab b" the first match's group holds "a"; in the second match, "b", the group took no
    // part and comes back empty.
    QTest::newRow("named group and reference") << "(?<n>a)?\\k<n>b" << "aab b" << "aab(a)|b()";
}

void TestVbRegExp::values()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const VbRegExp re(pattern, false, true, false);
    QStringList found;
    for (const VbMatch &m : re.execute(text))
        found << m.value() + QLatin1Char('(') + m.subMatches().join(QLatin1Char(',')) + QLatin1Char(')');
    QCOMPARE(found.join(QLatin1Char('|')), expected);
}

void TestVbRegExp::subMatches()
{
    // Global is off, so execute returns at most one match and replace changes only the first.
    VbRegExp re(QStringLiteral("(a)(x)?(c)"), false, false, false);
    QVERIFY(re.test(QStringLiteral("zac")));
    const VbMatches m = re.execute(QStringLiteral("zac ac"));
    QCOMPARE(m.size(), 1); // not Global: the first match only
    QCOMPARE(m.first().value(), QStringLiteral("ac"));
    // (x)? takes no part in "ac", so its SubMatch is an empty string rather than left out.
    QCOMPARE(m.first().subMatches(), (QStringList{"a", "", "c"}));
    // $3 is "c", and only the first "ac" is replaced because global is off.
    QCOMPARE(re.replace(QStringLiteral("ac ac"), QStringLiteral("$3")), QStringLiteral("c ac"));
}

void TestVbRegExp::badPatternRaises()
{
    // Building the object with an unbalanced "(" does not throw; the error comes when test runs
    // the pattern.
    VbRegExp re(QStringLiteral("("));
    try {
        re.test(QStringLiteral("x"));
        QFAIL("no error");
    } catch (const VbError &e) {
        QCOMPARE(e.number, int(VbRegExp::errSyntax));
        QVERIFY(e.description.startsWith(QStringLiteral("Syntax error in regular expression")));
    }
}

// Error 5017 names the place in the pattern as the user wrote it, whatever the translation
// added in front or rewrote before it.
void TestVbRegExp::syntaxErrorPosition_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<int>("position");
    QTest::newRow("bound above 65535") << "x{65536}" << false << 7;
    // Each row puts a prefix of n characters before x{65536}, and the expected position is 7 + n
    // in the user's text. For example, "a|" gives 9, though translation adds (*NO_START_OPT) in
    // front.
    QTest::newRow("after alternatives") << "a|x{65536}" << false << 9;
    QTest::newRow("after a lookahead") << "(?=a)x{65536}" << false << 12;
    QTest::newRow("after a unicode escape") << "\\u0041x{65536}" << false << 13;
    QTest::newRow("after a vertical tab") << "\\vx{65536}" << false << 9;
    QTest::newRow("after a back-reference") << "(a)\\1x{65536}" << false << 12;
    // Both anchors become long lookarounds, yet they still count as two characters.
    QTest::newRow("after multiline anchors") << "^$x{65536}" << true << 9;
    QTest::newRow("after a class") << "[\\w-.]x{65536}" << false << 13;
    // Inside a rewritten piece: the piece as the user wrote it.
    QTest::newRow("reference to a missing name") << "(?<a>x)|\\k<zz>" << false << 8;
    // A quantified lookbehind is refused as a quantified anchor is, at its quantifier.
    QTest::newRow("quantified lookbehind") << "(?<=a)*b" << false << 6;
    QTest::newRow("optional negative lookbehind") << "(?<!a)?b" << false << 6;
    // In "a|^*b" the * is at offset 3.
    QTest::newRow("quantified anchor") << "a|^*b" << false << 3;
}

void TestVbRegExp::syntaxErrorPosition()
{
    QFETCH(QString, pattern);
    QFETCH(bool, multiline);
    QFETCH(int, position);
    const VbRegExp re(pattern, false, true, multiline);
    try {
        re.execute(QStringLiteral("ab"));
        QFAIL("no error");
    } catch (const VbError &e) {
        QCOMPARE(e.number, int(VbRegExp::errSyntax));
        // The description must end in "at position N", and N is captured for the comparison.
        static const QRegularExpression form(QStringLiteral("^Syntax error in regular expression: .+ at position (\\d+)$"));
        const QRegularExpressionMatch m = form.match(e.description);
        QVERIFY2(m.hasMatch(), qPrintable(e.description));
        QCOMPARE(m.captured(1).toInt(), position);
    }
}

void TestVbRegExp::runawayPatternRaises()
{
    // Nested quantifiers make the failing match at "!" backtrack exponentially over 3000 letters,
    // so the engine's limit has to raise errTooComplex instead of running on.
    VbRegExp re(QStringLiteral("(\\w+\\s?)+$"));
    try {
        re.test(QString(3000, QLatin1Char('a')) + QLatin1Char('!'));
        QFAIL("no error");
    } catch (const VbError &e) {
        QCOMPARE(e.number, int(VbRegExp::errTooComplex));
    }
}

QTEST_GUILESS_MAIN(TestVbRegExp)
#include "test_vbregexp.moc"
