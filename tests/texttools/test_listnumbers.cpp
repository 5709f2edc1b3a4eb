/*
 * Table-driven Qt tests for the ListNumbers functions. Some of these functions turn a number into
 * a list marker; the others decide whether a line starts with one. Each *_data slot fills named
 * columns row by row. Its paired slot then fetches one row at a time and compares a single call's
 * result with that row's expected value. For the recognisers, the rows also pin what the
 * out-parameters hold, both when a line is accepted and when it is rejected.
 */
#include "texttools/engine/listnumbers.h"

#include <QTest>

using namespace ListNumbers;

class TestListNumbers : public QObject {
    Q_OBJECT
private slots:
    void formatNumber_data();
    void formatNumber();
    void fnRoman_data();
    void fnRoman();
    void fnLetters_data();
    void fnLetters();
    void markers_data();
    void markers();
    void isRomanNumeral_data();
    void isRomanNumeral();
    void isRomanInContext_data();
    void isRomanInContext();
};

void TestListNumbers::formatNumber_data()
{
    QTest::addColumn<qint64>("num");
    // Style codes as the rows use them: 0 decimal, 1 lower letters, 2 upper letters, 3 lower
    // roman, 4 upper roman, 5 punctuation with no number; the unknown 9 also gives no number.
    QTest::addColumn<int>("style");
    // Punctuation codes as the rows use them: 0 none, 1 trailing dot, 2 trailing bracket, 3
    // brackets on both sides; the unknown 7 adds nothing.
    QTest::addColumn<int>("punctuation");
    QTest::addColumn<bool>("tab");
    // Without a tab, the marker is padded with blanks or cut to exactly this width, so 0 gives an
    // empty string; with a tab and width 0, the marker is followed by the tab.
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal dot tab") << qint64(3) << 0 << 1 << true << 0 << "3.\t";
    // Letters count from 1: 28 maps to fnLetters index 27, one past "aa" at 26, giving "ab". Then
    // ")" is added and blanks pad it to 5 characters.
    QTest::newRow("letters bracket padded") << qint64(28) << 1 << 2 << false << 5 << "ab)  ";
    QTest::newRow("upper letters") << qint64(1) << 2 << 0 << false << 2 << "A ";
    QTest::newRow("lower roman in brackets") << qint64(4) << 3 << 3 << false << 6 << "(iv)  ";
    // 14 spells "XIV", and a width of 2 cuts it to "XI".
    QTest::newRow("upper roman cut") << qint64(14) << 4 << 0 << false << 2 << "XI";
    QTest::newRow("outline has no number") << qint64(7) << 5 << 1 << true << 0 << ".\t";
    QTest::newRow("unknown style") << qint64(7) << 9 << 2 << false << 3 << ")  ";
    QTest::newRow("negative decimal") << qint64(-2) << 0 << 1 << false << 4 << "-2. ";
    QTest::newRow("unknown punctuation") << qint64(5) << 0 << 7 << false << 2 << "5 ";
    QTest::newRow("width 0 cuts all") << qint64(5) << 0 << 1 << false << 0 << "";
    QTest::newRow("negative width counts as 0") << qint64(5) << 0 << 1 << false << -3 << "";
    // The width is capped: "5." plus 65533 blanks makes 65535 characters in all.
    QTest::newRow("huge width is bounded") << qint64(5) << 0 << 1 << false << 2147483647 << "5." + QString(65533, u' ');
    // The number is formatted from its full 64-bit value, not cut to 32 bits.
    QTest::newRow("beyond 32 bits") << qint64(2147483648LL) << 0 << 0 << true << 0 << "2147483648\t";
}

void TestListNumbers::formatNumber()
{
    QFETCH(qint64, num);
    QFETCH(int, style);
    QFETCH(int, punctuation);
    QFETCH(bool, tab);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(numlistFormatNumber(num, style, punctuation, tab, width), expected);
}

void TestListNumbers::fnRoman_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("expected");
    // Zero and negatives give a single "?".
    QTest::newRow("0") << qint64(0) << "?";
    QTest::newRow("-5") << qint64(-5) << "?";
    QTest::newRow("1") << qint64(1) << "I";
    QTest::newRow("4") << qint64(4) << "IV";
    QTest::newRow("950") << qint64(950) << "CML";
    QTest::newRow("1994") << qint64(1994) << "MCMXCIV";
    QTest::newRow("3999") << qint64(3999) << "MMMCMXCIX";
    QTest::newRow("4000") << qint64(4000) << "MMMM";
    QTest::newRow("4999") << qint64(4999) << "MMMMCMXCIX";
    QTest::newRow("5000") << qint64(5000) << "???";
    QTest::newRow("40000") << qint64(40000) << "???";
}

void TestListNumbers::fnRoman()
{
    QFETCH(qint64, n);
    QFETCH(QString, expected);
    QCOMPARE(ListNumbers::fnRoman(n), expected);
}

