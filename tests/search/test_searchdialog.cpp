// The search dialog on a text view in memory, through the engine's real host: its remembered
// values and histories, the four operations in the three modes, the layout of More and the
// tabs, the option rules, the escape buttons, the keys, and getSettings.
#include "search/dialogs/frmsearch.h"
#include "search/dialogs/searchdialoghost.h"
#include "search/engine/csearch.h"
#include "search/engine/searchactionsettings.h"
#include "search/engine/searchsettings.h"

#include "core/dialogs/base/modalscript.h"
#include "core/platform/appinfo.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/rememberedvalues.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString stored(const QString &section, const QString &key)
{
    return SettingsStore::instance().get(Settings::appName(), section, key);
}

// Collects the entry texts of a combo box in index order, newest history entry first, so a whole
// history can be compared as one list; a box with no entries gives an empty list.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// Every slot works on the one frmSearch singleton and the one in-memory view. init gives each slot
// a freshly loaded dialog over an emptied "Search" section and a fresh message recorder, so no
// slot depends on another's leftovers.
class TestSearchDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstRunDefaults();
    void storedValues_data();
    void storedValues();
    void histories_data();
    void histories();
    void historyOrderAndCap();
    void remembersAcrossUnload();

    void operations_data();
    void operations();
    void findAllResultsWindow_data();
    void findAllResultsWindow();
    void emptySearchDoesNothing();
    void longSearchText();
    void searchOnlyGreysReplace();

    void layout();
    void optionRules();
    void escapeButtons();
    void accessKeysKeepTheCaret();
    void buttonsHoldTheirCaptions();
    void swop();
    void convertToRegExp_data();
    void convertToRegExp();
    void escAndCloseBox();
    void separatorsKeepTheFocus();

    void getSettings_data();
    void getSettings();
    void getSettingsEditorLayout();
    void searchAfterGetSettings();
    void settingsString_data();
    void settingsString();

private:
    template <class W>
    W *w(const char *name) const
    {
        // The lookup goes through m_dialog, so m_dialog must point at the instance loaded now;
        // that is why every unload in this file is followed by fetching the instance again before
        // any w<> call. A missing or differently typed child trips the assert in debug builds.
        W *widget = m_dialog->findChild<W *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    // Unloads the dialog, empties the store and loads the dialog again.
    void reload();
    // Shows the dialog (Search & Replace when replace) and runs the step inside the showing;
    // the step's end closes it with Esc.
    void run(bool replace, const std::function<void()> &step);
    // Replaces the whole text of the view, then selects; the default 0, 0 leaves an empty
    // selection, a caret at the very start.
    void setText(const QString &text, int start = 0, int length = 0);
    // Makes the shown dialog the active window, so that focus changes reach its controls.
    void activate();

    // Used as both the configuration and the data directory; the object lives as long as the
    // fixture, so the store's files stay there for the whole run.
    QTemporaryDir m_dir;
    // The host is installed on this view once, so every search, replace and Find All any dialog
    // instance runs reads and changes this text and its selection.
    MemoryTextView m_view;
    // Must be fetched again with frmSearch::instance() after each unloadWindow before it is used.
    frmSearch *m_dialog = nullptr;
    // Owned here: created in init and deleted in cleanup, so messages shown in one slot are never
    // counted in the next.
    ScopedScriptedMessages *m_msgs = nullptr;
};

void TestSearchDialog::initTestCase()
{
    // Both variables are set before the store reloads, so the reload can pick them up and
    // everything the slots write goes under the temporary directory.
    qputenv("MURVANE_CONFIG_DIR", m_dir.path().toUtf8());
    qputenv("MURVANE_DATA_DIR", m_dir.path().toUtf8());
    SettingsStore::instance().reload();
    // Installed once for the run; dialogs loaded later by reload or by a slot work on m_view
    // through it.
    SearchDialogHost::install(&m_view);
}

void TestSearchDialog::init()
{
    // Must exist before reload, which clears it after the new dialog has loaded.
    m_msgs = new ScopedScriptedMessages;
    reload();
}

void TestSearchDialog::cleanup()
{
    delete m_msgs;
    m_msgs = nullptr;
}

void TestSearchDialog::reload()
{
    // The unload comes first because unloading writes the dialog's remembered values; removing the
    // section afterwards discards them. In the other order the previous slot's values would be
    // loaded again.
    frmSearch::instance().unloadWindow();
    SettingsStore::instance().remove(Settings::appName(), QStringLiteral("Search"));
    // A bad stored value is reported only once per run (storedValues checks this); resetting here
    // lets each slot see its own load reports.
    RememberedValues::resetReported();
    // Loaded after the section is emptied, so the dialog starts with its first-run defaults.
    m_dialog = &frmSearch::instance();
    // Drops anything the load itself reported, so a slot counts only its own messages.
    m_msgs->clear();
}

