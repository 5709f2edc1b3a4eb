/*
 * Exercises the platform layer through Qt Test: the settings store, the Vb-style conversions and
 * random numbers, code-page letters, an in-memory text view, the file dialog's start folder and
 * window placement. Slots run in declaration order against one SettingsStore singleton, so
 * initTestCase first points its folder at a temporary directory and reloads, and later settings
 * slots see what earlier ones saved. Each data-driven slot pairs a _data method that builds named
 * rows with a slot that fetches that row's columns and checks one call against them.
 */
#include "core/platform/services/filedialog.h"
#include "core/platform/text/letters.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vbrandom.h"
#include "core/platform/windows/windowplacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsRoundTrip();
    void settingsChildSectionsInNumberOrder();
    void settingsHandEditedListIsJoined();
    void counterIncrements();
    void failedWriteKeepsTheChanges();
    void val_data();
    void val();
    void clngRoundsHalvesToEven();
    void conversionsRaise();
    void conversionErrorNumbers_data();
    void conversionErrorNumbers();
    void randomSequenceIsFixed();
    void cp1252BothWays();
    void memoryViewRules();
    void fileDialogOpensInAFolderThatExists_data();
    void fileDialogOpensInAFolderThatExists();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void windowReopensWhereItsFrameWas_data();
    void windowReopensWhereItsFrameWas();

private:
    // Config folder for the whole run; it lives as long as the test object, so every settings file
    // written lands in it and is deleted with it.
    QTemporaryDir m_dir;
};

void TestPlatform::initTestCase()
{
    // Must be set before reload, since the store finds its folder through this variable; without
    // it the tests would read and write the user's real settings.
    qputenv("MURVANE_CONFIG_DIR", m_dir.path().toLocal8Bit());
    SettingsStore::instance().reload();
}

void TestPlatform::settingsRoundTrip()
{
    SettingsStore &s = SettingsStore::instance();
    s.save("Murvane", "Preferences", "Show Tips at Startup", "1");
    // A backslash in the section name makes a nested section; reading it back after the reload
    // with a forward slash shows both separators name the same section.
    s.save("Murvane", "PowerButtons\\Button 3", "Details", "Spaces=4, Text=>>, RadioButton=1");
    QCOMPARE(s.get("Murvane", "PowerButtons\\Button 3", "Details"), QStringLiteral("Spaces=4, Text=>>, RadioButton=1"));
    QCOMPARE(s.get("Murvane", "Preferences", "Show Tips at Startup"), QStringLiteral("1"));
    // A missing key gives the supplied default.
    QCOMPARE(s.get("Murvane", "Preferences", "Missing", "dflt"), QStringLiteral("dflt"));
    // Reload rereads the files, so the checks after it see what reached the store's storage, not
    // only the values just saved.
    s.reload();
    QCOMPARE(s.get("Murvane", "PowerButtons/Button 3", "Details"), QStringLiteral("Spaces=4, Text=>>, RadioButton=1"));
    QVERIFY(s.sectionExists("Murvane", "PowerButtons\\Button 3"));
    // Removing the parent section takes its nested sections with it.
    s.remove("Murvane", "PowerButtons");
    QVERIFY(!s.sectionExists("Murvane", "PowerButtons\\Button 3"));
}

void TestPlatform::settingsChildSectionsInNumberOrder()
{
    SettingsStore &s = SettingsStore::instance();
    for (int i : {10, 2, 1, 9, 11})
        s.save("Murvane", QStringLiteral("PB\\Button 1\\%1").arg(i), "Token", "x");
    // Children come back in numeric order; a plain string sort would put 10 and 11 before 2.
    QCOMPARE(s.childSections("Murvane", "PB\\Button 1"), (QStringList{"1", "2", "9", "10", "11"}));
}

void TestPlatform::settingsHandEditedListIsJoined()
{
    const QString app = QStringLiteral("HandEdited");
    // fileName maps an application name to its .ini file in the config folder; writing the raw
    // file and then reloading imitates an edit made by hand.
    QFile f(SettingsStore::instance().fileName(app));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Indent]\nText=a, b\n");
    f.close();
    SettingsStore::instance().reload();
    // The value holds an unquoted comma and blank, and the store must hand it back as the single
    // text typed.
    QCOMPARE(SettingsStore::instance().get(app, "Indent", "Text"), QStringLiteral("a, b"));
}

