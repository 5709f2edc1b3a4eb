/*
 * Checks that power button settings come back whole after a save to and a read from the settings
 * store, how values that cannot be used are reported and replaced, and how registry-style key
 * calls answer over the store's sections. initTestCase points the config and data directories at
 * one temporary folder, builds the globals and fills the tool catalogue with four tokens. init
 * then deletes the settings file before every test function and data row, so each starts from an
 * empty store. writeByHand plays the part of someone editing the file, fields flattens a button
 * into lines that can be compared, and ScopedScriptedMessages records the messages shown after it
 * is made, so they can be counted and matched.
 */
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/settings/cregistrytool.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/rememberedvalues.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Program name passed to every store call; the store derives the settings file's name from it, as
// fileName(kApp) shows.
const QString kApp = QStringLiteral("Murvane");

// Looks a tool up in the global catalogue by its token; the tokens used here are the four added in
// initTestCase.
CToolPtr tool(const QString &token)
{
    return gTools.Item(token);
}

// Button 6 as a user would edit it by hand: every value given, three actions.
const QStringList kHandEdited = {
    QStringLiteral("Name=Tidy"),    QStringLiteral("FontName=DejaVu Sans"), QStringLiteral("FontSize=20"),
    QStringLiteral("Bold=True"),    QStringLiteral("Italic=True"),          QStringLiteral("Text=Td"),
    QStringLiteral("X=100"),        QStringLiteral("Y=50"),                 QStringLiteral("1\\Token=foIND"),
    QStringLiteral("1\\Details=\"Spaces=2, Text=>\""), QStringLiteral("1\\DlgOption=1"),
    QStringLiteral("2\\Token=caUPP"), QStringLiteral("2\\Details="),      QStringLiteral("2\\DlgOption=0"),
    QStringLiteral("3\\Token=foUND"), QStringLiteral("3\\Details=k=3"),   QStringLiteral("3\\DlgOption=2"),
};

// Writes the lines ("name=value", names below "PowerButtons\Button n") into the settings
// file as a text editor would, and has the store read it again.
void writeByHand(int number, const QStringList &lines)
{
    SettingsStore::instance().reload();
    QFile file(SettingsStore::instance().fileName(kApp));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray text = "[PowerButtons]\n";
    for (const QString &line : lines)
        text += "Button%20" + QByteArray::number(number) + '\\' + line.toUtf8() + '\n';
    file.write(text);
    // A file of the same size and time as one read before would be taken from Qt's cache:
    // the text is written out before its time is set, so closing does not set it again.
    file.flush();
    // Counter shared by every call in the run: the first write is stamped one second ahead of now,
    // the second two seconds, so two quick writes do not share a time.
    static int written = 0;
    file.setFileTime(QDateTime::currentDateTime().addSecs(++written), QFileDevice::FileModificationTime);
    file.close();
    // Reloaded after closing so the store reads the new text rather than what it held before.
    SettingsStore::instance().reload();
}

// The button's fields and actions, one line each, in the form of the file.
QStringList fields(const CPowerButton &b)
{
    // Bold and Italic go through QVariant, which gives "true" or "false" in lower case, unlike the
    // "True" and "False" the store writes.
    QStringList out {QStringLiteral("Name=") + b.Name(),
                     QStringLiteral("FontName=") + b.IconFontName(),
                     QStringLiteral("FontSize=") + QString::number(b.IconFontSize()),
                     QStringLiteral("Bold=") + QVariant(b.IconFontBold()).toString(),
                     QStringLiteral("Italic=") + QVariant(b.IconFontItalic()).toString(),
                     QStringLiteral("Text=") + b.IconText(),
                     QStringLiteral("X=") + QString::number(b.IconX()),
                     QStringLiteral("Y=") + QString::number(b.IconY())};
    // Actions are numbered from 1 to Count, as Item takes them.
    for (qint32 i = 1; i <= b.Count(); ++i) {
        const CActionPtr a = b.Item(i);
        // Each action becomes "i=Token|DlgOption|Details", e.g. "1=foIND|1|Spaces=2, Text=>"; the
        // token is the tool's, so an action read with an unknown token shows the placeholder's
        // token, not the stored one.
        out.append(QString::number(i) + QLatin1Char('=') + a->Tool()->Token() + QLatin1Char('|')
                   + QString::number(a->DlgOption()) + QLatin1Char('|') + a->Details());
    }
    return out;
}

} // namespace

