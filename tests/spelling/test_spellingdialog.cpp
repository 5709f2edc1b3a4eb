// The spelling dialog: showing the errors, every command with its undo, change all over many
// places, the ignore lists, the personal word list, the grammar service's errors, failures
// of a provider during the check, and hard texts.
#include "../common/atdtestserver.h"
#include "spellingdialogdriver.h"
#include "spellingfixture.h"

#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/platform/settings/settingsstore.h"
#include "spelling/engine/providers/grammar/grammarservice.h"
#include "spelling/dialogs/spellingroads.h"
#include "spelling/engine/providers/word/wordautomation.h"
#include "spelling/engine/providers/word/wordproofing.h"
#include "spelling/engine/providers/wordlistfile.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

using SpellingDriver::play;

namespace {

// A word processor whose document finds the words of a list, with the suggestions given,
// and that goes away (462) when asked for its errors after a number of checks.
class FakeWordApplication : public WordAutomation::Application {
public:
    WordAutomation::DocumentPtr addDocument(bool) override;
    void setCheckLanguage(bool) override {}
    QString customDictionaryPath() override { return QString(); }
    QString customDictionaryName() override { return QString(); }
    QString pathSeparator() override { return QStringLiteral("/"); }
    QVector<qint32> languageIds() override { return {}; }
    WordAutomation::Language language(qint32 id) override { return {id, {}, {}, true}; }
    void allowSetForeground() override {}
    void quit(bool) override { ++quits; }

    // Maps each word the document should flag to the suggestions it returns; a word missing from
    // the map is never flagged, and spellingSuggestions gives an empty list for it.
    QHash<QString, QStringList> words; // misspelt word -> suggestions
    // Counts calls to spellingErrors that still succeed; the default of 1000 leaves room for many
    // checks, and providerFailsMidCheck sets it per row.
    int checksBeforeVanishing = 1000;
    // Raised by each quit call; providerFailsMidCheck expects exactly one after a failed check,
    // showing the application was released.
    int quits = 0;
};

// Keeps the text it was given and reports as errors only the whole words listed in the
// application's map, asking the application on every error request whether it may still answer.
class FakeWordDocument : public WordAutomation::Document {
public:
    // The document holds a raw pointer back to its application, so the application must outlive
    // it; the shared_ptr captured by the factory in providerFailsMidCheck keeps it alive.
    explicit FakeWordDocument(FakeWordApplication *app) : m_app(app) {}
    void setContentText(const QString &text) override { m_text = text; }
    // Every read returns the stored text with a carriage return added, so a caller that sets "teh
    // cat" reads back eight characters, not seven.
    QString contentText() const override { return m_text + QLatin1Char('\r'); }
    void markLanguage(qint32) override {}
    qint32 languageId() const override { return 2057; }
    QVector<WordAutomation::Range> spellingErrors() override
    {
        // Post-decrement: with a count of 0 the first call raises; with 1 the first call answers
        // (count becomes 0) and the second raises; with 2 the third raises.
        if (m_app->checksBeforeVanishing-- <= 0)
            Vb::raise(WordAutomation::errServerUnavailable, QStringLiteral("Word.Document"));
        QVector<WordAutomation::Range> ranges;
        // A whole-word pattern, so "teh" inside a longer word such as "tehx" is not matched and
        // not flagged.
        static const QRegularExpression word(QStringLiteral("\\w+"));
        for (auto it = word.globalMatch(m_text); it.hasNext();) {
            const auto m = it.next();
            if (m_app->words.contains(m.captured()))
                ranges.append({m.captured(), qint32(m.capturedStart()), qint32(m.capturedEnd())});
        }
        return ranges;
    }
    // Looks the suggestions up by the flagged text alone, so every place of the same word gets the
    // same list.
    QStringList spellingSuggestions(const WordAutomation::Range &range) override { return m_app->words.value(range.text); }
    void runCheckDialog(bool) override {}
    void close(bool) override {}

private:
    FakeWordApplication *m_app;
    QString m_text;
};

WordAutomation::DocumentPtr FakeWordApplication::addDocument(bool)
{
    // Each call makes a new document tied to this application, so all documents share its word map
    // and its remaining check count.
    return std::make_shared<FakeWordDocument>(this);
}

// The colour and weight of the copy at a position.
QString formatAt(QTextDocument &document, int position)
{
    // Only the block holding the position is searched, so a position on a carriage return or past
    // the end of the text finds no covering fragment and yields an empty string.
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // A fragment covers positions from its start up to, but not including, start plus length.
        if (position >= f.position() && position < f.position() + f.length()) {
            const QTextCharFormat format = f.charFormat();
            // The colour comes back as a lowercase "#rrggbb" name, such as "#ff0000" for red or
            // "#000000" for black, which is the form the tests compare against.
            QString s = format.foreground().color().name();
            if (format.fontWeight() == QFont::Bold)
                s += QStringLiteral(" bold");
            return s;
        }
    }
    // Reached when no fragment of the block covers the position.
    return QString();
}

} // namespace

// Each slot runs the single spelling dialog through a scripted modal session; init clears the
// settings group and personal word list before every slot, and cleanup fails the slot if a dialog
// opened without a script or was left open.
class TestSpellingDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingToCorrect();
    void commands_data();
    void commands();
    void display();
    void undoRestoresTextAndColours();
    void correctionControls();
    void changeAllOverManyPlaces();
    void addToDictionaryPersists();
    void personalWordListNotWritable();
    void largePersonalWordList();
    void grammarService();
    void changedPlaceIsPassedOver();
    void serviceNotListening();
    void recheckThatFailsGoesOn();
    void providerRoads_data();
    void providerRoads();
    void providerFailsMidCheck_data();
    void providerFailsMidCheck();
    void hardTexts_data();
    void hardTexts();
    void captionFromDictionaryList_data();
    void captionFromDictionaryList();

