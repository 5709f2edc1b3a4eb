// Keys in the dialogs of the running program, pressed as a user presses them: Up and Down
// step the number boxes that have arrows, Ctrl+Tab and Ctrl+Shift+Tab switch the tabs of a
// tabbed dialog wherever the focus is in it.
#include "tests/common/dialogroads.h"
#include "startupfixture.h"

#include "core/dialogs/modalscript.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/window/frmmain.h"
#include "texttools/dialogs/dlgindent.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

void press(const QString &keys)
{
    const QKeySequence sequence = QKeySequence::fromString(keys);
    for (int i = 0; i < sequence.count(); ++i)
        QTest::keyClick(QApplication::focusWidget(), sequence[i].key(), sequence[i].keyboardModifiers());
}

} // namespace

class TestDialogNavigation : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture.begin();
        m_fixture.clipboard.setSystemText(QStringLiteral("alpha\r\n\r\nbeta"));
        QVERIFY(m_session.start());
    }
    void cleanup() { QCOMPARE(m_session.end(), QStringList()); }

    void indentSpacesTypedThenUp();
    void numberBoxesStepWithUpAndDown_data();
    void numberBoxesStepWithUpAndDown();
    void ctrlTabSwitchesTabs_data();
    void ctrlTabSwitchesTabs();

private:
    StartUpFixture m_fixture;
    DialogRoads::Session m_session;
};