// Qt Test runs initTestCase once, then init before each test function and before each of its data
// rows.
class TestPBStorage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void neverSavedButton();
    void twelveActionsRoundTrip();
    void fewerActionsLeaveNoStaleKeys();
    void savedButtonReplacesAnotherProgramsActions_data();
    void savedButtonReplacesAnotherProgramsActions();
    void fieldsRoundTrip_data();
    void fieldsRoundTrip();
    void unknownTokenGivesPlaceholderAndMessage();
    void missingValueKeepsPreviousAction();
    void badNumberIsReportedAndKeepsWhatWasRead();
    void storedValuesReadOneByOne_data();
    void storedValuesReadOneByOne();
    void moreActionsThanAButtonHolds();
    void eraseTree();
    void upperLevels_data();
    void upperLevels();
    void eraseOwnKey();

private:
    // Temporary folder holding the settings and data files of every test; QTemporaryDir removes it
    // when the object is destroyed.
    QTemporaryDir m_dir;
};

void TestPBStorage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Both directories are set before Globals::buildConstants runs.
    qputenv("MURVANE_CONFIG_DIR", m_dir.path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_dir.path().toLocal8Bit());
    Globals::buildConstants();
    gTools.clear();
    for (const char *t : {"foIND", "foUND", "caUPP", "toolNULL"})
        gTools.Add(modFactory::NewTool(QString::fromLatin1(t), QString::fromLatin1(t), QString(), true),
                   QString::fromLatin1(t));
}

void TestPBStorage::init()
{
    // Clears the record of values already reported, so a report made once a run is made again in
    // each test.
    RememberedValues::resetReported();
    // The store is reloaded on both sides of the removal, so it keeps nothing from the previous
    // test.
    SettingsStore::instance().reload();
    QFile::remove(SettingsStore::instance().fileName(kApp));
    SettingsStore::instance().reload();
}

void TestPBStorage::neverSavedButton()
{
    // Made before the read so any message shown would be recorded; none are expected.
    ScopedScriptedMessages msgs;
    CPowerButton b;
    // Set beforehand to show that reading a button that was never saved puts the font size back to
    // 16.
    b.setIconFontSize(3);
    // No section exists for button 4; the read returns false and still sets every field to its
    // default.
    QVERIFY(!gPBMethods.ReadPBSettings(b, 4));
    QCOMPARE(b.Name(), QStringLiteral("<Enter a name>"));
    QCOMPARE(b.IconFontSize(), 16.0);
    QVERIFY(!b.IconFontBold());
    QVERIFY(!b.IconFontItalic());
    QCOMPARE(b.IconText(), QString());
    QCOMPARE(b.IconFontName(), QString());
    QCOMPARE(b.IconX(), 0.0);
    QCOMPARE(b.IconY(), 0.0);
    QCOMPARE(b.Count(), 0);
    QVERIFY(msgs.shown().isEmpty());
}

void TestPBStorage::twelveActionsRoundTrip()
{
    CPowerButton b;
    // Odd numbers use foIND and even ones caUPP; DlgOption cycles 1, 2, 0 and Details carry the
    // number, e.g. action 12 gets caUPP, option 0 and "Spaces=12, Text=>>".
    for (int i = 1; i <= 12; ++i)
        b.Add(modFactory::NewAction(tool(i % 2 ? QStringLiteral("foIND") : QStringLiteral("caUPP")), i % 3,
                                    QStringLiteral("Spaces=%1, Text=>>").arg(i)));
    gPBMethods.SavePBSettings(b, 2);
    // Reloaded so the read below goes through the file's text.
    SettingsStore::instance().reload();

    CPowerButton r;
    QVERIFY(gPBMethods.ReadPBSettings(r, 2));
    QCOMPARE(r.Count(), 12);
    for (int i = 1; i <= 12; ++i) {
        // Param picks one name out of the Details text: action 7's "Spaces=7, Text=>>" gives "7".
        QCOMPARE(r.Item(i)->Param(QStringLiteral("Spaces")), QString::number(i));
        QCOMPARE(r.Item(i)->Details(), b.Item(i)->Details());
        QCOMPARE(r.Item(i)->DlgOption(), i % 3);
        QCOMPARE(r.Item(i)->Tool(), b.Item(i)->Tool());
    }
}