private:
    // Checks the text with the dialog worked by the actions; the result of CheckSpelling.
    bool check(const QString &text, const QStringList &actions, QStringList *seen = nullptr, bool grammar = false);
    // Always returns the same dialog instance, so its text, window title and failure state can
    // still be read after CheckSpelling returns.
    dlgSpelling &dialog() { return DialogBase::single<dlgSpelling>(); }

    // Set up once in initTestCase and shared by every slot.
    SpellingFixture m_fixture;
    // Local grammar service whose replies each slot sets with answer or inTurn; it counts the
    // requests it receives.
    AtdTestServer m_server;
    // Installed as the main window host, so the status text the dialog sets and clears can be read
    // back.
    RecordingMainWindowHost m_host;
    // Rebuilt in init so every slot starts with no scripted answers and no recorded messages.
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    // Rebuilt in init so dialog scripts queued by one slot cannot reach the next.
    std::unique_ptr<ModalScript::Scope> m_script;
};

void TestSpellingDialog::initTestCase()
{
    m_fixture.setUp();
    MainWindowHost::install(&m_host);
    // Two seconds is the limit serviceNotListening measures against: a refused connection must
    // fail faster than this.
    GrammarService::setTimeoutMs(2000);
    SpellingRoads::install();
}

void TestSpellingDialog::init()
{
    // Dropping the whole Spelling group returns Provider, AtDService, UseWordDialog and
    // DictionaryList to their defaults, since earlier slots save them.
    SettingsStore::instance().remove(Settings::appName(), QStringLiteral("Spelling"));
    // Removes the personal word list so a word added in one slot is not already known in the next,
    // and so the symlink made by personalWordListNotWritable cannot linger.
    QFile::remove(WordListFile::personalWordListPath());
    // The old scopes are released before new ones are made, so two scopes of the same kind never
    // exist at once.
    m_script.reset();
    m_messages.reset();
    m_messages = std::make_unique<ScopedScriptedMessages>();
    m_script = std::make_unique<ModalScript::Scope>();
}

void TestSpellingDialog::cleanup()
{
    // Clears any factory providerFailsMidCheck installed, so later slots do not reach its scripted
    // word processor.
    WordAutomation::setFactory({});
    // Both lists are read before the scopes are reset; the checks come after the resets because a
    // failing QVERIFY returns from cleanup at once and would otherwise skip them.
    const QStringList unscripted = ModalScript::unscripted();
    const QStringList leftOpen = ModalScript::leftOpen();
    m_script.reset();
    m_messages.reset();
    QVERIFY2(unscripted.isEmpty(), qPrintable(unscripted.join(',')));
    QVERIFY2(leftOpen.isEmpty(), qPrintable(leftOpen.join(',')));
}

bool TestSpellingDialog::check(const QString &text, const QStringList &actions, QStringList *seen, bool grammar)
{
    // Shared, so the recording outlives the lambda that ModalScript stores and can still be read
    // here after the dialog has closed.
    auto noted = std::make_shared<QStringList>();
    ModalScript::next(QStringLiteral("dlgSpelling"), [actions, noted](QDialog &d) { play(d, actions, *noted); });
    // A language id of -1 lets the check pick the document's own language.
    const bool result = dialog().CheckSpelling(text, -1, grammar);
    // Results are copied out only after CheckSpelling returns, when the script has finished
    // playing.
    if (seen)
        *seen = *noted;
    return result;
}

void TestSpellingDialog::nothingToCorrect()
{
    m_host.setStatus(QString());
    // Nothing is scripted for the dialog here, so the check must find no error; a dialog that
    // opened anyway would be reported by cleanup.
    QVERIFY(!dialog().CheckSpelling(QStringLiteral("A word and another."), -1, false));
    // No queued script remains, confirming the dialog never asked for a step.
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY(!dialog().isVisible());
    // Found nothing: the dialog never showed (no step was needed) and nothing was reported.
    QVERIFY(m_messages->shown().isEmpty());
}