// Spaces, 7 typed in its box, Up, Enter: the lines are indented by 8 spaces.
void TestDialogNavigation::indentSpacesTypedThenUp()
{
    frmMain &form = frmMain::instance();
    form.show();
    bool shown = false;
    ModalScript::next(QStringLiteral("dlgIndent"), [&shown](QDialog &d) {
        shown = true;
        QApplication::setActiveWindow(&d);
        press(QStringLiteral("Alt+S"));
        QTRY_VERIFY(!static_cast<QAbstractButton *>(QApplication::focusWidget())->isDown());
        press(QStringLiteral("Tab"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtSpaces"));
        press(QStringLiteral("Ctrl+A"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        press(QStringLiteral("Up"));
        press(QStringLiteral("Return"));
        QVERIFY(!d.isVisible());
    });
    form.despatcher().mousePressed(false);
    form.despatcher().dispatch(QStringLiteral("foIND"));
    QVERIFY(shown);
    QCOMPARE(dlgIndent::instance().spacesText(), QStringLiteral("8"));
    QCOMPARE(form.txtText().text(), QStringLiteral("        alpha\r\n\r\n        beta"));
}

// Every number box with arrows, from a number inside its range and at each end: Up and Down
// (also from the keypad) step it by one as the arrows do, never beyond the range, and run
// the arrows' change handler (the option the box belongs to becomes selected).
void TestDialogNavigation::numberBoxesStepWithUpAndDown_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("option"); // selected by a step ("" none); another is selected first
    QTest::addColumn<QString>("other");

    QTest::newRow("Indent, spaces") << "dlgIndent" << "txtSpaces" << 1 << 12 << "optTab(1)" << "optTab(0)";
    QTest::newRow("Word Wrap, width") << "dlgWordWrap" << "txtWidth" << 12 << 255 << "" << "";
    QTest::newRow("Bullet List Style, spaces") << "dlgBullet" << "txtSpaces" << 1 << 12 << "optTab(1)" << "optTab(0)";
    QTest::newRow("Number List Style, start") << "dlgNumberStyle" << "txtStart" << 1 << 999 << "" << "";
    QTest::newRow("Number List Style, pad width")
        << "dlgNumberStyle" << "txtSpaces" << 2 << 12 << "optTab(1)" << "optTab(0)";
    QTest::newRow("Line Numbering, start") << "dlgNumLines" << "txtStart" << 1 << 10000 << "" << "";
    QTest::newRow("Line Numbering, increment") << "dlgNumLines" << "txtStep" << 1 << 100 << "" << "";
    QTest::newRow("Line Numbering, every") << "dlgNumLines" << "txtEvery" << 1 << 100 << "" << "";
}

void TestDialogNavigation::numberBoxesStepWithUpAndDown()
{
    QFETCH(QString, road);
    QFETCH(QString, box);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, option);
    QFETCH(QString, other);
    QStringList seen;
    bool selected = option.isEmpty();
    DialogRoads::show(road, [&](QDialog &d) {
        QApplication::setActiveWindow(&d);
        if (!other.isEmpty())
            d.findChild<QAbstractButton *>(other)->setChecked(true);
        auto *edit = d.findChild<QLineEdit *>(box);
        edit->setFocus(Qt::TabFocusReason);
        const int middle = (minimum + maximum) / 2;
        edit->setText(QString::number(middle));
        for (const char *keys : {"Up", "Down", "Down", "Down"}) {
            press(QLatin1String(keys));
            seen << edit->text();
        }
        QTest::keyClick(edit, Qt::Key_Up, Qt::KeypadModifier);
        seen << edit->text();
        edit->setText(QString::number(maximum));
        press(QStringLiteral("Up"));
        seen << edit->text();
        edit->setText(QString::number(minimum));
        press(QStringLiteral("Down"));
        seen << edit->text();
        QCOMPARE(QApplication::focusWidget(), edit);
        if (!option.isEmpty())
            selected = d.findChild<QAbstractButton *>(option)->isChecked();
    });
    const int middle = (minimum + maximum) / 2;
    QStringList expected;
    for (int value : {middle + 1, middle, middle - 1, middle - 2, middle - 1, maximum, minimum})
        expected << QString::number(value);
    QCOMPARE(seen, expected);
    QVERIFY(selected);
}

// The tab that Ctrl+Tab (Ctrl+Shift+Tab) selects from a control of the dialog, whether it lies
// on the tab page, on the tabs themselves or outside them; the tabs wrap around.
void TestDialogNavigation::ctrlTabSwitchesTabs_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("from"); // the control that has the focus
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("tab");

    QTest::newRow("Options, from OK") << "dlgPreferences 0" << "OKButton" << "Ctrl+Tab" << 1;
    QTest::newRow("Options, from OK, back around") << "dlgPreferences 0" << "OKButton" << "Ctrl+Shift+Backtab" << 4;
    QTest::newRow("Options, from Apply, twice") << "dlgPreferences 2" << "cmdApply" << "Ctrl+Tab, Ctrl+Tab" << 4;
    QTest::newRow("Options, from a box on the page") << "dlgPreferences 1" << "txtExt" << "Ctrl+Tab" << 2;
    QTest::newRow("Options, from the tabs, around") << "dlgPreferences 4" << "SSTab1" << "Ctrl+Tab" << 0;
    QTest::newRow("Options, Ctrl+Shift+Tab from Help") << "dlgPreferences 3" << "cmdHelp" << "Ctrl+Shift+Tab" << 2;
    QTest::newRow("Search, from the search box") << "frmSearch" << "cmbSearchText" << "Ctrl+Tab" << 1;
    QTest::newRow("Search, back around") << "frmSearch" << "cmbSearchText" << "Ctrl+Shift+Backtab" << 2;
    QTest::newRow("Search, from Find Next") << "frmSearch" << "cmdSearch" << "Ctrl+Tab, Ctrl+Tab" << 2;
    QTest::newRow("Search, from the tabs") << "frmSearch" << "TabStrip1" << "Ctrl+Tab" << 1;
    QTest::newRow("Search & Replace, from an option") << "frmSearch replace more" << "chkMatchCase" << "Ctrl+Tab" << 1;
}

void TestDialogNavigation::ctrlTabSwitchesTabs()
{
    QFETCH(QString, road);
    QFETCH(QString, from);
    QFETCH(QString, keys);
    QFETCH(int, tab);
    int current = -1;
    DialogRoads::show(road, [&](QDialog &d) {
        QApplication::setActiveWindow(&d);
        auto *control = d.findChild<QWidget *>(from);
        QVERIFY(control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
        press(keys);
        const QList<QTabBar *> bars = d.findChildren<QTabBar *>();
        QCOMPARE(bars.size(), 1);
        current = bars.first()->currentIndex();
    });
    QCOMPARE(current, tab);
}

QTEST_MAIN(TestDialogNavigation)
#include "test_dialognavigation.moc"
