// Indent, unindent, word wrap and blank-line removal from every road: the toolbox with the
// dialog, a right click with the remembered values, and a PowerButton action with each of
// its three dialog options.
#include "fixture.h"

#include "core/powerbuttons/buttons/cpowerbutton.h"
#include "core/powerbuttons/buttons/cpowerbuttoncollection.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/settings/rememberedvalues.h"
#include "mainwindow/powerbar/powerbuttonbar.h"
#include "texttools/dialogs/dlgindent.h"
#include "texttools/dialogs/dlgremlines.h"
#include "texttools/dialogs/dlgwordwrap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Holds two blank lines after the first line and one after "> delta". The indent, wrap and
// blank-line rows depend on these runs.
const QString kText = QStringLiteral("alpha beta gamma\r\n\r\n\r\n> delta\r\n\r\nepsilon");

void click(QDialog &d, const char *name)
{
    QTest::mouseClick(d.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
}

// What the user sets in each tool's dialog before OK.
void fillDialog(const QString &token, QDialog &d)
{
    // foIND and foUNI share dlgIndent. Selecting optTab(2) makes the edited text "> " the prefix
    // that is added or removed.
    if (token == QLatin1String("foIND") || token == QLatin1String("foUNI")) {
        d.findChild<QComboBox *>(QStringLiteral("cmbIndentText"))->setEditText(QStringLiteral("> "));
        d.findChild<QRadioButton *>(QStringLiteral("optTab(2)"))->setChecked(true);
    } else if (token == QLatin1String("foWRP")) {
        d.findChild<QLineEdit *>(QStringLiteral("txtWidth"))->setText(QStringLiteral("12"));
    } else if (token == QLatin1String("foREM")) {
        // With both boxes checked, every blank line goes, whether it stands alone or in a run.
        d.findChild<QCheckBox *>(QStringLiteral("chkSingle"))->setChecked(true);
        d.findChild<QCheckBox *>(QStringLiteral("chkMultiple"))->setChecked(true);
    }
}

QString dialogName(const QString &token)
{
    if (token == QLatin1String("foWRP"))
        return QStringLiteral("dlgWordWrap");
    if (token == QLatin1String("foREM"))
        return QStringLiteral("dlgRemLines");
    // foIND and foUNI both fall through to dlgIndent.
    return QStringLiteral("dlgIndent");
}

// Remembered values that differ from what fillDialog sets.
void rememberValues()
{
    // Each value differs from the dialog's: two spaces instead of "> ", width 30 instead of 12,
    // and runs of blank lines cut down instead of all blank lines removed. This lets the right and
    // stored2 rows be told apart from the toolbox rows.
    Settings::save(QStringLiteral("Indent"), QStringLiteral("Option"), QStringLiteral("Spaces"));
    Settings::save(QStringLiteral("Indent"), QStringLiteral("Spaces"), QStringLiteral("2"));
    Settings::save(QStringLiteral("Wordwrap"), QStringLiteral("Width"), QStringLiteral("30"));
    Settings::save(QStringLiteral("RemLines"), QStringLiteral("Single"), QStringLiteral("0"));
    Settings::save(QStringLiteral("RemLines"), QStringLiteral("Multiple"), QStringLiteral("1"));
}

void unloadDialogs()
{
    dlgIndent::instance().unloadWindow();
    dlgWordWrap::instance().unloadWindow();
    dlgRemLines::instance().unloadWindow();
}

} // namespace

class TestOptionTools : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        unloadDialogs();
        gPowerButtons.clear();
    }

    void roads_data();
    void roads();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void storedIndentKinds_data();
    void storedIndentKinds();
    void wordWrapLeavesTheCaretAfterTheResult();
    void removeLinesTakesTheSelectionAsItIs();
};