void TestSpellingDialog::commands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("actions");
    // Each entry answers one question, in order; the rows that use it expect a single question
    // from Change All.
    QTest::addColumn<QStringList>("answers"); // Yes / No to the Change All question
    // What the driver records: each flagged word as it is shown, "=text" for a "text" action,
    // "[line]" for a "lines" action, a "+del" suffix when Delete is offered, and "<end>" when the
    // check ends.
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("corrected");

    // Three errors: "wrod" at 2, "anothr" at 11, and "wrod" again at 18.
    const QString twice = QStringLiteral("A wrod and anothr wrod.");
    QTest::newRow("ignore once, change, stop")
        << twice << QStringList {"ignore", "change", "stop"} << QStringList {}
        << QStringList {"wrod", "anothr", "wrod", "<end>"} << true << "A wrod and another wrod.";
    // After Ignore All on "wrod", the second "wrod" is never shown; ignoring "anothr" then ends
    // the check with the text unchanged.
    QTest::newRow("ignore all skips the later ones")
        << twice << QStringList {"ignoreAll", "ignore"} << QStringList {} << QStringList {"wrod", "anothr", "<end>"}
        << true << twice;
    QTest::newRow("ignore once, then ignore all at a later one")
        << "wrod x wrod y wrod z anothr" << QStringList {"ignore", "ignoreAll", "stop"} << QStringList {}
        << QStringList {"wrod", "wrod", "anothr", "<end>"} << true << "wrod x wrod y wrod z anothr";
    // With the default smart replace, each place keeps its own case: "Wrod" becomes "word"? No:
    // the first place is changed as typed to "word", and the others follow their case, giving
    // "word, word and WORD."
    QTest::newRow("change all in the case of each place")
        << "Wrod, wrod and WROD." << QStringList {"changeAll:word"} << QStringList {} << QStringList {"Wrod", "<end>"}
        << true << "word, word and WORD.";
    // With smart replace off, every place gets the correction exactly as typed, so "WROD" also
    // becomes "word".
    QTest::newRow("change all as typed without smart replace")
        << "Wrod, wrod and WROD." << QStringList {"smart:0", "changeAll:word", } << QStringList {}
        << QStringList {"Wrod", "<end>"} << true << "word, word and word.";
    // The first undo restores only the last place changed ("wrod"), the second the first place
    // ("Wrod"), each undo showing that place as the current error again.
    QTest::newRow("change all undone one place at a time")
        << "Wrod x wrod anothr" << QStringList {"changeAll:word", "text", "undo", "text", "undo", "text", "stop"}
        << QStringList {} << QStringList {"Wrod", "anothr", "=word x word anothr", "wrod", "=word x wrod anothr", "Wrod",
                                          "=Wrod x wrod anothr", "<end>"}
        << true << "Wrod x wrod anothr";
    // The correction "wrodd" is itself flagged, so the check shows it at the same place before
    // moving on to "anothr".
    QTest::newRow("change to a flagged word checks again from there")
        << twice << QStringList {"change:wrodd", "ignore", "stop"} << QStringList {}
        << QStringList {"wrod", "wrodd", "anothr", "<end>"} << true << "A wrodd and anothr wrod.";
    // "anothr", ignored before the change, is not shown again when the changed word is checked.
    QTest::newRow("errors ignored before the change stay behind")
        << "anothr wrod and wrod" << QStringList {"ignore", "change:wrodd", "stop"} << QStringList {}
        << QStringList {"anothr", "wrod", "wrodd", "<end>"} << true << "anothr wrodd and wrod";
    // Answering Yes changes every place to the flagged correction and ends the check.
    QTest::newRow("change all to a flagged word, Yes")
        << "wrod, wrod" << QStringList {"changeAll:wrodd"} << QStringList {"Yes"} << QStringList {"wrod", "<end>"} << true
        << "wrodd, wrodd";
    // Answering No changes only the current place and moves on to the correction itself as the
    // next error.
    QTest::newRow("change all to a flagged word, No: this place only")
        << "wrod, wrod" << QStringList {"changeAll:wrodd", "stop"} << QStringList {"No"}
        << QStringList {"wrod", "wrodd", "<end>"} << true << "wrodd, wrod";
    // "<Omit>" removes the word together with the three spaces after it, so "fine xqzxqz   end"
    // becomes "fine end"; the list shows only the no-suggestions line.
    QTest::newRow("omit deletes the word and the spaces behind it")
        << "fine xqzxqz   end" << QStringList {"lines", "change:<Omit>"} << QStringList {}
        << QStringList {"xqzxqz", "[(No spelling suggestions)]", "<end>"} << true << "fine end";
    // An empty correction removes the last word but keeps the space before it.
    QTest::newRow("an empty correction deletes a word at the end")
        << "fine xqzxqz" << QStringList {"change:"} << QStringList {} << QStringList {"xqzxqz", "<end>"} << true << "fine ";
    // The second "xqzt" is the repeated one: it is offered with Delete ("+del") and deleting
    // leaves a single "xqzt".
    QTest::newRow("repeated word offers Delete")
        << "xqzt xqzt fine" << QStringList {"ignore", "lines", "delete"} << QStringList {}
        << QStringList {"xqzt", "xqzt+del", "[(Repeated word)]", "<end>"} << true << "xqzt fine";
    QTest::newRow("delete undone shows the word again")
        << "fine xqzxqz   end wrod" << QStringList {"change:<Omit>", "text", "undo", "text", "stop"} << QStringList {}
        << QStringList {"xqzxqz", "wrod", "=fine end wrod", "xqzxqz", "=fine xqzxqz   end wrod", "<end>"} << true
        << "fine xqzxqz   end wrod";
    // Double-clicking the line at index 1 changes at once; the row expects "rod".
    QTest::newRow("double click changes to the line")
        << "A wrod." << QStringList {"dbl:1"} << QStringList {} << QStringList {"wrod", "<end>"} << true << "A rod.";
    // Clicking index 2 only puts that line in the correction box; the word is shown again, and
    // Change then uses the line, giving "trod".
    QTest::newRow("click a line, change")
        << "A wrod." << QStringList {"click:2", "change"} << QStringList {} << QStringList {"wrod", "wrod", "<end>"}
        << true << "A trod.";
    QTest::newRow("stop after one change")
        << twice << QStringList {"change", "stop"} << QStringList {} << QStringList {"wrod", "anothr", "<end>"} << true
        << "A word and anothr wrod.";
    // Cancel makes CheckSpelling return false, yet the two changes already made stay in the text.
    QTest::newRow("cancel after changes")
        << twice << QStringList {"change", "change", "cancel"} << QStringList {}
        << QStringList {"wrod", "anothr", "wrod", "<end>"} << false << "A word and another wrod.";
    QTest::newRow("the last error ends the check")
        << "A wrod." << QStringList {"change"} << QStringList {} << QStringList {"wrod", "<end>"} << true << "A word.";
}

void TestSpellingDialog::commands()
{
    QFETCH(QString, text);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, seen);
    QFETCH(bool, result);
    QFETCH(QString, corrected);
    // Turns the row's "Yes"/"No" strings into the answers the message boxes will get, in order.
    QVector<Msg::Answer> scripted;
    for (const QString &a : answers)
        scripted << (a == QLatin1String("Yes") ? Msg::Answer::Yes : Msg::Answer::No);
    m_messages->script(scripted);

    QStringList noted;
    const bool checked = check(text, actions, &noted);
    QCOMPARE(noted, seen);
    QCOMPARE(checked, result);
    QCOMPARE(dialog().text(), corrected);
    // One shown message per scripted answer: a row with no answers must show none.
    QCOMPARE(m_messages->shown().size(), answers.size());
    if (!answers.isEmpty()) {
        // The question quotes the correction and the misspelt word; the text compared here is
        // taken exactly as the dialog builds it.
        QCOMPARE(m_messages->shown().first().text,
                 QStringLiteral("'wrodd' may contain misspellings.\r\nDo you really want to change all instances of 'wrod?"));
        QCOMPARE(m_messages->shown().first().icon, Msg::Icon::Question);
    }
}