void TestSearchDialog::run(bool replace, const std::function<void()> &step)
{
    // The script queued by next runs inside showDialog's modal showing. The Escape at the end of
    // the step is what ends that showing and lets showDialog return here.
    ModalScript::Scope script;
    ModalScript::next(QStringLiteral("frmSearch"), [step](QDialog &d) {
        step();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    m_dialog->showDialog(replace);
    // Escape hides the dialog without unloading it (escAndCloseBox checks that), so a slot can
    // still read its boxes and histories afterwards.
    QVERIFY(!m_dialog->isVisible());
    // Fails when the step left any scripted dialog open, for example a results window it did not
    // close.
    QVERIFY(ModalScript::leftOpen().isEmpty());
}

void TestSearchDialog::activate()
{
    // Focus changes reach a window's controls only while it is the active one; the check makes a
    // slot fail here rather than later, at a focus comparison.
    QApplication::setActiveWindow(m_dialog);
    QVERIFY(m_dialog->isActiveWindow());
}

void TestSearchDialog::setText(const QString &text, int start, int length)
{
    m_view.setText(text);
    m_view.select(start, length);
}

// ---------------------------------------------------------------------------------------------
// Remembered values and histories

void TestSearchDialog::firstRunDefaults()
{
    // mode() counts from 1: tab index 0 is mode 1, and storedValues checks mode() against the
    // stored tab plus one.
    QCOMPARE(m_dialog->mode(), 1);
    QVERIFY(!m_dialog->isExpanded());
    // The caption is compared whole, trailing spaces included; expanding changes it to "Less
    // ".
    QCOMPARE(w<QPushButton>("cmdMore")->text(), QStringLiteral("More     "));
    QVERIFY(w<QRadioButton>("optSrchUp")->isChecked());
    QVERIFY(!w<QRadioButton>("optSrchDown")->isChecked());
    QVERIFY(w<QCheckBox>("chkSmart")->isChecked());
    QVERIFY(!w<QCheckBox>("chkMatchCase")->isChecked());
    QVERIFY(!w<QCheckBox>("chkWholeWord")->isChecked());
    QVERIFY(!m_dialog->chkSpecialChars()->isChecked());
    // Of the five anchor options, number 4 is the one chosen on first run, and it is also the
    // default that the "bad numbers" row of storedValues falls back to.
    QVERIFY(w<QRadioButton>("optWildcardOptions(4)")->isChecked());
    QCOMPARE(w<QComboBox>("cmbDecimalSep")->currentText(), QStringLiteral("."));
    QCOMPARE(w<QComboBox>("cmbThousandsSep")->currentText(), QStringLiteral(","));
    QCOMPARE(m_dialog->cmbSearchText()->count(), 0);
    // While the lower part is closed, this button stays disabled.
    QVERIFY(!w<QPushButton>("cmdTab")->isEnabled());
    // OK, Cancel and the Replace All check belong to the getSettings layout and stay hidden in the
    // dialog's own layout.
    QVERIFY(w<QPushButton>("cmdOK")->isHidden() && w<QPushButton>("cmdCancel")->isHidden());
    QVERIFY(w<QCheckBox>("chkReplaceAll")->isHidden());
    QVERIFY(m_msgs->shown().isEmpty());
}

void TestSearchDialog::storedValues_data()
{
    QTest::addColumn<QStringList>("values"); // key=value in "Search"
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("direction"); // chosen option's name, "" none
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("reports");

    // AllowSpecial=1 opens the lower part although More says False: special characters need the
    // escape buttons that live there.
    QTest::newRow("special characters open the lower part") << QStringList{"AllowSpecial=1", "More=False"} << true
                                                             << 0 << "optSrchUp" << 4 << 0;
    // Only the exact word False keeps it closed; "yes" opens it.
    QTest::newRow("More is anything but False") << QStringList{"More=yes"} << true << 0 << "optSrchUp" << 4 << 0;
    // Tab=2 is the second tab, index 1. Anchor=-1 matches none of the options 0 to 4, so none is
    // chosen, and the unknown direction likewise chooses no direction option.
    QTest::newRow("other direction chooses none") << QStringList{"Direction=Sideways", "Anchor=-1", "Tab=2"} << false
                                                  << 1 << "" << -1 << 0;
    // Tab=3 is index 2, the regular-expression tab; Direction=Start chooses From Start.
    QTest::newRow("From Start") << QStringList{"Direction=Start", "Anchor=1", "Tab=3"} << false << 2
                                << "optSrchFromStart" << 1 << 0;
    // A hand-edited value that does not convert is reported once and its default used.
    QTest::newRow("bad numbers") << QStringList{"WholeWords=x", "Tab=9", "Anchor=7"} << false << 0 << "optSrchUp" << 4
                                 << 3;
}

void TestSearchDialog::storedValues()
{
    QFETCH(QStringList, values);
    QFETCH(bool, expanded);
    QFETCH(int, tab);
    QFETCH(QString, direction);
    QFETCH(int, anchor);
    QFETCH(int, reports);
    // This repeats reload without clearing m_msgs afterwards, so the reports raised by the load
    // below stay countable.
    m_dialog->unloadWindow();
    SettingsStore::instance().remove(Settings::appName(), QStringLiteral("Search"));
    for (const QString &v : values)
        Settings::save(QStringLiteral("Search"), v.section('=', 0, 0), v.section('=', 1));
    m_dialog = &frmSearch::instance();
    QCOMPARE(m_dialog->isExpanded(), expanded);
    QCOMPARE(w<QPushButton>("cmdMore")->text(), expanded ? QStringLiteral("Less     ") : QStringLiteral("More     "));
    // With Tab=2 stored, tab holds 1 and mode() is expected to be 2.
    QCOMPARE(m_dialog->mode(), tab + 1);
    for (const char *name : {"optSrchDown", "optSrchUp", "optSrchFromStart"})
        QCOMPARE(w<QRadioButton>(name)->isChecked(), direction == QLatin1String(name));
    // Only the option whose index equals anchor is checked; with anchor -1, all five are
    // unchecked.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_dialog->findChild<QRadioButton *>(QStringLiteral("optWildcardOptions(%1)").arg(i))->isChecked(),
                 i == anchor);
    QCOMPARE(int(m_msgs->shown().size()), reports);
    for (const auto &shown : m_msgs->shown())
        QVERIFY2(shown.text.contains(QLatin1String("frmSearch::Form_Load")), qPrintable(shown.text));
    // Loaded again in the same run, the same values are not reported twice.
    m_msgs->clear();
    m_dialog->unloadWindow();
    // Saved again because the unload above writes the dialog's own values over the hand-edited
    // ones; without this the second load would see only valid values and prove nothing.
    for (const QString &v : values)
        Settings::save(QStringLiteral("Search"), v.section('=', 0, 0), v.section('=', 1));
    m_dialog = &frmSearch::instance();
    QVERIFY(m_msgs->shown().isEmpty());
}

void TestSearchDialog::histories_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("in order") << QStringList{"a", "b", "c"} << QStringList{"A", "B", "C"};
    // Gaps keep their placeholder; names that are no letter of the list, or lie beyond the
    // number of values, are left out.
    QTest::newRow("gap") << QStringList{"a", "c", "zz"} << QStringList{"A", "-", "C"};
    // Two names mean two slots, "a" and "b": "e" lies past them and is dropped, and "b" is
    // missing, so it shows "-".
    QTest::newRow("beyond the count") << QStringList{"a", "e"} << QStringList{"A", "-"};
    // A capital letter as the name counts as that letter, so "A" fills the first slot.
    QTest::newRow("capital letter") << QStringList{"A", "b"} << QStringList{"A", "B"};
    QStringList many;
    QStringList first20;
    // The first 20 names are "a" to "t"; the other 480 have longer names and are saved as "junk".
    // The boxes are expected to hold exactly the 20 lettered values, "A" to "T".
    for (int i = 0; i < 500; ++i)
        many << (i < 20 ? QString(QChar('a' + i)) : QStringLiteral("n%1").arg(i));
    for (int i = 0; i < 20; ++i)
        first20 << QString(QChar('A' + i));
    QTest::newRow("500 values") << many << first20;
}

void TestSearchDialog::histories()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, entries);
    m_dialog->unloadWindow();
    SettingsStore::instance().remove(Settings::appName(), QStringLiteral("Search"));
    for (const QString &name : names) {
        // A single-letter name stores its own capital, and any other name stores "junk", so a
        // wrongly taken key would show up in the box as "junk".
        const QString value = name.size() == 1 ? name.toUpper() : QStringLiteral("junk");
        // The same names go into both histories, so the search box and the replace box are checked
        // against the same expected entries.
        Settings::save(SearchSettings::SearchHistory, name, value);
        Settings::save(SearchSettings::ReplaceHistory, name, value);
    }
    m_dialog = &frmSearch::instance();
    QCOMPARE(items(m_dialog->cmbSearchText()), entries);
    QCOMPARE(items(m_dialog->cmbReplaceText()), entries);
    // The box shows the newest entry.
    QCOMPARE(m_dialog->searchText(), entries.first());
    QVERIFY(m_msgs->shown().isEmpty());
}

void TestSearchDialog::historyOrderAndCap()
{
    setText(QStringLiteral("a b c"));
    run(true, [this] {
        // 25 different searches, then the first of them again.
        for (int i = 0; i < 25; ++i) {
            m_dialog->setSearchText(QStringLiteral("s%1").arg(i));
            m_dialog->cmbReplaceText()->setEditText(i == 24 ? QString() : QStringLiteral("r%1").arg(i % 3));
            w<QPushButton>("cmdSearch")->click();
        }
        // Repeating s0 moves it to the top instead of adding a copy: 26 searches with 25 different
        // texts give 25 entries, so the box holds more than 20 while the dialog stays loaded.
        m_dialog->setSearchText(QStringLiteral("s0"));
        w<QPushButton>("cmdSearch")->click();
    });
    const QStringList searches = items(m_dialog->cmbSearchText());
    QCOMPARE(searches.size(), 25);
    QCOMPARE(searches.first(), QStringLiteral("s0"));
    QCOMPARE(searches.at(1), QStringLiteral("s24"));
    QCOMPARE(searches.count(QStringLiteral("s0")), 1);
    // The replace history keeps each text once; the empty replacement is the newest.
    QCOMPARE(items(m_dialog->cmbReplaceText()), (QStringList{"", "r2", "r1", "r0"}));

    m_dialog->unloadWindow();
    // The newest 20 under "a" to "t"; nothing beyond.
    QCOMPARE(stored(SearchSettings::SearchHistory, "a"), QStringLiteral("s0"));
    QCOMPARE(stored(SearchSettings::SearchHistory, "b"), QStringLiteral("s24"));
    QCOMPARE(stored(SearchSettings::SearchHistory, "t"), QStringLiteral("s6"));
    QVERIFY(!SettingsStore::instance().contains(Settings::appName(), SearchSettings::SearchHistory, "u"));
    // The empty replacement is stored as an empty value; the contains check on the next line shows
    // that the key is really written and not just missing.
    QCOMPARE(stored(SearchSettings::ReplaceHistory, "a"), QString());
    QVERIFY(SettingsStore::instance().contains(Settings::appName(), SearchSettings::ReplaceHistory, "a"));
    m_dialog = &frmSearch::instance();
    // Reloading takes back only the 20 stored entries, and the box shows the newest one.
    QCOMPARE(m_dialog->cmbSearchText()->count(), 20);
    QCOMPARE(m_dialog->searchText(), QStringLiteral("s0"));
}

