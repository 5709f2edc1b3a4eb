// The search engine's bounds: the time one operation may spend matching, the length of the text
// a Replace All may build, memory running out, and wildcards whose translation is too much for
// the pattern compiler.

#include "search/engine/csearch.h"

#include "core/platform/messageservice.h"
#include "core/platform/settingsstore.h"
#include "core/platform/vbregexp.h"

#include <QTemporaryDir>
#include <QTest>

#include <new>

namespace {

// The text: 3,120 runs of twenty a's and a blank, 65,535 characters.
QString runsOfA()
{
    QString text;
    while (text.size() < 65535)
        text += QStringLiteral("aaaaaaaaaaaaaaaaaaaa ");
    text.truncate(65535);
    return text;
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