void TestListNumbers::fnLetters_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("expected");
    // Zero-based counting in base 26 with no zero digit. 25 is "z" and 26 starts over at "aa". 701
    // = 26 + 26*26 - 1 is the last two-letter value "zz", so 702 is "aaa".
    QTest::newRow("0") << qint64(0) << "a";
    QTest::newRow("25") << qint64(25) << "z";
    QTest::newRow("26") << qint64(26) << "aa";
    QTest::newRow("51") << qint64(51) << "az";
    QTest::newRow("52") << qint64(52) << "ba";
    QTest::newRow("701") << qint64(701) << "zz";
    QTest::newRow("702") << qint64(702) << "aaa";
    // Pins that -1 yields the character just before 'a'.
    QTest::newRow("-1 is the grave accent") << qint64(-1) << QString(QChar(96));
}

void TestListNumbers::fnLetters()
{
    QFETCH(qint64, n);
    QFETCH(QString, expected);
    QCOMPARE(ListNumbers::fnLetters(n), expected);
}

void TestListNumbers::markers_data()
{
    QTest::addColumn<bool>("roman");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("number");
    // The position is the index just past the punctuation, or past the separator when there is
    // none. So "1. Item" gives 2, "1 x" gives 2 and "1.2.3 x" gives 6.
    QTest::addColumn<int>("position");
    // Decimal confidence is 0.5 with punctuation and 0.3 without. From 50 up it drops: 49 keeps
    // 0.5, 50 gives 0.4, 150 gives 0.2.
    QTest::addColumn<float>("confidence");
    QTest::newRow("decimal: 1. Item") << false << "1. Item" << true << "1" << 2 << 0.5f;
    QTest::newRow("decimal: (1) x") << false << "(1) x" << true << "1" << 3 << 0.5f;
    QTest::newRow("decimal: 1) x") << false << "1) x" << true << "1" << 2 << 0.5f;
    QTest::newRow("decimal: 1 x") << false << "1 x" << true << "1" << 2 << 0.3f;
    QTest::newRow("decimal: tab after") << false << "7\tx" << true << "7" << 2 << 0.5f;
    QTest::newRow("decimal: 1.2.3 x") << false << "1.2.3 x" << true << "1.2.3" << 6 << 0.3f;
    QTest::newRow("decimal: 1. alone") << false << "1." << true << "1" << 2 << 0.5f;
    QTest::newRow("decimal: 49 keeps") << false << "49. x" << true << "49" << 3 << 0.5f;
    QTest::newRow("decimal: 50 loses a tenth") << false << "50. x" << true << "50" << 3 << 0.4f;
    QTest::newRow("decimal: 150. x") << false << "150. x" << true << "150" << 4 << 0.2f;
    QTest::newRow("decimal: huge number") << false << "123456789012345678901234567890. x" << true
                                 << "123456789012345678901234567890" << 31 << -99999.5f;
    // On rejection the out-parameters keep whatever parsing reached: "12" leaves "1" and 0, while
    // "(12 x" leaves "12" and 4. The rows pin those leftovers too.
    QTest::newRow("decimal: 12 alone") << false << "12" << false << "1" << 0 << 0.0f;
    QTest::newRow("decimal: 9 alone") << false << "9" << false << "" << 0 << 0.0f;
    QTest::newRow("decimal: (12 x") << false << "(12 x" << false << "12" << 4 << 0.0f;
    // A bare dot counts as a marker with an empty number.
    QTest::newRow("decimal: . x") << false << ". x" << true << "" << 1 << 0.5f;
    QTest::newRow("decimal: word") << false << "wraps" << false << "" << 0 << 0.0f;
    QTest::newRow("decimal: empty") << false << "" << false << "" << 0 << 0.0f;
    QTest::newRow("decimal: 1a") << false << "1a. x" << false << "1" << 0 << 0.0f;
    // Roman numbers come back lower-cased. The rows pin confidences of 0.3 for "iv." and "Mix.",
    // 0.5 for "(iv)", 0.7 for "xii)", "XII." and "c.", and 0.9 for "(x)".
    QTest::newRow("roman: iv. Item") << true << "iv. Item" << true << "iv" << 3 << 0.3f;
    QTest::newRow("roman: (x) Item") << true << "(x) Item" << true << "x" << 3 << 0.9f;
    QTest::newRow("roman: (iv) common word in brackets") << true << "(iv) x" << true << "iv" << 4 << 0.5f;
    QTest::newRow("roman: xii) Item") << true << "xii) Item" << true << "xii" << 4 << 0.7f;
    QTest::newRow("roman: upper case") << true << "XII.\tItem" << true << "xii" << 4 << 0.7f;
    QTest::newRow("roman: Mix.") << true << "Mix." << true << "mix" << 4 << 0.3f;
    QTest::newRow("roman: vi Item") << true << "vi Item" << false << "" << 0 << 0.0f;
    QTest::newRow("roman: I am here") << true << "I am here" << false << "" << 0 << 0.0f;
    // "iiii" and "mmmm" have a marker's shape but fail the numeral check, so number, position and
    // confidence are set and the answer is still false.
    QTest::newRow("roman: iiii. x") << true << "iiii. x" << false << "iiii" << 5 << 0.7f;
    QTest::newRow("roman: mmmm. x") << true << "mmmm. x" << false << "mmmm" << 5 << 0.7f;
    // An opening bracket must be matched by ")"; a dot after "(x" is refused after the other
    // outputs are set.
    QTest::newRow("roman: (x. bracket needs )") << true << "(x. y" << false << "x" << 3 << 0.9f;
    QTest::newRow("roman: civil") << true << "civil" << false << "" << 0 << 0.0f;
    QTest::newRow("roman: (iv") << true << "(iv" << false << "" << 0 << 0.0f;
    QTest::newRow("roman: a.") << true << "a. x" << false << "" << 0 << 0.0f;
    QTest::newRow("roman: c. is 100") << true << "c. x" << true << "c" << 2 << 0.7f;
    QTest::newRow("roman: empty") << true << "" << false << "" << 0 << 0.0f;
}