void TestSearchDialog::remembersAcrossUnload()
{
    w<QCheckBox>("chkMatchCase")->setChecked(true);
    w<QCheckBox>("chkSmart")->setChecked(false);
    m_dialog->chkSpecialChars()->setChecked(true);
    w<QRadioButton>("optSrchDown")->setChecked(true);
    w<QRadioButton>("optWildcardOptions(2)")->setChecked(true);
    w<QComboBox>("cmbThousandsSep")->setEditText(QStringLiteral("space"));
    w<QComboBox>("cmbDecimalSep")->setEditText(QStringLiteral(","));
    // Tab index 1 is stored as Tab=2, the same count from 1 that mode() uses.
    w<QTabBar>("TabStrip1")->setCurrentIndex(1);
    m_dialog->expandDialog();
    m_dialog->unloadWindow();
    const QString s = QStringLiteral("Search");
    // Check boxes are stored as 1 and 0, while More is stored as the word True.
    QCOMPARE(stored(s, "MatchCase"), QStringLiteral("1"));
    QCOMPARE(stored(s, "SmartReplace"), QStringLiteral("0"));
    QCOMPARE(stored(s, "AllowSpecial"), QStringLiteral("1"));
    QCOMPARE(stored(s, "WholeWords"), QStringLiteral("0"));
    QCOMPARE(stored(s, "Direction"), QStringLiteral("Down"));
    QCOMPARE(stored(s, "More"), QStringLiteral("True"));
    QCOMPARE(stored(s, "Tab"), QStringLiteral("2"));
    // The stored Anchor is the index of the chosen option, here 2.
    QCOMPARE(stored(s, "Anchor"), QStringLiteral("2"));
    QCOMPARE(stored(s, "GroupingSep"), QStringLiteral("space"));
    QCOMPARE(stored(s, "DecimalSep"), QStringLiteral(","));

    m_dialog = &frmSearch::instance();
    QVERIFY(w<QCheckBox>("chkMatchCase")->isChecked());
    QVERIFY(!w<QCheckBox>("chkSmart")->isChecked());
    QVERIFY(w<QRadioButton>("optSrchDown")->isChecked());
    QVERIFY(w<QRadioButton>("optWildcardOptions(2)")->isChecked());
    QCOMPARE(w<QComboBox>("cmbThousandsSep")->currentText(), QStringLiteral("space"));
    QCOMPARE(m_dialog->mode(), 2);
    QVERIFY(m_dialog->isExpanded());

    // No direction chosen (a stored direction the dialog does not know) is stored as From Start.
    m_dialog->unloadWindow();
    // Written between an unload and a load, so the next instance starts from it.
    Settings::save(s, QStringLiteral("Direction"), QStringLiteral("Sideways"));
    m_dialog = &frmSearch::instance();
    for (const char *name : {"optSrchDown", "optSrchUp", "optSrchFromStart"})
        QVERIFY(!w<QRadioButton>(name)->isChecked());
    m_dialog->unloadWindow();
    QCOMPARE(stored(s, "Direction"), QStringLiteral("Start"));
}

// ---------------------------------------------------------------------------------------------
// The operations

void TestSearchDialog::operations_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button"); // cmdSearch, cmdReplace, cmdReplaceAll
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("options"); // S from start, D down, C match case, W whole, X special
    QTest::addColumn<QString>("expText");
    QTest::addColumn<int>("expStart");
    QTest::addColumn<int>("expLength");
    QTest::addColumn<QStringList>("messages");

    const QString both = QStringLiteral("one two One");
    // From the start and without match case, the first hit is the lowercase "one" at 0.
    QTest::newRow("simple find next") << 0 << "cmdSearch" << both << 0 << 0 << "one" << "" << "S" << both << 0 << 3
                                      << QStringList{};
    // The selection already covers "one" at 0, and with match case the search goes down past it to
    // "One" at 8.
    QTest::newRow("simple find next, match case") << 0 << "cmdSearch" << both << 0 << 3 << "One" << "" << "DC" << both
                                                  << 8 << 3 << QStringList{};
    // No S or D leaves the first-run direction Up. From a caret at 0 nothing lies above, so the
    // text is not found and the caret stays where it was.
    QTest::newRow("simple find up, not found") << 0 << "cmdSearch" << both << 0 << 0 << "two" << "" << "" << both << 0
                                               << 0 << QStringList{"Text not found"};
    // With special characters on, the typed \t stands for a tab character and matches the single
    // character at 1.
    QTest::newRow("simple special characters") << 0 << "cmdSearch" << "a\tb" << 0 << 0 << "\\t" << "" << "SX"
                                               << "a\tb" << 1 << 1 << QStringList{};
    // Whole words skips the "cat" inside "concat" and takes the one at 7.
    QTest::newRow("simple whole words") << 0 << "cmdSearch" << "concat cat" << 0 << 0 << "cat" << "" << "SW"
                                        << "concat cat" << 7 << 3 << QStringList{};
    // The wildcard %+ is a run of digits (convertToRegExp turns it into ([0-9]+)), so it matches
    // "2024" at 2, 4 long.
    QTest::newRow("wildcard find next") << 1 << "cmdSearch" << "x 2024 y" << 0 << 0 << "%+" << "" << "S" << "x 2024 y"
                                        << 2 << 4 << QStringList{};
    QTest::newRow("regexp find next") << 2 << "cmdSearch" << "ab12cd" << 0 << 0 << "\\d+" << "" << "S" << "ab12cd"
                                      << 2 << 2 << QStringList{};
    // In a regular expression, \n matches the whole two-character CRLF, so the hit covers all four
    // characters.
    QTest::newRow("regexp find next over a line break") << 2 << "cmdSearch" << "a\r\nb" << 0 << 0 << "a\\nb" << ""
                                                        << "S" << "a\r\nb" << 0 << 4 << QStringList{};
    // An escaped backslash, then n: a backslash and an n, found as Find All finds them.
    QTest::newRow("regexp find next, escaped backslash") << 2 << "cmdSearch" << "ab\\ncd" << 0 << 0 << "\\\\n" << ""
                                                         << "D" << "ab\\ncd" << 2 << 2 << QStringList{};

    // The selection is a hit, so it is replaced, and the replacement ends up selected.
    QTest::newRow("simple replace selection") << 0 << "cmdReplace" << "cat dog cat" << 0 << 3 << "cat" << "cow" << "D"
                                              << "cow dog cat" << 0 << 3 << QStringList{};
    // With nothing selected, the first Replace only selects the next hit, "dog" at 4, and leaves
    // the text unchanged.
    QTest::newRow("simple replace selects first") << 0 << "cmdReplace" << "cat dog cat" << 0 << 0 << "dog" << "cow"
                                                  << "D" << "cat dog cat" << 4 << 3 << QStringList{};
    // Smart replace is on by default and carries the capital of the hit over, so "cat" replaced by
    // "dog" in "Cat" gives "Dog".
    QTest::newRow("simple smart replace") << 0 << "cmdReplace" << "Cat" << 0 << 3 << "cat" << "dog" << "D" << "Dog"
                                          << 0 << 3 << QStringList{};
    // Each &+ is a group: $2 $1 swaps them, and the 10-character result stays selected.
    QTest::newRow("wildcard replace selection") << 1 << "cmdReplace" << "Smith, John" << 0 << 11 << "&+, &+"
                                                << "$2 $1" << "D" << "John Smith" << 0 << 10 << QStringList{};
    // A part of a longer hit matches on its own but is no hit: the search goes on from it.
    QTest::newRow("regexp replace, part of a hit") << 2 << "cmdReplace" << "xaaay" << 2 << 1 << "a+" << "b" << "D"
                                                   << "xaaay" << 2 << 1 << QStringList{"Text not found"};
    // The selection covers the whole hit "aaa", so it becomes "b", which stays selected at 1, 1
    // long.
    QTest::newRow("regexp replace selected hit") << 2 << "cmdReplace" << "xaaay" << 1 << 3 << "a+" << "b" << "D"
                                                 << "xby" << 1 << 1 << QStringList{};
    // Nothing is selected, so the press only selects the hit, the backslash and n at 2, and does
    // not replace it.
    QTest::newRow("regexp replace, escaped backslash") << 2 << "cmdReplace" << "ab\\ncd" << 0 << 0 << "\\\\n" << "-"
                                                       << "D" << "ab\\ncd" << 2 << 2 << QStringList{};

    // Both a's are replaced although the direction is Up from 0, so Replace All is not bound by
    // the direction; afterwards the caret is at 0.
    QTest::newRow("simple replace all") << 0 << "cmdReplaceAll" << "a b a" << 0 << 0 << "a" << "c" << "" << "c b c"
                                        << 0 << 0 << QStringList{"2 strings replaced"};
    // With special characters on, the replacement \n is written as CRLF; one replacement gives the
    // singular "string".
    QTest::newRow("simple replace all, special") << 0 << "cmdReplaceAll" << "a b" << 0 << 0 << " " << "\\n" << "X"
                                                 << "a\r\nb" << 0 << 0 << QStringList{"1 string replaced"};
    QTest::newRow("wildcard replace all") << 1 << "cmdReplaceAll" << "a 1 b 22" << 0 << 0 << "%+" << "<$1>" << ""
                                          << "a <1> b <22>" << 0 << 0 << QStringList{"2 strings replaced"};
    QTest::newRow("regexp replace all") << 2 << "cmdReplaceAll" << "ab; cd;" << 0 << 0 << "(\\w+);" << "[$1]" << ""
                                        << "[ab] [cd]" << 0 << 0 << QStringList{"2 strings replaced"};
    // Even with nothing replaced, the 1, 1 selection ends as a caret at 0.
    QTest::newRow("regexp replace all, nothing") << 2 << "cmdReplaceAll" << "abc" << 1 << 1 << "z" << "y" << "" << "abc"
                                                 << 0 << 0 << QStringList{"0 strings replaced"};

    // Bad input: reported once in the common form; the text and selection stay.
    QTest::newRow("invalid pattern") << 2 << "cmdReplaceAll" << "abc" << 1 << 1 << "(" << "y" << "" << "abc" << 1 << 1
                                     << QStringList{"error"};
    // \x followed by G is no hex escape, and it is reported only because special characters are
    // on.
    QTest::newRow("invalid hex escape") << 0 << "cmdReplaceAll" << "abc" << 1 << 1 << "\\x4G" << "y" << "X" << "abc"
                                        << 1 << 1 << QStringList{"error"};
    // The wildcard bracket error has its own wording rather than the common error form.
    QTest::newRow("unclosed bracket") << 1 << "cmdReplace" << "abc" << 1 << 1 << "a[b" << "y" << "" << "abc" << 1 << 1
                                      << QStringList{"Closing square bracket ] missing."};
    const QString runaway = QString(3000, 'a') + '!';
    // Nested repetition over 3000 word characters that end in "!" makes a backtracking matcher try
    // an exponential number of splits. The search is expected to end with the common error and
    // leave the caret at 3.
    QTest::newRow("runaway pattern") << 2 << "cmdSearch" << runaway << 3 << 0 << "(\\w+\\s?)+$" << "" << "D" << runaway
                                     << 3 << 0 << QStringList{"error"};
}