void TestPBStorage::fewerActionsLeaveNoStaleKeys()
{
    CPowerButton b;
    // Details run from "n=0" to "n=4", so after trimming to three actions the last one holds
    // "n=2".
    for (int i = 0; i < 5; ++i)
        b.Add(modFactory::NewAction(tool(QStringLiteral("foIND")), 0, QStringLiteral("n=%1").arg(i)));
    gPBMethods.SavePBSettings(b, 1);
    // Remove takes the action's number; removing at Count drops the last action until three
    // remain.
    while (b.Count() > 3)
        b.Remove(b.Count());
    // This second save has to delete subsections 4 and 5 left by the first, or the check below
    // sees five.
    gPBMethods.SavePBSettings(b, 1);
    SettingsStore::instance().reload();

    QCOMPARE(SettingsStore::instance().childSections(kApp, QStringLiteral("PowerButtons\\Button 1")),
             (QStringList{"1", "2", "3"}));
    CPowerButton r;
    QVERIFY(gPBMethods.ReadPBSettings(r, 1));
    QCOMPARE(r.Count(), 3);
    QCOMPARE(r.Item(3)->Details(), QStringLiteral("n=2"));
}

void TestPBStorage::savedButtonReplacesAnotherProgramsActions_data()
{
    QTest::addColumn<bool>("savedHereBefore");
    QTest::newRow("saved here before") << true;
    QTest::newRow("never saved here") << false;
}

// Another program (a second Murvane) saved button 1 with four actions since this one read
// the file: this program's save of the button with two actions replaces the button whole.
void TestPBStorage::savedButtonReplacesAnotherProgramsActions()
{
    QFETCH(bool, savedHereBefore);
    SettingsStore &store = SettingsStore::instance();
    CPowerButton b;
    b.setName(QStringLiteral("Mine"));
    b.setIconFontSize(16);
    for (int i = 1; i <= 2; ++i)
        b.Add(modFactory::NewAction(tool(QStringLiteral("foIND")), 0, QStringLiteral("n=%1").arg(i)));
    // When the button was never saved here, reading one preference still makes the store load the
    // file before the other program's text replaces it.
    if (savedHereBefore)
        gPBMethods.SavePBSettings(b, 1);
    else
        store.get(kApp, QStringLiteral("Preferences"), QStringLiteral("Sounds"));

    // Button 1 gets the name Theirs and four caUPP actions; button 2 gets only a name, to show the
    // save touches no other button.
    QByteArray theirs = "[PowerButtons]\nButton%201\\Name=Theirs\n";
    for (int i = 1; i <= 4; ++i) {
        const QByteArray n = QByteArray::number(i);
        theirs += "Button%201\\" + n + "\\Token=caUPP\nButton%201\\" + n + "\\Details=t=" + n
                  + "\nButton%201\\" + n + "\\DlgOption=0\n";
    }
    theirs += "Button%202\\Name=Other\n";
    QFile file(store.fileName(kApp));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The whole text has to reach the file for the replacement below to be tested.
    QCOMPARE(file.write(theirs), qint64(theirs.size()));
    file.close();

    gPBMethods.SavePBSettings(b, 1);
    store.reload();
    // Only actions 1 and 2 remain: none of the other program's four survive as extra subsections.
    QCOMPARE(store.childSections(kApp, QStringLiteral("PowerButtons\\Button 1")), (QStringList {"1", "2"}));
    CPowerButton r;
    QVERIFY(gPBMethods.ReadPBSettings(r, 1));
    QCOMPARE(fields(r), fields(b));
    // Button 2, written only by the other program, is kept.
    QCOMPARE(store.get(kApp, QStringLiteral("PowerButtons\\Button 2"), QStringLiteral("Name")), QStringLiteral("Other"));
}

void TestPBStorage::fieldsRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("plain") << "Tidy" << "DejaVu Sans" << 12.0 << true << false << "T" << 0.0 << 0.0;
    QTest::newRow("fractions") << "a, b = c" << "Liberation Serif" << 9.75 << false << true
                               << QString::fromUtf16(u"\u2713\u00E9x") << -12.5 << 37.25;
    // A zero size reads back as 16, the default a never-saved button also gets.
    QTest::newRow("zero size reads 16") << "z" << "" << 0.0 << false << false << "" << 1.0 << 2.0;
}