void TestOptionTools::roads_data()
{
    QTest::addColumn<QString>("token");
    // The digit after "stored" is the action's dialog option, read back in roads.
    QTest::addColumn<QString>("road"); // toolbox, right, stored0, stored1, stored2
    QTest::addColumn<QString>("details");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("status");

    // Blank lines take no prefix, and "> delta" gains a second "> ".
    const QString indented = QStringLiteral("> alpha beta gamma\r\n\r\n\r\n> > delta\r\n\r\n> epsilon");
    const QString spaced = QStringLiteral("  alpha beta gamma\r\n\r\n\r\n  > delta\r\n\r\n  epsilon");
    const QString tabbed = QStringLiteral("\talpha beta gamma\r\n\r\n\r\n\t> delta\r\n\r\n\tepsilon");
    for (const char *road : {"toolbox", "stored0"})
        QTest::addRow("foIND %s", road) << "foIND" << road << "" << 0 << 0 << indented << "Indent increased";
    for (const char *road : {"right", "stored2"})
        QTest::addRow("foIND %s", road) << "foIND" << road << "" << 0 << 0 << spaced << "Indent increased";
    // RadioButton 0 indents with a tab and ignores Spaces. RadioButton 1 indents with Spaces
    // spaces, 4 in the next row.
    QTest::newRow("foIND stored1 tab") << "foIND" << "stored1" << "Spaces=4, Text=, RadioButton=0" << 0 << 0 << tabbed
                                       << "Indent increased";
    QTest::newRow("foIND stored1 four spaces")
        << "foIND" << "stored1" << "Spaces=4, Text=, RadioButton=1" << 0 << 0
        << "    alpha beta gamma\r\n\r\n\r\n    > delta\r\n\r\n    epsilon" << "Indent increased";
    // The selection 20..26 starts on the second blank line and ends inside "> delta". Widened to
    // whole lines, it covers only those two lines, and only delta takes the prefix.
    QTest::newRow("foIND selection widened to whole lines")
        << "foIND" << "toolbox" << "" << 20 << 6 << "alpha beta gamma\r\n\r\n\r\n> > delta\r\n\r\nepsilon"
        << "Indent increased";

    // Only "> delta" starts with "> ", so it is the only line that changes.
    QTest::newRow("foUNI toolbox") << "foUNI" << "toolbox" << "" << 0 << 0
                                   << "alpha beta gamma\r\n\r\n\r\ndelta\r\n\r\nepsilon" << "Indent reduced";
    // RadioButton 2 with an empty Text removes nothing, yet the status still reads "Indent
    // reduced".
    QTest::newRow("foUNI stored1") << "foUNI" << "stored1" << "Spaces=1, Text=, RadioButton=2" << 0 << 0 << kText
                                   << "Indent reduced";

    // At width 12, "alpha beta gamma" breaks after "alpha beta", which is 10 characters.
    const QString wrapped12 = QStringLiteral("alpha beta\r\ngamma\r\n\r\n\r\n> delta\r\n\r\nepsilon");
    for (const char *road : {"toolbox", "stored0"})
        QTest::addRow("foWRP %s", road) << "foWRP" << road << "" << 0 << 0 << wrapped12 << "";
    // Width 30 exceeds the 16-character longest line, so nothing wraps.
    for (const char *road : {"right", "stored2"})
        QTest::addRow("foWRP %s", road) << "foWRP" << road << "" << 0 << 0 << kText << "";
    QTest::newRow("foWRP stored1 hanging tab")
        << "foWRP" << "stored1" << "Width=12, Justify=0, Hanging=1, Tab=True" << 0 << 0
        << "alpha beta\r\n\tgamma\r\n\r\n\r\n> delta\r\n\r\nepsilon" << "";

    // Three of the five line breaks go, so 6 characters are removed.
    const QString noBlanks = QStringLiteral("alpha beta gamma\r\n> delta\r\nepsilon");
    for (const char *road : {"toolbox", "stored0"})
        QTest::addRow("foREM %s", road) << "foREM" << road << "" << 0 << 0 << noBlanks << "6 characters removed";
    // Only the run of two blank lines is cut to one, so 2 characters are removed. The single blank
    // line after delta stays.
    for (const char *road : {"right", "stored2"})
        QTest::addRow("foREM %s", road) << "foREM" << road << "" << 0 << 0
                                        << "alpha beta gamma\r\n\r\n> delta\r\n\r\nepsilon" << "2 characters removed";
    // Single=1 removes the lone blank line after delta and leaves the run of two untouched.
    QTest::newRow("foREM stored1") << "foREM" << "stored1" << "Single=1, Multiple=0" << 0 << 0
                                   << "alpha beta gamma\r\n\r\n\r\n> delta\r\nepsilon" << "2 characters removed";
}