void TestSpellingDialog::display()
{
    // First error at the very start, highlighted; its kind, the suggestions and Change ready.
    ModalScript::next(QStringLiteral("dlgSpelling"), [](QDialog &d) {
        auto &dlg = static_cast<dlgSpelling &>(d);
        QTextDocument &doc = dlg.session().document();
        // Position 0 is the first "wrod", shown red and bold as the current error; position 5 is
        // in "again", plain black.
        QCOMPARE(formatAt(doc, 0), QStringLiteral("#ff0000 bold"));
        QCOMPARE(formatAt(doc, 5), QStringLiteral("#000000"));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("labErrorType"))->text(), QStringLiteral("Not in dictionary:"));
        QCOMPARE(SpellingDriver::lines(d).first(), QStringLiteral("word"));
        // The first suggestion is copied into the correction box, so Change is ready at once.
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtCorrection"))->text(), QStringLiteral("word"));
        QVERIFY(SpellingDriver::button(d, QStringLiteral("cmdChange"))->isEnabled());
        QVERIFY(!SpellingDriver::button(d, QStringLiteral("cmdUndo"))->isEnabled());
        QCOMPARE(d.findChild<QTextEdit *>(QStringLiteral("rtbText"))->textCursor().position(), 0);
        // The dialog's copy of the text is read-only, so changes go only through the commands.
        QVERIFY(d.findChild<QTextEdit *>(QStringLiteral("rtbText"))->isReadOnly());
        SpellingDriver::button(d, QStringLiteral("cmdChange"))->click();
        // Next: the change is green, the next error red, the one after that still black.
        QCOMPARE(formatAt(doc, 0), QStringLiteral("#008000"));
        // After the change the corrected word at 0 turns green and "anothr" at 11 becomes the red
        // current error; "text" at 18 stays black.
        QCOMPARE(formatAt(doc, 11), QStringLiteral("#ff0000 bold"));
        QCOMPARE(formatAt(doc, 18), QStringLiteral("#000000"));
        QCOMPARE(d.findChild<QTextEdit *>(QStringLiteral("rtbText"))->textCursor().position(), 11);
        QVERIFY(SpellingDriver::button(d, QStringLiteral("cmdUndo"))->isEnabled());
        // Help says it is not built; Explain does nothing.
        SpellingDriver::button(d, QStringLiteral("cmdHelp"))->click();
        SpellingDriver::button(d, QStringLiteral("cmdExplain"))->click();
        // Previous: undo shows the first error again.
        SpellingDriver::button(d, QStringLiteral("cmdUndo"))->click();
        QCOMPARE(SpellingDriver::state(d), QStringLiteral("wrod"));
        // After undo, "anothr" at 11 goes back to black, and with nothing left to undo the button
        // is disabled again.
        QCOMPARE(formatAt(doc, 11), QStringLiteral("#000000"));
        QVERIFY(!SpellingDriver::button(d, QStringLiteral("cmdUndo"))->isEnabled());
        SpellingDriver::button(d, QStringLiteral("cmdStop"))->click();
    });
    // The status is set beforehand so the check afterwards shows the dialog cleared it.
    m_host.setStatus(QStringLiteral("before"));
    QVERIFY(dialog().CheckSpelling(QStringLiteral("wrod again anothr text"), -1, false));
    // With no dictionary list saved, the caption names the language by its locale name.
    QCOMPARE(dialog().windowTitle(), QStringLiteral("Spelling and Grammar - English (United Kingdom)"));
    QCOMPARE(m_host.status(), QString());
    QCOMPARE(m_messages->texts(), QStringList {QStringLiteral("Help is not implemented yet")});
}

void TestSpellingDialog::undoRestoresTextAndColours()
{
    ModalScript::next(QStringLiteral("dlgSpelling"), [](QDialog &d) {
        auto &dlg = static_cast<dlgSpelling &>(d);
        QTextDocument &doc = dlg.session().document();
        auto *correction = d.findChild<QLineEdit *>(QStringLiteral("txtCorrection"));
        // Two lines: offsets run over the CR as one character.
        correction->setText(QStringLiteral("word"));
        SpellingDriver::button(d, QStringLiteral("cmdChange"))->click();  // wrod -> word
        SpellingDriver::button(d, QStringLiteral("cmdIgnore"))->click();  // anothr
        correction->setText(QStringLiteral("<Omit>"));
        SpellingDriver::button(d, QStringLiteral("cmdChange"))->click();  // xqzxqz deleted
        // "xqzxqz" and the two spaces after it are gone, so "fine" moves from 22 to 14 and the
        // last "wrod" from 27 to 19, where it is now the current error.
        QCOMPARE(dlg.text(), QStringLiteral("A word\ranothr fine wrod"));
        QCOMPARE(formatAt(doc, 19), QStringLiteral("#ff0000 bold"));
        SpellingDriver::button(d, QStringLiteral("cmdUndo"))->click();
        // Undoing the omission brings back the word and both spaces; "xqzxqz" at 14 is current
        // again and the last "wrod" at 27 is black once more.
        QCOMPARE(dlg.text(), QStringLiteral("A word\ranothr xqzxqz  fine wrod"));
        QCOMPARE(formatAt(doc, 27), QStringLiteral("#000000"));
        QCOMPARE(formatAt(doc, 14), QStringLiteral("#ff0000 bold"));
        QCOMPARE(formatAt(doc, 7), QStringLiteral("#000000")); // ignored: not red
        SpellingDriver::button(d, QStringLiteral("cmdUndo"))->click();
        // The second undo reverses the change at 2 and passes back over the ignored "anothr"; the
        // undone words at 7 and 14 go black again.
        QCOMPARE(dlg.text(), QStringLiteral("A wrod\ranothr xqzxqz  fine wrod"));
        QCOMPARE(formatAt(doc, 2), QStringLiteral("#ff0000 bold"));
        QCOMPARE(formatAt(doc, 7), QStringLiteral("#000000"));
        QCOMPARE(formatAt(doc, 14), QStringLiteral("#000000"));
        // The CR still splits the copy into two blocks after both undos.
        QCOMPARE(doc.blockCount(), 2);
        SpellingDriver::button(d, QStringLiteral("cmdStop"))->click();
    });
    QVERIFY(dialog().CheckSpelling(QStringLiteral("A wrod\ranothr xqzxqz  fine wrod"), -1, false));
}

