// Tab and Shift+Tab in every dialog of the program, on the running program: from the control
// that has the focus when the dialog shows (or after the keys a user presses first), the
// focus visits the controls in the order they are read in the layout, and comes back.
#include "tests/common/dialogroads.h"
#include "tests/common/tabwalk.h"
#include "startupfixture.h"

#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/settings/settingsstore.h"
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/window/frmmain.h"
#include "texttools/dialogs/dlgindent.h"

#include <QAbstractButton>
#include <QKeySequence>

// Every test runs against the program that init starts. A test shows a dialog through
// DialogRoads::show or ModalScript::next, passing a callback that runs while the dialog is up. The
// callback writes what it sees into locals captured by reference, and the test checks them once
// the dialog has closed. A QVERIFY inside a callback returns only from the callback, so a test
// that needs the checks to have run also keeps a flag such as shown.
class TestTabChains : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The fixture begins before anything is saved. The session starts only after both
        // PowerButtons and the clipboard text are in place, so the running program starts with
        // them.
        m_fixture.begin();
        // PowerButton 1 runs Indent with its own settings, so that the editor shows an action
        // with every option and Settings... enabled.
        CPowerButton indent;
        indent.setName(QStringLiteral("Quote"));
        // The custom settings string gives Indent a spaces count, a text and a chosen option, so
        // every field of the action's settings is filled.
        indent.Add(modFactory::NewAction(modFactory::NewTool(QStringLiteral("Indent"), QStringLiteral("foIND"), QString(), true),
                                         CAction::dlgCustom, QStringLiteral("Spaces=4, Text=> , RadioButton=2")));
        gPBMethods.SavePBSettings(indent, 1);
        // PowerButton 2 asks for Indent's options when it runs.
        CPowerButton prompt;
        prompt.setName(QStringLiteral("Indent"));
        prompt.Add(modFactory::NewAction(modFactory::NewTool(QStringLiteral("Indent"), QStringLiteral("foIND"), QString(), true),
                                         CAction::dlgPrompt, QString()));
        gPBMethods.SavePBSettings(prompt, 2);
        // indentTextTypedAfterItsOption expects this text to end as ">> alpha\r\n\r\n>> beta", so
        // the empty middle line gets no prefix.
        m_fixture.clipboard.setSystemText(QStringLiteral("alpha\r\n\r\nbeta"));
        // If the start fails, init fails, and QtTest then skips the test function for that row.
        QVERIFY(m_session.start());
    }
    // m_session.end() must return an empty list; on failure QCOMPARE prints whatever it returned.
    void cleanup() { QCOMPARE(m_session.end(), QStringList()); }

    void readingOrder_data();
    void readingOrder();
    void indentTextTypedAfterItsOption_data();
    void indentTextTypedAfterItsOption();
    void tabIntoAnOptionGroup_data();
    void tabIntoAnOptionGroup();

private:
    StartUpFixture m_fixture;
    DialogRoads::Session m_session;
};

// Alt+X chooses "This text:", Tab goes on to its box, the typing lands there and Enter indents
// every line with it: from the toolbox, and from a PowerButton that asks for the settings.
void TestTabChains::indentTextTypedAfterItsOption_data()
{
    // Both rows run the same script in the dialog; only the way Indent is started differs.
    QTest::addColumn<bool>("fromPowerButton");
    QTest::newRow("toolbox") << false;
    QTest::newRow("PowerButton, prompt for settings") << true;
}

