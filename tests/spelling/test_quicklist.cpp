// The dictionary quick list: its lines for each provider, the language it answers, what it
// stores, its settings string, the "Change" link, and faulty settings.
#include "spellingfixture.h"

#include "core/dialogs/base/modalscript.h"
#include "core/platform/messages/messageservice.h"
#include "spelling/dialogs/dlgdicquicklist.h"
#include "spelling/engine/providers/hunspell/hunspellengine.h"
#include "spelling/engine/spellingoptionshook.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

// Every setting these tests save or read lives in this section, and init removes the whole section
// before each test, so each data row starts from the defaults.
const QString kSpelling = QStringLiteral("Spelling");
// Entries are split by '#' and fields by '|'. The dialog shows the first two fields joined by " -
// " and carries the third as the line's data. For example "English (UK)|English (United
// Kingdom)|2057" becomes the line "English (UK) - English (United Kingdom)=2057".
const QString wordList = QStringLiteral("MS Word Default|<Default>|-1#English (US)|English (United States)|1033"
                                        "#English (UK)|English (United Kingdom)|2057#German|Deutsch|1031");
// Entries have the form locale|name|description, with no identifier. The rows expect "en-us" to
// show as "English (US) - United States" carrying 1033.
const QString hunList = QStringLiteral("en-gb|English (UK)|English (UK)#en-us|English (US)|United States");

// Turns each combo item into "text=data", the format of the "lines" column. Data that is not a
// number reads as 0 through toInt.
QStringList linesOf(QComboBox *combo)
{
    QStringList lines;
    for (int i = 0; i < combo->count(); ++i)
        lines << QStringLiteral("%1=%2").arg(combo->itemText(i)).arg(combo->itemData(i).toInt());
    return lines;
}

} // namespace

class TestQuickList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void getLangID_data();
    void getLangID();
    void hunspellChoiceIsRemembered();
    void getSettings_data();
    void getSettings();
    void changeOpensOptions();

private:
    // The dlgDicQuickList reached through DialogBase::single. Tests call GetLangID and getSettings
    // on it, and changeOpensOptions reads its visibility and mflgCancel.
    dlgDicQuickList &dialog() { return DialogBase::single<dlgDicQuickList>(); }

    SpellingFixture m_fixture;
    // The system's dictionaries are not this test's: the program folder's en-gb and en-us
    // are the languages installed.
    QTemporaryDir m_noSystemDictionaries;
    // Records the message boxes raised during a test. Tests check that it is empty, or that it
    // holds exactly one report containing the expected text.
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    // While this scope lives, the callbacks queued with ModalScript::next answer the modal dialogs
    // in place of a user.
    std::unique_ptr<ModalScript::Scope> m_script;
};

void TestQuickList::initTestCase()
{
    // Runs once for the whole test case. Pointing the system folder at an empty temporary
    // directory leaves only the program folder's en-gb and en-us, which the "installed" rows rely
    // on.
    m_fixture.setUp();
    HunspellEngine::setSystemFolder(m_noSystemDictionaries.path());
}

void TestQuickList::init()
{
    // The previous scopes are destroyed before the new ones are made, so two scopes of one kind
    // never exist at the same time.
    m_script.reset();
    m_messages.reset();
    // With the section gone, Provider is absent. The rows with no settings expect the caption
    // "Provider: Hunspell", so an absent provider means Hunspell.
    SettingsStore::instance().remove(Settings::appName(), kSpelling);
    m_messages = std::make_unique<ScopedScriptedMessages>();
    m_script = std::make_unique<ModalScript::Scope>();
}

void TestQuickList::cleanup()
{
    // Drops any opener that changeOpensOptions installed, so it cannot reach later tests.
    SpellingOptionsHook::setOpener({});
    // The open dialogs are read while the script scope still exists but checked only after both
    // scopes are released. A failing QVERIFY returns from the function, and checking last means
    // the release still happens.
    const QStringList leftOpen = ModalScript::leftOpen();
    m_script.reset();
    m_messages.reset();
    QVERIFY(leftOpen.isEmpty());
}