void TestPBStorage::fieldsRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, fontName);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    CPowerButton b;
    b.setName(name);
    b.setIconFontName(fontName);
    b.setIconFontSize(size);
    b.setIconFontBold(bold);
    b.setIconFontItalic(italic);
    b.setIconText(text);
    b.setIconX(x);
    b.setIconY(y);
    gPBMethods.SavePBSettings(b, 8);
    SettingsStore::instance().reload();
    // The store writes booleans capitalised, "True" or "False".
    QCOMPARE(SettingsStore::instance().get(kApp, QStringLiteral("PowerButtons\\Button 8"), QStringLiteral("Bold")),
             bold ? QStringLiteral("True") : QStringLiteral("False"));

    CPowerButton r;
    // Only fields are set here, no actions; the read returns false yet still fills every field.
    QVERIFY(!gPBMethods.ReadPBSettings(r, 8));
    QCOMPARE(r.Name(), name);
    QCOMPARE(r.IconFontName(), fontName);
    QCOMPARE(r.IconFontSize(), size == 0 ? 16.0 : size);
    QCOMPARE(r.IconFontBold(), bold);
    QCOMPARE(r.IconFontItalic(), italic);
    QCOMPARE(r.IconText(), text);
    QCOMPARE(r.IconX(), x);
    QCOMPARE(r.IconY(), y);
}

void TestPBStorage::unknownTokenGivesPlaceholderAndMessage()
{
    SettingsStore &s = SettingsStore::instance();
    // Sections nest with a backslash: "PowerButtons\Button 3\1" holds action 1 of button 3.
    const QString sec = QStringLiteral("PowerButtons\\Button 3");
    s.save(kApp, sec, QStringLiteral("Name"), QStringLiteral("Cleanup"));
    s.save(kApp, sec + QStringLiteral("\\1"), QStringLiteral("Token"), QStringLiteral("foGONE"));
    s.save(kApp, sec + QStringLiteral("\\1"), QStringLiteral("Details"), QStringLiteral("a=1"));
    s.save(kApp, sec + QStringLiteral("\\1"), QStringLiteral("DlgOption"), QStringLiteral("1"));
    // Action 2 gets only a token, spelled in upper case, and no Details or DlgOption.
    s.save(kApp, sec + QStringLiteral("\\2"), QStringLiteral("Token"), QStringLiteral("FOIND"));

    ScopedScriptedMessages msgs;
    CPowerButton r;
    // The read still returns true with an unknown token: the action is kept rather than dropped.
    QVERIFY(gPBMethods.ReadPBSettings(r, 3));
    QCOMPARE(msgs.shown().size(), 1);
    QCOMPARE(msgs.shown().first().text,
             QStringLiteral("A tool with the token 'foGONE' was found in PowerButton 3 'Cleanup'.\r\n"
                            "This tool does not exist: it was probably deleted from Tools.dat.\r\n"
                            "It will be skipped"));
    QCOMPARE(msgs.shown().first().icon, Msg::Icon::Information);
    QCOMPARE(r.Count(), 2);
    // The unknown token gives an action with the toolNULL tool that keeps the stored Details.
    QCOMPARE(r.Item(1)->Tool()->Token(), QStringLiteral("toolNULL"));
    QCOMPARE(r.Item(1)->Details(), QStringLiteral("a=1"));
    QCOMPARE(r.Item(2)->Tool()->Token(), QStringLiteral("foIND")); // found without regard to case

    // Saved again, the action keeps what was stored: it works again once the tool is back.
    gPBMethods.SavePBSettings(r, 3);
    SettingsStore::instance().reload();
    QCOMPARE(s.get(kApp, sec + QStringLiteral("\\1"), QStringLiteral("Token")), QStringLiteral("foGONE"));
    QCOMPARE(s.get(kApp, sec + QStringLiteral("\\1"), QStringLiteral("Details")), QStringLiteral("a=1"));
    QCOMPARE(s.get(kApp, sec + QStringLiteral("\\1"), QStringLiteral("DlgOption")), QStringLiteral("1"));
    // Action 2 is written back in the catalogue's spelling, foIND, not the stored FOIND.
    QCOMPARE(s.get(kApp, sec + QStringLiteral("\\2"), QStringLiteral("Token")), QStringLiteral("foIND"));
}