void TestPlatform::counterIncrements()
{
    // Counters live in a separate -Stats application file; the key starts absent, so two
    // increments read back as 2.
    Settings::incrementCounter("Usage", "foIND");
    Settings::incrementCounter("Usage", "foIND");
    QCOMPARE(SettingsStore::instance().get("Murvane-Stats", "Usage", "foIND"), QStringLiteral("2"));
    // No sync is called, so the file exists only because incrementCounter writes through to disk
    // itself.
    QVERIFY(QFile::exists(m_dir.path() + "/Murvane-Stats.ini"));
}

void TestPlatform::failedWriteKeepsTheChanges()
{
    // The settings folder lies under a file: no one can write there, root included.
    QTemporaryDir dir;
    const QString blocker = dir.path() + QStringLiteral("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("MURVANE_CONFIG_DIR", (blocker + QStringLiteral("/config")).toLocal8Bit());
    SettingsStore &s = SettingsStore::instance();
    // Reload after changing the variable so the singleton takes up the unwritable folder.
    s.reload();

    s.save("Murvane", "Indent", "Spaces", "7");
    // A failed write is reported as false, not thrown; the value stays in memory.
    QVERIFY(!s.sync("Murvane"));
    s.save("Murvane", "Indent", "Option", "Spaces");
    QVERIFY(!s.sync("Murvane")); // each write tells
    // Both values survive two failed writes.
    QCOMPARE(s.get("Murvane", "Indent", "Spaces"), QStringLiteral("7"));
    QCOMPARE(s.get("Murvane", "Indent", "Option"), QStringLiteral("Spaces"));

    // Once the folder can be written, the next write takes every change.
    QVERIFY(QFile::remove(blocker));
    // Making the folder where the blocker file stood lets the pending changes reach disk on the
    // next sync without saving them again.
    QVERIFY(QDir().mkpath(blocker + QStringLiteral("/config")));
    QVERIFY(s.sync("Murvane"));
    QFile written(blocker + QStringLiteral("/config/Murvane.ini"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray ini = written.readAll();
    // On failure the written bytes are printed to show what the file holds.
    QVERIFY2(ini.contains("Spaces=7") && ini.contains("Option=Spaces"), ini.constData());

    // The local temporary folder is deleted at the end of this slot, so pointing back at the run's
    // folder and reloading keeps later slots on the shared settings.
    qputenv("MURVANE_CONFIG_DIR", m_dir.path().toLocal8Bit());
    s.reload();
}

void TestPlatform::val_data()
{
    // Val reads the longest leading number and ignores the rest: blanks inside are skipped ("1 2
    // 3" gives 123), a second dot or a comma ends it ("1.2.3" gives 1.2, "1,5" gives 1), and text
    // with no digits gives 0.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "42" << 42.0;
    QTest::newRow("leading blanks") << "  12abc" << 12.0;
    QTest::newRow("inner blanks") << "1 2 3" << 123.0;
    QTest::newRow("decimal") << "9.75" << 9.75;
    QTest::newRow("two dots") << "1.2.3" << 1.2;
    QTest::newRow("negative") << "-3x" << -3.0;
    QTest::newRow("none") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // The &H prefix marks hexadecimal: FF is 15 × 16 + 15 = 255.
    QTest::newRow("hex") << "&HFF" << 255.0;
    QTest::newRow("comma stops") << "1,5" << 1.0;
    // A number beyond a double's range is a very large number, never 0.
    QTest::newRow("digits too many for a number") << QString(400, QLatin1Char('9')) << qInf();
    QTest::newRow("negative, digits too many") << "-" + QString(400, QLatin1Char('9')) + "x" << -qInf();
    QTest::newRow("exponent too large") << "1e400" << qInf();
    // An exponent below the smallest double underflows to 0, while overflow goes to infinity.
    QTest::newRow("exponent too small") << "1e-400" << 0.0;
}

void TestPlatform::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Vb::Val(text), expected);
}

void TestPlatform::clngRoundsHalvesToEven()
{
    // CLng rounds a half to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2 rather
    // than -3.
    QCOMPARE(Vb::CLng(2.5), 2);
    QCOMPARE(Vb::CLng(3.5), 4);
    QCOMPARE(Vb::CLng(-2.5), -2);
    // CInt returns a 16-bit qint16, so the expected value is cast for the two types to match.
    QCOMPARE(Vb::CInt(QStringLiteral("7")), qint16(7));
    // str prints a whole number without a decimal point and keeps the fractional digits a value
    // needs.
    QCOMPARE(Vb::str(4.0), QStringLiteral("4"));
    QCOMPARE(Vb::str(9.75), QStringLiteral("9.75"));
    // 65535 gets a comma every three digits counted from the right.
    QCOMPARE(Vb::formatThousands(65535), QStringLiteral("65,535"));
}

void TestPlatform::conversionsRaise()
{
    try {
        // Non-numeric text raises VbError 13 with its description, where Val would return 0.
        Vb::CLng(QStringLiteral("abc"));
        QFAIL("no error");
    } catch (const VbError &e) {
        QCOMPARE(e.number, 13);
        QCOMPARE(e.description, QStringLiteral("Type mismatch"));
    }
    try {
        // 40000 exceeds 32767, the top of CInt's 16-bit range, so it raises error 6.
        Vb::CInt(40000.0);
        QFAIL("no error");
    } catch (const VbError &e) {
        QCOMPARE(e.number, 6);
    }
    // An empty string is no number to CDbl either.
    QVERIFY_THROWS_EXCEPTION(VbError, Vb::CDbl(QString()));
    // CBool accepts the word true and treats "0" as false.
    QVERIFY(Vb::CBool("true"));
    QVERIFY(!Vb::CBool("0"));
}

void TestPlatform::conversionErrorNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cdbl");  // error number of CDbl, 0 for none
    QTest::addColumn<int>("cbool"); // error number of CBool, 0 for none
    QTest::newRow("blanks around") << " 70 " << 0 << 0;
    // Spellings of infinity and not-a-number, which strtod accepts, are refused with 13 by both
    // conversions.
    QTest::newRow("inf") << "inf" << 13 << 13;
    QTest::newRow("-INF") << "-INF" << 13 << 13;
    QTest::newRow("nan") << "nan" << 13 << 13;
    QTest::newRow("NaN") << "NaN" << 13 << 13;
    // 1e400 is well formed but too large for a double, so it raises 6 rather than 13.
    QTest::newRow("beyond a double") << "1e400" << 6 << 6;
}