void TestQuickList::getLangID_data()
{
    QTest::addColumn<QStringList>("settings"); // key=value
    QTest::addColumn<int>("currLangID");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("action");      // OK, Cancel, Esc, line:N, close
    QTest::addColumn<QStringList>("lines");   // text=data
    QTest::addColumn<int>("selected");        // the line selected when shown
    QTest::addColumn<QString>("caption");
    // GetLangID's return: -2 when the choice is abandoned (Cancel, Esc, the close box), -1 when
    // there is no line to choose.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("stored");      // "LangID" afterwards, in the store and on disk ("" = absent)
    QTest::addColumn<QString>("report");      // part of the one error report, or ""

    const QString word = QStringLiteral("Provider: Microsoft Word");
    // With only Provider=0 the dialog shows a single line carrying -1. OK with save returns -1 and
    // stores "-1".
    QTest::newRow("Word, default settings")
        << QStringList {"Provider=0"} << -2 << true << "OK" << QStringList {" - <Default>=-1"} << 0 << word << -1 << "-1"
        << "";
    const QStringList two {"Provider=0", "DictionaryList=" + wordList, "QuickList=1033|2057", "LangID=2057"};
    const QStringList twoLines {"English (US) - English (United States)=1033",
                                "English (UK) - English (United Kingdom)=2057"};
    QTest::newRow("Word, stored language marked") << two << -2 << true << "OK" << twoLines << 1 << word << 2057 << "2057"
                                                  << "";
    QTest::newRow("Word, another line chosen and stored")
        << two << -2 << true << "line:0" << twoLines << 1 << word << 1033 << "1033" << "";
    QTest::newRow("Word, preselected language") << two << 1033 << false << "OK" << twoLines << 0 << word << 1033
                                                << "2057" << "";
    // No line carries 1031, so the stored 2057 is marked instead.
    QTest::newRow("Word, preselection not in the list")
        << two << 1031 << false << "OK" << twoLines << 1 << word << 2057 << "2057" << "";
    // 3082 is not in the dictionary list and is dropped, leaving only German. Nothing was stored
    // before, and save is false, so "LangID" stays absent.
    QTest::newRow("Word, quick-list item the dictionary list lacks")
        << QStringList {"Provider=0", "DictionaryList=" + wordList, "QuickList=3082|1031"} << -2 << false << "OK"
        << QStringList {"German - Deutsch=1031"} << 0 << word << 1031 << "" << "";
    // With save true, Cancel still returns -2 and leaves the stored "2057" unchanged.
    QTest::newRow("Cancel keeps the stored language")
        << two << -2 << true << "Cancel" << twoLines << 1 << word << -2 << "2057" << "";
    QTest::newRow("Esc is Cancel") << two << -2 << true << "Esc" << twoLines << 1 << word << -2 << "2057" << "";
    QTest::newRow("the close box is Cancel") << two << -2 << true << "close" << twoLines << 1 << word << -2 << "2057"
                                             << "";
    // Hunspell's lines carry the language identifiers "Locales.txt" gives their locales.
    const QString hunspell = QStringLiteral("Provider: Hunspell");
    const QStringList installed {"English - United Kingdom=2057", "English - United States=1033"};
    QTest::newRow("Hunspell, default settings: the languages installed")
        << QStringList {} << -2 << true << "OK" << installed << 0 << hunspell << 2057 << "2057" << "";
    QTest::newRow("Hunspell, default settings, another line chosen")
        << QStringList {} << -2 << true << "line:1" << installed << 0 << hunspell << 1033 << "1033" << "";
    QTest::newRow("Hunspell, its quick list")
        << QStringList {"Provider=1", "HunLangList=" + hunList, "HunQuickList=en-gb|en-us", "HunLocale=en-us"} << -2
        << false << "OK" << QStringList {"English (UK) - English (UK)=2057", "English (US) - United States=1033"} << 1
        << hunspell << 1033 << "" << "";
    // Without HunLangList, the installed dictionaries' names are used, filtered by HunQuickList.
    QTest::newRow("Hunspell, the languages chosen for it")
        << QStringList {"HunQuickList=en-us"} << -2 << false << "OK" << QStringList {"English - United States=1033"} << 0
        << hunspell << 1033 << "" << "";
    // An empty HunQuickList gives no lines and currentIndex -1. OK returns -1, and save stores
    // "-1".
    QTest::newRow("Hunspell, none chosen: OK gives -1")
        << QStringList {"HunQuickList="} << -2 << true << "OK" << QStringList {} << -1 << hunspell << -1 << "-1" << "";
    QTest::newRow("Hunspell, a preselected language")
        << QStringList {} << 1033 << false << "OK" << installed << 1 << hunspell << 1033 << "" << "";
    // zz-zz has no identifier, so it gets no line even though the quick list names it.
    QTest::newRow("Hunspell, a language without an identifier is not offered")
        << QStringList {"HunLangList=zz-zz|Zedish|Zedland#" + hunList, "HunQuickList=zz-zz|en-us"} << -2 << false << "OK"
        << QStringList {"English (US) - United States=1033"} << 0 << hunspell << 1033 << "" << "";
    // These providers offer no lines, so OK returns -1 and nothing is stored.
    QTest::newRow("After the Deadline: empty") << QStringList {"Provider=2"} << -2 << false << "OK" << QStringList {}
                                               << -1 << "Provider: After the Deadline" << -1 << "" << "";
    QTest::newRow("Ginger: empty") << QStringList {"Provider=3"} << -2 << false << "OK" << QStringList {} << -1
                                   << "Provider: Ginger" << -1 << "" << "";
    QTest::newRow("unknown provider: design caption")
        << QStringList {"Provider=7"} << -2 << false << "OK" << QStringList {} << -1 << "Provider: " << -1 << "" << "";
    // The action is empty, so no callback is queued. The dialog is expected never to show,
    // GetLangID returns 0, and exactly one error report appears.
    QTest::newRow("provider not a number") << QStringList {"Provider=Word"} << -2 << true << "" << QStringList {} << -1
                                           << "Provider: " << 0 << "" << "Type mismatch (error 13)";
    // "#Broken" has fewer than three fields. The report names FillSpelling, and because the report
    // is non-empty, the lines and caption are not compared.
    QTest::newRow("dictionary entry too short: lines so far stay")
        << QStringList {"Provider=0", "DictionaryList=" + wordList + "#Broken", "QuickList=1033|2057"} << -2 << false
        << "OK" << QStringList {} << -1 << word << -1 << "" << "dlgDicQuickList::FillSpelling";
    // "en-GB" collides with "en-gb" in spite of the case, raising error 457.
    QTest::newRow("a language listed twice")
        << QStringList {"Provider=1", "HunLangList=" + hunList + "#en-GB|Again|Again", "HunQuickList=en-gb"} << -2
        << false << "OK" << QStringList {} << -1 << "Provider: Hunspell" << -1 << ""
        << "This key is already associated with an element of this collection (error 457)";
}