void TestSpellingDialog::correctionControls()
{
    ModalScript::next(QStringLiteral("dlgSpelling"), [](QDialog &d) {
        auto *correction = d.findChild<QLineEdit *>(QStringLiteral("txtCorrection"));
        QPushButton *change = SpellingDriver::button(d, QStringLiteral("cmdChange"));
        QPushButton *changeAll = SpellingDriver::button(d, QStringLiteral("cmdChangeAll"));
        // Clicking the mistake field copies the misspelt word into the correction box.
        QTest::mouseClick(d.findChild<QLineEdit *>(QStringLiteral("labMistake")), Qt::LeftButton);
        QCOMPARE(correction->text(), QStringLiteral("wrod"));
        // While the correction equals the mistake, neither Change nor Change All can be used.
        QVERIFY(!change->isEnabled() && !changeAll->isEnabled());
        correction->setText(QStringLiteral("wor"));
        QVERIFY(change->isEnabled() && changeAll->isEnabled());
        SpellingDriver::button(d, QStringLiteral("cmdCancel"))->click();
    });
    // Cancel makes CheckSpelling return false.
    QVERIFY(!dialog().CheckSpelling(QStringLiteral("wrod"), -1, false));

    // Esc and the close box cancel.
    ModalScript::next(QStringLiteral("dlgSpelling"), [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QVERIFY(!dialog().CheckSpelling(QStringLiteral("wrod"), -1, false));
    ModalScript::next(QStringLiteral("dlgSpelling"), [](QDialog &d) { d.close(); });
    QVERIFY(!dialog().CheckSpelling(QStringLiteral("wrod"), -1, false));
    // Closing or cancelling the dialog leaves it loaded, so the next call reuses the same window.
    QVERIFY(dialog().isLoadedWindow());
}

void TestSpellingDialog::changeAllOverManyPlaces()
{
    QStringList words;
    // i % 3 == 0 picks i = 0, 3, …, 999: 334 places of "Wrod" and 666 of "wrod", so the last place
    // (999) is "Wrod" and the one before it (998) is "wrod".
    for (int i = 0; i < 1000; ++i)
        words << (i % 3 == 0 ? QStringLiteral("Wrod") : QStringLiteral("wrod"));
    const QString text = words.join(QLatin1Char(' ')) + QStringLiteral(" anothr");
    QString expected = text;
    // With smart replace on, "Wrod" places become "Word" and "wrod" places "word".
    expected.replace(QStringLiteral("Wrod"), QStringLiteral("Word")).replace(QStringLiteral("wrod"), QStringLiteral("word"));
    // The first place is the one shown, and it takes the correction as typed, "word".
    expected.replace(0, 4, QStringLiteral("word")); // the first as typed
    QStringList seen;
    QVERIFY(check(text, {"smart:1", "changeAll:word", "text", "undo", "undo", "stop"}, &seen));
    // Change All covers every place and moves on at once to "anothr".
    QCOMPARE(seen.mid(0, 2), (QStringList {"Wrod", "anothr"}));
    QCOMPARE(seen.at(2), QLatin1Char('=') + expected);
    QCOMPARE(seen.at(3), QStringLiteral("Wrod")); // the last place, back again
    QCOMPARE(seen.at(4), QStringLiteral("wrod")); // and the one before it
    // Two undos restored the last two places, so 998 of the 1000 are still corrected.
    QCOMPARE(dialog().text().count(QStringLiteral("word")) + dialog().text().count(QStringLiteral("Word")), 998);
}

void TestSpellingDialog::addToDictionaryPersists()
{
    QStringList seen;
    // "add" puts the word in the personal list, so its second place is not shown either.
    QVERIFY(check(QStringLiteral("qwertzy then qwertzy and wrod"), {"add", "stop"}, &seen));
    QCOMPARE(seen, (QStringList {"qwertzy", "wrod", "<end>"}));
    QCOMPARE(WordListFile::readLines(WordListFile::personalWordListPath()), QStringList {"qwertzy"});
    // The next check knows the word.
    QVERIFY(!dialog().CheckSpelling(QStringLiteral("qwertzy"), -1, false));
}

void TestSpellingDialog::personalWordListNotWritable()
{
    // A list that reads but takes no writes, whoever runs the test.
    const QString path = WordListFile::personalWordListPath();
    // A symbolic link to a file that can be read but not written; the link path is removed right
    // after the check so the next slot finds no list.
    QVERIFY(QFile::link(QStringLiteral("/proc/version"), path));
    QStringList seen;
    // The result is not checked; only what is shown and reported matters here.
    check(QStringLiteral("qwertzy and qwertzy wrod"), {"add", "stop"}, &seen);
    QFile::remove(path);
    // Reported once; the word is still ignored for the rest of the check.
    QCOMPARE(seen, (QStringList {"qwertzy", "wrod", "<end>"}));
    // Only one message, though the word occurs twice; its text names the routine that failed.
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->lastText().contains(QStringLiteral("AddWordToDict")));
}

void TestSpellingDialog::largePersonalWordList()
{
    QFile file(WordListFile::personalWordListPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Made-up words of letters only: "zqaaaa" to "zqfqxd".
    auto word = [](int n) {
        QString w = QStringLiteral("zq");
        // Appends four letters, lowest base-26 digit first: word(0) is "zqaaaa", and word(99999)
        // gives digits 3, 24, 17, 5, so "zqdyrf".
        for (int i = 0; i < 4; ++i, n /= 26)
            w += QChar(u'a' + n % 26);
        return w;
    };
    for (int i = 0; i < 100000; ++i)
        file.write((word(i) + QStringLiteral("\r\n")).toUtf8());
    file.write("qwertzy\r\n");
    file.close();
    QStringList seen;
    // The word from deep in the list and the one on its last line are both known, so only "wrod"
    // is shown.
    QVERIFY(check(word(99999) + QStringLiteral(" qwertzy wrod"), {"stop"}, &seen));
    QCOMPARE(seen, (QStringList {"wrod", "<end>"}));
}

void TestSpellingDialog::grammarService()
{
    // Provider "2" sends the text to the grammar service at the saved address.
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("Provider"), QStringLiteral("2"));
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("AtDService"), m_server.address());
    // A grammar error with a description only, a spelling error with two options of which
    // Hunspell knows more, and a style error whose only option is to omit it.
    m_server.answer("<results>" + atdError("there car", "grammar", "Did you mean their?", "Is", {})
                    + atdError("recieve", "spelling", "Spelling", "to", {"receive", "reverie"})
                    + atdError("very", "suggestion", "Wordy", "a", {"(omit)"}) + "</results>");
    ModalScript::next(QStringLiteral("dlgSpelling"), [this](QDialog &d) {
        auto *type = d.findChild<QLabel *>(QStringLiteral("labErrorType"));
        QCOMPARE(SpellingDriver::state(d), QStringLiteral("there car"));
        QCOMPARE(type->text(), QStringLiteral("Grammar error:"));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("labErrorDescription"))->text(), QStringLiteral("Did you mean their?"));
        // With no options, the description itself fills the list.
        QCOMPARE(SpellingDriver::lines(d), QStringList {"Did you mean their?"});
        SpellingDriver::button(d, QStringLiteral("cmdIgnore"))->click();
        QCOMPARE(SpellingDriver::state(d), QStringLiteral("recieve"));
        QCOMPARE(SpellingDriver::lines(d), (QStringList {"receive", "reverie", "<More...>"}));
        auto *list = d.findChild<QListWidget *>(QStringLiteral("lstSuggestions"));
        const QRect more = list->visualItemRect(list->item(2));
        // Clicking the "<More...>" line replaces it with the further suggestions the row expects,
        // here "relieve".
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, more.center());
        QCOMPARE(SpellingDriver::lines(d), (QStringList {"receive", "reverie", "relieve"}));
        // The correction goes to the service too, which finds nothing in it.
        m_server.answer("<results></results>");
        SpellingDriver::button(d, QStringLiteral("cmdChange"))->click();
        QCOMPARE(SpellingDriver::state(d), QStringLiteral("very"));
        QCOMPARE(type->text(), QStringLiteral("Style:"));
        // The service's "(omit)" option is shown as "<Omit>", and changing with it drops "very"
        // and the space after it.
        QCOMPARE(SpellingDriver::lines(d), QStringList {"<Omit>"});
        SpellingDriver::button(d, QStringLiteral("cmdChange"))->click();
    });
    QVERIFY(dialog().CheckSpelling(QStringLiteral("Is there car to recieve a very big one?"), -1, true));
    QCOMPARE(dialog().text(), QStringLiteral("Is there car to receive a big one?"));
    // One request for the text and one for the correction.
    QCOMPARE(m_server.requests, 2);
    QVERIFY(m_messages->shown().isEmpty());
}

