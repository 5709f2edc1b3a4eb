// The longest text a member may build: 2^24 characters. A member whose result would be longer
// stops with error 7 "Out of memory" before it has built it (a trapped member reports it and
// gives its text back; the others pass it to the command procedure, which leaves the text).

#include "enginetestsupport.h"

#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vbconvert.h"


class TestEngineBounds : public QObject {
    Q_OBJECT
    EngineTestEnvironment env;
    ScopedScriptedMessages messages;
    cTextMethods tm;

private slots:
    void init() { messages.clear(); }

    void longResultsStopWithError7_data()
    {
        QTest::addColumn<int>("member");
        QTest::newRow("Tab2space 65,535 wide over 65,535 tabs") << 1;
        QTest::newRow("Indent by 65,535 characters over 4,000 lines") << 2;
        QTest::newRow("LineNumber of a line beyond the bound") << 3;
    }
    void longResultsStopWithError7()
    {
        QFETCH(int, member);
        int number = 0;
        try {
            switch (member) {
            case 1: {
                QString text(65535, QLatin1Char('\t'));
                int offset = 0;
                tm.Tab2space(text, offset, 65535);
                break;
            }
            case 2: {
                QStringList lines;
                for (int i = 0; i < 4000; ++i)
                    lines << QStringLiteral("line");
                tm.Indent(crlf(lines), QString(65535, QLatin1Char(' ')));
                break;
            }
            default: {
                QString text(Vb::MaxResultLength, QLatin1Char('x'));
                tm.LineNumber(text, 1, 1, 1, false, true, false);
                break;
            }
            }
        } catch (const VbError &e) {
            number = e.number;
        }
        if (number == 0) {
            // A trapped member reports the error and gives the text back.
            QCOMPARE(messages.shown().size(), 1);
            QVERIFY2(messages.lastText().contains(QStringLiteral("Out of memory (error 7)")), qPrintable(messages.lastText()));
        } else {
            QCOMPARE(number, 7);
        }
    }

    // Up to the bound the result is built as before.
    void resultsWithinTheBound()
    {
        QString text = QStringLiteral("a\tb");
        int offset = 0;
        QCOMPARE(tm.Tab2space(text, offset, 65535), QStringLiteral("a") + QString(65534, QLatin1Char(' ')) + QStringLiteral("b"));
        QCOMPARE(tm.number(QStringLiteral("x\r\ny"), 1, 0, 0, false, 4).size(), 2 * 5 + 2);
        // number takes a pad width of at most 255, so its result stays within the bound.
        QStringList lines;
        for (int i = 0; i < 21845; ++i)
            lines << QStringLiteral("x");
        QCOMPARE(tm.number(crlf(lines), 1, 0, 0, false, 65535).size(), 21845 * (255 + 1) + 21844 * 2);
        QVERIFY(messages.shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEngineBounds)
#include "test_engine_bounds.moc"