void TestSearchDialog::operations()
{
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, options);
    QFETCH(QString, expText);
    QFETCH(int, expStart);
    QFETCH(int, expLength);
    QFETCH(QStringList, messages);
    setText(text, selStart, selLength);
    run(true, [&] {
        // The tab comes first, so the mode is in place before the texts and options are set.
        w<QTabBar>("TabStrip1")->setCurrentIndex(tab);
        m_dialog->setSearchText(search);
        m_dialog->cmbReplaceText()->setEditText(replacement);
        // With neither S nor D, the direction stays Up from the first-run load done by init.
        if (options.contains('S'))
            w<QRadioButton>("optSrchFromStart")->setChecked(true);
        else if (options.contains('D'))
            w<QRadioButton>("optSrchDown")->setChecked(true);
        // Every option is set explicitly, so each row depends only on its own letters.
        w<QCheckBox>("chkMatchCase")->setChecked(options.contains('C'));
        w<QCheckBox>("chkWholeWord")->setChecked(options.contains('W'));
        m_dialog->chkSpecialChars()->setChecked(options.contains('X'));
        // A real mouse click, so the press goes through the button's event handling as a user's
        // would.
        QTest::mouseClick(w<QPushButton>(qPrintable(button)), Qt::LeftButton);
    });
    QCOMPARE(m_view.text(), expText);
    QCOMPARE(m_view.selStart(), expStart);
    QCOMPARE(m_view.selLength(), expLength);
    const QStringList shown = m_msgs->texts();
    // The messages are compared in order and by substring, so each row states only the part that
    // matters.
    QCOMPARE(shown.size(), messages.size());
    for (int i = 0; i < shown.size(); ++i) {
        const QString expected = messages.at(i) == QLatin1String("error") ? QStringLiteral("has encountered an error")
                                                                          : messages.at(i);
        QVERIFY2(shown.at(i).contains(expected), qPrintable(shown.at(i)));
    }
    // A search from the start that finds moves the direction to Down.
    if (options.contains('S') && button == QLatin1String("cmdSearch") && messages.isEmpty())
        QVERIFY(w<QRadioButton>("optSrchDown")->isChecked());
    // After "Text not found", From Start is chosen.
    if (messages.contains(QStringLiteral("Text not found")))
        QVERIFY(w<QRadioButton>("optSrchFromStart")->isChecked());
    // The search text went to the top of its history.
    QCOMPARE(m_dialog->cmbSearchText()->itemText(0), search);
}

void TestSearchDialog::findAllResultsWindow_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("clickRow");
    QTest::addColumn<int>("expStart");
    QTest::addColumn<int>("expLength");

    QTest::newRow("simple") << 0 << "ab ab" << "ab" << "2 results found for ab"
                            << QStringList{"Line 1: ab ab", "Line 1: ab ab"} << 1 << 3 << 2;
    // The window is shown even for no hits; clickRow -1 means no row is chosen, so the caret stays
    // at 0.
    QTest::newRow("simple, none") << 0 << "abc" << "x" << "0 results found for x" << QStringList{} << -1 << 0 << 0;
    // The heading shows the search as typed, not as converted. Row 1 is "3": "a 12" plus CRLF is 6
    // characters and "b " is 2 more, so the hit is at 8 and 1 long.
    QTest::newRow("wildcard, heading as typed") << 1 << "a 12\r\nb 3" << "%+" << "2 results found for %+"
                                                << QStringList{"Line 1: a 12", "Line 2: b 3"} << 1 << 8 << 1;
    // \n matches the CRLF, so choosing the row selects it, at 3 and 2 long.
    QTest::newRow("regexp, hit beginning with a line break") << 2 << "one\r\ntwo" << "\\n"
                                                             << "1 result found for \\n" << QStringList{"Line 2: one"}
                                                             << 0 << 3 << 2;
    // The pattern error is said alone: no results window ("" as the heading).
    QTest::newRow("wildcard, unclosed bracket") << 1 << "abc" << "[a" << "" << QStringList{} << -1 << 0 << 0;
}

