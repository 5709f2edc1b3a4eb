// The language dialogs: the Hunspell language list, the Word dictionary list with its
// Quick List ticks and Find box, and the wizard that reads Word's languages, with the Word
// stand-in and with fakes that fail. Under the offscreen platform, modal showings driven by
// scripted steps.
#include "spellingfixture.h"

#include "core/dialogs/base/modalscript.h"
#include "core/gen_procs.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/windows/windowregistry.h"
#include "core/settings/rememberedvalues.h"
#include "spelling/dialogs/dlghunspelllanguage.h"
#include "spelling/dialogs/dlgreaddicsprogress.h"
#include "spelling/dialogs/dlgspelllanguage.h"
#include "spelling/engine/languages/hunspelllanguages.h"
#include "spelling/engine/languages/quicklist.h"
#include "spelling/engine/providers/hunspell/hunspellengine.h"
#include "spelling/engine/languages/worddictionarylist.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Section of the settings that every key read or written here belongs to.
const QString kSpelling = QStringLiteral("Spelling");

// A word processor with the languages given; each step of the walk can be made to act
// (press a button, fail) through onLanguage.
class FakeWord : public WordAutomation::Application {
public:
    // One language as the fake reports it. When a walk stores the list, the dictionary flag
    // decides whether the language is kept.
    struct Lang {
        qint32 id;
        QString name;
        QString nameLocal;
        bool dictionary;
    };

    explicit FakeWord(QVector<Lang> languages) : m_languages(std::move(languages)) {}

    // The members below that tests do not use return empty or neutral values.
    WordAutomation::DocumentPtr addDocument(bool) override { return {}; }
    void setCheckLanguage(bool) override {}
    QString customDictionaryPath() override { return QString(); }
    QString customDictionaryName() override { return QString(); }
    QString pathSeparator() override { return QStringLiteral("/"); }
    // Counts the call and runs the onIds hook first, so a test can act at the moment the ids are
    // asked for. The ids come back in list order.
    QVector<qint32> languageIds() override
    {
        ++idCalls;
        if (onIds)
            onIds();
        QVector<qint32> ids;
        for (const Lang &l : m_languages)
            ids << l.id;
        return ids;
    }
    // The onLanguage hook runs before the lookup and may raise an error or press a button. An id
    // not in the list gives a default-constructed Language.
    WordAutomation::Language language(qint32 id) override
    {
        ++languageCalls;
        if (onLanguage)
            onLanguage(id);
        for (const Lang &l : m_languages)
            if (l.id == id)
                return {id, l.name, l.nameLocal, l.dictionary};
        return {};
    }
    void allowSetForeground() override {}
    // Counted so a test can check that a started instance is told to quit exactly once.
    void quit(bool) override { ++quits; }

    // Optional hooks set by individual tests; when empty they are not called.
    std::function<void()> onIds;
    std::function<void(qint32)> onLanguage;
    int idCalls = 0;
    int languageCalls = 0;
    int quits = 0;

private:
    QVector<Lang> m_languages;
};

// 1036 has no dictionary, so a finished walk stores only 1033 and 1031, in that order.
QVector<FakeWord::Lang> threeLanguages()
{
    return {{1033, "English (United States)", "English (United States)", true},
            {1031, "German (Germany)", "Deutsch (Deutschland)", true},
            {1036, "French (France)", "Français (France)", false}};
}

QStringList rowTexts(const QTreeWidget *list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// The value stored under Qt::UserRole in column 0, which the rows set to the language id (-1 for
// the default).
QList<int> rowTags(const QTreeWidget *list)
{
    QList<int> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return out;
}

QList<bool> rowTicks(const QTreeWidget *list)
{
    QList<bool> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << (list->topLevelItem(i)->checkState(0) == Qt::Checked);
    return out;
}

// With no default given, an absent key reads as empty. Tests that must tell absent from empty pass
// "<absent>" instead.
QString spelling(const QString &key)
{
    return Settings::get(kSpelling, key);
}

} // namespace

// Each private slot is a Qt Test case. init clears the Spelling settings and the messages before
// each one, and cleanup unloads the windows after it.
class TestLanguageDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hunspellList_data();
    void hunspellList();
    void hunspellChoiceSetsTheQuickList();
    void installedHunspellLanguages();
    void wordList_data();
    void wordList();
    void okStoresQuickListCancelDoesNot();
    void unchangedTicksKeepAnotherProgramsLists_data();
    void unchangedTicksKeepAnotherProgramsLists();
    void findBox();
    void wizardWithTheStandIn();
    void findBoxHasTheFocusAfterTheWizard();
    void wizardFailures_data();
    void wizardFailures();
    void cancelDuringTheWalk();
    void walkRunsOnceAtATime();
    void animation();

private:
    // The factory hands out the same shared instance, so the test can read its counters after the
    // dialogs are done with it.
    void useWord(const std::shared_ptr<FakeWord> &word)
    {
        WordAutomation::setFactory([word] { return word; });
    }
    // Shows dlgSpellLanguage, presses "Update list..." and runs the wizard with the step.
    bool runWizard(const ModalScript::Step &step, QString *afterNext = nullptr);

    SpellingFixture m_fixture;
    // The system's dictionaries are not this test's: the program folder's en-gb and en-us
    // are the languages installed.
    QTemporaryDir m_noSystemDictionaries;
    // One capture for the whole class, cleared in init before each case.
    ScopedScriptedMessages m_messages;
};