// A grammar error that covers a later spelling error: once the phrase is changed, the
// spelling error no longer stands at its place and is passed over, not changed there.
void TestSpellingDialog::changedPlaceIsPassedOver()
{
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("Provider"), QStringLiteral("2"));
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("AtDService"), m_server.address());
    m_server.answer("<results>" + atdError("teh teh", "grammar", "Repeated", "a", {"the"}) + "</results>");
    QStringList seen;
    ModalScript::next(QStringLiteral("dlgSpelling"), [this, &seen](QDialog &d) {
        // Two errors are known when the dialog opens, but only the grammar phrase is shown: after
        // it becomes "the", the other error's place no longer holds its text.
        QCOMPARE(dialog().session().errors()->Count(), 2);
        m_server.answer("<results></results>");
        play(d, {"change"}, seen);
    });
    QVERIFY(dialog().CheckSpelling(QStringLiteral("Is a teh teh dog"), -1, true));
    QCOMPARE(seen, (QStringList {"teh teh", "<end>"}));
    QCOMPARE(dialog().text(), QStringLiteral("Is a the dog"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestSpellingDialog::serviceNotListening()
{
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("Provider"), QStringLiteral("2"));
    // Listening on port 0 gets a free port from the system; closing it leaves that port with
    // nothing listening.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("AtDService"), QStringLiteral("http://127.0.0.1:%1").arg(port));
    QElapsedTimer timer;
    timer.start();
    m_host.setStatus(QString());
    // A refused connection ends the check: CheckSpelling returns false and the dialog is never
    // shown.
    QVERIFY(!dialog().CheckSpelling(QStringLiteral("A wrod."), -1, true));
    // The failure must come from the refusal, not from waiting out the two-second timeout.
    QVERIFY(timer.elapsed() < GrammarService::timeoutMs());
    QVERIFY(dialog().checkFailed());
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->lastText().contains(QStringLiteral("After the Deadline did not respond")));
}