void TestSearchDialog::findAllResultsWindow()
{
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, heading);
    QFETCH(QStringList, entries);
    QFETCH(int, clickRow);
    QFETCH(int, expStart);
    QFETCH(int, expLength);
    setText(text);
    QString shownHeading;
    QStringList shownEntries;
    QWidget *owner = nullptr;
    // This scope holds the results-window script; run opens its own for the dialog.
    ModalScript::Scope script;
    // A script is queued only when a window is expected. Otherwise any window that did appear
    // would be listed by unscripted() and fail the check after run.
    if (!heading.isEmpty()) {
        ModalScript::next(QStringLiteral("frmSearchResults"), [&](QDialog &window) {
            // Recorded so the check after run can show that the results window belongs to the
            // dialog.
            owner = window.parentWidget();
            shownHeading = window.findChild<QLabel *>(QStringLiteral("labResults"))->text();
            auto *list = window.findChild<QListWidget *>(QStringLiteral("lstResults"));
            for (int i = 0; i < list->count(); ++i)
                shownEntries << list->item(i)->text();
            // Choosing a row is what moves the view's selection to that hit; with -1 the selection
            // is left alone.
            if (clickRow >= 0)
                list->setCurrentRow(clickRow);
            // Closing the window lets Find All return inside run's step, so the step can reach its
            // Escape.
            window.close();
        });
    }
    run(false, [&] {
        QCOMPARE(w<QPushButton>("cmdReplaceAll")->text(), QStringLiteral("Find &All"));
        w<QTabBar>("TabStrip1")->setCurrentIndex(tab);
        m_dialog->setSearchText(search);
        w<QPushButton>("cmdReplaceAll")->click();
    });
    // The results script was used up when one was queued.
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY(ModalScript::unscripted().isEmpty());
    QCOMPARE(owner, heading.isEmpty() ? nullptr : static_cast<QWidget *>(m_dialog));
    QCOMPARE(shownHeading, heading);
    QCOMPARE(shownEntries, entries);
    QCOMPARE(m_view.text(), text);
    QCOMPARE(m_view.selStart(), expStart);
    QCOMPARE(m_view.selLength(), expLength);
    // Only the unclosed-bracket row reports anything, and that is its pattern error.
    if (search.startsWith('['))
        QCOMPARE(m_msgs->shown().size(), 1);
    else
        QVERIFY(m_msgs->shown().isEmpty());
}

void TestSearchDialog::emptySearchDoesNothing()
{
    // No reload happens between the tabs, so the empty-history checks below hold over all the
    // presses made so far.
    for (int tab = 0; tab < 3; ++tab) {
        setText(QStringLiteral("abc"), 1, 1);
        run(true, [&] {
            w<QTabBar>("TabStrip1")->setCurrentIndex(tab);
            m_dialog->setSearchText(QString());
            for (const char *button : {"cmdSearch", "cmdReplace"})
                w<QPushButton>(button)->click();
        });
        QCOMPARE(m_dialog->cmbSearchText()->count(), 0);
        QCOMPARE(m_dialog->cmbReplaceText()->count(), 0);
        QCOMPARE(m_view.text(), QStringLiteral("abc"));
        QCOMPARE(m_view.selStart(), 1);
        QCOMPARE(m_view.selLength(), 1);
        QVERIFY(m_msgs->shown().isEmpty());
    }
}

void TestSearchDialog::longSearchText()
{
    // A search text of 65,535 characters is taken whole and found as it stands.
    const QString longText = QString(65534, 'x') + QLatin1Char('y');
    setText(longText);
    run(false, [&] {
        m_dialog->setSearchText(longText);
        w<QRadioButton>("optSrchFromStart")->setChecked(true);
        w<QPushButton>("cmdSearch")->click();
    });
    // 65,535 is past QLineEdit's default maximum length of 32,767, so the count shows that the box
    // kept the whole text rather than cutting it there.
    QCOMPARE(m_dialog->searchText().size(), 65535);
    QCOMPARE(m_view.selStart(), 0);
    QCOMPARE(m_view.selLength(), 65535);
    QVERIFY(m_msgs->shown().isEmpty());
}