void TestPlatform::conversionErrorNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, cdbl);
    QFETCH(int, cbool);
    // Runs f and returns the number of the VbError it throws, or 0 when it returns normally; other
    // exception types pass through.
    const auto errorOf = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const VbError &e) {
            return e.number;
        }
        return 0;
    };
    QCOMPARE(errorOf([&] { Vb::CDbl(text); }), cdbl);
    QCOMPARE(errorOf([&] { Vb::CBool(text); }), cbool);
    // isNumeric must agree with CDbl: true exactly on the rows where CDbl raised nothing.
    QCOMPARE(Vb::isNumeric(text), cdbl == 0);
}

void TestPlatform::randomSequenceIsFixed()
{
    // reset puts the generator back to its fixed starting state.
    VbRandom::reset();
    const double first = VbRandom::rnd();
    // The first value after reset is pinned to a constant within 1e-6, so the sequence is the same
    // on every run.
    QVERIFY(qAbs(first - 0.7055475) < 1e-6);
    VbRandom::reset();
    // A second reset yields the same first value exactly.
    QCOMPARE(VbRandom::rnd(), first);
}

void TestPlatform::cp1252BothWays()
{
    // Byte 150 lies in 128 to 159, where the code page differs from Latin-1; it maps to U+2013 and
    // back.
    QCOMPARE(Letters::fromCp1252(150), QChar(0x2013));
    QCOMPARE(Letters::toCp1252(QChar(0x2013)), 150);
    QCOMPARE(Letters::fromCp1252(233), QChar(0xE9));
    // A character with no byte in the code page, here U+03A9, gives 63.
    QCOMPARE(Letters::toCp1252(QChar(0x3A9)), 63);
    // Every byte value survives a decode and encode round trip.
    for (int c = 0; c < 256; ++c)
        QCOMPARE(Letters::toCp1252(Letters::fromCp1252(c)), c);
    // Bytes that are not valid UTF-8 are read in the code page and valid UTF-8 as UTF-8; both give
    // the same text here.
    QCOMPARE(Letters::decodeTextFile(QByteArray("caf\xe9")), QStringLiteral("café"));
    QCOMPARE(Letters::decodeTextFile(QByteArray("caf\xc3\xa9")), QStringLiteral("café"));
    bool cp1252 = false;
    // A UTF-8 byte order mark is stripped, and the flag reports that the code page was not used.
    QCOMPARE(Letters::decodeTextFile(QByteArray("\xef\xbb\xbf" "caf\xc3\xa9"), &cp1252), QStringLiteral("café"));
    QVERIFY(!cp1252);
    Letters::decodeTextFile(QByteArray("caf\xe9"), &cp1252);
    QVERIFY(cp1252);
    // Every code back to its byte; a character outside the code page fails the whole text.
    QByteArray bytes;
    // The decode and encode pair restores the original bytes, including 0x81, which the code page
    // leaves undefined.
    QVERIFY(Letters::encodeCp1252(Letters::decodeCp1252(QByteArray("\x80\x81 ?caf\xe9\xff")), bytes));
    QCOMPARE(bytes, QByteArray("\x80\x81 ?caf\xe9\xff"));
    QVERIFY(!Letters::encodeCp1252(QStringLiteral("caf\u00e9 \u03a9"), bytes));
    // A character beyond the Basic Multilingual Plane, held as a surrogate pair, fails the same
    // way.
    QVERIFY(!Letters::encodeCp1252(QStringLiteral("\U0001F600"), bytes));
}

