// Keys in the dialogs of the running program, pressed as a user presses them: an Alt+letter
// that no control takes types (or chooses) nothing, an editable list keeps the text as typed,
// whatever its items begin with, Up and Down step the number boxes that have arrows, and
// Ctrl+Tab and Ctrl+Shift+Tab switch the tabs of a tabbed dialog wherever the focus is in it.
#include "tests/common/dialogroads.h"
#include "tests/common/tabwalk.h"
#include "startupfixture.h"

#include "core/dialogs/base/modalscript.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "texttools/dialogs/dlgindent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

QString textOf(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    return QStringLiteral("<no text>");
}

// The control named, inside the dialog, with the focus on it and its text replaced by the
// typed one (an editable list's items left as they are).
QWidget *typeInto(QDialog &d, const QString &name, const QString &typed)
{
    QApplication::setActiveWindow(&d);
    auto *control = d.findChild<QWidget *>(name);
    if (!control)
        return nullptr;
    control->setFocus(Qt::MouseFocusReason);
    if (!typed.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
    }
    return control;
}

void press(const QString &keys)
{
    const QKeySequence sequence = QKeySequence::fromString(keys);
    for (int i = 0; i < sequence.count(); ++i)
        QTest::keyClick(QApplication::focusWidget(), sequence[i].key(), sequence[i].keyboardModifiers());
}

} // namespace

class TestDialogKeys : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture.begin();
        m_fixture.clipboard.setSystemText(QStringLiteral("alpha\r\n\r\nbeta"));
        QVERIFY(m_session.start());
    }
    void cleanup() { QCOMPARE(m_session.end(), QStringList()); }

    void altLetterNoControlTakes_data();
    void altLetterNoControlTakes();
    void editableListKeepsTypedText_data();
    void editableListKeepsTypedText();
    void indentWithTypedTextNotRecentOne();
    void indentSpacesTypedThenUp();
    void numberBoxesStepWithUpAndDown_data();
    void numberBoxesStepWithUpAndDown();
    void ctrlTabSwitchesTabs_data();
    void ctrlTabSwitchesTabs();

private:
    StartUpFixture m_fixture;
    DialogRoads::Session m_session;
};

// Alt with letters that no visible, enabled control of the dialog has as its access key (a
// hidden or disabled control's own does not count): the text or choice stays as it was and
// the focus stays where it is.
void TestDialogKeys::altLetterNoControlTakes_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("letters"); // pressed with Alt, one after another

    QTest::newRow("Search: Find") << "frmSearch" << "cmbSearchText" << "ab" << "QKZ";
    // Escape buttons hidden, Whole words disabled, special characters hidden.
    QTest::newRow("Search: Find, regular expression") << "frmSearch replace more regexp" << "cmbSearchText" << ""
                                                      << "TBXWC";
    QTest::newRow("Search: Replace with") << "frmSearch replace more" << "cmbReplaceText" << "cd" << "QKZ";
    QTest::newRow("Search: thousands separator") << "frmSearch replace more wildcard" << "cmbThousandsSep" << "'"
                                                 << "QKZ";
    // Find Next, Replace and Replace All are hidden in the action's settings.
    QTest::newRow("Search: action settings") << "frmSearch replace settings" << "cmbSearchText" << "cat" << "NRA";
    QTest::newRow("Indent: spaces") << "dlgIndent" << "txtSpaces" << "4" << "KZ";
    QTest::newRow("Indent: this text") << "dlgIndent" << "cmbIndentText" << "#" << "KZ";
    QTest::newRow("Word Wrap: width") << "dlgWordWrap" << "txtWidth" << "50" << "QZK";
    QTest::newRow("Bullet List Style: spaces") << "dlgBullet" << "txtSpaces" << "2" << "QZK";
    // A list of fixed choices: no item is chosen by the letter.
    QTest::newRow("Number List Style: style") << "dlgNumberStyle" << "cmbStyle" << "" << "AI";
    QTest::newRow("Line Numbering: start") << "dlgNumLines" << "txtStart" << "1" << "QZK";
    QTest::newRow("Options: extension") << "dlgPreferences 1" << "txtExt" << "txt" << "QZK";
    QTest::newRow("PowerButton editor: name") << "frmPowerButton" << "txtName" << "Mine" << "QZK";
    QTest::newRow("Icon editor: symbol") << "dlgEditIcon" << "txtSymbol" << "ab" << "QZK";
    QTest::newRow("Character picker: characters") << "dlgCharPicker" << "txtChars" << "ab" << "QZK";
    QTest::newRow("Character picker: font") << "dlgCharPicker" << "cboFont" << "" << "QZK";
    QTest::newRow("Spelling: change to") << "dlgSpelling" << "txtCorrection" << "Th" << "ZQ";
    QTest::newRow("Dictionaries: find") << "dlgSpellLanguage" << "txtFind" << "en" << "QZK";
}