void TestListNumbers::markers()
{
    QFETCH(bool, roman);
    QFETCH(QString, line);
    QFETCH(bool, found);
    QFETCH(QString, number);
    QFETCH(int, position);
    QFETCH(float, confidence);
    QString n;
    int p = 0;
    float c = 0;
    // The out-parameters start as "", 0 and 0, so rows for rejected lines can check exactly what
    // was written.
    const bool answer = roman ? ListNumbers::isRomanListNumber(line, n, p, c) : ListNumbers::isListNumber(line, n, p, c);
    QCOMPARE(answer, found);
    QCOMPARE(n, number);
    QCOMPARE(p, position);
    // Floats are compared within 1e-4, and the actual value is printed when the check fails.
    QVERIFY2(qAbs(c - confidence) < 1e-4f, qPrintable(QString::number(c)));
}

void TestListNumbers::isRomanNumeral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    // The empty string counts as a valid numeral.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("mcmxciv") << "mcmxciv" << true;
    QTest::newRow("MMMCMXCIX") << "MMMCMXCIX" << true;
    // Only canonical forms pass, in either case: four repeats, "ic" and a trailing blank all fail.
    QTest::newRow("iiii") << "iiii" << false;
    QTest::newRow("mmmm") << "mmmm" << false;
    QTest::newRow("4000 as written") << "MMMM" << false;
    QTest::newRow("ic") << "ic" << false;
    QTest::newRow("trailing blank") << "iv " << false;
}

void TestListNumbers::isRomanNumeral()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(ListNumbers::isRomanNumeral(text), expected);
}

void TestListNumbers::isRomanInContext_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("position");
    // "ii." is accepted on its own, while "i." needs a neighbouring marker to confirm it.
    const QStringList pair{"i. First", "ii. Second"};
    QTest::newRow("sure by itself") << pair << 1 << true << 3;
    QTest::newRow("confirmed by the next line") << pair << 0 << true << 2;
    // A rejected line still sets the position from its marker.
    QTest::newRow("alone between ordinary lines") << QStringList{"Intro", "i. First", "Outro"} << 1 << false << 2;
    // Blank and whitespace-only lines are stepped over when looking for a neighbour, above or
    // below.
    QTest::newRow("across a blank line") << QStringList{"i. First", "  ", "ii. Next"} << 0 << true << 2;
    QTest::newRow("confirmed from above") << QStringList{"iii. Third", "", "iv. Fourth"} << 2 << true << 3;
    // The indented line still reports position 2, the same as the unindented "i. First".
    QTest::newRow("indented") << QStringList{"\t i. First", "  ii. Second"} << 0 << true << 2;
    QTest::newRow("not a marker") << QStringList{"hello"} << 0 << false << 0;
    // An index past the list gives false and leaves the position at 0.
    QTest::newRow("index outside") << QStringList{"i. x"} << 3 << false << 0;
    QTest::newRow("brackets count by themselves") << QStringList{"(iv) x"} << 0 << true << 4;
}

void TestListNumbers::isRomanInContext()
{
    QFETCH(QStringList, lines);
    QFETCH(int, index);
    QFETCH(bool, expected);
    QFETCH(int, position);
    int p = 0;
    QCOMPARE(ListNumbers::isRomanInContext(lines, index, p), expected);
    QCOMPARE(p, position);
}

// No QApplication is created, since these functions need none.
QTEST_APPLESS_MAIN(TestListNumbers)
#include "test_listnumbers.moc"