void TestTabChains::indentTextTypedAfterItsOption()
{
    QFETCH(bool, fromPowerButton);
    // Saved before the dialog opens, so it comes up with Spaces chosen; the callback checks that
    // optTab(2) starts unchecked.
    Settings::save(QStringLiteral("Indent"), QStringLiteral("Option"), QStringLiteral("Spaces"));
    frmMain &form = frmMain::instance();
    form.show();
    bool shown = false;
    // The callback is registered before the dialog is opened further down, and runs when the next
    // dlgIndent shows. shown records that it ran at all.
    ModalScript::next(QStringLiteral("dlgIndent"), [&shown](QDialog &d) {
        shown = true;
        // Makes the dialog the active window, so that focusWidget is inside it and the key clicks
        // reach its controls.
        QApplication::setActiveWindow(&d);
        auto *option = d.findChild<QAbstractButton *>(QStringLiteral("optTab(2)"));
        QVERIFY(!option->isChecked()); // "Spaces" is remembered
        // Alt+X goes to whichever control has the focus; the access key moves the focus to
        // optTab(2), as the next line checks.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), option);
        // The access key checks the option a moment after the focus moves, so this waits for it.
        QTRY_VERIFY(option->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(TabWalk::nameOf(QApplication::focusWidget()), QStringLiteral("cmbIndentText"));
        // Typed into cmbIndentText, so ">> " becomes the prefix of each non-empty line in the
        // result checked below.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(">> "));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return accepts the dialog, which must be hidden at once.
        QVERIFY(!d.isVisible());
    });
    // Either click a PowerButton face on the main window, or send the foIND token through the
    // despatcher as the toolbox does.
    if (fromPowerButton) {
        QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("imgPower(1)")), Qt::LeftButton);
    } else {
        form.despatcher().mousePressed(false);
        form.despatcher().dispatch(QStringLiteral("foIND"));
    }
    // Without this, a dialog that never showed would pass, because none of the callback's checks
    // would have run.
    QVERIFY(shown);
    QCOMPARE(form.txtText().text(), QStringLiteral(">> alpha\r\n\r\n>> beta"));
    // The spaces box still holds "4" after a run that used the text option.
    QCOMPARE(dlgIndent::instance().spacesText(), QStringLiteral("4"));
    QVERIFY(m_fixture.messages.shown().isEmpty());
}

// Tab or Shift+Tab into a group of options lands on its selected option, whichever option the
// group's Tab order reaches first and however the option came to be selected (a remembered
// value, code); Space there changes no setting.
void TestTabChains::tabIntoAnOptionGroup_data()
{
    // Each row names a dialog road, an option to select from code first, the control to focus, one
    // key chord, and the option the focus must land on.
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("choose"); // selected from code before ("" as loaded)
    QTest::addColumn<QString>("from");   // the control that has the focus
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("option");

    // Example: on the Spelling tab, Tab from the tab strip must land on optSpellingProvider(1);
    // the row after it reaches the same option with Shift+Tab from OK.
    QTest::newRow("Options, Spelling") << "dlgPreferences 3" << "" << "SSTab1" << "Tab" << "optSpellingProvider(1)";
    // "Shift+Backtab" parses as Backtab with Shift held, which is how Qt sends Shift+Tab.
    QTest::newRow("Options, Spelling, back") << "dlgPreferences 3" << "" << "OKButton" << "Shift+Backtab"
                                             << "optSpellingProvider(1)";
    QTest::newRow("Options, Extensions") << "dlgPreferences 1" << "" << "lstExtensions" << "Tab" << "optTLDs(1)";
    QTest::newRow("Options, Display, fixed font") << "dlgPreferences 0" << "optProp(1)" << "txtFont(1)" << "Tab"
                                                  << "optProp(1)";
    QTest::newRow("Line Numbering, first opening") << "dlgNumLines" << "" << "chkPad" << "Tab" << "optRange(1)";
    QTest::newRow("Line Numbering, back") << "dlgNumLines" << "" << "chkRenumber" << "Shift+Backtab" << "optRange(1)";
    // optSrchFromStart is checked from code before the focus moves, so the stop follows a
    // selection the dialog did not load with.
    QTest::newRow("Search, From Start") << "frmSearch" << "optSrchFromStart" << "cmbSearchText" << "Tab"
                                        << "optSrchFromStart";
    QTest::newRow("Search, From Start, back") << "frmSearch" << "optSrchFromStart" << "chkMatchCase" << "Shift+Backtab"
                                              << "optSrchFromStart";
    QTest::newRow("Search, wildcard position") << "frmSearch replace more wildcard" << "optWildcardOptions(3)"
                                               << "cmdUnicode" << "Tab" << "optWildcardOptions(3)";
}