void TestSearchDialog::searchOnlyGreysReplace()
{
    // Both modes run on the same loaded dialog, so each showing must set up the replace controls
    // for its own mode.
    for (const bool replace : {false, true}) {
        run(replace, [&] {
            for (const char *name : {"labReplace", "cmbReplaceText", "cmdReplace", "chkSmart"})
                QCOMPARE(m_dialog->findChild<QWidget *>(QLatin1String(name))->isEnabled(), replace);
            QCOMPARE(w<QLabel>("imgSwop")->isVisible(), replace);
            QCOMPARE(w<QPushButton>("cmdReplaceAll")->text(), replace ? QStringLiteral("Replace &All")
                                                                      : QStringLiteral("Find &All"));
            QCOMPARE(m_dialog->windowTitle(), AppInfo::title() + (replace ? QStringLiteral(" Search & Replace")
                                                                          : QStringLiteral(" Search")));
            // Find Next is the default button in both modes.
            QVERIFY(w<QPushButton>("cmdSearch")->isDefault());
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Layout, options and keys

void TestSearchDialog::layout()
{
    QTabBar *tabs = w<QTabBar>("TabStrip1");
    QPushButton *more = w<QPushButton>("cmdMore");
    // Recorded while collapsed on the simple tab; later steps compare against it.
    const QSize collapsed = m_dialog->size();
    QVERIFY(!w<QPushButton>("cmdTab")->isEnabled());
    // Hidden while collapsed; expanding shows it.
    QVERIFY(m_dialog->chkSpecialChars()->isHidden());

    // Expanding enables the escape buttons even while special characters are off; the next
    // change of that box decides again.
    more->click();
    QCOMPARE(more->text(), QStringLiteral("Less     "));
    QVERIFY(m_dialog->isExpanded());
    QVERIFY(!m_dialog->chkSpecialChars()->isHidden());
    QVERIFY(w<QPushButton>("cmdUnicode")->isEnabled());
    QVERIFY(w<QRadioButton>("optWildcardOptions(0)")->isEnabled());
    QVERIFY(m_dialog->height() > collapsed.height());
    QCOMPARE(m_dialog->width(), collapsed.width());
    QVERIFY(w<QLabel>("picMoreArrowUp")->isVisibleTo(m_dialog));
    QVERIFY(!w<QLabel>("picMoreArrowDown")->isVisibleTo(m_dialog));
    // Switching on and then off makes the box decide again, and now the escape buttons follow it
    // and are disabled.
    m_dialog->chkSpecialChars()->setChecked(true);
    m_dialog->chkSpecialChars()->setChecked(false);
    QVERIFY(!w<QPushButton>("cmdUnicode")->isEnabled());

    // The wildcard tab widens the dialog to show the chart and the wildcard options.
    const QSize simple = m_dialog->size();
    tabs->setCurrentIndex(1);
    // The wildcard tab grows in both directions.
    QVERIFY(m_dialog->width() > simple.width() && m_dialog->height() > simple.height());
    QVERIFY(!w<QLabel>("Image1")->pixmap().isNull());
    // The chart picture is loaded and shown at a fixed size.
    QCOMPARE(w<QLabel>("Image1")->pixmap().size(), QSize(150, 360));

    // The regular-expression tab greys Whole words, hides special characters, disables More.
    tabs->setCurrentIndex(2);
    QVERIFY(!w<QCheckBox>("chkWholeWord")->isEnabled());
    QVERIFY(m_dialog->chkSpecialChars()->isHidden());
    QVERIFY(!more->isEnabled());
    QVERIFY(!w<QLabel>("picMoreArrowUp")->isEnabled());
    // Although the lower part is still open, the regular-expression tab gives the collapsed size.
    QCOMPARE(m_dialog->size(), collapsed);

    // Collapsed on the regular-expression tab, Whole words stays grey.
    tabs->setCurrentIndex(0);
    // Back on the simple tab, More collapses the lower part.
    more->click();
    QCOMPARE(more->text(), QStringLiteral("More     "));
    tabs->setCurrentIndex(2);
    QVERIFY(!w<QCheckBox>("chkWholeWord")->isEnabled());
    tabs->setCurrentIndex(0);
    // Leaving the regular-expression tab enables Whole words again.
    QVERIFY(w<QCheckBox>("chkWholeWord")->isEnabled());
    QVERIFY(!w<QPushButton>("cmdTab")->isEnabled());
    QCOMPARE(m_dialog->size(), collapsed);

    // expandDialog opens only a closed lower part.
    m_dialog->expandDialog();
    QVERIFY(m_dialog->isExpanded());
    m_dialog->expandDialog();
    QVERIFY(m_dialog->isExpanded());
}

void TestSearchDialog::optionRules()
{
    QCheckBox *whole = w<QCheckBox>("chkWholeWord");
    // Anchor option 0 and Whole words exclude each other. Choosing 0 clears Whole words and 4;
    // checking Whole words moves the choice from 0 back to 4. Option 3 keeps Whole words checked.
    whole->setChecked(true);
    w<QRadioButton>("optWildcardOptions(0)")->setChecked(true);
    QVERIFY(!whole->isChecked());
    QVERIFY(!w<QRadioButton>("optWildcardOptions(4)")->isChecked());
    whole->setChecked(true);
    QVERIFY(w<QRadioButton>("optWildcardOptions(4)")->isChecked());
    QVERIFY(!w<QRadioButton>("optWildcardOptions(0)")->isChecked());
    w<QRadioButton>("optWildcardOptions(3)")->setChecked(true);
    QVERIFY(whole->isChecked());
    // A click on a chosen option leaves it chosen.
    m_dialog->expandDialog();
    QTest::mouseClick(w<QRadioButton>("optWildcardOptions(3)"), Qt::LeftButton);
    QVERIFY(w<QRadioButton>("optWildcardOptions(3)")->isChecked());
}

void TestSearchDialog::escapeButtons()
{
    // Expanded before showing, so the escape buttons are shown and enabled inside the step.
    m_dialog->expandDialog();
    run(true, [this] {
        // Without activation, the setFocus calls below would not reach the controls.
        activate();
        QComboBox *box = m_dialog->cmbSearchText();
        // The focus goes elsewhere and then back, so the box gains the focus through a real change
        // instead of already holding it.
        w<QPushButton>("cmdSearchHelp")->setFocus();
        box->setFocus();
        box->setEditText(QStringLiteral("ab"));
        // "b" is selected, and the button's text replaces it: "a" plus \x gives "a\x", with the
        // caret after it at 3.
        box->lineEdit()->setSelection(1, 1);
        // The click takes the focus to the button, as a mouse press does.
        w<QPushButton>("cmdHex")->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(w<QPushButton>("cmdHex"), Qt::LeftButton);
        QCOMPARE(box->currentText(), QStringLiteral("a\\x"));
        QCOMPARE(box->lineEdit()->cursorPosition(), 3);
        // The focus goes back to the box after the click.
        QCOMPARE(m_dialog->focusWidget(), static_cast<QWidget *>(box));

        // The replace box is the last one used now.
        QComboBox *replace = m_dialog->cmbReplaceText();
        replace->setFocus();
        replace->setEditText(QStringLiteral("xy"));
        replace->lineEdit()->setCursorPosition(0);
        for (const char *name : {"cmdBackslash", "cmdNewline"}) {
            w<QPushButton>(name)->setFocus(Qt::MouseFocusReason);
            QTest::mouseClick(w<QPushButton>(name), Qt::LeftButton);
        }
        QCOMPARE(replace->currentText(), QStringLiteral("\\\\\\nxy"));
        // The search box keeps what it had; only the box used last receives the inserts.
        QCOMPARE(box->currentText(), QStringLiteral("a\\x"));
    });
}

// Access keys leave the focus in the box: the escape buttons pressed by theirs one after
// another insert at the caret in the order pressed, as clicks do, and so after what was
// typed meanwhile; a tab chosen keeps the caret where the typing left it.
void TestSearchDialog::accessKeysKeepTheCaret()
{
    m_dialog->expandDialog();
    run(true, [this] {
        activate();
        QComboBox *box = m_dialog->cmbSearchText();
        box->setEditText(QString());
        // A click in the edit gives the box the focus, as a user's click would.
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QCOMPARE(m_dialog->focusWidget(), static_cast<QWidget *>(box));
        // Alt plus a key is sent to whatever has the focus, the way a user's access key arrives.
        const auto alt = [this](Qt::Key key) { QTest::keyClick(m_dialog->focusWidget(), key, Qt::AltModifier); };
        for (const Qt::Key key : {Qt::Key_T, Qt::Key_L, Qt::Key_B})
            alt(key);
        QTRY_COMPARE(box->currentText(), QStringLiteral("\\t\\n\\\\"));
        QTest::keyClicks(m_dialog->focusWidget(), QStringLiteral("a"));
        alt(Qt::Key_X);
        QTRY_COMPARE(box->currentText(), QStringLiteral("\\t\\n\\\\a\\x"));
        QCOMPARE(box->lineEdit()->cursorPosition(), 9);

        // A tab chosen with the mouse leaves the focus in the box too.
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Home);
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Right);
        auto *tabs = w<QTabBar>("TabStrip1");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(m_dialog->mode(), 2);
        QTest::keyClicks(m_dialog->focusWidget(), QStringLiteral("z"));
        QCOMPARE(box->currentText(), QStringLiteral("\\zt\\n\\\\a\\x"));
    });
}

// Typing into a separator box and moving on to the other one keeps the focus there; only a
// choice in the list itself gives the focus back to the box used last.
void TestSearchDialog::separatorsKeepTheFocus()
{
    m_dialog->expandDialog();
    // Set before showing, so the check on the next lines shows that typing into the separator
    // boxes leaves it alone.
    m_dialog->setSearchText(QStringLiteral("%+"));
    run(false, [this] {
        // On the wildcard tab the separator boxes are shown.
        w<QTabBar>("TabStrip1")->setCurrentIndex(1);
        // The window manager activates the dialog when it is shown.
        QApplication::setActiveWindow(nullptr);
        activate();
        QComboBox *thousands = w<QComboBox>("cmbThousandsSep");
        QComboBox *decimal = w<QComboBox>("cmbDecimalSep");
        // Selecting all before typing makes the typed character replace the box's text.
        thousands->setFocus(Qt::MouseFocusReason);
        thousands->lineEdit()->selectAll();
        QTest::keyClicks(m_dialog->focusWidget(), QStringLiteral("'"));
        decimal->setFocus(Qt::MouseFocusReason);
        decimal->lineEdit()->selectAll();
        QTest::keyClicks(m_dialog->focusWidget(), QStringLiteral(","));
        QCOMPARE(thousands->currentText(), QStringLiteral("'"));
        QCOMPARE(decimal->currentText(), QStringLiteral(","));
        QCOMPARE(m_dialog->searchText(), QStringLiteral("%+"));
        QCOMPARE(m_dialog->focusWidget(), static_cast<QWidget *>(decimal));
        // A choice in the list gives the focus back to the search box, even of the item that
        // was chosen before the typing.
        QCOMPARE(decimal->currentIndex(), 0);
        decimal->showPopup();
        // Return in the open list chooses item 0 again; that sets the text back to "." and moves
        // the focus to the search box.
        QTest::keyClick(decimal->view(), Qt::Key_Return);
        QCOMPARE(decimal->currentText(), QStringLiteral("."));
        QCOMPARE(m_dialog->focusWidget(), static_cast<QWidget *>(m_dialog->cmbSearchText()));
        // So do the arrow keys.
        decimal->setFocus(Qt::MouseFocusReason);
        // Down chooses the next item, index 1, and gives the focus to the search box too.
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Down);
        QCOMPARE(decimal->currentIndex(), 1);
        QCOMPARE(m_dialog->focusWidget(), static_cast<QWidget *>(m_dialog->cmbSearchText()));
    });
}

// Every button of the dialog is wide enough for its caption, with the margins and frame the
// style draws around it.
void TestSearchDialog::buttonsHoldTheirCaptions()
{
    m_dialog->expandDialog();
    run(true, [this] {
        for (QPushButton *b : m_dialog->findChildren<QPushButton *>()) {
            // Hidden buttons, such as OK and Cancel outside the settings editor, are skipped.
            if (!b->isVisible())
                continue;
            // The ampersand marks the access key and is not drawn, so it does not count toward the
            // width.
            const QString caption = QString(b->text()).remove(QLatin1Char('&'));
            // The button margin, plus a frame on each side.
            const int margins = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                                + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(caption) + margins, qPrintable(b->objectName()));
        }
    });
}