void TestLanguageDialogs::initTestCase()
{
    m_fixture.setUp();
    // Points Hunspell's system folder at the empty temporary folder.
    HunspellEngine::setSystemFolder(m_noSystemDictionaries.path());
}

void TestLanguageDialogs::init()
{
    // Removes the whole Spelling section, so each case starts with nothing stored.
    SettingsStore::instance().remove(Settings::appName(), kSpelling);
    // Lets a fault that was already reported be reported again in this case.
    RememberedValues::resetReported();
    m_messages.clear();
}

void TestLanguageDialogs::cleanup()
{
    // Clears any FakeWord factory, so a later case that sets none, such as wizardWithTheStandIn,
    // does not get the previous case's fake.
    WordAutomation::setFactory({});
    WindowRegistry::unloadAll();
    // Every case must end with the busy cursor removed.
    QVERIFY(!QApplication::overrideCursor());
}

void TestLanguageDialogs::hunspellList_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("locales");
    QTest::addColumn<QStringList>("territories");
    QTest::addColumn<int>("reports");

    // A null string means nothing is saved, and the list falls back to the languages with
    // dictionaries in the program folder.
    QTest::newRow("nothing stored: the languages with dictionaries")
        << QString() << QStringList{"en-gb", "en-us"} << QStringList{"United Kingdom", "United States"} << 0;
    // Entries are "locale|language|territory", joined by '#'.
    QTest::newRow("the stored default") << "en-gb|English (UK)|English (UK)" << QStringList{"en-gb"}
                                        << QStringList{"English (UK)"} << 0;
    QTest::newRow("two entries") << "de-de|German|Germany#fr-fr|French|France" << QStringList{"de-de", "fr-fr"}
                                 << QStringList{"Germany", "France"} << 0;
    // A stored empty string gives an empty list, unlike the null of the first row.
    QTest::newRow("stored empty") << "" << QStringList{} << QStringList{} << 0;
    // "xx|only" has two parts. It is reported once and the fill stops there, so "fr-fr" after it
    // is not listed either.
    QTest::newRow("an entry short of a part") << "de-de|German|Germany#xx|only#fr-fr|French|France"
                                              << QStringList{"de-de"} << QStringList{"Germany"} << 1;
}

void TestLanguageDialogs::hunspellList()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, locales);
    QFETCH(QStringList, territories);
    QFETCH(int, reports);
    // Only a non-null row value is saved, which keeps "nothing stored" distinct from "stored
    // empty".
    if (!stored.isNull())
        Settings::save(kSpelling, QStringLiteral("HunLangList"), stored);
    dlgHunspellLanguage &d = DialogBase::single<dlgHunspellLanguage>();
    // Loading again (after the close box) fills the list anew.
    d.unloadWindow();
    d.ensureLoaded();
    QCOMPARE(d.windowTitle(), QStringLiteral("Select Language"));
    QCOMPARE(d.lvwHunspellLangs->headerItem()->text(0), QStringLiteral("Locale"));
    QCOMPARE(d.lvwHunspellLangs->headerItem()->text(1), QStringLiteral("Language"));
    QCOMPARE(d.lvwHunspellLangs->headerItem()->text(2), QStringLiteral("Territory"));
    QCOMPARE(rowTexts(d.lvwHunspellLangs, 0), locales);
    QCOMPARE(rowTexts(d.lvwHunspellLangs, 2), territories);
    QCOMPARE(int(m_messages.shown().size()), reports);
    if (reports)
        QVERIFY(m_messages.lastText().contains(QStringLiteral("xx|only")));
    // Loading never rewrites the stored value, and an absent key stays absent.
    QCOMPARE(Settings::get(kSpelling, QStringLiteral("HunLangList"), QStringLiteral("<absent>")),
             stored.isNull() ? QStringLiteral("<absent>") : stored);
    // Before any choice the quick list offers every language.
    QCOMPARE(rowTicks(d.lvwHunspellLangs), QList<bool>(locales.size(), true));
}