void TestTabChains::tabIntoAnOptionGroup()
{
    QFETCH(QString, road);
    QFETCH(QString, choose);
    QFETCH(QString, from);
    QFETCH(QString, keys);
    QFETCH(QString, option);
    QString landed;
    QStringList before;
    QStringList after;
    // Collects every checked button in the dialog, check boxes included. Comparing the list before
    // and after Space therefore catches any change, not only one inside the group.
    const auto selected = [](QDialog &d) {
        QStringList names;
        for (QAbstractButton *b : d.findChildren<QAbstractButton *>()) {
            if (b->isChecked())
                names << b->objectName();
        }
        return names;
    };
    DialogRoads::show(road, [&](QDialog &d) {
        QApplication::setActiveWindow(&d);
        // An empty choose leaves the options as the dialog loaded them.
        if (!choose.isEmpty())
            d.findChild<QAbstractButton *>(choose)->setChecked(true);
        auto *control = d.findChild<QWidget *>(from);
        // A missing control ends the callback here; landed then stays empty, and the compare below
        // fails as well.
        QVERIFY(control);
        control->setFocus(Qt::OtherFocusReason);
        // Only the first chord of the sequence is used; each row gives exactly one.
        const QKeyCombination key = QKeySequence::fromString(keys)[0];
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        landed = TabWalk::nameOf(QApplication::focusWidget());
        before = selected(d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        after = selected(d);
    });
    // These checks run after the dialog has closed, on what the callback saved.
    QCOMPARE(landed, option);
    QVERIFY(before.contains(option));
    QCOMPARE(after, before);
}

void TestTabChains::readingOrder_data()
{
    // A road string is the dialog's name, optionally followed by words that choose the state it is
    // shown in, such as "replace more wildcard" or a tab number.
    QTest::addColumn<QString>("road");     // the dialog's name and how it is shown
    QTest::addColumn<QString>("keys");     // pressed before the walk ("" none)
    // readingOrder compares both TabWalk::walk and TabWalk::walkBack with this one list.
    QTest::addColumn<QStringList>("chain"); // the focus first, then each Tab
    // A group of options is one stop: its selected option.

    const QStringList okCancel {"OKButton", "CancelButton"};
    const QStringList cmdOkCancel {"cmdOK", "cmdCancel"};

    // The option dialogs.
    QTest::newRow("Indent") << "dlgIndent" << ""
                            << QStringList {"optTab(0)", "txtSpaces", "cmbIndentText"} + okCancel;
    // Alt+X moves the first stop to optTab(2). The walk then wraps from Cancel back to txtSpaces,
    // so the same controls appear in a rotated order, compared with the row before.
    QTest::newRow("Indent, This text") << "dlgIndent" << "Alt+X"
                                       << QStringList {"optTab(2)", "cmbIndentText"} + okCancel + QStringList {"txtSpaces"};
    QTest::newRow("Word Wrap") << "dlgWordWrap" << ""
                               << QStringList {"txtWidth", "chkJustify", "chkHanging"} + okCancel;
    // With Alt+H checking chkHanging, optTab(1) becomes a stop right after it; the plain Word Wrap
    // row has no option stop at all.
    QTest::newRow("Word Wrap, hanging") << "dlgWordWrap" << "Alt+H"
                                        << QStringList {"chkHanging", "optTab(1)"} + okCancel
                                               + QStringList {"txtWidth", "chkJustify"};
    QTest::newRow("Remove Lines") << "dlgRemLines" << "" << QStringList {"chkSingle", "chkMultiple"} + okCancel;
    QTest::newRow("Bullet List Style") << "dlgBullet" << ""
                                       << QStringList {"cmbBulletChar", "optTab(0)", "txtSpaces", "txtSample"}
                                              + cmdOkCancel;
    QTest::newRow("Number List Style")
        << "dlgNumberStyle" << ""
        << QStringList {"cmbStyle", "txtStart", "cmbFollowChar", "chkRenumber", "optTab(0)", "txtSpaces", "txtSample"}
               + cmdOkCancel;
    QTest::newRow("Line Numbering") << "dlgNumLines" << ""
                                    << QStringList {"txtStart", "txtStep", "txtEvery", "chkIgnoreBlanks", "chkPad",
                                                    "optRange(1)", "chkRenumber", "txtSample"}
                                           + cmdOkCancel;
    QTest::newRow("Statistics") << "frmStats" << "" << QStringList {"cmdClose", "cmdHelp"};

    // The search dialog: the lower part and the wildcard frames only where they are in view.
    const QStringList upper {"cmbSearchText", "cmbReplaceText", "optSrchUp", "chkMatchCase", "chkSmart", "chkWholeWord"};
    // These lists are joined below; the plain Search row lists fewer controls, because the replace
    // box and the lower part are not in view there.
    const QStringList buttons {"cmdSearch", "cmdReplace", "cmdReplaceAll", "cmdSearchHelp", "cmdMore"};
    const QStringList escapes {"chkSpecialChars", "cmdTab", "cmdNewline", "cmdHex", "cmdBackslash", "cmdUnicode"};
    QTest::newRow("Search") << "frmSearch" << ""
                            << QStringList {"cmbSearchText", "optSrchUp", "chkMatchCase", "chkWholeWord", "cmdSearch",
                                            "cmdReplaceAll", "cmdSearchHelp", "cmdMore", "TabStrip1"};
    QTest::newRow("Search & Replace, more") << "frmSearch replace more" << ""
                                            << upper + buttons + escapes + QStringList {"TabStrip1"};
    QTest::newRow("Search & Replace, more, wildcards")
        << "frmSearch replace more wildcard" << ""
        << upper + buttons + escapes
               + QStringList {"optWildcardOptions(4)", "cmbThousandsSep", "cmbDecimalSep", "TabStrip1"};
    // The regular-expression state lists no chkWholeWord, cmdMore or escape controls.
    QTest::newRow("Search & Replace, more, regular expression")
        << "frmSearch replace more regexp" << ""
        << QStringList {"cmbSearchText", "cmbReplaceText", "optSrchUp", "chkMatchCase", "chkSmart", "cmdSearch",
                        "cmdReplace", "cmdReplaceAll", "cmdSearchHelp", "TabStrip1"};
    QTest::newRow("Search & Replace, action settings")
        << "frmSearch replace settings" << ""
        << upper + QStringList {"cmdOK", "cmdCancel", "chkReplaceAll", "cmdSearchHelp", "cmdMore", "TabStrip1"};

    // The Options dialog, a row per tab.
    const QStringList optionButtons {"OKButton", "CancelButton", "cmdApply", "cmdHelp"};
    // On Display the tab strip takes the focus first. On the other tabs the page's first control
    // does, and SSTab1 comes last.
    QTest::newRow("Options, Display") << "dlgPreferences 0" << ""
                                      << QStringList {"SSTab1", "txtFont(0)", "txtFont(1)", "optProp(0)", "chkWordwrap"}
                                             + optionButtons;
    QTest::newRow("Options, Extensions") << "dlgPreferences 1" << ""
                                         << QStringList {"txtExt", "cmdAdd", "lstExtensions", "optTLDs(1)"} + optionButtons
                                                + QStringList {"SSTab1"};
    QTest::newRow("Options, General") << "dlgPreferences 2" << ""
                                      << QStringList {"chkShowTips", "chkSounds", "cmdExport", "cmdExportPB", "cmdImport"}
                                             + optionButtons + QStringList {"SSTab1"};
    QTest::newRow("Options, Spelling") << "dlgPreferences 3" << ""
                                       << QStringList {"optSpellingProvider(1)"} + optionButtons + QStringList {"SSTab1"};
    QTest::newRow("Options, Updates") << "dlgPreferences 4" << ""
                                      << QStringList {"chkUpdates", "chkUsageStats", "cmdCheckNow", "cmdViewStats"}
                                             + optionButtons + QStringList {"SSTab1"};
    QTest::newRow("About") << "frmAbout" << "" << QStringList {"cmdOK", "cmdSysInfo"};
    QTest::newRow("Close confirmation") << "dlgConfirmClose" << "" << QStringList {"OKButton", "cmdCopyClose", "CancelButton"};

    // The PowerButton editor and its helpers.
    QTest::newRow("PowerButton editor") << "frmPowerButton" << ""
                                        << QStringList {"txtName", "optCustom", "cmdSettings", "cmdAddAction",
                                                        "cmdHelp", "cmdApply", "cmdOK", "cmdCancel", "tvwTools"};
    // A two-entry chain such as this one shows the walk must come back round to where it started.
    QTest::newRow("PowerButton chooser") << "dlgChoosePB" << ""
                                         << QStringList {"txtButtonNumber", "txtName"} + okCancel;
    QTest::newRow("Icon editor") << "dlgEditIcon" << ""
                                 << QStringList {"txtSymbol", "imgGetSymbol", "txtFont", "imgSetFont"} + okCancel;
    QTest::newRow("Character picker") << "dlgCharPicker" << ""
                                      << QStringList {"cboFont", "cboRange", "grdChars", "txtChars", "cmdSelect"} + okCancel;

    // The spelling dialogs.
    QTest::newRow("Spelling") << "dlgSpelling" << ""
                              << QStringList {"rtbText", "txtCorrection", "lstSuggestions", "chkSmartReplace", "cmdIgnore",
                                              "cmdIgnoreAll", "cmdAddToDic", "cmdChange", "cmdChangeAll", "cmdExplain",
                                              "cmdHelp", "cmdStop", "cmdCancel"};
    QTest::newRow("Dictionaries") << "dlgSpellLanguage" << ""
                                  << QStringList {"txtFind", "lvwDictionaries", "chkUseWordSpellingDialog"} + okCancel
                                         + QStringList {"cmdHelp", "cmdUpdate"};
    QTest::newRow("Hunspell languages") << "dlgHunspellLanguage" << ""
                                        << QStringList {"lvwHunspellLangs", "cmdGetLangPack", "Command1", "cmdOK"};
    QTest::newRow("Quick list") << "dlgDicQuickList" << "" << QStringList {"cmbQuickList"} + okCancel;
    QTest::newRow("Reading the dictionaries") << "dlgReadDicsProgress" << "" << QStringList {"cmdNext", "cmdCancel"};
    QTest::newRow("Find All results") << "frmSearchResults" << "" << QStringList {"lstResults"};
}

// For each row, presses the row's keys, walks the focus with Tab and then with Shift+Tab on the
// same open dialog, and compares both walks with the expected chain.
void TestTabChains::readingOrder()
{
    QFETCH(QString, road);
    QFETCH(QString, keys);
    QFETCH(QStringList, chain);
    QStringList forward;
    QStringList backward;
    bool shown = false;
    DialogRoads::show(road, [&](QDialog &d) {
        shown = true;
        QApplication::setActiveWindow(&d);
        if (!keys.isEmpty()) {
            // The keys go to the control that has the focus when the dialog shows.
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(keys));
            // An access key clicks its button a moment later, as the button shows it pressed.
            if (auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
                QTRY_VERIFY(!button->isDown());
        }
        // The forward walk runs first, and the backward walk starts from wherever the focus ends
        // up after it.
        forward = TabWalk::walk(d);
        backward = TabWalk::walkBack(d);
    });
    QVERIFY(shown);
    // On a mismatch the message prints the chain actually walked, with its direction.
    QVERIFY2(forward == chain, qPrintable(QStringLiteral("Tab: ") + forward.join(QStringLiteral(", "))));
    QVERIFY2(backward == chain, qPrintable(QStringLiteral("Shift+Tab: ") + backward.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestTabChains)
#include "test_tabchains.moc"
