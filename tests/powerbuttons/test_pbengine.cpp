// The editor's rules without widgets: the circular-reference check, the icon symbol's
// length, the font description, the centring and the nudges.
#include "pbfixture.h"

#include "powerbuttons/engine/circularreference.h"
#include "powerbuttons/engine/iconlayout.h"

#include <QTest>

// Calls the engine functions directly, with button data written through PBFixture and no dialogs.
class TestPBEngine : public QObject {
    Q_OBJECT
private slots:
    void circularReference_data();
    void circularReference();
    void buttonNumber_data();
    void buttonNumber();
    void fitSymbol_data();
    void fitSymbol();
    void fontDescription();
    void centred();
    void nudges_data();
    void nudges();
};

void TestPBEngine::circularReference_data()
{
    // Each entry "n:a,b" stores button n, named "B" followed by n, with a ccUPP action followed by
    // one pbPBT action for each listed target.
    QTest::addColumn<QStringList>("buttons"); // "n:target,target" the pbPBT targets of button n, in order
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("chain");

    const int none = CircularReference::Result::None;
    const int cycle = CircularReference::Result::Cycle;
    const int noSuch = CircularReference::Result::NoSuchButton;
    // The check starts from button 1. Its message is the given prefix followed by one ", which
    // contains PowerButton n" for each hop, and a cycle straight back to button 1 adds no hop.
    QTest::newRow("target without actions") << QStringList {} << "2" << none << "";
    QTest::newRow("self") << QStringList {} << "1" << cycle << "";
    QTest::newRow("two-button loop") << QStringList {"2:1"} << "2" << cycle
                                     << ", which contains PowerButton 2, which contains PowerButton 1";
    QTest::newRow("three-button loop") << QStringList {"2:3", "3:1"} << "2" << cycle
                                       << ", which contains PowerButton 2, which contains PowerButton 3, which contains PowerButton 1";
    // Button 2's first pbPBT leads to button 3, which has no actions, so the second target, 1, is
    // never reached.
    QTest::newRow("only the first pbPBT is followed") << QStringList {"2:3,1"} << "2" << none << "";
    // A loop between 2 and 3 that never comes back to 1 ends with None rather than running
    // forever.
    QTest::newRow("loop among other buttons ends") << QStringList {"2:3", "3:2"} << "2" << none << "";
    // Only the target itself is checked for existence; a link to button 12 further along ends the
    // walk with None.
    QTest::newRow("broken link further on ends") << QStringList {"2:12"} << "2" << none << "";
    QTest::newRow("target 9") << QStringList {} << "9" << noSuch << "";
    QTest::newRow("target 0") << QStringList {} << "0" << noSuch << "";
    QTest::newRow("target not a number") << QStringList {} << "two" << noSuch << "";
    QTest::newRow("target empty") << QStringList {} << "" << noSuch << "";
    // "1.5" is read as button 2, so the result matches the two-button loop.
    QTest::newRow("target 1.5 is 2") << QStringList {"2:1"} << "1.5" << cycle
                                     << ", which contains PowerButton 2, which contains PowerButton 1";
}

void TestPBEngine::circularReference()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, target);
    QFETCH(int, kind);
    QFETCH(QString, chain);
    PBFixture fixture;
    for (const QString &b : buttons) {
        // The text before the colon is the button number, and everything after it is the
        // comma-separated target list.
        const int number = b.section(QLatin1Char(':'), 0, 0).toInt();
        QStringList actions {QStringLiteral("ccUPP")};
        for (const QString &t : b.section(QLatin1Char(':'), 1).split(QLatin1Char(',')))
            actions.append(QStringLiteral("pbPBT|1|PowerButton=") + t);
        PBFixture::store(number, QStringLiteral("B") + QString::number(number), actions);
    }
    // The stored buttons are read back before the check, so the check sees them.
    PBFixture::readButtons();
    // The target is passed as text, 1 is the button being edited, and "start" is the prefix that
    // the chain text is appended to.
    const CircularReference::Result result = CircularReference::check(target, 1, QStringLiteral("start"));
    QCOMPARE(int(result.kind), kind);
    if (kind == CircularReference::Result::NoSuchButton)
        QCOMPARE(result.message, QStringLiteral("There is no PowerButton %1 (PowerButtons are numbered 1 to 8)").arg(target));
    else
        QCOMPARE(result.message, QStringLiteral("start") + chain);
}

// Blanks around the number are ignored and halves round to even (2.5 gives 2). Anything outside 1
// to 8, or anything that is not a number, gives 0, including "1e300".
void TestPBEngine::buttonNumber_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("8") << "8" << 8;
    QTest::newRow("blanks") << " 3 " << 3;
    QTest::newRow("half to even") << "2.5" << 2;
    QTest::newRow("9") << "9" << 0;
    QTest::newRow("negative") << "-1" << 0;
    QTest::newRow("huge") << "1e300" << 0;
    QTest::newRow("text") << "3abc" << 0;
}