// The languages ticked are those the quick list offers: "Add Language..." ticks the chosen
// row, "Remove" unticks it; OK stores them, the close box does not.
void TestLanguageDialogs::hunspellChoiceSetsTheQuickList()
{
    dlgHunspellLanguage &d = DialogBase::single<dlgHunspellLanguage>();
    ModalScript::Scope script;
    // Re-initialises the dialog, queues the step under the dialog's object name, and shows it
    // modally; the step runs while the dialog is open and must close it.
    auto show = [&d](const std::function<void(dlgHunspellLanguage &)> &step) {
        d.init();
        ModalScript::next(d.objectName(), [step](QDialog &dialog) { step(static_cast<dlgHunspellLanguage &>(dialog)); });
        d.showModal();
    };
    // The display texts of QuickList::fill's lines, in order.
    auto quickList = [] {
        QStringList lines;
        for (const QuickList::Line &line : QuickList::fill(1).lines)
            lines << line.text;
        return lines;
    };

    // With row 0 (en-gb) current, Command1 unticks it and OK stores the remaining "en-us".
    show([](dlgHunspellLanguage &h) {
        h.lvwHunspellLangs->setCurrentItem(h.lvwHunspellLangs->topLevelItem(0));
        h.Command1->click();
        h.cmdOK->click();
    });
    QCOMPARE(rowTicks(d.lvwHunspellLangs), (QList<bool> {false, true}));
    QCOMPARE(spelling("HunQuickList"), QStringLiteral("en-us"));
    QCOMPARE(quickList(), QStringList {"English - United States"});

    // Ticked again, then the close box: nothing is stored, and the next showing has the
    // stored choice.
    show([](dlgHunspellLanguage &h) {
        h.lvwHunspellLangs->setCurrentItem(h.lvwHunspellLangs->topLevelItem(0));
        // cmdGetLangPack ticks the current row again.
        h.cmdGetLangPack->click();
        QCOMPARE(h.lvwHunspellLangs->topLevelItem(0)->checkState(0), Qt::Checked);
        h.close();
    });
    QCOMPARE(spelling("HunQuickList"), QStringLiteral("en-us"));
    // init reloads the ticks from the stored "en-us", not from what was last shown.
    d.init();
    QCOMPARE(rowTicks(d.lvwHunspellLangs), (QList<bool> {false, true}));

    // Ticking the box directly counts as well.
    show([](dlgHunspellLanguage &h) {
        h.lvwHunspellLangs->topLevelItem(0)->setCheckState(0, Qt::Checked);
        h.lvwHunspellLangs->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        h.cmdOK->click();
    });
    QCOMPARE(spelling("HunQuickList"), QStringLiteral("en-gb"));
    QCOMPARE(quickList(), QStringList {"English - United Kingdom"});

    // None ticked: the quick list offers nothing.
    show([](dlgHunspellLanguage &h) {
        h.lvwHunspellLangs->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        h.cmdOK->click();
    });
    // None ticked is stored as an empty string, not as an absent key.
    QCOMPARE(Settings::get(kSpelling, QStringLiteral("HunQuickList"), QStringLiteral("<absent>")), QString());
    QCOMPARE(quickList(), QStringList {});
    // Every queued step ran and its dialog was closed.
    QVERIFY(ModalScript::leftOpen().isEmpty());
    QVERIFY(m_messages.shown().isEmpty());
}