void TestQuickList::getLangID()
{
    QFETCH(QStringList, settings);
    QFETCH(int, currLangID);
    QFETCH(bool, save);
    QFETCH(QString, action);
    QFETCH(QStringList, lines);
    QFETCH(int, selected);
    QFETCH(QString, caption);
    QFETCH(int, result);
    QFETCH(QString, stored);
    QFETCH(QString, report);
    // Each "key=value" is split at the first '='. section(…, 1) runs to the end, so a value
    // containing '=' stays whole, and "HunQuickList=" saves an empty value.
    for (const QString &s : settings)
        Settings::save(kSpelling, s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
    SettingsStore &store = SettingsStore::instance();
    store.sync(Settings::appName());

    QStringList shownLines;
    // This starts at -2 rather than -1, which is the combo's "no item" value. A callback that
    // never ran then fails even a row expecting -1.
    int shownSelected = -2;
    QString shownCaption;
    if (!action.isEmpty())
        ModalScript::next(QStringLiteral("dlgDicQuickList"), [&](QDialog &d) {
            auto *combo = d.findChild<QComboBox *>(QStringLiteral("cmbQuickList"));
            shownLines = linesOf(combo);
            shownSelected = combo->currentIndex();
            shownCaption = d.findChild<QLabel *>(QStringLiteral("labProvider"))->text();
            // A failing QCOMPARE here returns from the lambda only, so no button is clicked.
            QCOMPARE(d.focusWidget(), combo);
            if (action.startsWith(QLatin1String("line:")))
                combo->setCurrentIndex(action.mid(5).toInt());
            if (action == QLatin1String("Cancel"))
                d.findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
            else if (action == QLatin1String("Esc"))
                QTest::keyClick(combo, Qt::Key_Escape);
            else if (action == QLatin1String("close"))
                d.close();
            else
                d.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        });
    // Blocks until the queued callback closes the dialog.
    const qint32 answer = dialog().GetLangID(currLangID, save);

    QCOMPARE(answer, result);
    // Shown content is compared only when the dialog was scripted and no error report is expected,
    // since error rows stop filling the list.
    if (!action.isEmpty() && report.isEmpty()) {
        QCOMPARE(shownLines, lines);
        QCOMPARE(shownSelected, selected);
        QCOMPARE(shownCaption, caption);
    }
    // An absent key reads as "", which is how "stored" spells absence.
    QCOMPARE(store.get(Settings::appName(), kSpelling, QStringLiteral("LangID")), stored);
    // The language the user confirmed is on disk at once (read from a copy: a QSettings of
    // the file itself would share the store's copy in memory).
    const QString file = store.fileName(Settings::appName());
    const QString copy = file + QStringLiteral(".copy.ini");
    // QFile::copy fails when the target exists, so any stale copy is removed first. If the copy
    // fails, onDisk stays empty and matches only rows expecting "".
    QFile::remove(copy);
    const QString onDisk =
        QFile::copy(file, copy) ? QSettings(copy, QSettings::IniFormat).value("Spelling/LangID").toString() : QString();
    QFile::remove(copy);
    QCOMPARE(onDisk, stored);
    if (report.isEmpty()) {
        // On failure the unexpected message texts are printed.
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join('\n')));
    } else {
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY2(m_messages->lastText().contains(report), qPrintable(m_messages->lastText()));
    }
}