void TestPBEngine::buttonNumber()
{
    QFETCH(QString, value);
    QFETCH(int, number);
    QCOMPARE(CircularReference::buttonNumber(value), number);
}

// The symbol is cut to three UTF-16 units, and a surrogate pair is never split. "AB" plus a pair
// is four units, so the pair is dropped, while a pair plus "xyz" keeps the pair and "x". A lone
// high or low surrogate is removed before cutting.
void TestPBEngine::fitSymbol_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fitted");
    // A character outside the Basic Multilingual Plane, stored as two UTF-16 units.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    QTest::newRow("short") << "AB" << "AB";
    QTest::newRow("three") << "ABC" << "ABC";
    QTest::newRow("cut to three") << "ABCDEF" << "ABC";
    QTest::newRow("pair fits") << (QStringLiteral("A") + smile) << (QStringLiteral("A") + smile);
    QTest::newRow("pair cut by the limit is left out") << (QStringLiteral("AB") + smile) << "AB";
    QTest::newRow("pair first") << (smile + QStringLiteral("xyz")) << (smile + QStringLiteral("x"));
    QTest::newRow("lone high") << (QStringLiteral("A") + high + QStringLiteral("B")) << "AB";
    QTest::newRow("lone low") << (QString(low) + QStringLiteral("BCD")) << "BCD";
    QTest::newRow("empty") << "" << "";
}

void TestPBEngine::fitSymbol()
{
    QFETCH(QString, text);
    QFETCH(QString, fitted);
    QCOMPARE(IconLayout::fitSymbol(text), fitted);
}

// Bold comes before Italic, and the size keeps a fraction only when it has one: 10.5 prints as
// 10.5, while 16 prints as 16.
void TestPBEngine::fontDescription()
{
    QCOMPARE(IconLayout::fontDescription(QStringLiteral("Arial"), 16, true, false), QStringLiteral("Arial Bold (16pt)"));
    QCOMPARE(IconLayout::fontDescription(QStringLiteral("Serif"), 10.5, true, true), QStringLiteral("Serif Bold Italic (10.5pt)"));
    QCOMPARE(IconLayout::fontDescription(QStringLiteral("Mono"), 9, false, false), QStringLiteral("Mono (9pt)"));
}

void TestPBEngine::centred()
{
    // The offset puts the rectangle's centre at the centre of a 480 by 450 area, after subtracting
    // the rectangle's own origin. x is (480 - 100) / 2 - 10 = 180 and y is (450 - 200) / 2 - 40 =
    // 85.
    const IconLayout::Offset at = IconLayout::centred(480, 450, QRectF(10, 40, 100, 200));
    QCOMPARE(at.x, 180.0);
    QCOMPARE(at.y, 85.0);
}

void TestPBEngine::nudges_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    const int up = int(IconLayout::Nudge::Up), down = int(IconLayout::Nudge::Down);
    const int left = int(IconLayout::Nudge::Left), right = int(IconLayout::Nudge::Right);
    // With 450 as the size, a nudge moves 15 vertically and 14.0625 horizontally.
    QTest::newRow("up") << up << 0.0 << 0.0 << true << 0.0 << -15.0;
    // The limit is tested on the position before the move. From -240 the nudge is refused and the
    // position stays, but from -239 it moves on to -254. In the same way, right from 359 reaches
    // 373.0625, and only the next nudge is refused.
    QTest::newRow("up at -240 beeps") << up << 0.0 << -240.0 << false << 0.0 << -240.0;
    QTest::newRow("up at -239 moves past") << up << 0.0 << -239.0 << true << 0.0 << -254.0;
    QTest::newRow("down") << down << 0.0 << 0.0 << true << 0.0 << 15.0;
    QTest::newRow("down at 450 beeps") << down << 0.0 << 450.0 << false << 0.0 << 450.0;
    QTest::newRow("left") << left << 0.0 << 0.0 << true << -14.0625 << 0.0;
    QTest::newRow("left at -60 beeps") << left << -60.0 << 0.0 << false << -60.0 << 0.0;
    QTest::newRow("right at 359 moves past") << right << 359.0 << 0.0 << true << 373.0625 << 0.0;
    QTest::newRow("right at 373 beeps") << right << 373.0625 << 0.0 << false << 373.0625 << 0.0;
}

void TestPBEngine::nudges()
{
    QFETCH(int, direction);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, moved);
    QFETCH(double, x2);
    QFETCH(double, y2);
    IconLayout::Offset at {x, y};
    // The offset is changed in place, and the return value tells whether it moved.
    QCOMPARE(IconLayout::nudge(at, IconLayout::Nudge(direction), 450), moved);
    QCOMPARE(at.x, x2);
    QCOMPARE(at.y, y2);
}

QTEST_MAIN(TestPBEngine)
#include "test_pbengine.moc"
