/*
 * Exercises cTextMethods' trimming and space-collapsing methods, each applied per line of CRLF
 * text. TrimTrail strips only line ends, TrimWhiteSpace strips both ends of every line,
 * LTrimWhiteSpace strips only the start of the whole text, and SingleSpace shrinks runs inside
 * lines. The nbsp member lets rows show that the no-break space counts as white space.
 */
#include "enginetestsupport.h"

class TestEngineTrim : public QObject {
    Q_OBJECT
    EngineTestEnvironment env;
    cTextMethods tm;
    const QString nbsp = QString(QChar(0x00A0));

private slots:
    void trimTrail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("space, tab, no-break space") << crlf({"a \t", "b" + nbsp}) << crlf({"a", "b"});
        QTest::newRow("leading spaces stay") << "  a  " << "  a";
        // A CR not followed by LF is not a line break here, so it is removed as trailing white
        // space.
        QTest::newRow("lone CR is white space") << "a\r" << "a";
        // The empty last line survives, so the final CRLF stays.
        QTest::newRow("final empty line kept") << crlf({"a ", ""}) << crlf({"a", ""});
        QTest::newRow("empty") << "" << "";
    }
    void trimTrail()
    {
        QFETCH(QString, text);
        QTEST(tm.TrimTrail(text), "expected");
    }

    void trimWhiteSpace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both ends") << crlf({" a ", "\tb"}) << crlf({"a", "b"});
        // A line of only spaces and tabs becomes empty but stays a line.
        QTest::newRow("white line becomes empty") << crlf({"x", " \t ", "y"}) << crlf({"x", "", "y"});
        QTest::newRow("inside kept") << " a  b " << "a  b";
    }
    void trimWhiteSpace()
    {
        QFETCH(QString, text);
        QTEST(tm.TrimWhiteSpace(text), "expected");
    }

    void lTrimWhiteSpace()
    {
        // At the start of the text, line breaks count as white space and go too; the trailing
        // space stays.
        QCOMPARE(tm.LTrimWhiteSpace("\r\n x "), QString("x "));
        // Text made only of white space, the no-break space included, becomes empty.
        QCOMPARE(tm.LTrimWhiteSpace(" \t\r\n" + nbsp), QString());
    }

    void singleSpace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Leading spaces are indentation and stay. Inside the line a run of spaces shrinks to one,
        // a space next to a tab disappears, and trailing spaces go.
        QTest::newRow("indent kept, runs shrink") << "  a   b\t c  " << "  a b\tc";
        QTest::newRow("space before tab") << "a \tb" << "a\tb";
        QTest::newRow("tabs not merged") << "a\t\tb" << "a\t\tb";
        // A run of no-break spaces becomes one ordinary space.
        QTest::newRow("no-break spaces") << "x" + nbsp + nbsp + "y" << "x y";
        QTest::newRow("no-break indent") << nbsp + "x" << " x";
        QTest::newRow("white line") << crlf({"a", " \t ", "b"}) << crlf({"a", "", "b"});
        // In a run that mixes spaces and tabs, every space goes and the tabs stay.
        QTest::newRow("mixed run") << "a \t \t b" << "a\t\tb";
    }
    void singleSpace()
    {
        QFETCH(QString, text);
        QTEST(tm.SingleSpace(text), "expected");
    }
};

QTEST_GUILESS_MAIN(TestEngineTrim)
#include "test_engine_trim.moc"
