/*
 * Drives the search-results window against an in-memory text view. It checks the window's title,
 * its named child widgets and font, that each setResults call replaces the list, and the layout
 * once the window is shown. Clicking or moving to an entry selects that entry's offset and length
 * in the view, and a click on empty space leaves the view's selection alone. The window is shown
 * and exposed before any click, because item rectangles come from the laid-out list.
 */
#include "search/dialogs/frmsearchresults.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

class TestSearchResults : public QObject {
    Q_OBJECT
private slots:
    void controlsAndHeading();
    void clickSelectsHit_data();
    void clickSelectsHit();
    void noSelectionChangesNothing();
};

void TestSearchResults::controlsAndHeading()
{
    MemoryTextView view;
    // The list's point size is compared with 13 below, so the font handed to the constructor has
    // to reach the list.
    QFont font(QStringLiteral("Liberation Mono"), 13);
    frmSearchResults w(view, font);
    QCOMPARE(w.windowTitle(), QStringLiteral("Search Results"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("labResults")), w.labResults());
    QCOMPARE(w.findChild<QListWidget *>(QStringLiteral("lstResults")), w.lstResults());
    QCOMPARE(w.lstResults()->font().pointSize(), 13);
    w.setHeading(QStringLiteral("2 results found for ab"));
    // Each entry is {shown text, offset, length}. Two hits on one line keep separate entries even
    // though their text is identical.
    w.setResults({{QStringLiteral("Line 1: ab ab"), 0, 2}, {QStringLiteral("Line 1: ab ab"), 3, 2}});
    QCOMPARE(w.labResults()->text(), QStringLiteral("2 results found for ab"));
    QCOMPARE(w.lstResults()->count(), 2);
    QCOMPARE(w.lstResults()->item(1)->text(), QStringLiteral("Line 1: ab ab"));
    // A new list replaces the old one.
    w.setResults({{QStringLiteral("Line 3: x"), 9, 1}});
    QCOMPARE(w.lstResults()->count(), 1);

    // The list fills the width and the height below the heading.
    w.resize(400, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.lstResults()->width(), w.width());
    // QRect::bottom() is inclusive on both sides, so equal values mean no gap below the list.
    QCOMPARE(w.lstResults()->geometry().bottom(), w.rect().bottom());
    QVERIFY(w.lstResults()->y() > w.labResults()->y());
}

void TestSearchResults::clickSelectsHit_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::newRow("offset 3, two characters") << 3 << 2;
    QTest::newRow("offset 0, seven characters") << 0 << 7;
    // A long hit and an offset past 250,000 check that large values reach the view as given.
    QTest::newRow("a hit of 10,000 characters") << 5 << 10000;
    QTest::newRow("far into the text") << 250000 << 4;
}

void TestSearchResults::clickSelectsHit()
{
    QFETCH(int, offset);
    QFETCH(int, length);
    MemoryTextView view;
    // 260,000 characters covers the largest rows: 250000 + 4 = 250004 and 5 + 10000 = 10005.
    view.setText(QString(260000, QLatin1Char('x')));
    frmSearchResults w(view, QFont());
    // Entry 0 points at (1, 1), so the Up key later can tell its hit apart from entry 1's.
    w.setResults({{QStringLiteral("Line 1: first"), 1, 1}, {QStringLiteral("Line 1: x"), offset, length}});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QListWidget *list = w.lstResults();
    // Mouse events for a list go to its viewport, at the centre of entry 1's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(view.selStart(), offset);
    QCOMPARE(view.selLength(), length);
    // Clicking the same entry again, after the selection moved, selects the hit again.
    view.select(0, 0);
    // Entry 1 is already the current item, so this passes only if the click itself selects the
    // hit, not just a change of current item.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(view.selStart(), offset);
    QCOMPARE(view.selLength(), length);
    // Moving with the keys selects the other entry's hit.
    list->setFocus();
    // Up moves the current item from entry 1 to entry 0, whose hit is (1, 1).
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(view.selStart(), 1);
    QCOMPARE(view.selLength(), 1);
}

void TestSearchResults::noSelectionChangesNothing()
{
    MemoryTextView view;
    view.setText(QStringLiteral("abc def"));
    // No entry has the selection (2, 3), so any change made by the click would show.
    view.select(2, 3);
    frmSearchResults w(view, QFont());
    w.setResults({{QStringLiteral("Line 1: abc def"), 0, 3}});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QListWidget *list = w.lstResults();
    // A click below the last entry selects nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
    QCOMPARE(view.selStart(), 2);
    QCOMPARE(view.selLength(), 3);
}

QTEST_MAIN(TestSearchResults)
#include "test_searchresults.moc"