void TestPBStorage::missingValueKeepsPreviousAction()
{
    SettingsStore &s = SettingsStore::instance();
    const QString sec = QStringLiteral("PowerButtons\\Button 5");
    // Saved out of order, so the read has to sort numerically: 2, 9, 10, where text order would
    // put "10" before "2".
    for (int i : {10, 2, 9}) {
        const QString sub = sec + QLatin1Char('\\') + QString::number(i);
        // Action 9 uses caUPP, actions 2 and 10 foIND; DlgOption is the number mod 3, so 2, 0 and
        // 1.
        s.save(kApp, sub, QStringLiteral("Token"), i == 9 ? QStringLiteral("caUPP") : QStringLiteral("foIND"));
        // Action 10 gets no Details.
        if (i != 10)
            s.save(kApp, sub, QStringLiteral("Details"), QStringLiteral("k=%1").arg(i));
        s.save(kApp, sub, QStringLiteral("DlgOption"), QString::number(i % 3));
    }
    CPowerButton r;
    QVERIFY(gPBMethods.ReadPBSettings(r, 5));
    QCOMPARE(r.Count(), 3);
    // Numeric order 2, 9, 10; the tenth has no Details and keeps the ninth's.
    QCOMPARE(r.Item(1)->Details(), QStringLiteral("k=2"));
    QCOMPARE(r.Item(2)->Tool()->Token(), QStringLiteral("caUPP"));
    QCOMPARE(r.Item(3)->Details(), QStringLiteral("k=9"));
    // DlgOption 1 is action 10's own (10 mod 3), so only the missing Details is taken from action
    // 9.
    QCOMPARE(r.Item(3)->DlgOption(), 1);
}

void TestPBStorage::badNumberIsReportedAndKeepsWhatWasRead()
{
    SettingsStore &s = SettingsStore::instance();
    const QString sec = QStringLiteral("PowerButtons\\Button 6");
    s.save(kApp, sec, QStringLiteral("Name"), QStringLiteral("Broken"));
    // "big" cannot be read as a number; Name is stored before it and must stay.
    s.save(kApp, sec, QStringLiteral("FontSize"), QStringLiteral("big"));
    ScopedScriptedMessages msgs;
    CPowerButton r;
    // False because the button has no actions, as in neverSavedButton.
    QVERIFY(!gPBMethods.ReadPBSettings(r, 6));
    QCOMPARE(r.Name(), QStringLiteral("Broken"));
    QCOMPARE(msgs.shown().size(), 1);
    // The report ends with its error number and the method that read the value.
    QVERIFY(msgs.lastText().endsWith(QStringLiteral("(error 13)\r\n in CPowerButtonMethods::ReadPBSettings")));
}

// One value that cannot be used costs only itself: it is reported once a run, naming the
// button, the action and the value, and its default is used; the rest of the button is
// read, and saving the button keeps every action.
void TestPBStorage::storedValuesReadOneByOne_data()
{
    QTest::addColumn<QString>("value");    // below "PowerButtons\Button 6"
    QTest::addColumn<QString>("stored");   // as written in the file
    QTest::addColumn<QString>("read");     // the line of fields() that changes
    QTest::addColumn<QString>("report");   // "" when nothing is reported

    // Report prefixes: one for a button's fields, and one for an action that is filled in with its
    // number.
    const QString head = QStringLiteral("PowerButton 6 'Tidy': ");
    const QString action = QStringLiteral("PowerButton 6 'Tidy', action %1: ");
    // When Name itself is unusable, the report names the button by the default name that replaces
    // it.
    QTest::newRow("name not text") << "Name" << "@Rect(1 2 3 4)" << "Name=<Enter a name>"
                                   << "Type mismatch (PowerButton 6 '<Enter a name>': Name does not hold text; "
                                      "\"<Enter a name>\" is used) (error 13)";
    QTest::newRow("font not text") << "FontName" << "@Size(3 4)" << "FontName="
                                   << "Type mismatch (" + head + "FontName does not hold text; \"\" is used) (error 13)";
    QTest::newRow("size not a number") << "FontSize" << "abc" << "FontSize=16"
                                       << "Type mismatch (" + head
                                              + "FontSize holds \"abc\", which does not convert; 16 is used) (error 13)";
    QTest::newRow("size too big") << "FontSize" << "1e999" << "FontSize=16"
                                  << "Overflow (" + head + "FontSize holds \"1e999\", which is out of range; 16 is used) (error 6)";
    // Zero is taken as the default, not as an error, so nothing is reported.
    QTest::newRow("size 0 reads 16") << "FontSize" << "0" << "FontSize=16" << "";
    QTest::newRow("bold") << "Bold" << "maybe" << "Bold=false"
                          << "Type mismatch (" + head + "Bold holds \"maybe\", which does not convert; False is used) (error 13)";
    QTest::newRow("italic") << "Italic" << "2x" << "Italic=false"
                            << "Type mismatch (" + head + "Italic holds \"2x\", which does not convert; False is used) (error 13)";
    // Text allows at most three characters: "Td" in the hand-edited file fits and "ABCD" does not.
    QTest::newRow("text too long") << "Text" << "ABCD" << "Text="
                                   << "Invalid property value (" + head
                                          + "Text holds \"ABCD\", which is longer than 3 characters; \"\" is used) (error 380)";
    QTest::newRow("X") << "X" << "left" << "X=0"
                       << "Type mismatch (" + head + "X holds \"left\", which does not convert; 0 is used) (error 13)";
    QTest::newRow("Y") << "Y" << "--3" << "Y=0"
                       << "Type mismatch (" + head + "Y holds \"--3\", which does not convert; 0 is used) (error 13)";
    // A token that is not text reads as "", which no tool has, so the action gets toolNULL and
    // keeps its own option 0 and empty Details.
    QTest::newRow("token not text") << "2\\Token" << "@Point(1 2)" << "2=toolNULL|0|"
                                    << "Type mismatch (" + action.arg(2) + "Token does not hold text; \"\" is used) (error 13)";
    // This report carries no error number: it is the unknown-tool message, which is shown at every
    // reading.
    QTest::newRow("token not in the catalogue") << "2\\Token" << "caGONE" << "2=toolNULL|0|"
                                                << "A tool with the token 'caGONE' was found in PowerButton 6 'Tidy'.";
    // Action 3 keeps foUND and option 2; only its Details fall back to "".
    QTest::newRow("details not text") << "3\\Details" << "@Rect(0 0 1 1)" << "3=foUND|2|"
                                      << "Type mismatch (" + action.arg(3) + "Details does not hold text; \"\" is used) (error 13)";
    QTest::newRow("option not a number") << "2\\DlgOption" << "abc" << "2=caUPP|0|"
                                         << "Type mismatch (" + action.arg(2)
                                                + "DlgOption holds \"abc\", which does not convert; 0 is used) (error 13)";
    // The number is out of range, so the option falls back to 0 while the Details k=3 stay.
    QTest::newRow("option too big") << "3\\DlgOption" << "99999999999" << "3=foUND|0|k=3"
                                    << "Overflow (" + action.arg(3)
                                           + "DlgOption holds \"99999999999\", which is out of range; 0 is used) (error 6)";
}