// The service refuses to check the text again after a correction that has an error of its
// own: the walk goes on with the errors it has, and the check is marked as failed.
void TestSpellingDialog::recheckThatFailsGoesOn()
{
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("Provider"), QStringLiteral("2"));
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("AtDService"), m_server.address());
    m_server.answer("<results>" + atdError("wrod", "spelling", "", "A", {"word"})
                    + atdError("teh", "spelling", "", "and", {"the"}) + "</results>");
    QStringList seen;
    ModalScript::next(QStringLiteral("dlgSpelling"), [this, &seen](QDialog &d) {
        // The first reply answers the recheck of the correction and flags "wrd"; the second, a
        // service message, answers the next request.
        m_server.inTurn({"<results>" + atdError("wrd", "spelling", "", "", {}) + "</results>",
                         "<results><message>Service stopped</message></results>"});
        // "wrd" is never shown although flagged: the walk continues with the errors it already
        // had, so "ignore" lands on "teh".
        play(d, {"change:wrd", "ignore"}, seen);
    });
    QVERIFY(dialog().CheckSpelling(QStringLiteral("A wrod and teh end."), -1, true));
    QCOMPARE(seen, (QStringList {"wrod", "teh", "<end>"}));
    QCOMPARE(dialog().text(), QStringLiteral("A wrd and teh end."));
    QVERIFY(dialog().checkFailed());
    // The service's message is reported once in the standard error report, with the routine and
    // number the row gives.
    QCOMPARE(m_messages->texts(),
             QStringList {Gen_Procs::errorReportText("CSpelling", "Spell", "Service stopped", 5005)});
}

// What each provider finds, worked through the dialog: "word" is the word processor's
// stand-in as provider 0, "word dialog" its own dialog (the document road), "hunspell"
// provider 1, "grammar" the grammar service answering with the reply given.
void TestSpellingDialog::providerRoads_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QString>("corrected");

    const QString fox = QStringLiteral("The fox jumpd over the the lazy dog.");
    // The second "the" is the repeated word, offered with Delete.
    const QStringList repeated {"jumpd", "the+del", "[(Repeated word)]", "<end>"};
    const QString deleted = QStringLiteral("The fox jumpd over the lazy dog.");
    QTest::newRow("word: a repeated word offers Delete")
        << "word" << QByteArray() << fox << QStringList {"ignore", "lines", "delete"} << repeated << deleted;
    QTest::newRow("word dialog: a repeated word offers Delete")
        << "word dialog" << QByteArray() << fox << QStringList {"ignore", "lines", "delete"} << repeated << deleted;
    QTest::newRow("word: repeated without regard to case, over several blanks")
        << "word" << QByteArray() << "That  THAT   that is" << QStringList {"lines", "delete", "delete"}
        << QStringList {"THAT+del", "[(Repeated word)]", "that+del", "<end>"} << "That  is";
    QTest::newRow("hunspell: no repeated words")
        << "hunspell" << QByteArray() << fox << QStringList {"ignore"} << QStringList {"jumpd", "<end>"} << fox;
    QTest::newRow("grammar: a reply that is not XML is a plain Hunspell check")
        << "grammar" << QByteArray("this is <<< not xml at all") << "Teh cat sat on teh mat."
        << QStringList {"change", "ignore"} << QStringList {"Teh", "teh", "<end>"} << "The cat sat on teh mat.";
    QTest::newRow("grammar: an empty reply is a plain Hunspell check")
        << "grammar" << QByteArray() << "Teh cat." << QStringList {"change"} << QStringList {"Teh", "<end>"} << "The cat.";
}

void TestSpellingDialog::providerRoads()
{
    QFETCH(QString, road);
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, seen);
    QFETCH(QString, corrected);
    // Both "word" rows map to provider "0", "grammar" to "2", and anything else, here "hunspell",
    // to "1".
    const QString provider = road.startsWith(QLatin1String("word")) ? QStringLiteral("0")
        : road == QLatin1String("grammar")                          ? QStringLiteral("2")
                                                                    : QStringLiteral("1");
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("Provider"), provider);
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("AtDService"), m_server.address());
    // Every row sets the reply, though only the grammar rows send a request.
    m_server.answer(reply);

    auto noted = std::make_shared<QStringList>();
    ModalScript::next(QStringLiteral("dlgSpelling"), [actions, noted](QDialog &d) { play(d, actions, *noted); });
    QString result;
    if (road == QLatin1String("word dialog")) {
        // The document road opens the word processor's own dialog through WordProofing, not
        // through the spelling dialog, and returns the corrected text itself.
        result = WordProofing::run(text, 2057, false);
    } else {
        QVERIFY(dialog().CheckSpelling(text, 2057, road == QLatin1String("grammar")));
        result = dialog().text();
    }
    QCOMPARE(*noted, seen);
    QCOMPARE(result, corrected);
    // No row may show a message; on failure the last one is printed.
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
}

void TestSpellingDialog::providerFailsMidCheck_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("checks"); // checks the word processor answers before it goes away
    QTest::addColumn<int>("number");
    // Rows trace the count: with 1 check, "change:adn" on "teh" fails while checking the
    // correction, carrying the text before the change; with 2, the correction is flagged and the
    // next check fails on "adn cat adn dog".
    QTest::addColumn<QString>("copy"); // the copy's text the failure carries; "-": raised as it came
    QTest::newRow("at the start") << QStringList {} << 0 << 462 << "-";
    QTest::newRow("checking a correction") << QStringList {"change:adn"} << 1 << 462 << "teh cat adn dog";
    QTest::newRow("checking again after a flagged correction") << QStringList {"change:adn"} << 2 << 462
                                                               << "adn cat adn dog";
    QTest::newRow("checking a correction after a change") << QStringList {"change:the", "change:and"} << 2 << 462
                                                          << "the cat adn dog";
}