void TestOptionTools::roads()
{
    QFETCH(QString, token);
    QFETCH(QString, road);
    QFETCH(QString, details);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    QFETCH(QString, status);

    MainRoadFixture f;
    // The dialogs are unloaded before the values are saved, so that their next showing reads what
    // rememberValues stores.
    unloadDialogs();
    rememberValues();
    f.load(kText, selStart, selLength);
    ToolDespatcher &d = f.commands.despatcher();
    PowerButtonBar bar(d, f.view, f.undo);
    f.commands.wireProcedures(bar.despatcher().procedures);

    // Option 0 shows the dialog, and so does the toolbox. Only these two roads script a step.
    const bool dialogShown = road == QLatin1String("toolbox") || road == QLatin1String("stored0");
    if (dialogShown) {
        ModalScript::next(dialogName(token), [token](QDialog &dialog) {
            fillDialog(token, dialog);
            click(dialog, "OKButton");
        });
    }
    if (road == QLatin1String("toolbox") || road == QLatin1String("right")) {
        // Passing false on the toolbox road makes the dispatch show the dialog. Passing true uses
        // the remembered values.
        d.mousePressed(road == QLatin1String("right"));
        d.dispatch(token);
    } else {
        auto button = std::make_shared<CPowerButton>();
        button->setName(QStringLiteral("Test"));
        // Reads the option from the digit at the end of the road, so "stored1" gives option 1.
        const qint32 option = road.back().digitValue();
        button->Add(modFactory::NewAction(modFactory::NewTool(token, token, QString(), true), option, details));
        gPowerButtons.clear();
        // Every slot is filled, with the test button in slot 1 and empty buttons in the rest.
        // Click index 0 runs slot 1.
        for (int n = 1; n <= PowerButtonCount; ++n)
            gPowerButtons.Add(n == 1 ? button : std::make_shared<CPowerButton>(), n);
        bar.imgPower_Click(0);
    }

    QCOMPARE(f.view.text(), expected);
    QCOMPARE(f.host.status(), status);
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(ModalScript::pending(), 0);
    // No dialog was shown without a step, which proves that the right, stored1 and stored2 roads
    // never open one.
    QVERIFY(ModalScript::unscripted().isEmpty());
    QVERIFY(ModalScript::leftOpen().isEmpty());
    // The run can be undone to the loaded text.
    f.commands.window().cmdUndo_Click();
    QCOMPARE(f.view.text(), kText);
}

void TestOptionTools::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("how");
    for (const char *token : {"foIND", "foUNI", "foWRP", "foREM"}) {
        QTest::addRow("%s Cancel", token) << token << "cancel";
        QTest::addRow("%s Esc", token) << token << "esc";
        QTest::addRow("%s close box", token) << token << "close";
    }
}