void TestPBStorage::storedValuesReadOneByOne()
{
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QFETCH(QString, report);

    // The unedited file is read first to get the lines every row starts from.
    writeByHand(6, kHandEdited);
    CPowerButton good;
    QVERIFY(gPBMethods.ReadPBSettings(good, 6));
    QStringList expected = fields(good);
    // Eight field lines plus three actions; index 8 is the first action.
    QCOMPARE(expected.size(), 11);
    QCOMPARE(expected.at(8), QStringLiteral("1=foIND|1|Spaces=2, Text=>"));
    // The key before '=' picks the one line the row changes: "FontSize" for a field, or the action
    // number such as "2" for an action.
    const QString field = read.section(QLatin1Char('='), 0, 0);
    for (QString &line : expected) {
        if (line.section(QLatin1Char('='), 0, 0) == field)
            line = read;
    }

    // The file line is found by its full name, such as 2\Token, and given the stored value.
    QStringList edited = kHandEdited;
    for (QString &line : edited) {
        if (line.section(QLatin1Char('='), 0, 0) == value)
            line = value + QLatin1Char('=') + stored;
    }
    writeByHand(6, edited);
    ScopedScriptedMessages msgs;
    CPowerButton b;
    // True in every row: the three actions are still read.
    QVERIFY(gPBMethods.ReadPBSettings(b, 6));
    QCOMPARE(fields(b), expected);
    QCOMPARE(msgs.texts().size(), report.isEmpty() ? 0 : 1);
    if (!report.isEmpty()) {
        QVERIFY2(msgs.lastText().contains(report), qPrintable(msgs.lastText()));
        // Reports that carry an error number end with the method that read the value.
        if (report.contains(QStringLiteral("(error")))
            QVERIFY(msgs.lastText().endsWith(QStringLiteral("\r\n in CPowerButtonMethods::ReadPBSettings")));
    }

    // Read again (Cancel in the editor does): reported once a run.
    CPowerButton again;
    QVERIFY(gPBMethods.ReadPBSettings(again, 6));
    QCOMPARE(fields(again), expected);
    // (The message about a tool the catalogue lacks comes at every reading.)
    const bool everyReading = !report.isEmpty() && !report.contains(QStringLiteral("(error"));
    // With a report, the count after two reads is 2 for the unknown tool and 1 for the rest; with
    // none it stays 0.
    QCOMPARE(msgs.texts().size(), report.isEmpty() ? 0 : everyReading ? 2 : 1);

    // Saved and read back, nothing else is lost.
    gPBMethods.SavePBSettings(b, 6);
    SettingsStore::instance().reload();
    CPowerButton saved;
    QVERIFY(gPBMethods.ReadPBSettings(saved, 6));
    // Every line, the replaced one included, reads back as the expected list.
    QCOMPARE(fields(saved), expected);
}