// The Hunspell language chosen is offered first the next time, and the hint names the
// controls through which the list is changed.
void TestQuickList::hunspellChoiceIsRemembered()
{
    ModalScript::next(QStringLiteral("dlgDicQuickList"), [](QDialog &d) {
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("To add to and remove dictionaries from this list, click Change and use the Configure "
                                "button beside the provider."));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("labChange"))->text(), QStringLiteral("Change"));
        d.findChild<QComboBox *>(QStringLiteral("cmbQuickList"))->setCurrentIndex(1);
        d.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    QCOMPARE(dialog().GetLangID(-2, true), 1033);
    QCOMPARE(Settings::get(kSpelling, QStringLiteral("HunLocale")), QStringLiteral("en-us"));
    int shown = -1;
    ModalScript::next(QStringLiteral("dlgDicQuickList"), [&shown](QDialog &d) {
        shown = d.findChild<QComboBox *>(QStringLiteral("cmbQuickList"))->currentIndex();
        d.findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
    });
    // Cancel returns -2. The index seen by the callback, 1, shows the stored HunLocale marking
    // en-us.
    QCOMPARE(dialog().GetLangID(-2, true), -2);
    QCOMPARE(shown, 1);
    // Editing an action's language stores none.
    ModalScript::next(QStringLiteral("dlgDicQuickList"), [](QDialog &d) {
        d.findChild<QComboBox *>(QStringLiteral("cmbQuickList"))->setCurrentIndex(0);
        d.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    QCOMPARE(dialog().getSettings(QStringLiteral("LangID=1033")), QStringLiteral("LangID=2057"));
    QCOMPARE(Settings::get(kSpelling, QStringLiteral("HunLocale")), QStringLiteral("en-us"));
    QCOMPARE(Settings::get(kSpelling, QStringLiteral("LangID")), QStringLiteral("1033"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestQuickList::getSettings_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<QString>("result");
    QTest::newRow("preselects, OK on another line") << "LangID=2057" << "line:0" << 1 << "LangID=1033";
    QTest::newRow("preselects, OK") << "LangID=1033" << "OK" << 0 << "LangID=1033";
    QTest::newRow("rounded to a whole number") << "LangID=1032.6" << "OK" << 0 << "LangID=1033";
    QTest::newRow("Cancel gives the string back") << "LangID=2057" << "Cancel" << 1 << "LangID=2057";
    QTest::newRow("empty: no preselection, the stored language marked") << "" << "OK" << 1 << "LangID=2057";
    // "x" reads as 0, which no line carries, so the stored 2057 is marked.
    QTest::newRow("not a number reads as 0") << "LangID=x" << "OK" << 1 << "LangID=2057";
}

void TestQuickList::getSettings()
{
    QFETCH(QString, details);
    QFETCH(QString, action);
    QFETCH(int, preselected);
    QFETCH(QString, result);
    Settings::save(kSpelling, QStringLiteral("Provider"), QStringLiteral("0"));
    Settings::save(kSpelling, QStringLiteral("DictionaryList"), wordList);
    Settings::save(kSpelling, QStringLiteral("QuickList"), QStringLiteral("1033|2057"));
    Settings::save(kSpelling, QStringLiteral("LangID"), QStringLiteral("2057"));
    int shown = -1;
    ModalScript::next(QStringLiteral("dlgDicQuickList"), [&](QDialog &d) {
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("cmbQuickList"));
        shown = combo->currentIndex();
        if (action.startsWith(QLatin1String("line:")))
            combo->setCurrentIndex(action.mid(5).toInt());
        d.findChild<QPushButton *>(action == QLatin1String("Cancel") ? QStringLiteral("CancelButton")
                                                                      : QStringLiteral("OKButton"))
            ->click();
    });
    // Returns "LangID=" plus the chosen identifier. Cancel hands the details back unchanged.
    QCOMPARE(dialog().getSettings(details), result);
    QCOMPARE(shown, preselected);
    // Editing an action never stores a language.
    QCOMPARE(Settings::get(kSpelling, QStringLiteral("LangID")), QStringLiteral("2057"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestQuickList::changeOpensOptions()
{
    Settings::save(kSpelling, QStringLiteral("Provider"), QStringLiteral("0"));
    int opened = 0;
    bool quickListHidden = false;
    // Counts the calls and records whether the quick list was already hidden when Options was
    // opened.
    SpellingOptionsHook::setOpener([&] {
        ++opened;
        quickListHidden = !dialog().isVisible();
    });
    // The label acts as the "Change" link.
    auto clickChange = [](QDialog &d) { QTest::mouseClick(d.findChild<QLabel *>(QStringLiteral("labChange")), Qt::LeftButton); };
    ModalScript::next(QStringLiteral("dlgDicQuickList"), clickChange);
    // Change ends the dialog like Cancel: -2, mflgCancel set, and no LangID stored in spite of
    // save being true.
    QCOMPARE(dialog().GetLangID(-2, true), -2);
    QCOMPARE(opened, 1);
    QVERIFY(quickListHidden);
    QVERIFY(dialog().mflgCancel);
    QCOMPARE(Settings::get(kSpelling, QStringLiteral("LangID")), QString());

    // Without the Options dialog the link still abandons the choice.
    SpellingOptionsHook::setOpener({});
    // With no opener installed, clicking the link still ends the dialog with -2.
    ModalScript::next(QStringLiteral("dlgDicQuickList"), clickChange);
    QCOMPARE(dialog().GetLangID(-2, true), -2);
}

int main(int argc, char **argv)
{
    // QApplication is needed for the widgets. qExec runs each slot with init and cleanup around
    // it.
    QApplication app(argc, argv);
    TestQuickList test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_quicklist.moc"
