// The Indent, Word Wrap and Remove Lines dialogs: remembered values, settings strings, the
// recent indent texts, the page-width check, and what a hand-edited settings file does.
#include "core/dialogs/base/modalscript.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/rememberedvalues.h"
#include "texttools/dialogs/dlgindent.h"
#include "texttools/dialogs/dlgremlines.h"
#include "texttools/dialogs/dlgwordwrap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Finds a descendant by object name; a wrong name yields nullptr, so these tests rely on the
// dialogs' object names as written here.
template <class T>
T *child(QDialog &d, const char *name)
{
    return d.findChild<T *>(QLatin1String(name));
}

// Clicks the named push button with the mouse, so its click handlers run as they would for a user.
void click(QDialog &d, const char *button)
{
    QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
}

QString stored(const QString &section, const QString &key)
{
    return SettingsStore::instance().get(Settings::appName(), section, key, QStringLiteral("<none>"));
}

// Unloads every dialog and empties the settings, so each test starts from the defaults.
void freshStore()
{
    // The dialogs are unloaded before their sections are removed, because unloading writes
    // settings (see indentRecentTexts). In the reverse order, the old values would be written
    // back.
    dlgIndent::instance().unloadWindow();
    dlgWordWrap::instance().unloadWindow();
    dlgRemLines::instance().unloadWindow();
    SettingsStore &s = SettingsStore::instance();
    for (const char *section : {"Indent", "Wordwrap", "RemLines"})
        s.remove(Settings::appName(), QLatin1String(section));
    RememberedValues::resetReported();
}

} // namespace

class TestOptionDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The variable is set before reload so the store sees the temporary directory. m_dir lives
        // as long as the test object, so it serves every test.
        qputenv("MURVANE_CONFIG_DIR", m_dir.path().toUtf8());
        SettingsStore::instance().reload();
    }
    // Runs before each test function, so no test depends on another's stored or in-memory values.
    void init() { freshStore(); }

    // --- Indent ---
    void indentGetSettings_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("refusedSpaces"); // what the spaces box showed when OK refused it
        // An empty string shows the dialog's own values: 4 spaces, no text and option 0.
        QTest::newRow("empty: own values") << "" << true << "Spaces=4, Text=, RadioButton=0" << "";
        QTest::newRow("full") << "Spaces=2, Text=--, RadioButton=1" << true << "Spaces=2, Text=--, RadioButton=1" << "";
        QTest::newRow("missing radio button is Tab") << "Spaces=3, Text=x" << true << "Spaces=3, Text=x, RadioButton=0" << "";
        QTest::newRow("radio button beyond 2 changes nothing")
            << "Spaces=3, Text=x, RadioButton=7" << true << "Spaces=3, Text=x, RadioButton=2" << "";
        QTest::newRow("spaces by leading number") << "Spaces=5abc, RadioButton=1" << true << "Spaces=5, Text=, RadioButton=1" << "";
        // Shown by their leading number, which an action cannot keep: OK refuses it.
        QTest::newRow("spaces not a number") << "Spaces=lots, RadioButton=1" << true << "Spaces=lots, RadioButton=1"
                                             << "0";
        // The leading number is held at the int maximum, 2147483647. OK refuses that as above 12,
        // so the dialog is cancelled and the input comes back.
        QTest::newRow("huge spaces held") << "Spaces=99999999999, RadioButton=1" << true
                                          << "Spaces=99999999999, RadioButton=1" << "2147483647";
        // Fields are split at commas, so " b" is dropped and the text is "a".
        QTest::newRow("a comma in the text is cut") << "Spaces=2, Text=a, b, RadioButton=2" << true
                                                    << "Spaces=2, Text=a, RadioButton=2" << "";
        // Cancel returns the input string unchanged.
        QTest::newRow("cancel gives the input back") << "Spaces=2, Text=--, RadioButton=1" << false
                                                     << "Spaces=2, Text=--, RadioButton=1" << "";
    }
    void indentGetSettings()
    {
        QFETCH(QString, details);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        QFETCH(QString, refusedSpaces);
        // next queues the callback that drives the dialog named dlgIndent once it is shown
        // modally. getSettings returns only after the callback has closed the dialog.
        ModalScript::Scope script;
        ScopedScriptedMessages messages;
        dlgIndent &d = dlgIndent::instance();
        const QStringList recentBefore = d.recentTexts();
        QString refused;
        ModalScript::next(QStringLiteral("dlgIndent"), [ok, &refused](QDialog &dialog) {
            click(dialog, ok ? "OKButton" : "CancelButton");
            // Still visible after OK means the value was refused. The spaces text is recorded,
            // then Cancel is pressed so the modal call can return.
            if (dialog.isVisible()) {
                refused = child<QLineEdit>(dialog, "txtSpaces")->text();
                click(dialog, "CancelButton");
            }
        });
        QCOMPARE(d.getSettings(details), expected);
        QCOMPARE(refused, refusedSpaces);
        // The range message appears only when OK refused the spaces.
        QCOMPARE(messages.texts(), refused.isEmpty() ? QStringList()
                                                     : QStringList {"Spaces must lie between 1 and 12 inclusive"});
        // The dialog's own values are back, the recent texts too.
        QCOMPARE(d.selectedOption(), 0);
        QCOMPARE(d.spacesText(), QStringLiteral("4"));
        QCOMPARE(d.indentText(), QString());
        QCOMPARE(d.recentTexts(), recentBefore);
    }

    void indentRemembersASpacesTextThatIsNoNumber()
    {
        ModalScript::Scope script;
        ScopedScriptedMessages messages;
        dlgIndent &d = dlgIndent::instance();
        ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &dialog) {
            child<QLineEdit>(dialog, "txtSpaces")->setText(QStringLiteral("lots"));
            click(dialog, "OKButton");
        });
        d.showModal();
        // The loop runs twice: the second call proves that the first put "lots" back rather than
        // the action's 2.
        for (int call = 0; call < 2; ++call) {
            ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &dialog) { click(dialog, "OKButton"); });
            QCOMPARE(d.getSettings(QStringLiteral("Spaces=2, Text=, RadioButton=1")),
                     QStringLiteral("Spaces=2, Text=, RadioButton=1"));
            QCOMPARE(d.spacesText(), QStringLiteral("lots"));
        }
        // The tool's own OK accepted "lots" without any message.
        QVERIFY(messages.shown().isEmpty());
    }

    void indentRecentTexts()
    {
        ModalScript::Scope script;
        dlgIndent &d = dlgIndent::instance();
        auto confirm = [&d](const QString &text) {
            ModalScript::next(QStringLiteral("dlgIndent"), [text](QDialog &dialog) {
                child<QComboBox>(dialog, "cmbIndentText")->setEditText(text);
                click(dialog, "OKButton");
            });
            d.showModal();
        };
        confirm(QStringLiteral(">"));
        confirm(QStringLiteral("> "));
        // Confirming "> " after ">" leaves only "> " in the list.
        QCOMPARE(d.recentTexts(), QStringList {QStringLiteral("> ")});
        // A text of blanks is not added to the list, yet the Text option (2) is still selected.
        confirm(QStringLiteral("   "));
        QCOMPARE(d.recentTexts(), QStringList {QStringLiteral("> ")});
        QCOMPARE(d.selectedOption(), 2);
        // Twenty-one more confirmations, newest first, push "> " and t1 out of the list.
        for (int i = 1; i <= 21; ++i)
            confirm(QStringLiteral("t%1").arg(i));
        // Unloading writes the list under letter keys: a holds the newest, t21, and t, the 20th
        // letter, holds t2. No u key is written.
        d.unloadWindow();
        QCOMPARE(stored(QStringLiteral("Indent\\TextMRU"), QStringLiteral("a")), QStringLiteral("t21"));
        QCOMPARE(stored(QStringLiteral("Indent\\TextMRU"), QStringLiteral("t")), QStringLiteral("t2"));
        QCOMPARE(stored(QStringLiteral("Indent\\TextMRU"), QStringLiteral("u")), QStringLiteral("<none>"));
        QCOMPARE(stored(QStringLiteral("Indent"), QStringLiteral("Option")), QStringLiteral("Text"));
        // After unloading, the list read back holds 20 entries.
        QCOMPARE(dlgIndent::instance().recentTexts().size(), 20);
    }

    // Enter in the indent text box presses OK at once and keeps the text as it stands, both
    // when a PowerButton action's settings are edited and when the tool asks for its options.
    void indentEnterInTheTextBox_data()
    {
        QTest::addColumn<QString>("details"); // "" = the tool's own showing
        QTest::addColumn<QString>("expected");
        QTest::newRow("action settings") << "Spaces=2, Text=--, RadioButton=1" << "Spaces=2, Text=--, RadioButton=1";
        QTest::newRow("the tool's options") << "" << "> ";
    }
    void indentEnterInTheTextBox()
    {
        QFETCH(QString, details);
        QFETCH(QString, expected);
        ModalScript::Scope script;
        dlgIndent &d = dlgIndent::instance();
        // A recent text, confirmed once; then the Spaces option.
        ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &dialog) {
            child<QComboBox>(dialog, "cmbIndentText")->setEditText(QStringLiteral("> "));
            click(dialog, "OKButton");
        });
        d.showModal();
        // The window is activated and the combo box focused so that Return reaches its line edit.
        // The dialog must be hidden straight after the key.
        const auto enter = [](QDialog &dialog) {
            QApplication::setActiveWindow(&dialog);
            auto *box = child<QComboBox>(dialog, "cmbIndentText");
            box->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        };
        ModalScript::next(QStringLiteral("dlgIndent"), enter);
        if (details.isEmpty()) {
            // Preset to true before the tool's own showing, which is then expected to report
            // success.
            d.mflgCancel = true;
            QVERIFY(d.showModal());
            QCOMPARE(d.indentText(), expected);
            QCOMPARE(d.selectedOption(), 2);
        } else {
            QCOMPARE(d.getSettings(details), expected);
        }
        // No scripted dialog was left open.
        QVERIFY(ModalScript::leftOpen().isEmpty());
        // Enter did not add a second "> " to the recent texts.
        QCOMPARE(d.recentTexts(), QStringList {QStringLiteral("> ")});
    }

    void indentLoadsAHandEditedList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("in order") << QStringList {"a", "b"} << QStringList {"va", "vb"};
        QTest::newRow("a gap keeps its placeholder") << QStringList {"a", "b", "d", "e"}
                                                     << QStringList {"va", "vb", "-", "vd"};
        QTest::newRow("names beyond the list or not letters are skipped")
            << QStringList {"a", "zz", "u", "B", "1"} << QStringList {"va"};
    }
    void indentLoadsAHandEditedList()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        ScopedScriptedMessages messages;
        // Written before the dialog first reads them, since freshStore unloaded it.
        for (const QString &name : names)
            Settings::save(QStringLiteral("Indent\\TextMRU"), name, QStringLiteral("v") + name);
        dlgIndent &d = dlgIndent::instance();
        QCOMPARE(d.recentTexts(), expected);
        // No warning is shown for the edited keys.
        QVERIFY(messages.shown().isEmpty());
    }

    void indentStoredOption_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("selected");
        QTest::newRow("Tab") << "Tab" << 0;
        QTest::newRow("Spaces") << "Spaces" << 1;
        QTest::newRow("Text") << "Text" << 2;
        // Only the exact words Tab, Spaces and Text are recognised; any other word, even in
        // another case, selects Text.
        QTest::newRow("unknown word") << "Whatever" << 2;
        QTest::newRow("other case") << "tab" << 2;
    }
    void indentStoredOption()
    {
        QFETCH(QString, option);
        QFETCH(int, selected);
        Settings::save(QStringLiteral("Indent"), QStringLiteral("Option"), option);
        QCOMPARE(dlgIndent::instance().selectedOption(), selected);
    }

    void indentString_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("spaces");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tab") << 0 << "4" << "\t";
        QTest::newRow("spaces") << 1 << "3" << "   ";
        // Spaces are rounded half to even, so 2.5 gives two blanks.
        QTest::newRow("spaces half to even") << 1 << "2.5" << "  ";
        QTest::newRow("spaces not a number") << 1 << "abc" << "";
        QTest::newRow("negative spaces") << 1 << "-5" << "";
        QTest::newRow("text") << 2 << "4" << "->";
    }
    void indentString()
    {
        QFETCH(int, option);
        QFETCH(QString, spaces);
        QFETCH(QString, expected);
        ModalScript::Scope script;
        ModalScript::next(QStringLiteral("dlgIndent"), [=](QDialog &dialog) {
            child<QComboBox>(dialog, "cmbIndentText")->setEditText(QStringLiteral("->"));
            child<QLineEdit>(dialog, "txtSpaces")->setText(spaces);
            // The radio buttons are named by index, optTab(0) to optTab(2).
            child<QRadioButton>(dialog, QStringLiteral("optTab(%1)").arg(option).toLatin1().constData())->setChecked(true);
            click(dialog, "OKButton");
        });
        dlgIndent::instance().showModal();
        QCOMPARE(dlgIndent::instance().indentString(), expected);
    }

    void indentSpinnerSelectsSpaces()
    {
        ModalScript::Scope script;
        ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &dialog) {
            // The spinner's up arrow raises the default 4 to 5 and selects the Spaces option as
            // well.
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("VScroll1"))->findChild<QWidget *>(QStringLiteral("up")),
                              Qt::LeftButton);
            click(dialog, "OKButton");
        });
        dlgIndent::instance().showModal();
        QCOMPARE(dlgIndent::instance().selectedOption(), 1);
        QCOMPARE(dlgIndent::instance().spacesText(), QStringLiteral("5"));
    }

    // --- Word Wrap ---
    void wordWrapWidthCheck_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("11") << "11" << false;
        QTest::newRow("256") << "256" << false;
        QTest::newRow("abc") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("12") << "12" << true;
        QTest::newRow("255") << "255" << true;
        // Only the leading 50 is checked against the range, and widthText keeps "50abc" as typed.
        QTest::newRow("50abc") << "50abc" << true;
    }
    void wordWrapWidthCheck()
    {
        QFETCH(QString, width);
        QFETCH(bool, accepted);
        ModalScript::Scope script;
        ScopedScriptedMessages messages;
        dlgWordWrap &d = dlgWordWrap::instance();
        // Preset to true; after an accepted OK, showModal is expected to return true.
        d.mflgCancel = true;
        bool stayedOpen = false;
        ModalScript::next(QStringLiteral("dlgWordWrap"), [&](QDialog &dialog) {
            child<QLineEdit>(dialog, "txtWidth")->setText(width);
            click(dialog, "OKButton");
            stayedOpen = dialog.isVisible();
            if (stayedOpen) {
                QVERIFY(d.mflgCancel); // unchanged while the dialog stays open
                child<QLineEdit>(dialog, "txtWidth")->setText(QStringLiteral("40"));
                click(dialog, "OKButton");
            }
        });
        QVERIFY(d.showModal());
        QCOMPARE(stayedOpen, !accepted);
        QCOMPARE(messages.texts(), accepted ? QStringList() : QStringList {"Page width must lie between 12 and 255 inclusive"});
        if (!accepted)
            QCOMPARE(messages.shown().first().icon, Msg::Icon::Information);
        if (accepted)
            QCOMPARE(d.widthText(), width);
    }

    // "Page width:" keeps a gap to its box at the program's font.
    void wordWrapPageWidthHasItsGap()
    {
        ModalScript::Scope script;
        int gap = -1;
        ModalScript::next(QStringLiteral("dlgWordWrap"), [&gap](QDialog &dialog) {
            auto *label = child<QLabel>(dialog, "Label1");
            auto *box = child<QLineEdit>(dialog, "txtWidth");
            // The label text's right edge in dialog coordinates is the label's origin, plus its
            // contents margin, plus the text's advance width. The gap is measured from there to
            // the box's left edge.
            const int textRight = label->mapTo(&dialog, QPoint(0, 0)).x() + label->contentsRect().left()
                                  + label->fontMetrics().horizontalAdvance(label->text());
            gap = box->mapTo(&dialog, QPoint(0, 0)).x() - textRight;
            click(dialog, "CancelButton");
        });
        dlgWordWrap::instance().showModal();
        QVERIFY2(gap >= 4, qPrintable(QString::number(gap)));
    }

    void wordWrapHangingEnablesTheOptions()
    {
        ModalScript::Scope script;
        ModalScript::next(QStringLiteral("dlgWordWrap"), [](QDialog &dialog) {
            auto *hanging = child<QCheckBox>(dialog, "chkHanging");
            auto *tab = child<QRadioButton>(dialog, "optTab(1)");
            auto *spaces = child<QRadioButton>(dialog, "optTab(2)");
            // Both options stay disabled until Hanging is checked.
            QVERIFY(!tab->isEnabled() && !spaces->isEnabled());
            hanging->click();
            QVERIFY(tab->isEnabled() && spaces->isEnabled());
            spaces->click();
            spaces->click(); // a click on the selected option keeps it selected
            QVERIFY(spaces->isChecked() && !tab->isChecked());
            hanging->click();
            // Unchecking Hanging disables the options but keeps Spaces selected.
            QVERIFY(!tab->isEnabled() && spaces->isChecked());
            click(dialog, "OKButton");
        });
        dlgWordWrap::instance().showModal();
        // getSettings does not overwrite what OK saved: after unloading, Tab is False and Hanging
        // is 0.
        QCOMPARE(dlgWordWrap::instance().getSettings(QStringLiteral("Width=30")), QStringLiteral("Width=30"));
        dlgWordWrap::instance().unloadWindow();
        QCOMPARE(stored(QStringLiteral("Wordwrap"), QStringLiteral("Tab")), QStringLiteral("False"));
        QCOMPARE(stored(QStringLiteral("Wordwrap"), QStringLiteral("Hanging")), QStringLiteral("0"));
    }

    void wordWrapGetSettings_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("expected");
        // An empty string shows the dialog's own values, and they are returned as they stand.
        QTest::newRow("empty: own values") << "" << "Width=50, Justify=0, Hanging=0, Tab=True";
        QTest::newRow("full") << "Width=72, Justify=1, Hanging=1, Tab=False" << "Width=72, Justify=1, Hanging=1, Tab=False";
        QTest::newRow("width only keeps the rest") << "Width=30" << "Width=30, Justify=0, Hanging=0, Tab=True";
        // Shown as it stands, which a run cannot read as a number: OK refuses it (see below).
        QTest::newRow("width as it stands") << "Width=50abc" << "Width=50abc";
        // Values that do not convert leave the boxes as they were; Hanging=2 is not a check state.
        QTest::newRow("values that do not convert keep the boxes")
            << "Width=40, Justify=x, Hanging=2, Tab=maybe" << "Width=40, Justify=0, Hanging=0, Tab=True";
        // Tab=0 reads as False.
        QTest::newRow("tab as a number") << "Width=40, Tab=0" << "Width=40, Justify=0, Hanging=0, Tab=False";
    }
    void wordWrapGetSettings()
    {
        QFETCH(QString, details);
        QFETCH(QString, expected);
        ModalScript::Scope script;
        ScopedScriptedMessages messages;
        dlgWordWrap &d = dlgWordWrap::instance();
        QString refused;
        ModalScript::next(QStringLiteral("dlgWordWrap"), [&refused](QDialog &dialog) {
            click(dialog, "OKButton");
            if (dialog.isVisible()) {
                refused = child<QLineEdit>(dialog, "txtWidth")->text();
                click(dialog, "CancelButton");
            }
        });
        QCOMPARE(d.getSettings(details), expected);
        // Only the "50abc" row is refused by OK.
        QCOMPARE(refused, details == QLatin1String("Width=50abc") ? QStringLiteral("50abc") : QString());
        QCOMPARE(messages.texts(), refused.isEmpty() ? QStringList()
                                                     : QStringList {"Page width must lie between 12 and 255 inclusive"});
        // Afterwards the dialog's own values are back, and unloading stores width 50.
        QCOMPARE(d.widthText(), QStringLiteral("50"));
        QVERIFY(!d.justify() && !d.hanging() && d.hangingWithTab());
        d.unloadWindow();
        QCOMPARE(stored(QStringLiteral("Wordwrap"), QStringLiteral("Width")), QStringLiteral("50"));
    }

    void wordWrapBadStoredValues()
    {
        ScopedScriptedMessages messages;
        // Each stored value is invalid for its box.
        Settings::save(QStringLiteral("Wordwrap"), QStringLiteral("Justify"), QStringLiteral("yes"));
        Settings::save(QStringLiteral("Wordwrap"), QStringLiteral("Hanging"), QStringLiteral("7"));
        Settings::save(QStringLiteral("Wordwrap"), QStringLiteral("Tab"), QStringLiteral("perhaps"));
        Settings::save(QStringLiteral("Wordwrap"), QStringLiteral("Width"), QStringLiteral("99999999999"));
        dlgWordWrap &d = dlgWordWrap::instance();
        QVERIFY(!d.justify() && !d.hanging() && d.hangingWithTab());
        // The width is kept as stored text without complaint.
        QCOMPARE(d.widthText(), QStringLiteral("99999999999"));
        // Three messages, one for each of the three check-box keys, each naming Form_Load.
        QCOMPARE(messages.shown().size(), 3);
        for (const auto &m : messages.shown())
            QVERIFY(m.text.contains(QStringLiteral("dlgWordWrap::Form_Load")));
    }

    // --- Remove Lines ---
    void remLinesGetSettings_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");
        // Unlike Indent and Word Wrap, an empty string unchecks both boxes instead of showing the
        // dialog's own values.
        QTest::newRow("empty unchecks both") << "" << true << "Single=0, Multiple=0";
        QTest::newRow("single only") << "Single=1" << true << "Single=1, Multiple=0";
        QTest::newRow("both") << "Single=1, Multiple=1" << true << "Single=1, Multiple=1";
        // Values other than those a check box can take leave it unchecked.
        QTest::newRow("values beyond a check box are ignored") << "Single=5, Multiple=x" << true << "Single=0, Multiple=0";
        // Cancel returns the input string unchanged.
        QTest::newRow("cancel") << "Single=1" << false << "Single=1";
    }
    void remLinesGetSettings()
    {
        QFETCH(QString, details);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        ModalScript::Scope script;
        ScopedScriptedMessages messages;
        dlgRemLines &d = dlgRemLines::instance();
        ModalScript::next(QStringLiteral("dlgRemLines"), [ok](QDialog &dialog) { click(dialog, ok ? "OKButton" : "CancelButton"); });
        QCOMPARE(d.getSettings(details), expected);
        // Cancelled reports which button closed the dialog.
        QCOMPARE(d.Cancelled(), !ok);
        QVERIFY(messages.shown().isEmpty());
        // The dialog's own values return afterwards: Single off and Multiple on.
        QVERIFY(!d.removeSingle());
        QVERIFY(d.reduceMultiple());
    }

    void closeBoxIsCancelAndSaves()
    {
        ModalScript::Scope script;
        dlgRemLines &d = dlgRemLines::instance();
        ModalScript::next(QStringLiteral("dlgRemLines"), [](QDialog &dialog) {
            child<QCheckBox>(dialog, "chkSingle")->click();
            // The close box counts as Cancel, yet the checked Single box is still saved and stays
            // in effect.
            dialog.close();
        });
        d.showModal();
        QVERIFY(d.Cancelled());
        QCOMPARE(stored(QStringLiteral("RemLines"), QStringLiteral("Single")), QStringLiteral("1"));
        QVERIFY(dlgRemLines::instance().removeSingle());
    }

private:
    // The temporary directory is removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

// QTEST_MAIN creates the application object that the dialogs' widgets need.
QTEST_MAIN(TestOptionDialogs)
#include "test_optiondialogs.moc"