void TestSearchDialog::swop()
{
    run(true, [this] {
        m_dialog->setSearchText(QStringLiteral("find"));
        m_dialog->cmbReplaceText()->setEditText(QStringLiteral("put"));
        // A click on the picture swaps the two texts.
        QTest::mouseClick(w<QLabel>("imgSwop"), Qt::LeftButton);
        QCOMPARE(m_dialog->searchText(), QStringLiteral("put"));
        QCOMPARE(m_dialog->replaceText(), QStringLiteral("find"));
    });
    // In search-only mode the picture is gone.
    run(false, [this] {
        // The texts are kept between showings, so "put" is still there. The picture is hidden in
        // search-only mode and the click changes nothing.
        QTest::mouseClick(w<QLabel>("imgSwop"), Qt::LeftButton);
        QCOMPARE(m_dialog->searchText(), QStringLiteral("put"));
    });
}

void TestSearchDialog::convertToRegExp_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("expSearch");
    QTest::addColumn<int>("expTab");
    QTest::addColumn<int>("messages");
    // The wildcard %+ becomes ([0-9]+), and the dialog moves to the regular-expression tab.
    QTest::newRow("wildcard") << 1 << "%+" << "([0-9]+)" << 2 << 0;
    QTest::newRow("simple tab: nothing") << 0 << "%+" << "%+" << 0 << 0;
    QTest::newRow("regexp tab: nothing") << 2 << "%+" << "%+" << 2 << 0;
    // The bad wildcard is reported once; the box is left empty and the tab still moves to regular
    // expressions.
    QTest::newRow("unclosed bracket") << 1 << "a[b" << "" << 2 << 1;
}

void TestSearchDialog::convertToRegExp()
{
    QFETCH(int, tab);
    QFETCH(QString, search);
    QFETCH(QString, expSearch);
    QFETCH(int, expTab);
    QFETCH(int, messages);
    run(false, [&] {
        activate();
        w<QTabBar>("TabStrip1")->setCurrentIndex(tab);
        m_dialog->setSearchText(search);
        m_dialog->cmbSearchText()->setFocus();
        // Ctrl+Shift+Alt+R pressed on the search box asks for the conversion.
        QTest::keyClick(m_dialog->cmbSearchText(), Qt::Key_R, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(m_dialog->searchText(), expSearch);
        QCOMPARE(w<QTabBar>("TabStrip1")->currentIndex(), expTab);
    });
    // Counted after the showing, so a message raised inside the step is included.
    QCOMPARE(int(m_msgs->shown().size()), messages);
}

void TestSearchDialog::escAndCloseBox()
{
    // Cleared first, so the check after run shows that Escape set it.
    m_dialog->mflgCancel = false;
    run(false, [this] { w<QCheckBox>("chkMatchCase")->setChecked(true); });
    QVERIFY(m_dialog->mflgCancel);
    // Escape hides the dialog but keeps it loaded, so nothing is written yet, as the next check
    // shows.
    QVERIFY(m_dialog->isLoadedWindow());
    QVERIFY(!SettingsStore::instance().contains(Settings::appName(), QStringLiteral("Search"), "MatchCase"));

    // The close box is Cancel, then the unload that writes the remembered values.
    ModalScript::Scope script;
    ModalScript::next(QStringLiteral("frmSearch"), [](QDialog &d) { d.close(); });
    m_dialog->showDialog(true);
    QVERIFY(!m_dialog->isLoadedWindow());
    QCOMPARE(stored(QStringLiteral("Search"), "MatchCase"), QStringLiteral("1"));
}

// ---------------------------------------------------------------------------------------------
// getSettings

void TestSearchDialog::getSettings_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    // Every key in the order the dialog writes them. The last value is a single comma, written
    // without escaping.
    const QString wildcard = QStringLiteral("Mode=2, Find=%+, MatchCase=0, Direction=S, WholeWords=0, SpecialChars=0, "
                                            "Replace=#, SmartReplace=1, ReplaceAll=1, Anchor=4, DecimalSep=., "
                                            "GroupingSep=,");
    QTest::newRow("wildcard replace round trip") << wildcard << true << true << wildcard;
    // Mode 3 writes no SpecialChars; the Up direction and the unchecked boxes come from the
    // defaults.
    QTest::newRow("regexp: no SpecialChars") << "Mode=3, Find=a.c" << false << true
                                             << "Mode=3, Find=a.c, MatchCase=0, Direction=U, WholeWords=0";
    QTest::newRow("empty and Cancel") << "" << false << false << "";
    // OK with no details gives the dialog's own state, including the "mine" that getSettings sets
    // before the call.
    QTest::newRow("empty and OK: the dialog's values") << "" << false << true
                                                       << "Mode=1, Find=mine, MatchCase=0, Direction=U, "
                                                          "WholeWords=0, SpecialChars=0";
    // Cancel gives the input back unchanged, not a rebuilt string.
    QTest::newRow("Cancel gives the string back") << wildcard << true << false << wildcard;
    // A wildcard string without Anchor gives 0 and empty separators, not the dialog's 4, "." and
    // ",".
    QTest::newRow("wildcard without Anchor") << "Mode=2, Find=x" << false << true
                                             << "Mode=2, Find=x, MatchCase=0, Direction=U, WholeWords=0, "
                                                "SpecialChars=0, Anchor=0, DecimalSep=, GroupingSep=";
    // Mode 0 is written back as Mode=1.
    QTest::newRow("Mode 0 is simple") << "Mode=0, Find=x, Direction=D, WholeWords=1" << false << true
                                      << "Mode=1, Find=x, MatchCase=0, Direction=D, WholeWords=1, SpecialChars=0";
    // Each value that does not convert falls back: Mode 1, MatchCase 0, Direction U, WholeWords 0.
    QTest::newRow("bad values leave their boxes") << "Mode=9, Find=x, MatchCase=2, Direction=Q, WholeWords=yes"
                                                  << false << true
                                                  << "Mode=1, Find=x, MatchCase=0, Direction=U, WholeWords=0, "
                                                     "SpecialChars=0";
    // With replace false, the replace keys are dropped on output.
    QTest::newRow("replace keys only for replace") << "Mode=1, Find=x, Replace=y, ReplaceAll=1" << false << true
                                                   << "Mode=1, Find=x, MatchCase=0, Direction=U, WholeWords=0, "
                                                      "SpecialChars=0";
    QTest::newRow("replace action") << "Mode=1, Find=x, Replace=y, SmartReplace=0, ReplaceAll=1" << true << true
                                    << "Mode=1, Find=x, MatchCase=0, Direction=U, WholeWords=0, SpecialChars=0, "
                                       "Replace=y, SmartReplace=0, ReplaceAll=1";
    // A value holding ", " or "=" stands unescaped: ", " splits it, "=" stays in it.
    QTest::newRow("comma and equals in values") << "Mode=1, Find=a, b, Replace=x=y" << true << true
                                                << "Mode=1, Find=a, MatchCase=0, Direction=U, WholeWords=0, "
                                                   "SpecialChars=0, Replace=x=y, SmartReplace=1, ReplaceAll=0";
}