void TestSpellingDialog::providerFailsMidCheck()
{
    QFETCH(QStringList, actions);
    QFETCH(int, checks);
    QFETCH(int, number);
    QFETCH(QString, copy);
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("Provider"), QStringLiteral("0"));
    auto app = std::make_shared<FakeWordApplication>();
    app->words = {{QStringLiteral("teh"), {QStringLiteral("the")}}, {QStringLiteral("adn"), {QStringLiteral("and")}}};
    app->checksBeforeVanishing = checks;
    // The factory hands out the same application each time, so its count of remaining checks holds
    // across the whole check.
    WordAutomation::setFactory([app] { return app; });
    m_host.setStatus(QString());
    // With no checks left, the failure comes before the dialog opens, so no script is queued.
    if (checks > 0)
        ModalScript::next(QStringLiteral("dlgSpelling"), [actions](QDialog &d) {
            QStringList seen;
            play(d, actions, seen);
        });
    try {
        dialog().CheckSpelling(QStringLiteral("teh cat adn dog"), 2057, false);
        // Reached only if CheckSpelling returned instead of letting the provider failure through.
        QFAIL("the failure did not leave CheckSpelling");
    } catch (const VbError &e) {
        QCOMPARE(e.number, number);
        // A failure during the walk carries the text of the copy at that point; one raised before
        // the walk is not this type and is compared as "-".
        const auto *walk = dynamic_cast<const dlgSpelling::WalkFailure *>(&e);
        QCOMPARE(walk ? walk->text : QStringLiteral("-"), copy);
    }
    QVERIFY(!dialog().isVisible());
    QCOMPARE(app->quits, 1);                          // the provider was released
    QCOMPARE(m_host.status(), QString());             // "Checking. Please wait..." is gone
}

void TestSpellingDialog::hardTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<int>("errors");

    QString many;
    // Alternating "word\r" and "wrod " builds one long text of many lines, each piece five
    // characters.
    for (int i = 0; many.size() < 65535 - 12; ++i)
        many += (i % 2 ? QStringLiteral("wrod ") : QStringLiteral("word\r"));
    many = many.left(65535);
    // Ignore All on the first "wrod" covers every other place, so only one error is shown and the
    // text is unchanged.
    QTest::newRow("65,535 characters, many misspellings") << many << QStringList {"ignoreAll"} << many << 1;
    const QString longWord = QString(10000, QLatin1Char('q'));
    // "<Omit>" removes the 10,000-letter word and the space after it, and the last "wrod" is then
    // changed to "word".
    QTest::newRow("a word of 10,000 letters") << QStringLiteral("fine ") + longWord + QStringLiteral(" wrod")
                                              << QStringList {"change:<Omit>", "change"} << "fine word" << 2;
    // Each of these characters takes two UTF-16 code units, so word offsets must count in code
    // units for the changes to land at the right place.
    const QString astral = QString::fromUtf16(u"\U0001D400\U0001D401 wrod \U0001F600 anothr");
    QTest::newRow("letters beyond U+FFFF") << astral << QStringList {"change", "change"}
                                           << QString::fromUtf16(u"\U0001D400\U0001D401 word \U0001F600 another") << 2;
    QTest::newRow("lone line feeds and tabs") << QStringLiteral("a\nwrod\tanothr\rx") << QStringList {"change", "change"}
                                              << QStringLiteral("a\rword\tanother\rx") << 2;
}

void TestSpellingDialog::hardTexts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, actions);
    QFETCH(QString, corrected);
    QFETCH(int, errors);
    QStringList seen;
    QVERIFY(check(text, actions, &seen));
    // One entry for each error shown, plus the closing "<end>".
    QCOMPARE(seen.size(), errors + 1);
    QCOMPARE(seen.last(), QStringLiteral("<end>"));
    QCOMPARE(dialog().text(), corrected);
    QVERIFY(m_messages->shown().isEmpty());
}

void TestSpellingDialog::captionFromDictionaryList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("langId");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("reports");
    // The word processor's languages go by their names in its list; a language the list
    // lacks, or a list that cannot be read, by the name "Locales.txt" gives it.
    const QString list = QStringLiteral("MS Word Default|<Default>|-1#English (UK)|British English|2057");
    const QString uk = QStringLiteral("Spelling and Grammar - English (United Kingdom)");
    QTest::newRow("known") << list << 2057 << "Spelling and Grammar - British English" << 0;
    QTest::newRow("the default") << list << -1 << "Spelling and Grammar - <Default>" << 0;
    // An id the list lacks is named by its locale name without a report.
    QTest::newRow("unknown") << list << 1033 << "Spelling and Grammar - English (United States)" << 0;
    // An id listed twice falls back to the locale name and reports once, naming
    // dlgSpelling::langFromID.
    QTest::newRow("listed twice") << list + QStringLiteral("#Again|Again|2057") << 2057 << uk << 1;
    // An entry with too few fields also falls back and reports; with id -1 the check uses the
    // document's own language.
    QTest::newRow("entry too short: the document's own language") << QStringLiteral("x|y") << -1 << uk << 1;
}

void TestSpellingDialog::captionFromDictionaryList()
{
    QFETCH(QString, list);
    QFETCH(int, langId);
    QFETCH(QString, caption);
    QFETCH(int, reports);
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("Provider"), QStringLiteral("0"));
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("UseWordDialog"), QStringLiteral("False"));
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("DictionaryList"), list);
    // The dialog is rejected at once; only its caption is of interest.
    ModalScript::next(QStringLiteral("dlgSpelling"), [](QDialog &d) { d.reject(); });
    QVERIFY(!dialog().CheckSpelling(QStringLiteral("wrod"), langId, false));
    QCOMPARE(dialog().windowTitle(), caption);
    QCOMPARE(m_messages->shown().size(), reports);
    if (reports)
        QVERIFY(m_messages->lastText().contains(QStringLiteral("dlgSpelling::langFromID")));
}

int main(int argc, char **argv)
{
    // Gives each test function a 120-second limit unless the environment already sets one.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "120000");
    QApplication app(argc, argv);
    TestSpellingDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_spellingdialog.moc"