void TestPBStorage::moreActionsThanAButtonHolds()
{
    QStringList lines {QStringLiteral("Name=Many")};
    // Each action gets a token and Details but no DlgOption.
    for (int i = 1; i <= 5000; ++i)
        lines << QStringLiteral("%1\\Token=caUPP").arg(i) << QStringLiteral("%1\\Details=n=%1").arg(i);
    writeByHand(4, lines);
    ScopedScriptedMessages msgs;
    CPowerButton b;
    QVERIFY(gPBMethods.ReadPBSettings(b, 4));
    // Only the first 192 are kept, in order: actions 1 to 192.
    QCOMPARE(b.Count(), 192);
    QCOMPARE(b.Item(1)->Details(), QStringLiteral("n=1"));
    QCOMPARE(b.Item(192)->Details(), QStringLiteral("n=192"));
    QCOMPARE(msgs.texts().size(), 1);
    // The count in the message is written with a thousands separator, as 5,000.
    QVERIFY2(msgs.lastText().contains(QStringLiteral("PowerButton 4 'Many' has 5,000 actions, more than the 192 a PowerButton "
                                                     "holds; the first 192 are kept")),
             qPrintable(msgs.lastText()));
    CPowerButton again;
    // Its result is left unchecked; only the message count matters, which stays at one since this
    // report is made once a run.
    gPBMethods.ReadPBSettings(again, 4);
    QCOMPARE(msgs.texts().size(), 1);
}

void TestPBStorage::eraseTree()
{
    // CRegistryTool answers registry-style paths from the store; here gSettingsKey plus "\Tree"
    // stands for the program's section Tree.
    CRegistryTool reg;
    SettingsStore &s = SettingsStore::instance();
    const QString root = gSettingsKey + QStringLiteral("\\Tree");
    // CheckRegistryKey gives 2 for a key that does not exist and -1 for one that does, as the
    // assertions below show.
    QCOMPARE(reg.CheckRegistryKey(CRegistryTool::HKEY_CURRENT_USER, root), 2);
    // Erasing a key that is not there fails.
    QVERIFY(!reg.EraseRegistryTree(CRegistryTool::HKEY_CURRENT_USER, root));

    s.save(kApp, QStringLiteral("Tree"), QStringLiteral("v"), QStringLiteral("1"));
    s.save(kApp, QStringLiteral("Tree\\a"), QStringLiteral("v"), QStringLiteral("1"));
    s.save(kApp, QStringLiteral("Tree\\a\\x"), QStringLiteral("v"), QStringLiteral("1"));
    s.save(kApp, QStringLiteral("Tree\\b"), QStringLiteral("v"), QStringLiteral("1"));
    s.save(kApp, QStringLiteral("Other"), QStringLiteral("v"), QStringLiteral("1"));
    QCOMPARE(reg.CheckRegistryKey(CRegistryTool::HKEY_CURRENT_USER, root), -1);
    // Only direct sub-keys are listed: a and b, not a\x.
    QCOMPARE(reg.EnumRegistryKeys(CRegistryTool::HKEY_CURRENT_USER, root), (QStringList{"a", "b"}));
    QVERIFY(!reg.DeleteRegistryKey(CRegistryTool::HKEY_CURRENT_USER, root)); // has sub-keys

    qint32 levels = -1, tot = 0, del = 0;
    // tot counts the keys found, Tree, a, a\x and b, and del those deleted; levels comes back as
    // 2, the depth of a\x below Tree, though passed in as -1.
    QVERIFY(reg.EraseRegistryTree(CRegistryTool::HKEY_CURRENT_USER, root, levels, &tot, &del));
    QCOMPARE(tot, 4);
    QCOMPARE(del, 4);
    QCOMPARE(levels, 2);
    QVERIFY(!s.sectionExists(kApp, QStringLiteral("Tree")));
    QCOMPARE(s.get(kApp, QStringLiteral("Other"), QStringLiteral("v")), QStringLiteral("1"));
    // A path outside the program's settings is reported as missing.
    QCOMPARE(reg.CheckRegistryKey(CRegistryTool::HKEY_CURRENT_USER, QStringLiteral("Software\\Elsewhere\\X")), 2);
}