void TestSearchDialog::getSettings()
{
    QFETCH(QString, details);
    QFETCH(bool, replace);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    // The dialog's own texts are set first, so the checks after the call can show that they come
    // back.
    m_dialog->setSearchText(QStringLiteral("mine"));
    m_dialog->cmbReplaceText()->setEditText(QStringLiteral("theirs"));
    const QSize size = m_dialog->size();
    ModalScript::Scope script;
    // OK or Cancel is clicked with the mouse, inside the modal showing that getSettings opens.
    ModalScript::next(QStringLiteral("frmSearch"), [ok](QDialog &d) {
        QTest::mouseClick(d.findChild<QPushButton *>(ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel")),
                          Qt::LeftButton);
    });
    QCOMPARE(m_dialog->getSettings(details, replace), expected);
    QCOMPARE(ModalScript::pending(), 0);

    // The dialog's own values are back, and its histories untouched.
    QCOMPARE(m_dialog->mode(), 1);
    QCOMPARE(m_dialog->searchText(), QStringLiteral("mine"));
    QCOMPARE(m_dialog->replaceText(), QStringLiteral("theirs"));
    QVERIFY(w<QRadioButton>("optSrchUp")->isChecked());
    QVERIFY(!w<QCheckBox>("chkWholeWord")->isChecked());
    QVERIFY(w<QCheckBox>("chkSmart")->isChecked());
    QVERIFY(w<QRadioButton>("optWildcardOptions(4)")->isChecked());
    QCOMPARE(w<QComboBox>("cmbDecimalSep")->currentText(), QStringLiteral("."));
    // The settings editor adds nothing to the histories.
    QCOMPARE(m_dialog->cmbSearchText()->count(), 0);
    QCOMPARE(m_dialog->size(), size);
    QVERIFY(m_msgs->shown().isEmpty());
    // The normal layout is back.
    QVERIFY(!w<QPushButton>("cmdSearch")->isHidden() && w<QPushButton>("cmdSearch")->isDefault());
    QVERIFY(w<QPushButton>("cmdOK")->isHidden() && w<QCheckBox>("chkReplaceAll")->isHidden());
    m_dialog->unloadWindow();
    // After the unload the stored tab is still 1, so no row's Mode was remembered as the dialog's
    // own.
    QCOMPARE(stored(QStringLiteral("Search"), "Tab"), QStringLiteral("1"));
}

void TestSearchDialog::getSettingsEditorLayout()
{
    for (const bool replace : {false, true}) {
        ModalScript::Scope script;
        ModalScript::next(QStringLiteral("frmSearch"), [this, replace](QDialog &d) {
            for (const char *name : {"cmdSearch", "cmdReplace", "cmdReplaceAll"})
                QVERIFY(!w<QPushButton>(name)->isVisible());
            // Hidden and also disabled, so neither can be reached by a key.
            QVERIFY(!w<QPushButton>("cmdSearch")->isEnabled() && !w<QPushButton>("cmdReplaceAll")->isEnabled());
            QVERIFY(w<QPushButton>("cmdOK")->isVisible() && w<QPushButton>("cmdOK")->isDefault());
            QVERIFY(w<QPushButton>("cmdCancel")->isVisible());
            QCOMPARE(w<QCheckBox>("chkReplaceAll")->isVisible(), replace);
            // Esc is Cancel.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        // Escape is Cancel, so the input comes back unchanged.
        QCOMPARE(m_dialog->getSettings(QStringLiteral("Mode=1, Find=z"), replace), QStringLiteral("Mode=1, Find=z"));
        QCOMPARE(ModalScript::pending(), 0);
    }
    // The close box cancels too, and unloads after the remembered values are back.
    ModalScript::Scope script;
    ModalScript::next(QStringLiteral("frmSearch"), [](QDialog &d) { d.close(); });
    QCOMPARE(m_dialog->getSettings(QStringLiteral("Mode=3, Find=q, MatchCase=1"), false),
             QStringLiteral("Mode=3, Find=q, MatchCase=1"));
    QVERIFY(!m_dialog->isLoadedWindow());
    QCOMPARE(stored(QStringLiteral("Search"), "Tab"), QStringLiteral("1"));
    // MatchCase=1 in the details is not remembered; the dialog's own 0 is written.
    QCOMPARE(stored(QStringLiteral("Search"), "MatchCase"), QStringLiteral("0"));
}

// After the settings editor the dialog is as a search expects it, even before the window
// manager activates it: Find Next is the default button and the search box has the focus, so
// Enter finds (and inserts no escape).
void TestSearchDialog::searchAfterGetSettings()
{
    m_dialog->unloadWindow();
    // AllowSpecial=1 makes the next load open the lower part with the escape buttons, the case
    // where Enter must still find.
    SettingsStore::instance().save(Settings::appName(), QStringLiteral("Search"), QStringLiteral("AllowSpecial"),
                                   QStringLiteral("1"));
    m_dialog = &frmSearch::instance();
    QVERIFY(m_dialog->isExpanded());
    setText(QStringLiteral("one two"));
    ModalScript::Scope script;
    ModalScript::next(QStringLiteral("frmSearch"), [this](QDialog &) {
        activate();
        QPushButton *ok = w<QPushButton>("cmdOK");
        // The focus goes to OK as a mouse press gives it, so the next showing starts from a focus
        // that was last on OK.
        ok->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // Only the start is compared; what this slot checks is the next showing.
    QCOMPARE(m_dialog->getSettings(QStringLiteral("Mode=1, Find=a, Replace=b"), true).left(13),
             QStringLiteral("Mode=1, Find="));
    // Queued on the same scope, for the showDialog call at the end.
    ModalScript::next(QStringLiteral("frmSearch"), [this](QDialog &d) {
        QVERIFY(w<QPushButton>("cmdSearch")->isDefault());
        QCOMPARE(d.focusWidget(), static_cast<QWidget *>(m_dialog->cmbSearchText()));
        w<QRadioButton>("optSrchDown")->setChecked(true);
        m_dialog->setSearchText(QStringLiteral("two"));
        // Return on the focused search box runs Find Next: downward from the caret it finds "two"
        // at 4, 3 long.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        // The text is unchanged, so Return inserted no escape.
        QCOMPARE(m_dialog->searchText(), QStringLiteral("two"));
        QCOMPARE(m_view.selStart(), 4);
        QCOMPARE(m_view.selLength(), 3);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    m_dialog->showDialog(false);
    QCOMPARE(ModalScript::pending(), 0);
}

void TestSearchDialog::settingsString_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("direction"); // SearchSettings::Direction
    QTest::addColumn<QString>("expected");
    // Direction 0 writes no Direction key; mode 1 writes SpecialChars but not the wildcard keys.
    QTest::newRow("simple search, no direction") << 1 << false << 0
                                                 << "Mode=1, Find=f, MatchCase=1, WholeWords=0, SpecialChars=1";
    // Mode 3 drops SpecialChars; direction 2 is D. SmartReplace is never set here and comes out 0.
    QTest::newRow("regexp replace, down") << 3 << true << 2
                                          << "Mode=3, Find=f, MatchCase=1, Direction=D, WholeWords=0, Replace=r, "
                                             "SmartReplace=0, ReplaceAll=1";
    // Direction 3 is S. Wildcard mode adds Anchor and both separators, unescaped, so a decimal
    // comma reads "DecimalSep=,,".
    QTest::newRow("wildcard search, from start") << 2 << false << 3
                                                 << "Mode=2, Find=f, MatchCase=1, Direction=S, WholeWords=0, "
                                                    "SpecialChars=1, Anchor=-1, DecimalSep=,, GroupingSep=space";
}

void TestSearchDialog::settingsString()
{
    QFETCH(int, mode);
    QFETCH(bool, replace);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    // Only the fields used here are set; wholeWords and smartReplace keep whatever the struct
    // starts with, and they come out as 0.
    SearchActionSettings s;
    s.mode = mode;
    s.find = QStringLiteral("f");
    s.matchCase = true;
    s.direction = SearchSettings::Direction(direction);
    s.specialChars = true;
    s.replace = QStringLiteral("r");
    s.replaceAll = true;
    s.anchor = -1;
    s.decimalSep = QStringLiteral(",");
    s.groupingSep = QStringLiteral("space");
    QCOMPARE(s.toString(replace), expected);
}

// QTEST_MAIN runs every private slot in declaration order, calling init before each one and
// cleanup after it; with widgets in use it creates a QApplication.
QTEST_MAIN(TestSearchDialog)
#include "test_searchdialog.moc"
