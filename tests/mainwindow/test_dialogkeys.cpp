// What typing does in the text boxes and lists of every dialog of the running program: an
// Alt+letter that no control takes types (or chooses) nothing, and an editable list keeps
// the text as typed, whatever its items begin with.
#include "tests/common/dialogroads.h"
#include "tests/common/tabwalk.h"
#include "startupfixture.h"

#include "core/dialogs/modalscript.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "texttools/dialogs/dlgindent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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

QTEST_MAIN(TestDialogKeys)
#include "test_dialogkeys.moc"