void TestPlatform::memoryViewRules()
{
    MemoryTextView v;
    // setText turns each lone LF and lone CR into CRLF, so the seven characters given become nine.
    v.setText(QStringLiteral("ab\ncd\re"));
    QCOMPARE(v.text(), QStringLiteral("ab\r\ncd\r\ne"));
    QCOMPARE(v.selStart(), 0);
    v.select(3, 2); // starts between CR and LF: moves past the LF
    QCOMPARE(v.selStart(), 4);
    QCOMPARE(v.selText(), QStringLiteral("cd"));
    // The replacement's line break is made CRLF too, so "X\nY" goes in as 4 characters.
    v.setSelText(QStringLiteral("X\nY"));
    QCOMPARE(v.text(), QStringLiteral("ab\r\nX\r\nY\r\ne"));
    // The caret ends after the inserted text: 4 + 4 = 8, with nothing selected.
    QCOMPARE(v.selStart(), 8);
    QCOMPARE(v.selLength(), 0);
    // A start past the end is clamped to the length, and the length to 0.
    v.select(100, 5);
    QCOMPARE(v.selStart(), v.length());
    QCOMPARE(v.selLength(), 0);
    v.select(2, std::numeric_limits<int>::max()); // clamped to the end
    QCOMPARE(v.selStart(), 2);
    // The length is cut to what remains after the start.
    QCOMPARE(v.selLength(), v.length() - 2);
}

// Builds main() around a QCoreApplication only, so the tests need no display; the slots defined
// below it are declared in the class above.
QTEST_GUILESS_MAIN(TestPlatform)
// The file dialog never falls back to the working folder: a documents folder that was never
// made, or a remembered folder since deleted, opens the nearest folder above it.
void TestPlatform::fileDialogOpensInAFolderThatExists_data()
{
    QTest::addColumn<QString>("below");   // below a temporary folder ("" for none)
    QTest::addColumn<QString>("expected"); // below the same folder; "~" for the home folder

    QTest::newRow("an existing folder") << "sub" << "sub";
    QTest::newRow("with its slash") << "sub/" << "sub";
    // A missing folder gives its nearest existing ancestor however many levels are missing, and a
    // trailing slash changes nothing.
    QTest::newRow("a missing folder") << "sub/Documents" << "sub";
    QTest::newRow("missing two deep") << "sub/gone/deeper/" << "sub";
    QTest::newRow("no folder") << QString() << "~";
    // A relative path is not resolved against any folder; it goes to home like an empty one.
    QTest::newRow("a relative path") << "relative" << "~";
}