void TestOptionTools::cancelChangesNothing()
{
    QFETCH(QString, token);
    QFETCH(QString, how);
    MainRoadFixture f;
    unloadDialogs();
    // The selection 3..23 sits inside the lines, so a run would have widened it to whole lines.
    f.load(kText, 3, 20);
    ModalScript::next(dialogName(token), [token, how](QDialog &dialog) {
        fillDialog(token, dialog);
        if (how == QLatin1String("cancel"))
            click(dialog, "CancelButton");
        else if (how == QLatin1String("esc"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    f.commands.despatcher().dispatch(token);
    QCOMPARE(f.view.text(), kText);
    QCOMPARE(f.view.selStart(), 3);
    QCOMPARE(f.view.selLength(), 20);
    QCOMPARE(f.host.status(), QString());
    QVERIFY(ModalScript::leftOpen().isEmpty());
}

void TestOptionTools::storedIndentKinds_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("report");
    // The three details rows after this one are reported as "Type mismatch". A RadioButton of 3
    // gives no prefix and no message.
    QTest::newRow("kind 3 gives no prefix") << "RadioButton=3, Spaces=4, Text=x" << "a\r\nb" << "";
    QTest::newRow("negative spaces give none") << "RadioButton=1, Spaces=-5, Text=" << "a\r\nb" << "";
    QTest::newRow("spaces not a number is reported") << "RadioButton=1, Spaces=lots, Text=" << "a\r\nb"
                                                     << "Type mismatch";
    // RadioButton is absent from the details, and the missing key is reported.
    QTest::newRow("missing key is reported") << "Spaces=2, Text=" << "a\r\nb" << "Type mismatch";
    // The kind is text, which does not need Spaces, yet an unreadable Spaces still stops the
    // action before any change is made.
    QTest::newRow("a bad value stops the action") << "RadioButton=2, Spaces=x1, Text=#" << "a\r\nb" << "Type mismatch";
    QTest::newRow("text kind, numbers fine") << "RadioButton=2, Spaces=1, Text=#" << "#a\r\n#b" << "";
}

void TestOptionTools::storedIndentKinds()
{
    QFETCH(QString, details);
    QFETCH(QString, expected);
    QFETCH(QString, report);
    MainRoadFixture f;
    f.load(QStringLiteral("a\r\nb"));
    PowerButtonBar bar(f.commands.despatcher(), f.view, f.undo);
    f.commands.wireProcedures(bar.despatcher().procedures);
    // The action is built directly with the custom option, so details alone decide the indent,
    // with no dialog and no remembered values.
    const CActionPtr action = modFactory::NewAction(modFactory::NewTool(QStringLiteral("Indent"), QStringLiteral("foIND"),
                                                                        QString(), true),
                                                    CAction::dlgCustom, details);
    bar.despatcher().despatch(*action);
    QCOMPARE(f.view.text(), expected);
    // An empty report means that no message at all may be shown. Otherwise the last message must
    // contain the report.
    if (report.isEmpty())
        QVERIFY(f.messages.shown().isEmpty());
    else
        QVERIFY(f.messages.lastText().contains(report));
}

void TestOptionTools::wordWrapLeavesTheCaretAfterTheResult()
{
    MainRoadFixture f;
    // The selection 4..7 lies inside "one two three four". The whole line is wrapped.
    f.load(QStringLiteral("x\r\none two three four\r\ny"), 4, 3);
    PowerButtonBar bar(f.commands.despatcher(), f.view, f.undo);
    f.commands.wireProcedures(bar.despatcher().procedures);
    bar.despatcher().procedures.doWordWrap(true, 12, false, false, false);
    QCOMPARE(f.view.text(), QStringLiteral("x\r\none two\r\nthree four\r\ny"));
    // The caret ends just after the result: "x\r\n" is 3, "one two\r\n" brings it to 12, and
    // "three four" to 22. No selection is left.
    QCOMPARE(f.view.selStart(), 22);
    QCOMPARE(f.view.selLength(), 0);
}

void TestOptionTools::removeLinesTakesTheSelectionAsItIs()
{
    MainRoadFixture f;
    const QString text = QStringLiteral("ab\r\n\r\n\r\ncd\r\n\r\nef");
    f.load(text, 1, 9); // from "b" to just after "c"
    PowerButtonBar bar(f.commands.despatcher(), f.view, f.undo);
    f.commands.wireProcedures(bar.despatcher().procedures);
    // Neither the procedures nor doRemoveLines has a dialog, so the call is made on them directly,
    // with its three flags.
    bar.despatcher().procedures.doRemoveLines(true, false, true);
    // The selection 1..10 runs from "b" to just after "c" and holds two blank lines, one of which
    // goes. The blank line after cd lies outside the selection and stays.
    QCOMPARE(f.view.text(), QStringLiteral("ab\r\n\r\ncd\r\n\r\nef"));
    QCOMPARE(f.view.selStart(), 1);
    // The start stays at 1, not widened to the start of the line. The length shrinks by the 2
    // removed characters, from 9 to 7.
    QCOMPARE(f.view.selLength(), 7);
    QCOMPARE(f.host.status(), QStringLiteral("2 characters removed"));
}

QTEST_MAIN(TestOptionTools)
#include "test_optiontools.moc"