void TestDialogKeys::altLetterNoControlTakes()
{
    QFETCH(QString, road);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, letters);
    QString before;
    QString after;
    QString focus;
    bool shown = false;
    DialogRoads::show(road, [&](QDialog &d) {
        shown = true;
        QWidget *w = typeInto(d, control, typed);
        QVERIFY2(w, qPrintable(control));
        before = textOf(w);
        for (const QChar letter : letters)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter.unicode()), Qt::AltModifier);
        after = textOf(w);
        focus = TabWalk::nameOf(QApplication::focusWidget());
    });
    QVERIFY(shown);
    if (!typed.isEmpty())
        QCOMPARE(before, typed);
    QCOMPARE(after, before);
    QCOMPARE(focus, control);
}

// An editable list of earlier texts holding one that begins with the typed text: the typing
// stays as typed, and so it stays when the focus moves on.
void TestDialogKeys::editableListKeepsTypedText_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Indent: this text") << "dlgIndent" << "cmbIndentText" << "##" << "#";
    QTest::newRow("Search: Find") << "frmSearch replace" << "cmbSearchText" << "DOG" << "D";
    QTest::newRow("Search: Replace with") << "frmSearch replace" << "cmbReplaceText" << "cats" << "c";
    QTest::newRow("Search: thousands separator") << "frmSearch replace more wildcard" << "cmbThousandsSep" << "space"
                                                 << "s";
    QTest::newRow("Search: decimal separator") << "frmSearch replace more wildcard" << "cmbDecimalSep" << ".."
                                               << ".";
}

void TestDialogKeys::editableListKeepsTypedText()
{
    QFETCH(QString, road);
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QString whileTyping;
    QString afterLeaving;
    DialogRoads::show(road, [&](QDialog &d) {
        auto *combo = d.findChild<QComboBox *>(list);
        QVERIFY2(combo && combo->isEditable(), qPrintable(list));
        if (combo->findText(item) < 0)
            combo->addItem(item);
        typeInto(d, list, typed);
        whileTyping = combo->currentText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        afterLeaving = combo->currentText();
    });
    QCOMPARE(whileTyping, typed);
    QCOMPARE(afterLeaving, typed);
}

// Indent with "##" among the recent texts: Alt+X, Tab, "#" and Enter indent with "#" alone.
void TestDialogKeys::indentWithTypedTextNotRecentOne()
{
    Settings::save(QStringLiteral("Indent\\TextMRU"), QStringLiteral("a"), QStringLiteral("##"));
    frmMain &form = frmMain::instance();
    form.show();
    ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
        QApplication::setActiveWindow(&d);
        QVERIFY(static_cast<dlgIndent &>(d).recentTexts().contains(QStringLiteral("##")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(d.findChild<QAbstractButton *>(QStringLiteral("optTab(2)"))->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("#"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!d.isVisible());
    });
    form.despatcher().mousePressed(false);
    form.despatcher().dispatch(QStringLiteral("foIND"));
    QCOMPARE(form.txtText().text(), QStringLiteral("#alpha\r\n\r\n#beta"));
}

// Spaces, 7 typed in its box, Up, Enter: the lines are indented by 8 spaces.
void TestDialogKeys::indentSpacesTypedThenUp()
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
void TestDialogKeys::numberBoxesStepWithUpAndDown_data()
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

void TestDialogKeys::numberBoxesStepWithUpAndDown()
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
void TestDialogKeys::ctrlTabSwitchesTabs_data()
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

void TestDialogKeys::ctrlTabSwitchesTabs()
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

QTEST_MAIN(TestDialogKeys)
#include "test_dialogkeys.moc"