void TestPlatform::fileDialogOpensInAFolderThatExists()
{
    QFETCH(QString, below);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // Each row gets a fresh temporary folder with one real subfolder, sub, to climb to.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QString folder;
    // The relative row keeps the bare name; other rows are made absolute under the temporary
    // folder.
    if (below == QLatin1String("relative"))
        folder = below;
    else if (!below.isEmpty())
        folder = dir.path() + QLatin1Char('/') + below;
    const QString want = expected == QLatin1String("~") ? QDir::homePath() : dir.path() + QLatin1Char('/') + expected;
    QCOMPARE(FileDialog::existingFolder(folder), want);
}

// A window placed on a screen by its frame: the frame (title bar included) ends up inside the
// screen's free area, the window cut to it when it is larger, never below its minimum size;
// one that still does not fit keeps its title bar and close box on the screen.
void TestPlatform::windowFitsTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("wanted");    // the frame's top-left; (-1, -1): centred on the screen
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QPoint>("frameTopLeft");
    QTest::addColumn<QSize>("placedSize");

    // Margins of a thin frame: 1 left and right, 20 on top for the title bar, 5 below, so a
    // 620×400 window occupies 622×425.
    const QMargins openbox(1, 20, 1, 5);
    const QMargins usual(8, 32, 8, 8);
    const QPoint centred(-1, -1);
    QTest::newRow("fits where wanted") << QRect(0, 0, 1280, 1024) << QPoint(100, 100) << QSize(620, 400)
                                       << QSize(300, 200) << openbox << QPoint(100, 100) << QSize(620, 400);
    // Centring the 737×577 frame in 800×600: (800 − 737)/2 = 31.5 gives x 31, and (600 − 577)/2 =
    // 11.5 gives y 11.
    QTest::newRow("Naverlin at 800x600, centred") << QRect(0, 0, 800, 600) << centred << QSize(735, 552)
                                                  << QSize(735, 552) << openbox << QPoint(31, 11) << QSize(735, 552);
    // With 8, 32, 8, 8 margins the frame is 751×592, and centring gives (24.5, 4), placed at (24,
    // 4).
    QTest::newRow("Naverlin at 800x600, a larger frame expected") << QRect(0, 0, 800, 600) << centred << QSize(735, 552)
                                                                   << QSize(735, 552) << usual << QPoint(24, 4)
                                                                   << QSize(735, 552);
    // The frame's top at −20 would hide the title bar, so y moves to the screen's top.
    QTest::newRow("title bar above the screen comes down") << QRect(0, 0, 800, 600) << QPoint(22, -20) << QSize(735, 552)
                                                           << QSize(735, 552) << openbox << QPoint(22, 0)
                                                           << QSize(735, 552);
    // The free area starts at y 30, so a frame wanted at y 0 is pushed down to 30.
    QTest::newRow("below a panel") << QRect(0, 30, 800, 570) << QPoint(22, 0) << QSize(400, 300) << QSize(100, 100)
                                   << openbox << QPoint(22, 30) << QSize(400, 300);
    // The 577-tall frame cannot fit in 570 and the minimum forbids shrinking, so the top stays at
    // 30 and the bottom runs off.
    QTest::newRow("too tall for the minimum: title bar stays") << QRect(0, 30, 800, 570) << QPoint(22, 0)
                                                               << QSize(735, 552) << QSize(735, 552) << openbox
                                                               << QPoint(22, 30) << QSize(735, 552);
    // The frame moves back in: 1280 − 402 = 878 and 1024 − 325 = 699.
    QTest::newRow("off the right and the bottom") << QRect(0, 0, 1280, 1024) << QPoint(1200, 1000) << QSize(400, 300)
                                                  << QSize(100, 100) << openbox << QPoint(878, 699) << QSize(400, 300);
    QTest::newRow("off the left") << QRect(0, 0, 1280, 1024) << QPoint(-1995, 100) << QSize(400, 300) << QSize(100, 100)
                                  << openbox << QPoint(0, 100) << QSize(400, 300);
    // The width is cut to 1280 − 2 = 1278 so the frame fills the screen, still above the 500
    // minimum.
    QTest::newRow("wider than the screen is cut") << QRect(0, 0, 1280, 1024) << QPoint(-1995, 100) << QSize(32767, 400)
                                                  << QSize(500, 300) << openbox << QPoint(0, 100) << QSize(1278, 400);
    // Centring gives a negative x, which fit moves to 0; y is (1024 − 425)/2 = 299.5, placed at
    // 299.
    QTest::newRow("2418 wide on 1280") << QRect(0, 0, 1280, 1024) << centred << QSize(2418, 400) << QSize(620, 400)
                                       << openbox << QPoint(0, 299) << QSize(1278, 400);
    // The height is cut to 600 − 25 = 575.
    QTest::newRow("taller than the screen is cut") << QRect(0, 0, 800, 600) << QPoint(0, 0) << QSize(400, 900)
                                                   << QSize(100, 100) << openbox << QPoint(0, 0) << QSize(400, 575);
    // Cutting to the screen would break the 900×650 minimum, so the window shrinks only to the
    // minimum and its frame starts at the screen's corner.
    QTest::newRow("never below the minimum") << QRect(0, 0, 800, 600) << centred << QSize(1000, 700) << QSize(900, 650)
                                             << openbox << QPoint(0, 0) << QSize(900, 650);
    // Coordinates are absolute: x 100 lies left of this screen, so the frame moves to 1280.
    QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << QPoint(100, 100) << QSize(400, 300) << QSize(100, 100)
                                   << openbox << QPoint(1280, 100) << QSize(400, 300);
    // With zero margins the window is its own frame: 800 − 400 = 400 and 600 − 300 = 300.
    QTest::newRow("no frame") << QRect(0, 0, 800, 600) << QPoint(500, 400) << QSize(400, 300) << QSize(100, 100)
                              << QMargins() << QPoint(400, 300) << QSize(400, 300);
}