void TestLanguageDialogs::installedHunspellLanguages()
{
    // A program folder of its own: a table of three languages, a dictionary pair for one of
    // them, and one without a bracket in its name.
    QTemporaryDir program;
    QFile table(program.filePath(QStringLiteral("Locales.txt")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    // Tab-separated columns, with the English name in the second and the locale in the third.
    // After the two header lines come three languages.
    table.write("Local name\tEnglish name\tLocale\tLangID\nheader\n"
                "Zedish (Zedland)\tZedish (Zedland)\tzz-zz\t9991\n"
                "Nothing\tNothing (Nowhere)\tqq-qq\t9992\n"
                "Plain\tPlainish\tpp-pp\t9993\n");
    table.close();
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Dictionaries")));
    // Only zz-zz and pp-pp get dictionary files, pp-pp with upper-case names, so qq-qq is not
    // listed.
    for (const char *name : {"zz_zz.aff", "zz_zz.dic", "PP_PP.aff", "PP_PP.dic"}) {
        QFile f(program.filePath(QStringLiteral("Dictionaries/") + QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The program folder comes from this environment variable, saved here and restored after both
    // readings.
    const QByteArray saved = qgetenv("MURVANE_PROGRAM_DIR");
    qputenv("MURVANE_PROGRAM_DIR", program.path().toLocal8Bit());
    const QString installed = HunspellLanguages::installedList();
    // With the table gone, the list falls back to fallbackList.
    QFile::remove(table.fileName());
    const QString withoutTable = HunspellLanguages::installedList();
    qputenv("MURVANE_PROGRAM_DIR", saved);

    // "Zedish (Zedland)" splits at the bracket into language and territory. "Plainish" has no
    // bracket, so its territory is empty.
    QCOMPARE(installed, QStringLiteral("zz-zz|Zedish|Zedland#pp-pp|Plainish|"));
    QCOMPARE(withoutTable, HunspellLanguages::fallbackList());
}

void TestLanguageDialogs::wordList_data()
{
    QTest::addColumn<QString>("dictionaries");
    QTest::addColumn<QString>("quick");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QList<int>>("tags");
    QTest::addColumn<QList<bool>>("ticks");
    QTest::addColumn<int>("reports");

    // Entries are "language|text|id", joined by '#'. The text fills column 0, the language column
    // 1 and the id the row's tag.
    const QString read = QStringLiteral("MS Word Default|<Default>|-1#English (United States)|English (United States)|1033"
                                        "#German (Germany)|Deutsch (Deutschland)|1031");
    // With no list stored there is only the default row: empty language, tag -1, ticked.
    QTest::newRow("nothing stored") << QString() << QString() << QStringList{"<Default>"} << QStringList{""}
                                    << QList<int>{-1} << QList<bool>{true} << 0;
    // Ticks follow the stored ids, not row positions, so "1033|-1" ticks rows 0 and 1.
    QTest::newRow("read from Word") << read << "1033|-1"
                                    << QStringList{"<Default>", "English (United States)", "Deutsch (Deutschland)"}
                                    << QStringList{"MS Word Default", "English (United States)", "German (Germany)"}
                                    << QList<int>{-1, 1033, 1031} << QList<bool>{true, true, false} << 0;
    // Ids match whole: "10" and "103" tick nothing.
    QTest::newRow("10 does not tick 1033") << read << "10|103" << QStringList{"<Default>", "English (United States)", "Deutsch (Deutschland)"}
                                           << QStringList{"MS Word Default", "English (United States)", "German (Germany)"}
                                           << QList<int>{-1, 1033, 1031} << QList<bool>{false, false, false} << 0;
    QTest::newRow("empty quick list") << read << "" << QStringList{"<Default>", "English (United States)", "Deutsch (Deutschland)"}
                                      << QStringList{"MS Word Default", "English (United States)", "German (Germany)"}
                                      << QList<int>{-1, 1033, 1031} << QList<bool>{false, false, false} << 0;
    // "de" is not a number. It is reported and the fill stops, so the French entry after it is not
    // listed.
    QTest::newRow("identifier not a number") << "|<Default>|-1#German|Deutsch|de#French|Français|1036" << "-1"
                                             << QStringList{"<Default>"} << QStringList{""} << QList<int>{-1}
                                             << QList<bool>{true} << 1;
    QTest::newRow("entry short of a part") << "|<Default>|-1#German" << "-1" << QStringList{"<Default>"}
                                           << QStringList{""} << QList<int>{-1} << QList<bool>{true} << 1;
    // A stored empty list gives no rows at all, not even the default.
    QTest::newRow("stored empty") << "" << "-1" << QStringList{} << QStringList{} << QList<int>{} << QList<bool>{} << 0;
}

void TestLanguageDialogs::wordList()
{
    QFETCH(QString, dictionaries);
    QFETCH(QString, quick);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, languages);
    QFETCH(QList<int>, tags);
    QFETCH(QList<bool>, ticks);
    QFETCH(int, reports);
    if (!dictionaries.isNull())
        Settings::save(kSpelling, QStringLiteral("DictionaryList"), dictionaries);
    if (!quick.isNull())
        Settings::save(kSpelling, QStringLiteral("QuickList"), quick);
    dlgSpellLanguage &d = DialogBase::single<dlgSpellLanguage>();
    d.init();
    d.init(); // a fault is said once
    QCOMPARE(d.windowTitle(), QStringLiteral("Select Languages for Quick List"));
    QCOMPARE(d.lvwDictionaries->headerItem()->text(0), QStringLiteral("Dictionary"));
    QCOMPARE(d.lvwDictionaries->headerItem()->text(1), QStringLiteral("Language"));
    QCOMPARE(rowTexts(d.lvwDictionaries, 0), texts);
    QCOMPARE(rowTexts(d.lvwDictionaries, 1), languages);
    QCOMPARE(rowTags(d.lvwDictionaries), tags);
    QCOMPARE(rowTicks(d.lvwDictionaries), ticks);
    QCOMPARE(int(m_messages.shown().size()), reports);
    if (reports)
        QVERIFY(m_messages.lastText().contains(QStringLiteral(" in dlgSpellLanguage::fill")));
}

void TestLanguageDialogs::okStoresQuickListCancelDoesNot()
{
    Settings::save(kSpelling, QStringLiteral("DictionaryList"),
                   QStringLiteral("MS Word Default|<Default>|-1#English (United States)|English (United States)|1033"
                                  "#German (Germany)|Deutsch (Deutschland)|1031"));
    Settings::save(kSpelling, QStringLiteral("UseWordDialog"), QStringLiteral("true")); // not exactly "True"
    dlgSpellLanguage &d = DialogBase::single<dlgSpellLanguage>();
    d.init();
    // Only the exact "True" ticks the box.
    QVERIFY(!d.chkUseWordSpellingDialog->isChecked());
    QCOMPARE(d.chkUseWordSpellingDialog->text(), QStringLiteral("Use Microsoft Word's spelling dialogue"));

    ModalScript::Scope script;
    // Cancel: nothing is written.
    ModalScript::next(d.objectName(), [](QDialog &dialog) {
        auto &s = static_cast<dlgSpellLanguage &>(dialog);
        s.lvwDictionaries->topLevelItem(2)->setCheckState(0, Qt::Checked);
        s.chkUseWordSpellingDialog->setChecked(true);
        s.CancelButton->click();
    });
    d.showModal();
    // Cancel leaves mflgCancel set.
    QVERIFY(d.mflgCancel);
    // The quick list was never written, so it reads as empty.
    QCOMPARE(spelling("QuickList"), QString());
    // The switch keeps its stored spelling.
    QCOMPARE(spelling("UseWordDialog"), QStringLiteral("true"));

    // OK stores the ticked rows in row order, and the switch.
    d.init();
    ModalScript::next(d.objectName(), [](QDialog &dialog) {
        auto &s = static_cast<dlgSpellLanguage &>(dialog);
        // The rows are ticked out of order, but the stored list follows row order. Row 0 starts
        // ticked because no QuickList is stored.
        s.lvwDictionaries->topLevelItem(2)->setCheckState(0, Qt::Checked);
        s.lvwDictionaries->topLevelItem(1)->setCheckState(0, Qt::Checked);
        s.chkUseWordSpellingDialog->setChecked(true);
        s.OKButton->click();
    });
    d.showModal();
    QVERIFY(!d.mflgCancel);
    QCOMPARE(spelling("QuickList"), QStringLiteral("-1|1033|1031"));
    // The switch is written as "True" or "False".
    QCOMPARE(spelling("UseWordDialog"), QStringLiteral("True"));

    // Every row unticked: an empty Quick List. Help answers the common way.
    d.init();
    ModalScript::next(d.objectName(), [](QDialog &dialog) {
        auto &s = static_cast<dlgSpellLanguage &>(dialog);
        for (int i = 0; i < s.lvwDictionaries->topLevelItemCount(); ++i)
            s.lvwDictionaries->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        s.chkUseWordSpellingDialog->setChecked(false);
        // Help only shows a message, and OK afterwards still runs.
        s.cmdHelp->click();
        s.OKButton->click();
    });
    d.showModal();
    // All unticked is stored as an empty string, not removed.
    QCOMPARE(Settings::get(kSpelling, QStringLiteral("QuickList"), QStringLiteral("<absent>")), QString());
    QCOMPARE(spelling("UseWordDialog"), QStringLiteral("False"));
    QCOMPARE(m_messages.lastText(), QStringLiteral("Help is not implemented yet"));
    QCOMPARE(spelling("DictionaryList").count(QLatin1Char('#')), 2); // never written by OK
}

// The Options dialog opens the language dialogs (their init runs inside it). Another
// program stores the quick lists while one is open; OK with the ticks as shown keeps what
// the other program stored.
void TestLanguageDialogs::unchangedTicksKeepAnotherProgramsLists_data()
{
    QTest::addColumn<bool>("word");       // dlgSpellLanguage, else dlgHunspellLanguage
    QTest::addColumn<QStringList>("stored"); // name=value of "Spelling", before init
    QTest::addColumn<QStringList>("theirs"); // name=value of "Spelling", while it is open
    const QString dictionaries = QStringLiteral("DictionaryList=MS Word Default|<Default>|-1#English (United States)|"
                                                "English (United States)|1033#German (Germany)|Deutsch (Deutschland)|1031");
    // Nothing stored means both rows start ticked. Another program saves "en-us" while the dialog
    // is open, and OK must leave it there.
    QTest::newRow("Hunspell, nothing stored") << false << QStringList {} << QStringList {"HunQuickList=en-us"};
    QTest::newRow("Hunspell, a stored list") << false << QStringList {"HunQuickList=en-gb"}
                                             << QStringList {"HunQuickList=en-us"};
    // de-de is not installed here, so it has no row. An OK with unchanged ticks must still keep it
    // in the stored list.
    QTest::newRow("Hunspell, a language not installed here") << false << QStringList {"HunQuickList=de-de|en-gb"}
                                                             << QStringList {};
    QTest::newRow("Word") << true << QStringList {dictionaries, "QuickList=1033", "UseWordDialog=True"}
                          << QStringList {"QuickList=1031", "UseWordDialog=False"};
    // The stored order differs from row order, and unchanged ticks must leave it as stored rather
    // than rewrite it in row order.
    QTest::newRow("Word, stored in another order") << true << QStringList {dictionaries, "QuickList=1031|1033", "UseWordDialog=True"}
                                                   << QStringList {};
}

void TestLanguageDialogs::unchangedTicksKeepAnotherProgramsLists()
{
    QFETCH(bool, word);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, theirs);
    const QString app = Settings::appName();
    // Writes each "name=value" entry through the given store, forcing the write, then syncs it to
    // the file.
    const auto write = [&](SettingsStore &store, const QStringList &entries) {
        for (const QString &entry : entries)
            store.save(app, kSpelling, entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1),
                       SettingsStore::Write::Always);
        QVERIFY(store.sync(app));
    };
    // The file holds the stored values when this program reads them.
    QVERIFY(SettingsStore::instance().sync(app));
    {
        // A separate store plays another program that saved the values before this one read them.
        SettingsStore first;
        write(first, stored);
    }
    QVERIFY(SettingsStore::instance().sync(app));
    DialogBase &d = word ? static_cast<DialogBase &>(DialogBase::single<dlgSpellLanguage>())
                         : static_cast<DialogBase &>(DialogBase::single<dlgHunspellLanguage>());
    {
        // As the Options dialog's handler runs it.
        const int options = 0;
        // Holds a Reader over the init calls, so they run inside one, as the comment above says.
        const SettingsStore::Reader reader(&options);
        if (word)
            DialogBase::single<dlgSpellLanguage>().init();
        else
            DialogBase::single<dlgHunspellLanguage>().init();
    }
    ModalScript::Scope script;
    ModalScript::next(d.objectName(), [&](QDialog &dialog) {
        // While the dialog is open, another store writes the other program's values; then OK is
        // clicked by its object name.
        SettingsStore other;
        write(other, theirs);
        dialog.findChild<QPushButton *>(word ? QStringLiteral("OKButton") : QStringLiteral("cmdOK"))->click();
    });
    d.showModal();
    QVERIFY(ModalScript::leftOpen().isEmpty());
    QVERIFY(!d.mflgCancel);
    // The file holds the stored values with the other program's over them.
    QMap<QString, QString> expected;
    // Starts from the stored values, with the other program's over them. DictionaryList is left
    // out on both sides.
    for (const QString &entry : stored + theirs)
        expected.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    expected.remove(QStringLiteral("DictionaryList"));
    QMap<QString, QString> onDisk;
    SettingsStore file;
    for (const auto &[name, value] : file.values(app, kSpelling)) {
        if (name != QLatin1String("DictionaryList"))
            onDisk.insert(name, value);
    }
    QCOMPARE(onDisk, expected);
    QVERIFY(m_messages.shown().isEmpty());
}

void TestLanguageDialogs::findBox()
{
    // In row order: the default, "Deutsch (Österreich)", "Deutsch (Deutschland)" and the English
    // row.
    Settings::save(kSpelling, QStringLiteral("DictionaryList"),
                   QStringLiteral("MS Word Default|<Default>|-1#German (Austria)|Deutsch (Österreich)|3079"
                                  "#German (Germany)|Deutsch (Deutschland)|1031#English (United States)|English (United States)|1033"));
    dlgSpellLanguage &d = DialogBase::single<dlgSpellLanguage>();
    d.init();
    ModalScript::Scope script;
    QWidget *focus = nullptr;
    QStringList found;
    QString afterEnter, afterClick;
    bool stillOpen = false;
    ModalScript::next(d.objectName(), [&](QDialog &dialog) {
        auto &s = static_cast<dlgSpellLanguage &>(dialog);
        focus = s.focusWidget();
        auto current = [&s] { return s.lvwDictionaries->currentItem() ? s.lvwDictionaries->currentItem()->text(0) : QString(); };
        // Typing selects the first row whose text begins with what was typed, ignoring case.
        QTest::keyClicks(s.txtFind, QStringLiteral("deutsch (d"));
        found << current();
        QTest::keyClicks(s.txtFind, QStringLiteral("x")); // no row begins so: nothing changes
        found << current();
        // Replacing the whole text moves the selection to the English row.
        s.txtFind->setText(QStringLiteral("eng"));
        found << current();
        // Enter takes the selected row's text and does not close the dialog.
        QTest::keyClick(s.txtFind, Qt::Key_Return);
        afterEnter = s.txtFind->text();
        stillOpen = s.isVisible();
        // A click on a row copies its text.
        QTreeWidgetItem *row = s.lvwDictionaries->topLevelItem(1);
        QTest::mouseClick(s.lvwDictionaries->viewport(), Qt::LeftButton, {},
                          s.lvwDictionaries->visualItemRect(row).center());
        afterClick = s.txtFind->text();
        s.CancelButton->click();
    });
    d.showModal();
    // On showing, the Find box already holds the focus.
    QCOMPARE(focus, static_cast<QWidget *>(d.txtFind));
    QCOMPARE(found, (QStringList{"Deutsch (Deutschland)", "Deutsch (Deutschland)", "English (United States)"}));
    QCOMPARE(afterEnter, QStringLiteral("English (United States)"));
    QVERIFY(stillOpen);
    QCOMPARE(afterClick, QStringLiteral("Deutsch (Österreich)"));
}

// Every activation gives the Find box the focus, also the one when the wizard closes.
void TestLanguageDialogs::findBoxHasTheFocusAfterTheWizard()
{
    dlgSpellLanguage &d = DialogBase::single<dlgSpellLanguage>();
    d.init();
    ModalScript::Scope script;
    QWidget *focus = nullptr;
    ModalScript::next(d.objectName(), [&](QDialog &dialog) {
        auto &s = static_cast<dlgSpellLanguage &>(dialog);
        // Deactivating and then activating the dialog makes the activation that follows a fresh
        // one.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&s);
        // The focus is put elsewhere first, so a focus on the Find box afterwards shows that the
        // activation moved it back.
        s.cmdUpdate->setFocus(Qt::MouseFocusReason);
        // The click shows the wizard modally, so this line returns only after the wizard's step
        // below has finished it.
        s.cmdUpdate->click();
        // The window manager activates the dialog again when the wizard has closed.
        QApplication::setActiveWindow(&s);
        focus = s.focusWidget();
        s.CancelButton->click();
    });
    dlgReadDicsProgress &w = DialogBase::single<dlgReadDicsProgress>();
    ModalScript::next(w.objectName(), [&w](QDialog &wizard) {
        QApplication::setActiveWindow(&wizard);
        w.cmdNext->click();
        w.cmdFinish->click();
    });
    d.showModal();
    // Both queued steps ran.
    QCOMPARE(ModalScript::pending(), 0);
    QCOMPARE(focus, static_cast<QWidget *>(d.txtFind));
}

bool TestLanguageDialogs::runWizard(const ModalScript::Step &step, QString *afterNext)
{
    dlgSpellLanguage &d = DialogBase::single<dlgSpellLanguage>();
    d.init();
    bool shown = false;
    // The update click shows the wizard modally and returns when it closes; Cancel then closes the
    // language dialog. shown records that this step ran.
    ModalScript::next(d.objectName(), [&shown](QDialog &dialog) {
        shown = true;
        static_cast<dlgSpellLanguage &>(dialog).cmdUpdate->click();
        static_cast<dlgSpellLanguage &>(dialog).CancelButton->click();
    });
    // Next runs the walk before returning, so Label1 already shows its outcome. The given step
    // must close the wizard.
    ModalScript::next(QStringLiteral("dlgReadDicsProgress"), [step, afterNext](QDialog &dialog) {
        auto &w = static_cast<dlgReadDicsProgress &>(dialog);
        w.cmdNext->click();
        if (afterNext)
            *afterNext = w.Label1->text();
        if (step)
            step(dialog);
    });
    d.showModal();
    return shown;
}

void TestLanguageDialogs::wizardWithTheStandIn()
{
    ModalScript::Scope script;
    dlgReadDicsProgress &w = DialogBase::single<dlgReadDicsProgress>();
    QString intro;
    bool nextOn = false, finishOn = true;
    dlgSpellLanguage &d = DialogBase::single<dlgSpellLanguage>();
    d.init();
    // No factory is set, so the walk reads the application used when none is set. OK afterwards
    // stores the refilled list's ticks.
    ModalScript::next(d.objectName(), [](QDialog &dialog) {
        static_cast<dlgSpellLanguage &>(dialog).cmdUpdate->click();
        static_cast<dlgSpellLanguage &>(dialog).OKButton->click();
    });
    QString finished;
    bool finishAfter = false, nextAfter = true, animating = true;
    // Before Next only Next is enabled. After it, Finish is enabled, Next is disabled and the
    // animation has stopped.
    ModalScript::next(w.objectName(), [&](QDialog &) {
        intro = w.Label1->text();
        nextOn = w.cmdNext->isEnabled();
        finishOn = w.cmdFinish->isEnabled();
        w.cmdNext->click();
        finished = w.Label1->text();
        finishAfter = w.cmdFinish->isEnabled();
        nextAfter = w.cmdNext->isEnabled();
        animating = w.Timer1->isActive() || w.imgAnim->isVisible();
        w.cmdFinish->click();
    });
    d.showModal();
    QCOMPARE(w.windowTitle(), QStringLiteral("Updating list"));
    QCOMPARE(intro, QStringLiteral("Murvane will read the list of installed dictionaries from Microsoft Word. This may take a few moments."
                                   "\r\n\r\nYou should normally only do this once. Repeat after installing a new version of Word"
                                   " or adding additional spelling dictionaries.\r\n\r\nClick Next to continue."));
    QVERIFY(nextOn);
    QVERIFY(!finishOn);
    QCOMPARE(finished, QStringLiteral("\r\nFinished.\r\n\r\nSelect the dictionaries you wish to appear in the Quick List by"
                                      " ticking them and choose OK.\r\n\r\nClick Finish to continue."));
    QVERIFY(finishAfter);
    QVERIFY(!nextAfter);
    QVERIFY(!animating);
    // Finishing is not a cancel.
    QVERIFY(!w.Cancel());
    QVERIFY(m_messages.shown().isEmpty());

    // The languages of the stand-in that have a dictionary, after the default entry; the list
    // was filled again and OK stored the ticks.
    QCOMPARE(spelling("DictionaryList"),
             QStringLiteral("MS Word Default|<Default>|-1#English (United Kingdom)|English (United Kingdom)|2057"
                            "#English (United States)|English (United States)|1033"));
    QCOMPARE(rowTexts(d.lvwDictionaries, 0),
             (QStringList{"<Default>", "English (United Kingdom)", "English (United States)"}));
    QCOMPARE(rowTexts(d.lvwDictionaries, 1), (QStringList{"MS Word Default", "English (United Kingdom)", "English (United States)"}));
    // After the refill only the default row is ticked, so OK stores "-1".
    QCOMPARE(spelling("QuickList"), QStringLiteral("-1"));
}

void TestLanguageDialogs::wizardFailures_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("atCreation");
    QTest::addColumn<QString>("message");

    // 429 is raised by the factory itself, so no instance exists to be quit.
    QTest::newRow("Word cannot be created (429)") << 429 << true
                                                  << "Microsoft Word must be installed to check spelling and grammar";
    QTest::newRow("Word has gone away (462)")
        << 462 << false << "The remote server machine does not exist or is unavailable\r\n\r\nPlease close Murvane and try again";
    // Any other number gives the standard error report for dlgSpellLanguage::doGetDicListFromWord.
    QTest::newRow("another failure") << 5 << false
                                     << Gen_Procs::errorReportText("dlgSpellLanguage", "doGetDicListFromWord",
                                                                   "Invalid procedure call or argument", 5);
}

void TestLanguageDialogs::wizardFailures()
{
    QFETCH(int, number);
    QFETCH(bool, atCreation);
    QFETCH(QString, message);
    // A list stored beforehand, which a failed walk must leave as it is.
    Settings::save(kSpelling, QStringLiteral("DictionaryList"), QStringLiteral("|<Default>|-1#German|Deutsch|1031"));
    auto word = std::make_shared<FakeWord>(threeLanguages());
    if (atCreation) {
        WordAutomation::setFactory([]() -> WordAutomation::ApplicationPtr {
            Vb::raise(429, QStringLiteral("Word.Application"), QStringLiteral("ActiveX component can't create object"));
        });
    } else {
        // The error comes on 1031, the second id, after 1033 has been read.
        word->onLanguage = [number](qint32 id) {
            if (id == 1031)
                Vb::raise(number, QStringLiteral("Word.Application"),
                          number == 462 ? QStringLiteral("The remote server machine does not exist or is unavailable")
                                        : Vb::errorText(number));
        };
        useWord(word);
    }

    ModalScript::Scope script;
    dlgReadDicsProgress &w = DialogBase::single<dlgReadDicsProgress>();
    bool timerStopped = false, cursorBack = false, finishOn = false;
    QString label;
    const bool shown = runWizard([&](QDialog &) {
        // After a failure, the timer and the animation have stopped, the busy cursor is gone and
        // Finish is enabled.
        timerStopped = !w.Timer1->isActive() && !w.imgAnim->isVisible();
        cursorBack = !QApplication::overrideCursor();
        finishOn = w.cmdFinish->isEnabled();
        w.cmdFinish->click();
    }, &label);
    QVERIFY(shown);
    QCOMPARE(label, QStringLiteral("\r\n\r\nAn error occurred while reading the list of dictionaries.\r\n\r\nClick Finish to continue."));
    QVERIFY(timerStopped);
    QVERIFY(cursorBack);
    QVERIFY(finishOn);
    QCOMPARE(m_messages.shown().size(), 1);
    QCOMPARE(m_messages.lastText(), message);
    QCOMPARE(m_messages.shown().last().icon, Msg::Icon::Exclamation);
    // Only the two particular messages are checked for their title.
    if (number != 5)
        QCOMPARE(m_messages.shown().last().title, QStringLiteral("Murvane"));
    // Nothing stored; a started instance is told to quit.
    QCOMPARE(spelling("DictionaryList"), QStringLiteral("|<Default>|-1#German|Deutsch|1031"));
    // Only an instance that was created is told to quit.
    QCOMPARE(word->quits, atCreation ? 0 : 1);
}

void TestLanguageDialogs::cancelDuringTheWalk()
{
    Settings::save(kSpelling, QStringLiteral("DictionaryList"), QStringLiteral("|<Default>|-1#German|Deutsch|1031"));
    auto word = std::make_shared<FakeWord>(threeLanguages());
    dlgReadDicsProgress &w = DialogBase::single<dlgReadDicsProgress>();
    // The user presses Cancel while Word is asked: the press waits in the event queue until
    // the walk lets pending events run.
    word->onIds = [&w] { QTimer::singleShot(0, w.cmdCancel, &QPushButton::click); };
    useWord(word);

    ModalScript::Scope script;
    dlgSpellLanguage &d = DialogBase::single<dlgSpellLanguage>();
    d.init();
    bool wizardShown = false;
    ModalScript::next(d.objectName(), [&](QDialog &dialog) {
        static_cast<dlgSpellLanguage &>(dialog).cmdUpdate->click();
        static_cast<dlgSpellLanguage &>(dialog).OKButton->click();
    });
    ModalScript::next(w.objectName(), [&](QDialog &) {
        wizardShown = true;
        w.cmdNext->click();
    });
    d.showModal();
    QVERIFY(wizardShown);
    QVERIFY(ModalScript::leftOpen().isEmpty());
    QVERIFY(w.Cancel());
    // The walk stops after the ids and reads no language.
    QCOMPARE(word->languageCalls, 0);
    QCOMPARE(word->quits, 1);
    QCOMPARE(spelling("DictionaryList"), QStringLiteral("|<Default>|-1#German|Deutsch|1031"));
    // The rows still come from the stored list, the default and "Deutsch".
    QCOMPARE(rowTexts(d.lvwDictionaries, 0), (QStringList{"<Default>", "Deutsch"}));
    QVERIFY(m_messages.shown().isEmpty());
}

void TestLanguageDialogs::walkRunsOnceAtATime()
{
    auto word = std::make_shared<FakeWord>(threeLanguages());
    dlgReadDicsProgress &w = DialogBase::single<dlgReadDicsProgress>();
    bool nextOnDuringWalk = true, animatingDuringWalk = false;
    int interval = 0;
    word->onLanguage = [&](qint32 id) {
        // Acts on 1033, the first id, while the walk is under way.
        if (id != 1033)
            return;
        nextOnDuringWalk = w.cmdNext->isEnabled();
        animatingDuringWalk = w.Timer1->isActive() && w.imgAnim->isVisible();
        interval = w.Timer1->interval();
        // A second Next, and the reading asked again directly: neither starts a second walk.
        w.cmdNext->click();
        // A reading asked for during a walk returns false at once.
        QVERIFY(!DialogBase::single<dlgSpellLanguage>().doGetDicListFromWord());
    };
    useWord(word);
    ModalScript::Scope script;
    runWizard([&w](QDialog &) { w.cmdFinish->click(); });
    // Only one walk asked for the ids.
    QCOMPARE(word->idCalls, 1);
    QVERIFY(!nextOnDuringWalk);
    QVERIFY(animatingDuringWalk);
    // The animation timer ticks every 50 ms.
    QCOMPARE(interval, 50);
    // 1036 has no dictionary flag, so only 1033 and 1031 are stored, in the order the ids were
    // given.
    QCOMPARE(spelling("DictionaryList"),
             QStringLiteral("MS Word Default|<Default>|-1#English (United States)|English (United States)|1033"
                            "#German (Germany)|Deutsch (Deutschland)|1031"));
}

void TestLanguageDialogs::animation()
{
    dlgReadDicsProgress &w = DialogBase::single<dlgReadDicsProgress>();
    QCOMPARE(w.frames().size(), 9);
    // The nine frames differ each from the one before.
    for (int i = 1; i < 9; ++i)
        QVERIFY(w.frames().at(i).toImage() != w.frames().at(i - 1).toImage());
    // Each tick shows the next of the nine frames and the counter runs round; it is kept
    // from one reading to the next.
    const int first = w.frameCounter();
    for (int tick = 0; tick < 12; ++tick) {
        // If the counter starts at 7, the ticks show frames 7, 8, 0, 1 and so on, and the counter
        // reads 8, 0, 1 and so on after each; twelve ticks wrap past frame 8 at least once.
        const int shown = (first + tick) % 9;
        // Calls the timer slot directly instead of waiting for the timer.
        w.Timer1_Timer();
        QCOMPARE(w.imgAnim->pixmap().toImage(), w.frames().at(shown).toImage());
        QCOMPARE(w.frameCounter(), (shown + 1) % 9);
    }
}

QTEST_MAIN(TestLanguageDialogs)
#include "test_languagedialogs.moc"