// The keys above the sections: the root, "Software", the settings folder and the
// program's own key, with and without values in the store.
void TestPBStorage::upperLevels_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("check");
    QTest::addColumn<QStringList>("subKeys");
    // Prefix used by the rows that name the program's settings folder.
    const QString vb = QStringLiteral("Software\\VB and VBA Program Settings");
    QTest::newRow("root") << true << "" << -1 << QStringList {"Software"};
    // The root exists even when the store is empty, but lists nothing.
    QTest::newRow("root, empty store") << false << "" << -1 << QStringList {};
    QTest::newRow("Software") << true << "Software" << -1 << QStringList {"VB and VBA Program Settings"};
    // Software exists only while the store holds values.
    QTest::newRow("Software, empty store") << false << "Software" << 2 << QStringList {};
    QTest::newRow("settings folder") << true << vb << -1 << QStringList {"Murvane"};
    QTest::newRow("own key") << true << vb + "\\Murvane" << -1 << QStringList {"PowerButtons", "Preferences"};
    // Keys match without regard to case, and a trailing separator is ignored.
    QTest::newRow("own key, other case, trailing separator") << true << "software\\vb and vba program settings\\MURVANE\\"
                                                             << -1 << QStringList {"PowerButtons", "Preferences"};
    QTest::newRow("own key, empty store") << false << vb + "\\Murvane" << 2 << QStringList {};
    QTest::newRow("a section") << true << vb + "\\Murvane\\PowerButtons" << -1 << QStringList {"Button 2"};
    // Only this program's key is known beneath the settings folder.
    QTest::newRow("another program") << true << vb + "\\Other" << 2 << QStringList {};
    QTest::newRow("outside the settings") << true << "Software\\Elsewhere" << 2 << QStringList {};
    // A doubled separator makes an empty part, and the key is treated as missing.
    QTest::newRow("empty part") << true << "Software\\\\VB and VBA Program Settings" << 2 << QStringList {};
}

void TestPBStorage::upperLevels()
{
    QFETCH(bool, filled);
    QFETCH(QString, key);
    QFETCH(int, check);
    QFETCH(QStringList, subKeys);
    // Two sections are written so the store has values: Preferences and PowerButtons\Button 2.
    if (filled) {
        SettingsStore::instance().save(kApp, QStringLiteral("Preferences"), QStringLiteral("Sounds"), QStringLiteral("1"));
        SettingsStore::instance().save(kApp, QStringLiteral("PowerButtons\\Button 2"), QStringLiteral("Name"), QStringLiteral("x"));
    }
    CRegistryTool reg;
    QCOMPARE(reg.CheckRegistryKey(CRegistryTool::HKEY_CURRENT_USER, key), check);
    QCOMPARE(reg.EnumRegistryKeys(CRegistryTool::HKEY_CURRENT_USER, key), subKeys);
}

void TestPBStorage::eraseOwnKey()
{
    SettingsStore &s = SettingsStore::instance();
    s.save(kApp, QStringLiteral("Preferences"), QStringLiteral("Sounds"), QStringLiteral("1"));
    s.save(kApp, QStringLiteral("PowerButtons\\Button 2\\1"), QStringLiteral("Token"), QStringLiteral("foIND"));
    CRegistryTool reg;
    // The levels above the program's key are made up from the stores: they are not deleted.
    QVERIFY(!reg.DeleteRegistryKey(CRegistryTool::HKEY_CURRENT_USER, QStringLiteral("Software")));
    // The root, named by an empty path, is refused as well.
    QVERIFY(!reg.DeleteRegistryKey(CRegistryTool::HKEY_CURRENT_USER, QString()));
    // Both refusals leave the values in place.
    QVERIFY(s.hasValues(kApp));
    qint32 levels = 0, tot = 0, del = 0;
    QVERIFY(reg.EraseRegistryTree(CRegistryTool::HKEY_CURRENT_USER, gSettingsKey, levels, &tot, &del));
    // tot counts the program's key, Preferences, PowerButtons, Button 2 and its action 1.
    QCOMPARE(tot, 5);
    // levels comes back as 3, the depth of PowerButtons\Button 2\1, though passed in as 0.
    QCOMPARE(levels, 3);
    QVERIFY(!s.hasValues(kApp));
    // With every value gone the program's own key reads as missing.
    QCOMPARE(reg.CheckRegistryKey(CRegistryTool::HKEY_CURRENT_USER, gSettingsKey), 2);
}

// Builds main on QCoreApplication, so these tests run without a GUI.
QTEST_GUILESS_MAIN(TestPBStorage)
#include "test_pbstorage.moc"