void TestPlatform::windowFitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, wanted);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, frameTopLeft);
    QFETCH(QSize, placedSize);
    if (wanted == QPoint(-1, -1))
        wanted = WindowPlacement::centredOver(available, size, frame);
    const WindowPlacement::Placement placed = WindowPlacement::fit(available, wanted, size, minimum, frame);
    QCOMPARE(placed.frameTopLeft, frameTopLeft);
    QCOMPARE(placed.size, placedSize);
    // The title bar is on the screen; so is the whole frame whenever the minimum allows it.
    QVERIFY(available.contains(placed.frameTopLeft));
    const QRect frameRect(placed.frameTopLeft, placed.size.grownBy(frame));
    // Full containment is required only when the minimum plus frame fits; otherwise only the title
    // bar's corner is checked above.
    if (minimum.grownBy(frame).height() <= available.height() && minimum.grownBy(frame).width() <= available.width())
        QVERIFY(available.contains(frameRect));
}

// A window shown again goes where its frame was, not where its inside was: placed by its
// inside's corner it would come back a title bar lower and a border to the right each time.
void TestPlatform::windowReopensWhereItsFrameWas_data()
{
    QTest::addColumn<QRect>("frameRect");
    QTest::addColumn<QRect>("inner");
    QTest::addColumn<QMargins>("frame");
    QTest::addRow("openbox") << QRect(538, 429, 202, 125) << QRect(539, 449, 200, 100) << QMargins(1, 20, 1, 5);
    // Margins come from comparing the two rectangles: left 108 − 100 = 8, top 82 − 50 = 32, right
    // 516 − 508 = 8, bottom 390 − 382 = 8.
    QTest::addRow("thick borders") << QRect(100, 50, 416, 340) << QRect(108, 82, 400, 300) << QMargins(8, 32, 8, 8);
    QTest::addRow("no frame") << QRect(10, 10, 200, 100) << QRect(10, 10, 200, 100) << QMargins();
}

void TestPlatform::windowReopensWhereItsFrameWas()
{
    QFETCH(QRect, frameRect);
    QFETCH(QRect, inner);
    QFETCH(QMargins, frame);
    QCOMPARE(WindowPlacement::frameMargins(frameRect, inner), frame);
    // frameTopLeft subtracts the left and top margins from the inner corner.
    const QPoint again = WindowPlacement::frameTopLeft(inner, frame);
    QCOMPARE(again, frameRect.topLeft());
    // Placed there, the window is where it was.
    const WindowPlacement::Placement placed =
        WindowPlacement::fit(QRect(0, 0, 1280, 1024), again, inner.size(), QSize(), frame);
    // Adding the left and top margins back to the placed frame corner recovers the inner corner
    // exactly.
    QCOMPARE(placed.frameTopLeft + QPoint(frame.left(), frame.top()), inner.topLeft());
}

#include "test_platform.moc"
