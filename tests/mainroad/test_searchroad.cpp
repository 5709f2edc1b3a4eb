/*
 * Drives Search and Replace through the real main window, started from the clipboard's text, with
 * every modal dialog answered by a handler queued with ModalScript::next before the click that
 * opens it. init points the settings at a fresh temporary folder and saves one PowerButton whose
 * stored replace action the test later runs from the window. endToEnd then opens the toolbox
 * group, searches, replaces all, uses Find All's results window, undoes, and finally runs the
 * PowerButton. Handlers run in the order they were queued, so each must be queued before the click
 * that shows its dialog.
 */
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/toolbox/ctoolbox.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "search/dialogs/frmsearch.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// Search and Replace in the real window, as a newcomer meets them: Search in the toolbox, a
// word typed and found, Replace All, Find All's results window, and a PowerButton whose
// stored replace action runs without the dialog.
class TestSearchRoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void endToEnd();

private:
    // Scans the toolbox labels lblToolbox(1) to lblToolbox(18) and returns the first one that is
    // visible and reads the text; a missing label is skipped, and nullptr means no visible row has
    // that text, for example while its group is closed.
    static QLabel *row(QWidget &form, const QString &text)
    {
        for (int i = 1; i <= 18; ++i) {
            auto *label = form.findChild<QLabel *>(QStringLiteral("lblToolbox(%1)").arg(i));
            if (label && label->isVisible() && label->text() == text)
                return label;
        }
        return nullptr;
    }

    std::unique_ptr<QTemporaryDir> m_config;
    ScopedScriptedMessages m_messages;
    ScopedMemoryClipboard m_clipboard;
    ScopedRecordingLauncher m_launcher;
    ScopedSilentSound m_sound;
};

void TestSearchRoad::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_config->path().toLocal8Bit());
    SettingsStore::instance().reload();
    m_messages.clear();

    // The button holds one stored replace-all action from colour to color with SmartReplace on; it
    // is saved under number 1, and the test later clicks imgPower(0) to run it.
    CPowerButton button;
    button.setName(QStringLiteral("US spelling"));
    button.setIconText(QStringLiteral("US"));
    button.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("edREP"), QString(), true),
                                     CAction::dlgCustom,
                                     QStringLiteral("Mode=1, Find=colour, MatchCase=0, WholeWords=0, SpecialChars=0, "
                                                    "Replace=color, SmartReplace=1, ReplaceAll=1")));
    gPBMethods.SavePBSettings(button, 1);
}

void TestSearchRoad::cleanup()
{
    WindowRegistry::unloadAll();
}

void TestSearchRoad::endToEnd()
{
    // Holds the scripted dialogs for the whole test, so pending(), unscripted() and leftOpen() at
    // the end report on this test only.
    ModalScript::Scope script;
    m_clipboard.setSystemText(QStringLiteral("A colour, another Colour.\nThe end"));
    QVERIFY(modMain::StartUp());
    frmMain &form = frmMain::instance();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TextView &view = form.txtText();
    // The clipboard's lone LF comes into the view as CR LF, so every later comparison uses the CR
    // LF form.
    const QString loaded = QStringLiteral("A colour, another Colour.\r\nThe end");

    // The selection stays visible while the dialog covers the text.
    const QPalette palette = form.textEdit()->palette();
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), palette.color(QPalette::Active, QPalette::Highlight));

    // Opens the group holding Search and Replace, whose rows are not visible until then; the wait
    // for the roll to end lets row() find them.
    QTest::mouseClick(row(form, QStringLiteral("Edit & decode")), Qt::LeftButton);
    QTRY_VERIFY(!gToolbox.rolling());

    // Search: a word typed and found from the start.
    ModalScript::next(QStringLiteral("frmSearch"), [](QDialog &d) {
        auto *find = d.findChild<QComboBox *>(QStringLiteral("cmbSearchText"));
        QTest::keyClicks(find, QStringLiteral("another"));
        d.findChild<QRadioButton *>(QStringLiteral("optSrchFromStart"))->setChecked(true);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdSearch")), Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseClick(row(form, QStringLiteral("Search")), Qt::LeftButton);
    // "another" starts after "A colour, " at index 10 and is 7 characters long; the text itself is
    // unchanged.
    QCOMPARE(view.selStart(), 10);
    QCOMPARE(view.selLength(), 7);
    QCOMPARE(view.text(), loaded);

    // Replace: Replace All, with the count reported.
    ModalScript::next(QStringLiteral("frmSearch"), [](QDialog &d) {
        auto *find = d.findChild<QComboBox *>(QStringLiteral("cmbSearchText"));
        find->setEditText(QStringLiteral("colour"));
        QTest::keyClicks(d.findChild<QComboBox *>(QStringLiteral("cmbReplaceText")), QStringLiteral("hue"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdReplaceAll")), Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseClick(row(form, QStringLiteral("Replace")), Qt::LeftButton);
    // Both "colour" and "Colour" are replaced: the second keeps its capital as "Hue", and the
    // single message gives the count 2.
    QCOMPARE(view.text(), QStringLiteral("A hue, another Hue.\r\nThe end"));
    QCOMPARE(m_messages.texts(), QStringList{"2 strings replaced"});

    // Find All: the results window lists the hits; a click selects one.
    QStringList entries;
    // In the dialog opened from the Search row, the cmdReplaceAll button runs Find All, so a
    // second handler is queued for the results window it opens.
    ModalScript::next(QStringLiteral("frmSearch"), [](QDialog &d) {
        d.findChild<QComboBox *>(QStringLiteral("cmbSearchText"))->setEditText(QStringLiteral("hue"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdReplaceAll")), Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    ModalScript::next(QStringLiteral("frmSearchResults"), [&entries](QDialog &w) {
        entries << w.findChild<QLabel *>(QStringLiteral("labResults"))->text();
        auto *list = w.findChild<QListWidget *>(QStringLiteral("lstResults"));
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        // Row 1 is the second hit, "Hue" at index 15 in "A hue, another Hue.", so closing the
        // window leaves 15 and 3 as the view's selection.
        list->setCurrentRow(1);
        w.close();
    });
    QTest::mouseClick(row(form, QStringLiteral("Search")), Qt::LeftButton);
    QCOMPARE(entries, (QStringList{"2 results found for hue", "Line 1: A hue, another Hue.", "Line 1: A hue, another Hue."}));
    QCOMPARE(view.selStart(), 15);
    QCOMPARE(view.selLength(), 3);
    QCOMPARE(ModalScript::pending(), 0);

    // Undo twice (Find All changed nothing), then the PowerButton replaces without a dialog.
    QTest::mouseClick(form.cmdUndo(), Qt::LeftButton);
    QTest::mouseClick(form.cmdUndo(), Qt::LeftButton);
    QCOMPARE(view.text(), loaded);
    m_messages.clear();
    // The stored action uses SmartReplace, so "Colour" becomes "Color"; no message and no dialog
    // may appear, and nothing may be left open.
    QTest::mouseClick(form.findChild<QLabel *>(QStringLiteral("imgPower(0)")), Qt::LeftButton);
    QCOMPARE(view.text(), QStringLiteral("A color, another Color.\r\nThe end"));
    QVERIFY(m_messages.shown().isEmpty());
    QVERIFY(ModalScript::unscripted().isEmpty());
    QVERIFY(ModalScript::leftOpen().isEmpty());
}

QTEST_MAIN(TestSearchRoad)
#include "test_searchroad.moc"
