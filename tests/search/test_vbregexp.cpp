#include "core/platform/vberror.h"
#include "core/platform/vbregexp.h"

#include <QTest>

// Matches as "offset:length" joined by blanks.
static QString matchList(const VbRegExp &re, const QString &text)
{
    QStringList out;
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
    void subMatches();
    void badPatternRaises();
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
    QTest::newRow("unknown letter escape") << "\\q\\e\\A" << false << "qeA";
    QTest::newRow("known escapes kept") << "\\b\\d\\w\\s\\n\\t" << false << "\\b\\d\\w\\s\\n\\t";
    QTest::newRow("punctuation escapes kept") << "\\.\\$\\(" << false << "\\.\\$\\(";
    QTest::newRow("multiline anchors") << "^a$" << true << "(?<![^\\r\\n])a(?![^\\r\\n])";
    QTest::newRow("single-line end") << "^a$" << false << "^a\\z";
    QTest::newRow("anchors in a class stay") << "[^$]" << true << "[^$]";
    QTest::newRow("bracket inside a class") << "[[a]" << false << "[\\[a]";
    QTest::newRow("empty class") << "a[]" << false << "a(?!)";
    QTest::newRow("any-character class") << "[^]" << false << "[\\s\\S]";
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
    QTest::newRow("empty then longer at same place") << "(?:)|b" << false << "b" << "0:0 1:0";
    QTest::newRow("surrogate pair stepped whole") << "x*" << false << QString::fromUtf8("\xF0\x9F\x98\x80") << "0:0 2:0";
    QTest::newRow("lone surrogate keeps offsets") << "a" << false << QString(QChar(0xD800)) + "a" << "1:1";
    QTest::newRow("line anchors at CR LF") << "^\\w" << false << "ab\r\ncd\ne" << "0:1 4:1 7:1";
    QTest::newRow("dot stops at LF only") << "." << false << "\r\n" << "0:1";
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
    QTest::newRow("missing group stays literal") << "(b)" << "abc" << "$2$0" << "a$2$0c";
    QTest::newRow("two digits fall back to one") << "(b)" << "abc" << "$10" << "ab0c";
    QTest::newRow("group that took no part") << "(x)?b" << "abc" << "[$1]" << "a[]c";
    QTest::newRow("empty matches") << "b*" << "abc" << "-" << "-a--c-";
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

void TestVbRegExp::subMatches()
{
    VbRegExp re(QStringLiteral("(a)(x)?(c)"), false, false, false);
    QVERIFY(re.test(QStringLiteral("zac")));
    const VbMatches m = re.execute(QStringLiteral("zac ac"));
    QCOMPARE(m.size(), 1); // not Global: the first match only
    QCOMPARE(m.first().value(), QStringLiteral("ac"));
    QCOMPARE(m.first().subMatches(), (QStringList{"a", "", "c"}));
    QCOMPARE(re.replace(QStringLiteral("ac ac"), QStringLiteral("$3")), QStringLiteral("c ac"));
}

void TestVbRegExp::badPatternRaises()
{
    VbRegExp re(QStringLiteral("("));
    try {
        re.test(QStringLiteral("x"));
        QFAIL("no error");
    } catch (const VbError &e) {
        QCOMPARE(e.number, int(VbRegExp::errSyntax));
        QVERIFY(e.description.startsWith(QStringLiteral("Syntax error in regular expression")));
    }
}

void TestVbRegExp::runawayPatternRaises()
{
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
