// The search engine's bounds: the time one operation may spend matching, the length of the text
// a Replace All may build, memory running out, and wildcards whose translation is too much for
// the pattern compiler.

#include "search/engine/csearch.h"

#include "core/platform/messageservice.h"
#include "core/platform/settingsstore.h"
#include "core/platform/vberror.h"
#include "core/platform/vbregexp.h"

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
// pattern made of "@", "#" and plain characters.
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
    for (QChar c : pattern) {
        if (c == u'@')
            r += QLatin1Char('(') + word + QLatin1Char(')');
        else if (c == u'#')
            r += QLatin1Char('(') + number + QLatin1Char(')');
        else
            r += QRegularExpression::escape(QString(c));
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

    // The translations of "@" and "#" without nested repetitions match what the nested ones
    // matched, group for group, on the examples of the wildcard language and on many short
    // texts made of the characters that matter (letters, digits, separators, signs).
    void wildcardMatchesAsBefore_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("thousands");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QStringList>("texts");
        const QStringList words{QStringLiteral("don't well-known -abc"), QStringLiteral("is hard;"),
                                QStringLiteral("internationalization is hard;"), QStringLiteral("cats a-b-c x'y 9ab a--b")};
        const QStringList numbers{QStringLiteral("-1,234.5 and 6.02e23"), QStringLiteral("1 234 x"),
                                  QStringLiteral("12.5e3x 1,2.3,4.5x"), QStringLiteral("1x 22x 3.5x +7,000x")};
        for (const char *p : {"@", "@;", "@s", "@-@", "x@", "@@", "@ @", "@'s"})
            QTest::newRow(p) << QString::fromLatin1(p) << "," << "." << words;
        for (const char *p : {"#", "#x", "# #", "#e", "#,#", "x#", "#-#"}) {
            QTest::newRow((QByteArray(p) + " default separators").constData())
                << QString::fromLatin1(p) << "," << "." << numbers;
            QTest::newRow((QByteArray(p) + " grouped by space").constData()) << QString::fromLatin1(p) << "space" << "." << numbers;
            QTest::newRow((QByteArray(p) + " no separators").constData()) << QString::fromLatin1(p) << "" << "" << numbers;
            QTest::newRow((QByteArray(p) + " same separators").constData()) << QString::fromLatin1(p) << "." << "." << numbers;
            QTest::newRow((QByteArray(p) + " decimal comma").constData()) << QString::fromLatin1(p) << "." << "," << numbers;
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
        const QString alphabet = QStringLiteral("ab1234567890-',. e+x;s");
        for (int k = 0; k < 400; ++k) {
            QString text;
            const int length = int(dice.bounded(1, 14));
            for (int i = 0; i < length; ++i)
                text += alphabet.at(int(dice.bounded(alphabet.size())));
            texts << text;
        }
        for (bool whole : {false, true}) {
            for (int anchor : {0, 1, 2, 3, 4}) {
                const VbRegExp now(m_engine.translateWildcardsToRegExp(pattern, false, whole, anchor, thousands, decimal),
                                   false, true, true);
                const VbRegExp before(nestedTranslation(pattern, letters, wordChars, whole, anchor, thousands, decimal),
                                      false, true, true);
                for (const QString &text : std::as_const(texts)) {
                    const QString expected = matchesOf(before, text);
                    const QString found = matchesOf(now, text);
                    QVERIFY2(!found.startsWith(QLatin1String("error")), qPrintable(found));
                    // Where the nested translation ran out of steps there is nothing to compare.
                    if (!expected.startsWith(QLatin1String("error 28")))
                        QCOMPARE(found, expected);
                }
            }
        }
        QVERIFY(m_msgs.texts().isEmpty());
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
