// The search engine's bounds: the time one operation may spend matching, the length of the text
// a Replace All may build, memory running out, and wildcards whose translation is too much for
// the pattern compiler.

#include "search/engine/csearch.h"

#include "core/platform/regex/budgetedsearch.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vberror.h"
#include "core/platform/regex/vbregexp.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <new>

namespace {

// The issue's text: 3,120 runs of twenty a's and a blank, 65,535 characters.
QString runsOfA()
{
    QString text;
    while (text.size() < 65535)
        text += QStringLiteral("aaaaaaaaaaaaaaaaaaaa ");
    text.truncate(65535);
    return text;
}

// The number and word wildcards as they were first translated, with nested repetitions: the
// reference for the matches of the translations without them. Builds the expression of a
// pattern made of "@", "#", "*", "?", "%", bracket expressions and plain characters.
QString nestedTranslation(const QString &pattern, const QString &letters, const QString &wordChars, bool whole,
                          int anchor, const QString &thousands, const QString &decimal)
{
    auto sep = [](const QString &separator, bool grouping) {
        if (grouping && separator == QLatin1String("space"))
            return QStringLiteral(" ");
        QString out;
        for (QChar c : separator) {
            if (QStringLiteral("\\^$.|?*+()[]{}").contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
        return out;
    };
    const QString g = sep(thousands, true);
    const QString d = sep(decimal, false);
    const QString number = QStringLiteral("(?:[+-]?\\d") + d + QStringLiteral("\\d+(?:") + g
        + QStringLiteral("\\d+)*[eE][+-]?\\d+(?:") + g + QStringLiteral("\\d+)*)") + QStringLiteral("|(?:[+-]?\\d+(?:")
        + g + QStringLiteral("\\d+)*(?:(?:") + d + QStringLiteral("\\d+)*(?:") + g + QStringLiteral("\\d+)*))");
    const QString word = QLatin1Char('[') + letters + QStringLiteral("]{1}(?:[") + wordChars
        + QStringLiteral("]*(?:(?:'|-)?[") + wordChars + QStringLiteral("])+)*");
    QString r;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'@') {
            r += QLatin1Char('(') + word + QLatin1Char(')');
        } else if (c == u'#') {
            r += QLatin1Char('(') + number + QLatin1Char(')');
        } else if (c == u'*') {
            r += QStringLiteral("(.*?)");
        } else if (c == u'?') {
            r += QStringLiteral("(.)");
        } else if (c == u'%') {
            r += QStringLiteral("([0-9])");
        } else if (c == u'[') {
            const qsizetype close = pattern.indexOf(u']', i);
            r += QLatin1Char('(') + pattern.mid(i, close - i + 1) + QLatin1Char(')');
            i = close;
        } else {
            r += QRegularExpression::escape(QString(c));
        }
    }
    if (whole)
        r = QStringLiteral("\\b") + r + QStringLiteral("\\b");
    if (anchor == 0 && !whole)
        r = QStringLiteral("\\b") + r;
    if (anchor == 1 && !whole)
        r += QStringLiteral("\\b");
    if (anchor == 2)
        r = QLatin1Char('^') + r;
    if (anchor == 3)
        r += QLatin1Char('$');
    return r;
}

// "offset:length" of every match with its groups, as the search engine iterates them.
QString matchesOf(const VbRegExp &re, const QString &text)
{
    QStringList out;
    try {
        re.forEachMatch(text, [&](const VbMatch &m) {
            QString hit = QStringLiteral("%1:%2").arg(m.firstIndex()).arg(m.length());
            for (int k = 1; k <= m.groupCount(); ++k)
                hit += QStringLiteral("/%1:%2").arg(m.capturedStart(k)).arg(m.capturedLength(k));
            out << hit;
            return true;
        });
    } catch (const VbError &e) {
        out << QStringLiteral("error %1 %2").arg(e.number).arg(e.description);
    }
    return out.join(QLatin1Char(' '));
}

// "offset:length" of the first match at or after from, "" when there is none.
QString firstMatchFrom(const BudgetedSearch &search, const QString &text, int from)
{
    QVarLengthArray<int, 8> groups;
    try {
        if (!search.next(text, from, groups))
            return QString();
    } catch (const VbError &e) {
        return QStringLiteral("error %1").arg(e.number);
    }
    return QStringLiteral("%1:%2").arg(groups[0]).arg(groups[1]);
}

// The length of the match that begins at offset, "" when there is none.
QString matchAt(const VbRegExp &re, const QString &text, int offset)
{
    VbMatch match;
    try {
        if (!re.matchAt(text, offset, match))
            return QString();
    } catch (const VbError &e) {
        return QStringLiteral("error %1").arg(e.number);
    }
    return QString::number(match.length());
}

// A text view whose text cannot be read: memory runs out.
class ExhaustedView : public MemoryTextView {
public:
    QString text() const override { throw std::bad_alloc(); }
};

class ExhaustedHost : public RecordingSearchHost {
public:
    TextView &textView() override { return m_view; }

private:
    ExhaustedView m_view;
};

} // namespace

class TestSearchBounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("MURVANE_CONFIG_DIR", m_dir.path().toLocal8Bit());
        qputenv("MURVANE_DATA_DIR", m_dir.path().toLocal8Bit());
        SettingsStore::instance().reload();
    }
    void init()
    {
        m_host.clear();
        m_msgs.clear();
    }

    // A pattern that is slow at every start, each start under PCRE2's own limit: the whole
    // operation stops at its budget with error 28, the text as it was.
    void slowPatternStopsAtTheBudget_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("operation");
        QTest::newRow("find all, a match at every start") << "(?:a+)+c|a" << 0;
        QTest::newRow("replace all, a match at every start") << "(?:a+)+c|a" << 1;
        QTest::newRow("find all, no match anywhere") << "(?:a+)+[cd]" << 0;
        QTest::newRow("search, no match anywhere") << "(?:a+)+[cd]" << 2;
    }
    void slowPatternStopsAtTheBudget()
    {
        QFETCH(QString, pattern);
        QFETCH(int, operation);
        const QString text = runsOfA();
        setText(text, 7, 3);
        QString procedure;
        switch (operation) {
        case 0:
            QCOMPARE(m_engine.RegExpFindAll(text, pattern, true), 0);
            QVERIFY(m_engine.results().isEmpty());
            procedure = QStringLiteral("RegExpFindAll");
            break;
        case 1:
            m_engine.RegExpReplaceAll(pattern, QStringLiteral("b"), true, false, false);
            procedure = QStringLiteral("RegExpReplaceAll");
            break;
        default:
            m_engine.RegExpSearch(text, pattern, false, true, true);
            procedure = QStringLiteral("RegExpGetAllMatches");
            break;
        }
        QVERIFY(!m_msgs.texts().isEmpty());
        const QString report = m_msgs.texts().first();
        QVERIFY2(report.contains(QStringLiteral("(error 28)\r\n in CSearch::") + procedure), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("takes too many steps")));
        QCOMPARE(m_host.view().text(), text);
        QCOMPARE(m_host.view().selStart(), 7);
        QCOMPARE(m_host.view().selLength(), 3);
    }

    // The quick search with its low limit for each start gives the same matches as one plain
    // search, also where a start needs more than that limit.
    void quickSearchKeepsTheMatches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        const QString longLine = QStringLiteral("x") + QString(30000, QLatin1Char('a')) + QStringLiteral("b\nxb");
        QTest::newRow("long lazy runs") << "x.*?b" << longLine << 2;
        QTest::newRow("long greedy runs") << "x[^\\n]*b" << longLine << 2;
        QTest::newRow("slow start between quick ones")
            << "(?:a+)+c|b" << QStringLiteral("bb") + QString(16, QLatin1Char('a')) + QStringLiteral("bb") << 4;
    }
    void quickSearchKeepsTheMatches()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(int, count);
        const QRegularExpression plain(VbRegExp::translatePattern(pattern, true));
        QList<qsizetype> expected;
        for (auto it = plain.globalMatch(text); it.hasNext();)
            expected << it.next().capturedStart();
        QCOMPARE(expected.size(), count);
        QList<qsizetype> found;
        VbRegExp(pattern, false, true, true).forEachMatch(text, [&](const VbMatch &m) {
            found << m.firstIndex();
            return true;
        });
        QCOMPARE(found, expected);
    }

    // The budgeted search follows the expression's settings when they change.
    void settingsChangeTheBudgetedSearch()
    {
        VbRegExp re(QStringLiteral("a"), false, true, false);
        QCOMPARE(re.execute(QStringLiteral("aA")).size(), 1);
        re.setIgnoreCase(true);
        QCOMPARE(re.execute(QStringLiteral("aA")).size(), 2);
        re.setPattern(QStringLiteral("b"));
        QCOMPARE(re.execute(QStringLiteral("aAbB")).size(), 2);
    }

    // A Replace All whose result would pass 2^24 characters is refused before it is built:
    // error 7, the text as it was.
    void replaceAllBeyondTheLongestText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("regular expression, the text before each x") << 2 << "x" << "$`" << "RegExpReplaceAll";
        QTest::newRow("wildcard, the text after each x") << 1 << "x" << "$'" << "WildcardReplaceAll";
        QTest::newRow("simple, a long replacement") << 0 << "x" << QString(300, QLatin1Char('y')) << "SimpleReplaceAll";
    }
    void replaceAllBeyondTheLongestText()
    {
        QFETCH(int, mode);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, procedure);
        const QString text(65535, QLatin1Char('x'));
        setText(text, 3, 1);
        switch (mode) {
        case 0: m_engine.SimpleReplaceAll(search, replacement, false, true, false, false, false); break;
        case 1:
            m_engine.WildcardReplaceAll(search, replacement, false, true, false, false, 4, QStringLiteral("."),
                                        QStringLiteral(","), false);
            break;
        default: m_engine.RegExpReplaceAll(search, replacement, true, false, false); break;
        }
        QCOMPARE(m_msgs.texts().size(), 1);
        QVERIFY2(m_msgs.texts().first().contains(QStringLiteral("Out of memory (error 7)")), qPrintable(m_msgs.texts().first()));
        QVERIFY(m_msgs.texts().first().contains(QStringLiteral("CSearch::") + (mode == 1 ? QStringLiteral("RegExpReplaceAll") : procedure)));
        QCOMPARE(m_host.view().text(), text);
    }

    // Up to the bound the result is built.
    void replaceAllUpToTheLongestText()
    {
        const QString text(4096, QLatin1Char('x'));
        setText(text);
        m_engine.RegExpReplaceAll(QStringLiteral("x"), QStringLiteral("$`"), true, false, true);
        QVERIFY(m_msgs.texts().isEmpty());
        QCOMPARE(m_host.view().text().size(), 4096 * 4095 / 2);
    }

    // Memory running out inside an operation is reported as error 7 and the operation ends;
    // nothing passes to the caller.
    void memoryRunningOutIsReported_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("simple search") << 0 << "SimpleSearch";
        QTest::newRow("simple replace all") << 1 << "SimpleReplaceAll";
        QTest::newRow("regular-expression replace all") << 2 << "RegExpReplaceAll";
        QTest::newRow("wildcard search") << 3 << "WildcardSearch";
        QTest::newRow("regular-expression replace") << 4 << "RegExpReplace";
    }
    void memoryRunningOutIsReported()
    {
        QFETCH(int, operation);
        QFETCH(QString, procedure);
        ExhaustedHost host;
        CSearch engine(&host);
        switch (operation) {
        case 0: engine.SimpleSearch(QStringLiteral("a"), false, false, true, false, false, false); break;
        case 1: engine.SimpleReplaceAll(QStringLiteral("a"), QStringLiteral("b"), false, false, false, false, true); break;
        case 2: engine.RegExpReplaceAll(QStringLiteral("a"), QStringLiteral("b"), false, false, true); break;
        case 3:
            engine.WildcardSearch(QStringLiteral("a"), false, false, true, false, false, 4, QStringLiteral("."),
                                  QStringLiteral(","));
            break;
        default: engine.RegExpReplace(QStringLiteral("a"), QStringLiteral("b"), false, true, false, false, true); break;
        }
        QCOMPARE(m_msgs.texts().size(), 1);
        QVERIFY(m_msgs.texts().first().contains(QStringLiteral("Out of memory (error 7)")));
        QVERIFY2(m_msgs.texts().first().contains(QStringLiteral("CSearch::") + procedure), qPrintable(m_msgs.texts().first()));
    }

    // The translations of "@" and "#" without nested repetitions, and the form the wildcard
    // operations search with (with its skip run), match what the nested ones matched, group
    // for group, on the examples of the wildcard language and on many short texts made of the
    // characters that matter (letters, digits, separators, signs): every match in turn, the
    // first match from every offset (where a search resumes), and the match at every offset
    // (where Replace looks at a selection), with and without case.
    void wildcardMatchesAsBefore_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("thousands");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QStringList>("texts");
        const QStringList words{QStringLiteral("don't well-known -abc"), QStringLiteral("is hard;"),
                                QStringLiteral("internationalization is hard;"), QStringLiteral("cats a-b-c x'y 9ab a--b"),
                                QStringLiteral("a1b2c3;d4 \u00e9t\u00e9_x's;")};
        const QStringList numbers{QStringLiteral("-1,234.5 and 6.02e23"), QStringLiteral("1 234 x"),
                                  QStringLiteral("12.5e3x 1,2.3,4.5x"), QStringLiteral("1x 22x 3.5x +7,000x"),
                                  QStringLiteral("1,2,3,4x 12,345.6e7,8x -+1-2+3x 1.2.3e4x")};
        for (const char *p : {"@", "@;", "@s", "@-@", "x@", "@@", "@ @", "@'s", "@#", "@*;", "@?;", "@[;]"})
            QTest::newRow(p) << QString::fromLatin1(p) << "," << "." << words;
        struct Separators {
            const char *name, *thousands, *decimal;
            bool everyPattern;
        };
        const Separators separators[] = {
            {"default separators", ",", ".", true},        {"grouped by space", "space", ".", true},
            {"no separators", "", "", true},               {"same separators", ".", ".", true},
            {"decimal comma", ".", ",", true},             {"no grouping", "", ".", false},
            {"no decimal separator", ",", "", false},      {"signs as separators", "-", "+", false},
            {"two-character separators", ",,", ".;", false}, {"digit as separator", "1", ".", false}};
        for (const Separators &sep : separators) {
            for (const char *p : {"#", "#x", "#,#", "#-#", "# #", "#e", "x#", "#@", "#%x"}) {
                QTest::newRow((QByteArray(p) + ' ' + sep.name).constData())
                    << QString::fromLatin1(p) << sep.thousands << sep.decimal << numbers;
                if (!sep.everyPattern && qstrcmp(p, "#-#") == 0)
                    break;
            }
        }
    }
    void wildcardMatchesAsBefore()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, thousands);
        QFETCH(QString, decimal);
        QFETCH(QStringList, texts);
        const QString letters = m_engine.SEARCH_CHARS_ALPHA();
        const QString wordChars = m_engine.SEARCH_CHARS_WORD();
        // Short random texts of the characters that matter, the same every run.
        QRandomGenerator dice(qHash(pattern) ^ qHash(thousands + decimal));
        const QString alphabet = QStringLiteral("ab1234567890-',. e+x;sE_\u00e9");
        for (int k = 0; k < 200; ++k) {
            QString text;
            const int length = int(dice.bounded(1, 14));
            for (int i = 0; i < length; ++i)
                text += alphabet.at(int(dice.bounded(alphabet.size())));
            texts << text;
        }
        const bool startsWithSymbol = pattern.startsWith(u'@')
            || (pattern.startsWith(u'#') && !thousands.contains(u'1') && !decimal.contains(u'1'));
        // Case matters to the letters of words; numbers have only the exponent's letter.
        for (int pass = 0; pass < (pattern.contains(u'@') ? 2 : 1); ++pass) {
            const bool caseless = pass == 1;
            for (bool whole : {false, true}) {
                for (int anchor : {0, 1, 2, 3, 4}) {
                    const QString shown = m_engine.translateWildcardsToRegExp(pattern, false, whole, anchor, thousands,
                                                                              decimal);
                    const SearchExpression search
                        = m_engine.wildcardSearchExpression(pattern, false, whole, anchor, thousands, decimal);
                    QCOMPARE(search.pattern.text(), shown);
                    QCOMPARE(!search.skipRun.isEmpty(), startsWithSymbol);
                    const QString nested
                        = nestedTranslation(pattern, letters, wordChars, whole, anchor, thousands, decimal);
                    const VbRegExp before(nested, caseless, true, true);
                    const VbRegExp now(shown, caseless, true, true);
                    VbRegExp searched(search.pattern, caseless, true, true);
                    searched.setSkipRun(search.skipRun);
                    const BudgetedSearch nowFrom(VbRegExp::translatePattern(shown, true), caseless);
                    const BudgetedSearch searchedFrom(
                        VbRegExp::translatePattern(search.pattern.text(), true, search.skipRun), caseless);
                    QVERIFY(nowFrom.valid() && searchedFrom.valid());
                    for (qsizetype t = 0; t < texts.size(); ++t) {
                        const QString &text = texts.at(t);
                        const QString expected = matchesOf(now, text);
                        QVERIFY2(!expected.startsWith(QLatin1String("error")), qPrintable(expected));
                        QCOMPARE(matchesOf(searched, text), expected);
                        // Where the nested translation ran out of steps there is nothing to compare
                        // (the nested one is the reference of case-sensitive matching only).
                        const QString first = caseless ? expected : matchesOf(before, text);
                        if (!first.contains(QLatin1String("error 28")))
                            QCOMPARE(expected, first);
                        // From every offset on the examples and the first random texts.
                        for (int from = 0; t < 40 && from <= text.size(); ++from) {
                            QCOMPARE(firstMatchFrom(searchedFrom, text, from), firstMatchFrom(nowFrom, text, from));
                            QCOMPARE(matchAt(searched, text, from), matchAt(now, text, from));
                        }
                    }
                }
            }
        }
        QVERIFY(m_msgs.texts().isEmpty());
    }

    // The wildcard operations with their search form take the same matches as the translation
    // searched as a regular expression: Find Next from every caret position, up and down, Find
    // All, Replace and Replace All with the groups in the replacement.
    void wildcardOperationsAsBefore_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << "@;" << "internationalization is hard; a-b-c; x'y;\r\nab1c2;";
        QTest::newRow("words, letters and digits") << "@" << QStringLiteral("a1b2c3 d-4 \u00e9a\u00e9 x");
        QTest::newRow("whole words") << "@s" << "cats its,bits s s's";
        QTest::newRow("numbers") << "#x" << "1234567x 12.5e3x 1,2,3x -1,234.5x\r\n+7x";
        QTest::newRow("numbers and separators") << "#" << "-1,234.5 and 6.02e23, 1.2.3,4 12,,3";
    }
    void wildcardOperationsAsBefore()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        // Today's translation, searched as a regular expression (its matches are the shown
        // translation's, above), is the reference: on the longer words the shown one runs out
        // of steps.
        const SearchExpression search
            = m_engine.wildcardSearchExpression(pattern, false, false, 4, QStringLiteral(","), QStringLiteral("."));
        QVERIFY(!search.skipRun.isEmpty());
        const QString shown = search.pattern.text();
        // The selection (or the text and the selection) and the messages after each operation.
        auto outcome = [&](bool withText) {
            QString out = QStringLiteral("%1:%2 ").arg(m_host.view().selStart()).arg(m_host.view().selLength())
                + m_msgs.texts().join(QLatin1Char('|'));
            if (withText)
                out += QLatin1Char(' ') + m_host.view().text();
            m_msgs.clear();
            return out;
        };
        for (bool up : {false, true}) {
            for (int caret = 0; caret <= text.size(); ++caret) {
                setText(text, caret);
                m_engine.WildcardSearch(pattern, false, up, false, true, false, 4, QStringLiteral("."), QStringLiteral(","));
                const QString wildcard = outcome(false);
                setText(text, caret);
                m_engine.RegExpSearch(text, shown, up, false, true);
                QCOMPARE(wildcard, outcome(false));
                setText(text, caret);
                m_engine.WildcardReplace(pattern, QStringLiteral("<$1>"), false, up, false, true, false, false, 4,
                                         QStringLiteral("."), QStringLiteral(","), true);
                const QString replaced = outcome(true);
                setText(text, caret);
                m_engine.RegExpReplace(shown, QStringLiteral("<$1>"), up, false, true, false, true);
                QCOMPARE(replaced, outcome(true));
            }
        }
        setText(text);
        const int count = m_engine.WildcardFindAll(pattern, false, true, false, 4, QStringLiteral("."), QStringLiteral(","));
        const FindAllResults wildcardHits = m_engine.results();
        QCOMPARE(m_engine.RegExpFindAll(text, shown, true), count);
        QVERIFY(count > 0);
        for (int k = 0; k < count; ++k) {
            QCOMPARE(wildcardHits.at(k).offset, m_engine.results().at(k).offset);
            QCOMPARE(wildcardHits.at(k).length, m_engine.results().at(k).length);
        }
        setText(text);
        m_engine.WildcardReplaceAll(pattern, QStringLiteral("<$&|$1>"), false, true, false, false, 4, QStringLiteral("."),
                                    QStringLiteral(","), true);
        const QString replacedAll = m_host.view().text();
        setText(text);
        m_engine.RegExpReplaceAll(shown, QStringLiteral("<$&|$1>"), true, false, true);
        QCOMPARE(replacedAll, m_host.view().text());
        QVERIFY(m_msgs.texts().isEmpty());
    }

    // Only a wildcard made wholly of the symbols' own pieces gets a skip run: text copied as
    // written (an escape without its hex digits, a bracket expression with a backslash) could
    // put an alternative or a back-reference after the word or number.
    void skipRunOnlyForWholePieces_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("run");
        QTest::newRow("word then text") << "@;x" << true;
        QTest::newRow("word then hex escapes") << "@\\x3b\\u003B" << true;
        QTest::newRow("word then brackets") << "@[;:]" << true;
        QTest::newRow("word then an escape without hex digits") << "@\\u|b;x" << false;
        QTest::newRow("word then a short hex escape") << "@\\x3" << false;
        QTest::newRow("word then a bracket with a backslash") << "@[;\\]|;]" << false;
        QTest::newRow("number then text") << "#x" << true;
        QTest::newRow("number then an escape without hex digits") << "#\\u|b;x" << false;
        QTest::newRow("text then word") << "x@" << false;
        QTest::newRow("any character then word") << "?@" << false;
    }
    void skipRunOnlyForWholePieces()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, run);
        const SearchExpression search
            = m_engine.wildcardSearchExpression(pattern, true, false, 4, QStringLiteral(","), QStringLiteral("."));
        QCOMPARE(!search.skipRun.isEmpty(), run);
        QCOMPARE(search.pattern.text(),
                 m_engine.translateWildcardsToRegExp(pattern, true, false, 4, QStringLiteral(","), QStringLiteral(".")));
    }

    // Words and numbers are searched for in time in proportion to the text: a text of many
    // words or digit runs completes well within the operation's budget (with the nested
    // translations the word on the issue's texts ran out of steps, or took seconds).
    void wildcardLinearOnLongRuns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hits");
        QTest::newRow("word, the issue's text") << "@;" << "internationalization is hard;" << "24:5";
        QString words;
        while (words.size() + 20 <= 65535)
            words += QStringLiteral("abcdefghijklmnop x; ");
        QTest::newRow("word, many short words") << "@;" << words << "17:2";
        QString longWords;
        while (longWords.size() + 401 <= 65535)
            longWords += QString(400, QLatin1Char('w')) + QLatin1Char(' ');
        QTest::newRow("word then semicolon, words of 400 letters") << "@;" << longWords << "";
        QTest::newRow("number, the issue's text") << "#x" << QString(40, QLatin1Char('1')) + QStringLiteral(" 1x") << "41:2";
        QString digits;
        while (digits.size() + 401 <= 65535)
            digits += QString(400, QLatin1Char('7')) + QLatin1Char(' ');
        QTest::newRow("number then x, runs of 400 digits") << "#x" << digits << "";
        QString grouped;
        while (grouped.size() + 41 <= 65535)
            grouped += QStringLiteral("1,234").repeated(8) + QLatin1Char(' ');
        QTest::newRow("number then x, grouped runs") << "#x" << grouped << "";
        // One run as long as a text may be: the searches that failed at every start of it ran
        // out of the operation's budget.
        QTest::newRow("word then semicolon, one word") << "@;" << QString(65535, QLatin1Char('w')) << "";
        QTest::newRow("word then semicolon, one word of letters and digits")
            << "@;" << QStringLiteral("w1").repeated(32767) << "";
        QTest::newRow("word then semicolon, one hyphenated word") << "@;" << QStringLiteral("w-").repeated(32767) << "";
        QTest::newRow("number then x, one digit run") << "#x" << QString(65535, QLatin1Char('7')) << "";
        QTest::newRow("number then x, one list of numbers") << "#x" << QStringLiteral("7,").repeated(32767) << "";
    }
    void wildcardLinearOnLongRuns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QString, hits);
        m_host.view().setText(text);
        const int count = m_engine.WildcardFindAll(pattern, false, true, false, 4, QStringLiteral("."), QStringLiteral(","));
        QVERIFY2(m_msgs.texts().isEmpty(), qPrintable(m_msgs.texts().value(0)));
        QCOMPARE(count, hits.isEmpty() ? 0 : (pattern == QLatin1String("@;") && text.startsWith(QLatin1String("abc")) ? int(text.size() / 20) : 1));
        if (!hits.isEmpty()) {
            const FindAllEntry &first = m_engine.results().first();
            QCOMPARE(QStringLiteral("%1:%2").arg(first.offset).arg(first.length), hits);
        }
    }

    // A wildcard that the pattern compiler cannot take is reported in the wildcard's own
    // words, as an unclosed bracket is; the operations then do nothing.
    void badWildcardReported_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("message");
        QTest::newRow("lone high surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")
                                             << "Incomplete character in the pattern.";
        QTest::newRow("lone low surrogate at the end") << QStringLiteral("ab") + QChar(0xDC00)
                                                       << "Incomplete character in the pattern.";
        QTest::newRow("six hundred numbers") << QString(600, QLatin1Char('#')) << "Pattern too long.";
        QTest::newRow("numbers between letters") << QStringLiteral("a#").repeated(600) << "Pattern too long.";
    }
    void badWildcardReported()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, message);
        m_host.view().setText(QStringLiteral("some text 123"));
        QCOMPARE(m_engine.translateWildcardsToRegExp(pattern, false, false, 4, QStringLiteral(","), QStringLiteral(".")),
                 QString());
        QCOMPARE(m_engine.WildcardFindAll(pattern, false, false, false, 4, QStringLiteral("."), QStringLiteral(",")), 0);
        m_engine.WildcardReplaceAll(pattern, QStringLiteral("x"), false, false, false, false, 4, QStringLiteral("."),
                                    QStringLiteral(","), false);
        QCOMPARE(m_msgs.shown().size(), 3);
        for (const auto &shown : m_msgs.shown()) {
            QVERIFY2(shown.text.startsWith(message), qPrintable(shown.text));
            QCOMPARE(shown.title, QStringLiteral("Murvane"));
            QCOMPARE(shown.icon, Msg::Icon::Exclamation);
        }
        QCOMPARE(m_host.view().text(), QStringLiteral("some text 123"));
        // A surrogate pair is a whole character and is searched for as such.
        m_msgs.clear();
        m_host.view().setText(QStringLiteral("x\U0001F600y"));
        QCOMPARE(m_engine.WildcardFindAll(QStringLiteral("\U0001F600"), false, false, false, 4, QStringLiteral("."),
                                          QStringLiteral(",")), 1);
        QVERIFY(m_msgs.shown().isEmpty());
    }

    // A wildcard too long for the pattern compiler, as the search treats case, says so in the
    // wildcard's own words on every road, and alone: no "not found", no count, no change. One
    // that the search can take with case (letter classes are smaller then) searches.
    void longWildcardSaysPatternTooLong_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("road");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("tooLong");
        const char *roads[] = {"find next", "find all", "replace", "replace now", "replace all", "stored replace all"};
        const struct {
            const char *name;
            QString pattern;
            bool matchCase;
            bool tooLong;
        } patterns[] = {{"400 words, any case", QString(400, QLatin1Char('@')), false, true},
                        {"200 numbers and words, any case", QStringLiteral("#@").repeated(200), false, true},
                        {"2000 words, match case", QString(2000, QLatin1Char('@')), true, true},
                        {"400 words, match case", QString(400, QLatin1Char('@')), true, false}};
        for (const auto &p : patterns) {
            for (int road = 0; road < 6; ++road)
                QTest::addRow("%s, %s", p.name, roads[road]) << p.pattern << road << p.matchCase << p.tooLong;
        }
    }
    void longWildcardSaysPatternTooLong()
    {
        QFETCH(QString, pattern);
        QFETCH(int, road);
        QFETCH(bool, matchCase);
        QFETCH(bool, tooLong);
        const QString text = QStringLiteral("some words 12 and more");
        const QString dec = QStringLiteral("."), thou = QStringLiteral(",");
        setText(text, 5, 5);
        switch (road) {
        case 0: m_engine.WildcardSearch(pattern, false, false, false, matchCase, false, 4, dec, thou); break;
        case 1: QCOMPARE(m_engine.WildcardFindAll(pattern, false, matchCase, false, 4, dec, thou), 0); break;
        case 2:
        case 3:
            m_engine.WildcardReplace(pattern, QStringLiteral("x"), false, false, false, matchCase, false, false, 4, dec,
                                     thou, road == 3);
            break;
        default:
            m_engine.WildcardReplaceAll(pattern, QStringLiteral("x"), false, matchCase, false, false, 4, dec, thou,
                                        road == 5);
            break;
        }
        QCOMPARE(m_host.view().text(), text);
        if (!tooLong) {
            for (const QString &shown : m_msgs.texts())
                QVERIFY2(!shown.contains(QStringLiteral("Pattern too long")) && !shown.contains(QStringLiteral("error")),
                         qPrintable(shown));
            return;
        }
        QCOMPARE(m_msgs.shown().size(), 1);
        QVERIFY2(m_msgs.lastText().startsWith(QStringLiteral("Pattern too long.")), qPrintable(m_msgs.lastText()));
        QVERIFY(m_msgs.lastText().contains(QStringLiteral("use fewer # and @")));
        QCOMPARE(m_host.view().selStart(), 5);
        QCOMPARE(m_host.view().selLength(), 5);
        QCOMPARE(m_host.timesShown(), 0);
        if (road == 1)
            QVERIFY(m_engine.findAllFailed());
    }

private:
    void setText(const QString &text, int selStart = 0, int selLength = 0)
    {
        m_host.view().setText(text);
        m_host.view().select(selStart, selLength);
    }

    QTemporaryDir m_dir;
    RecordingSearchHost m_host;
    CSearch m_engine{&m_host};
    ScopedScriptedMessages m_msgs;
};

QTEST_GUILESS_MAIN(TestSearchBounds)
#include "test_searchbounds.moc"
