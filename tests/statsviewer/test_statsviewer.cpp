/*
 * Qt Test suite for the usage statistics viewer. It first checks the plain functions (period
 * figures, tool rows and their bullet bars, the tool catalogue reader, the snapshot reader) and
 * then the frmMain window's labels, list, layout, key order and error reports. initTestCase points
 * the config, data and program environment variables at two temporary folders and fixes the locale
 * and title. init rewrites Tools.dat from kCatalogue, deletes the stats file and reloads the
 * settings store, so each test starts with the same catalogue and no counters unless it calls
 * writeStats. Window tests set a clock returning kNow so day counts are fixed, and faults are
 * expected either as a thrown VbError with its number or as one message captured by
 * ScopedScriptedMessages.
 */
#include "core/platform/appinfo.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/windows/twips.h"
#include "core/platform/vb/vberror.h"
#include "statsviewer/engine/toolcatalogue.h"
#include "statsviewer/engine/usagereport.h"
#include "statsviewer/engine/usagesnapshot.h"
#include "statsviewer/window/statswindow.h"
#include "tests/common/tabwalk.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace UsageReport;

namespace {

// The fixed "now": period gets it directly and the windows get it through setClock, so every
// secondsAgo offset and every stored date is measured back from it.
const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0, 0));
// U+2022, the character bars are built from; fixedWidth counts only this character, so any other
// text in a bar costs nothing.
const QChar kBullet(0x2022);

// Every bullet is 100 twips wide.
double fixedWidth(const QString &text) { return 100.0 * text.count(kBullet); }

// A failing QVERIFY here returns from this helper only: the test is marked failed but its caller
// goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Fields are token;name;flag;tooltip. The '>' header line is not stored as a tool, "&&" shows as
// "&" in names, and the tooltip keeps everything after the third semicolon, such as "Sort lines;
// hidden".
const QByteArray kCatalogue =
    "# Tools\n"
    ">;Format;0;Layout tools\n"
    "foIND;Indent;1;Indent lines\n"
    "ccUPP;UPPER CASE;0;Upper case\n"
    "soALP;Sort && order;2;Sort lines; hidden\n";

// "name|count|bullets" per row.
QStringList describe(const QVector<ToolRow> &rows)
{
    QStringList out;
    // The bar is compared by its length in bullets only, not by its characters.
    for (const ToolRow &r : rows)
        out << QStringLiteral("%1|%2|%3").arg(r.name, r.count).arg(r.bar.size());
    return out;
}

} // namespace

// Test slots run in declaration order, each wrapped by init. m_config holds the stats file and
// m_program holds Tools.dat.
class TestStatsViewer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void period_data();
    void period();
    void periodCountNotANumber();
    void badDateRaises();

    void toolRows_data();
    void toolRows();
    void toolRowsAllZero();
    void bulletRuler_data();
    void bulletRuler();

    void catalogue();
    void catalogueFaults_data();
    void catalogueFaults();
    void snapshotReadsStoreOrder();

    void windowShowsCounters();
    void windowResizeAndRefreshReread();
    void windowOpensWithItsFrameOnTheScreen();
    void barWidthIsTheBarColumnLess200();
    void keysFollowTheLayout();
    void windowFaults_data();
    void windowFaults();
    void windowCounterNotANumberReportedOnce();

private:
    ToolCollection tools() const;
    void writeStats(const QByteArray &ini);

    QTemporaryDir m_config;
    QTemporaryDir m_program;
};

void TestStatsViewer::initTestCase()
{
    QVERIFY(m_config.isValid() && m_program.isValid());
    // These must be set before any settings reload or catalogue read, so the store and catalogue
    // use the temporary folders rather than the user's.
    qputenv("MURVANE_CONFIG_DIR", m_config.path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_config.path().toLocal8Bit());
    qputenv("MURVANE_PROGRAM_DIR", m_program.path().toLocal8Bit());
    // The C locale gives '.' as the decimal separator in the expected "2.0 per day" strings.
    QLocale::setDefault(QLocale::c());
    // The title shows up as the window title and in the error message title checked in
    // windowFaults.
    AppInfo::setTitle(QStringLiteral("Naverlin"));
}

void TestStatsViewer::init()
{
    writeFile(m_program.filePath("Tools.dat"), kCatalogue);
    QFile::remove(m_config.filePath("Murvane-Stats.ini"));
    // Reload so the store drops counters cached from the previous test's file.
    SettingsStore::instance().reload();
}

ToolCollection TestStatsViewer::tools() const
{
    // Reads the file anew on each call, so a test that rewrites Tools.dat first sees its own
    // content. A bad file throws VbError from here.
    return ToolCatalogue::loadTools(m_program.filePath("Tools.dat"));
}

void TestStatsViewer::writeStats(const QByteArray &ini)
{
    writeFile(m_config.filePath("Murvane-Stats.ini"), ini);
}

void TestStatsViewer::period_data()
{
    // secondsAgo -1 stores no date at all; period then reports kNow's text as the date.
    QTest::addColumn<qint64>("secondsAgo"); // -1: no date stored
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("shownCount");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("time");
    const qint64 day = 86400;
    // Worked example: 70 runs over 35 days give 70 / 35 = 2.0 per day, and 35 days is 28 days or
    // more, so time shows as 35 / 7 = 5.0 weeks.
    QTest::newRow("35 days, 70 runs") << 35 * day << "70" << "70" << "2.0 per day" << "5.0 weeks";
    QTest::newRow("10 days") << 10 * day << "70" << "70" << "7.0 per day" << "10.0 days";
    // Under a day the average divides by one whole day (3 / 1 = 3.0), while the time still shows
    // the fraction: 0.25 days rounds to 0.3.
    QTest::newRow("6 hours counts as a day") << 6 * 3600LL << "3" << "3" << "3.0 per day" << "0.3 days";
    QTest::newRow("exactly one day") << day << "3" << "3" << "3.0 per day" << "1.0 days";
    // The average keeps up to two decimals (10 / 3 = 3.33) and at least one (10 / 4 = 2.5).
    QTest::newRow("two decimals") << 3 * day << "10" << "10" << "3.33 per day" << "3.0 days";
    QTest::newRow("one decimal kept") << 4 * day << "10" << "10" << "2.5 per day" << "4.0 days";
    // 27.5 days is below the 28-day switch, so it stays in days; 55 / 27.5 = 2.0.
    QTest::newRow("27.5 days are days") << 27 * day + 12 * 3600 << "55" << "55" << "2.0 per day" << "27.5 days";
    QTest::newRow("28 days are weeks") << 28 * day << "14" << "14" << "0.5 per day" << "4.0 weeks";
    // With no time passed the average is 0.0 rather than count divided by the one-day minimum.
    QTest::newRow("same moment") << 0LL << "5" << "5" << "0.0 per day" << "0.0 days";
    QTest::newRow("no date reads as now") << -1LL << "5" << "5" << "0.0 per day" << "0.0 days";
    QTest::newRow("missing count") << 10 * day << "" << "0" << "0.0 per day" << "10.0 days";
    QTest::newRow("negative count shows 0") << 10 * day << "-5" << "0" << "0.0 per day" << "10.0 days";
}

void TestStatsViewer::period()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, count);
    // dateText formats kNow less the offset in the stored form; readDate is its reverse.
    const QString date = secondsAgo < 0 ? QString() : dateText(kNow.addSecs(-secondsAgo));
    QVector<Problem> problems;
    const PeriodFigures f = UsageReport::period(date, "Registration/FirstUseDate", count,
                                                "Registration/Count", kNow, QLocale::c(), &problems);
    QCOMPARE(f.date, secondsAgo < 0 ? QStringLiteral("2026-06-15 12:00:00") : date);
    QTEST(f.count, "shownCount");
    QTEST(f.average, "average");
    QTEST(f.time, "time");
    QVERIFY(problems.isEmpty());
}

void TestStatsViewer::periodCountNotANumber()
{
    QVector<Problem> problems;
    // A count that is not a number shows as 0 and adds exactly one Problem that names the value
    // and quotes the bad text.
    const PeriodFigures f = UsageReport::period("2026-06-05 12:00:00", "Usage/StartDate", "lots",
                                                "Usage/Count", kNow, QLocale::c(), &problems);
    QCOMPARE(f.count, QStringLiteral("0"));
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.first().valueName, QStringLiteral("Usage/Count"));
    QVERIFY(problems.first().description().contains("lots"));
}

void TestStatsViewer::badDateRaises()
{
    // A date without a time reads as midnight of that day.
    QCOMPARE(readDate("2026-06-05", "x"), QDateTime(QDate(2026, 6, 5), QTime(0, 0)));
    // Both free text and an impossible month or day throw VbError 13 naming the value, even though
    // no problems list is given.
    for (const QString &bad : {QStringLiteral("yesterday"), QStringLiteral("2026-13-40 10:00:00")}) {
        try {
            UsageReport::period(bad, "Usage/StartDate", "1", "Usage/Count", kNow, QLocale::c(), nullptr);
            QFAIL("no error");
        } catch (const VbError &e) {
            QCOMPARE(e.number, 13);
            QVERIFY(e.description.contains("Usage/StartDate"));
        }
    }
}

void TestStatsViewer::toolRows_data()
{
    QTest::addColumn<int>("toolUse");
    QTest::addColumn<QStringList>("rows");
    // Since installation: foIND 10 (4 by PowerButtons), ccUPP 5 (none), an unknown token.
    // Since the last update: "Count" and "StartDate" are left out of the largest count; the
    // PowerButton count of ccUPP is above its total.
    QTest::newRow("0 all") << 0 << QStringList{"Indent|10|9", "UPPER CASE|5|4"};
    // Worked example with a 1,000-twip ruler of 100-twip bullets: counts scale to the largest
    // all-tools count of the group, 10 since installation, and foind 4 gives 400 twips, 3 bullets.
    // The lowercase "foind" still matches foIND.
    QTest::newRow("1 PowerButtons") << 1 << QStringList{"Indent|4|3", "UPPER CASE|0|0"};
    QTest::newRow("2 manual") << 2 << QStringList{"Indent|6|5", "UPPER CASE|5|4"};
    // Since the last update the largest count is 8 (Count 1000 is left out), so soALP 8 fills the
    // bar with 9 bullets and foIND 2 gives 250 twips, 2 bullets.
    QTest::newRow("3 period all") << 3 << QStringList{"Sort & order|8|9", "Indent|2|2"};
    // soALP's PowerButton count of 9 is above the largest count of 8, yet its bar stops at 9
    // bullets, the full ruler length.
    QTest::newRow("4 period PowerButtons") << 4 << QStringList{"Sort & order|9|9", "Indent|0|0"};
    // Manual counts are all minus PowerButton counts: soALP 8 - 9 shows as 0, and foIND keeps 2
    // with 2 bullets against the largest count of 8.
    QTest::newRow("5 period manual below zero") << 5 << QStringList{"Sort & order|0|0", "Indent|2|2"};
}

void TestStatsViewer::toolRows()
{
    QFETCH(int, toolUse);
    UsageSnapshot s;
    // zzOLD has no catalogue entry, so it yields no row; the rows keep the order of this list.
    s.totUsage = {{"foIND", "10"}, {"zzOLD", "3"}, {"ccUPP", "5"}};
    s.totPBUsage = {{"foind", "4"}};
    s.usage = {{"Count", "1000"}, {"StartDate", "2026-06-01 10:00:00"}, {"soALP", "8"}, {"foIND", "2"}};
    s.pbUsage = {{"soALP", "9"}};
    BulletRuler ruler(fixedWidth);
    // 1000 is the bar length in twips that the ruler fills.
    const QVector<ToolRow> rows = UsageReport::toolRows(s, tools(), toolUse, 1000, ruler);
    QTEST(describe(rows), "rows");
    // The first row's tooltip comes from the catalogue's fourth field of that tool.
    QCOMPARE(rows.first().tooltip, toolUse < 3 ? QStringLiteral("Indent lines") : QStringLiteral("Sort lines; hidden"));
}

void TestStatsViewer::toolRowsAllZero()
{
    UsageSnapshot s;
    s.totUsage = {{"foIND", "0"}, {"ccUPP", "0"}};
    BulletRuler ruler(fixedWidth);
    // With every count zero there is nothing to scale to: counts show 0 and bars stay empty.
    QCOMPARE(describe(UsageReport::toolRows(s, tools(), TotalAll, 1000, ruler)),
             (QStringList{"Indent|0|0", "UPPER CASE|0|0"}));
}

void TestStatsViewer::bulletRuler_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("bulletWidth");
    QTest::addColumn<int>("bullets");
    // A bar must stay strictly narrower than its length: 10 bullets measure exactly 1000, so only
    // 9 fit, while 1000.5 lets the tenth in.
    QTest::newRow("must stay narrower") << 1000.0 << 100.0 << 9;
    QTest::newRow("just over") << 1000.5 << 100.0 << 10;
    QTest::newRow("shorter than one bullet") << 99.0 << 100.0 << 0;
    QTest::newRow("no length") << 0.0 << 100.0 << 0;
    // Bullets that measure 0 twips give an empty bar rather than an endless one.
    QTest::newRow("bullets without width end") << 1000.0 << 0.0 << 0;
}

void TestStatsViewer::bulletRuler()
{
    QFETCH(double, length);
    QFETCH(double, bulletWidth);
    // The measure is proportional to the string length, so only the bullet count matters.
    BulletRuler ruler([bulletWidth](const QString &t) { return bulletWidth * t.size(); });
    QTEST(int(ruler.bar(length).size()), "bullets");
}

void TestStatsViewer::catalogue()
{
    // Exercises comment lines with leading spaces, a bare '#', blank lines, a CR LF line end and
    // trailing blank lines, none of which become tools.
    writeFile(m_program.filePath("Tools.dat"),
              "  # comment\n#\n\n>;Group;0;Header tip\n"
              "foXYZ;Example;3;Tip; with semicolon\r\n"
              "foROU;Rounded;1.6;Rounded flags\n"
              "foABC;No flags;abc\n\n\n");
    const ToolCollection t = tools();
    QCOMPARE(t.Count(), 3);
    QVERIFY(!t.contains(">Group") && !t.contains(">"));
    // Tokens are looked up case-insensitively: "FOXYZ" finds foXYZ.
    QCOMPARE(t.Item("FOXYZ")->Tooltip(), QStringLiteral("Tip; with semicolon"));
    // Only a whole-number flag of 3 gives a dialog here; 1.6 and "abc" do not, and a line without
    // a fourth field has an empty tooltip.
    QVERIFY(t.Item("foXYZ")->gotDialog());
    QVERIFY(!t.Item("foROU")->gotDialog());
    QVERIFY(!t.Item("foABC")->gotDialog());
    QCOMPARE(t.Item("foABC")->Tooltip(), QString());
}

void TestStatsViewer::catalogueFaults_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<int>("error");
    // No file gives error 53. Tokens that differ only in case count as duplicates and give error
    // 457.
    QTest::newRow("missing") << QByteArray() << 53;
    QTest::newRow("duplicate token") << QByteArray("foIND;A;0;x\nFOind;B;0;y\n") << 457;
}

void TestStatsViewer::catalogueFaults()
{
    QFETCH(QByteArray, content);
    // Removed first so that the "missing" row really finds no file.
    QFile::remove(m_program.filePath("Tools.dat"));
    if (!content.isEmpty())
        writeFile(m_program.filePath("Tools.dat"), content);
    try {
        tools();
        QFAIL("no error");
    } catch (const VbError &e) {
        QTEST(e.number, "error");
    }
}

void TestStatsViewer::snapshotReadsStoreOrder()
{
    writeStats("[Registration]\nFirstUseDate=2026-05-11 12:00:00\nCount=70\n"
               "[TotUsage]\nfoIND=3\nccUPP=2\n");
    const UsageSnapshot s = UsageSnapshot::read();
    QCOMPARE(s.firstUseDate, QStringLiteral("2026-05-11 12:00:00"));
    QCOMPARE(s.totalCount, QStringLiteral("70"));
    // A section absent from the file reads as an empty string, not as an error.
    QVERIFY(s.startDate.isEmpty());
    QCOMPARE(s.totUsage.size(), 2);
    // Murvane writes a counter while the viewer runs: the next read sees it.
    SettingsStore::instance().save("Murvane-Stats", "TotUsage", "soALP", "1");
    // The save only reaches a later read once it is synced; the read then sees the third TotUsage
    // key.
    SettingsStore::instance().sync("Murvane-Stats");
    QCOMPARE(UsageSnapshot::read().totUsage.size(), 3);
}

void TestStatsViewer::windowShowsCounters()
{
    writeStats("[Registration]\nFirstUseDate=2026-05-11 12:00:00\nCount=70\n"
               "[Usage]\nStartDate=2026-06-05 12:00:00\nCount=20\nfoIND=2\n"
               "[TotUsage]\nfoIND=10\nccUPP=5\nzzOLD=1\n[TotPBUsage]\nfoIND=4\n");
    // Form_Load returns false on a fault, so each window test checks it before reading any widget.
    Naverlin::frmMain w;
    w.setClock([] { return kNow; });
    QVERIFY(w.Form_Load());
    QCOMPARE(w.windowTitle(), QStringLiteral("Naverlin"));
    QCOMPARE(w.findChild<QLabel *>("labTitle")->text(), QStringLiteral("Naverlin for QS Murvane\u2122"));
    QVERIFY(!w.findChild<QLabel *>("labUser")->text().isEmpty());
    QCOMPARE(w.minimumSize(), QSize(735, 552));
    auto label = [&w](const char *name) { return w.findChild<QLabel *>(name)->text(); };
    // Installation figures: 2026-05-11 to 2026-06-15 is 35 days, so 70 runs give 2.0 per day and
    // 5.0 weeks; since the update, 20 runs over 10 days give 2.0 per day.
    QCOMPARE(label("labStartDate"), QStringLiteral("2026-05-11 12:00:00"));
    QCOMPARE(label("labTotUsage"), QStringLiteral("70"));
    QCOMPARE(label("labTotAverage"), QStringLiteral("2.0 per day"));
    QCOMPARE(label("labTime"), QStringLiteral("5.0 weeks"));
    QCOMPARE(label("labLastDate"), QStringLiteral("2026-06-05 12:00:00"));
    QCOMPARE(label("labUsage"), QStringLiteral("20"));
    QCOMPARE(label("labAverage"), QStringLiteral("2.0 per day"));
    QCOMPARE(label("labLastTime"), QStringLiteral("10.0 days"));

    auto *combo = w.findChild<QComboBox *>("cmbToolUse");
    // Six period choices; their index is the toolUse value passed to toolRows (0 to 5).
    QCOMPARE(combo->count(), 6);
    QCOMPARE(combo->itemText(4), QStringLiteral("Tools used via PowerButtons since last update"));
    auto *list = w.findChild<QTreeWidget *>("lvwToolStats");
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Uses"));
    QCOMPARE(list->headerItem()->text(2), QString());
    QCOMPARE(list->columnWidth(0), 120);
    QCOMPARE(list->columnWidth(1), 40);
    QVERIFY(w.findChild<QPushButton *>("cmdRefresh")->isDefault());

    auto rows = [list] {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
        return out;
    };
    // The store lists values by name.
    QCOMPARE(rows(), (QStringList{"UPPER CASE|5", "Indent|10"}));
    QCOMPARE(list->topLevelItem(1)->toolTip(0), QStringLiteral("Indent lines"));
    // foIND's 10 gives a longer bar than ccUPP's 5, and the smaller bar still has bullets.
    QVERIFY(list->topLevelItem(1)->text(2).size() > list->topLevelItem(0)->text(2).size());
    QVERIFY(!list->topLevelItem(0)->text(2).isEmpty());
    combo->setCurrentIndex(2);
    // Index 2 is manual use since installation: foIND 10 - 4 = 6.
    QCOMPARE(rows(), (QStringList{"UPPER CASE|5", "Indent|6"}));
    combo->setCurrentIndex(3);
    // Index 3 lists only the tools that have a count in the Usage section, so ccUPP disappears.
    QCOMPARE(rows(), (QStringList{"Indent|2"}));
}

// The window, nearly as tall as an 800x600 screen, asks for the place of its frame itself: a
// window manager then puts the frame there, title bar and close box on the screen. (Left to
// Qt's own placement, its inside went to the top of the screen and the title bar above it.)
void TestStatsViewer::windowOpensWithItsFrameOnTheScreen()
{
    writeStats("[Registration]\nCount=1\n");
    Naverlin::frmMain w;
    w.setClock([] { return kNow; });
    QVERIFY(w.Form_Load());
    w.show();
    const QRect available = w.screen()->availableGeometry();
    // WA_Moved is set only when the window's position was set explicitly.
    QVERIFY(w.testAttribute(Qt::WA_Moved));
    // With a frame of a usual desktop's size around it.
    const QRect frame(w.pos(), w.size().grownBy(QMargins(8, 32, 8, 8)));
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 in %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(available.width())
                                                       .arg(available.height())));
}

void TestStatsViewer::windowResizeAndRefreshReread()
{
    writeStats("[Registration]\nCount=70\n[TotUsage]\nfoIND=10\nccUPP=5\n");
    Naverlin::frmMain w;
    w.setClock([] { return kNow; });
    QVERIFY(w.Form_Load());
    w.show();
    auto *list = w.findChild<QTreeWidget *>("lvwToolStats");
    const int before = int(list->topLevelItem(1)->text(2).size());

    // Nothing changed: the rows stay where they are and only their bars grow.
    QTreeWidgetItem *first = list->topLevelItem(0);
    w.resize(1100, 700);
    // The same item pointer shows the rows were updated in place, not rebuilt.
    QCOMPARE(list->topLevelItem(0), first);
    QVERIFY(list->topLevelItem(1)->text(2).size() > before); // wider bars

    // Murvane counts meanwhile: the steps of a resize redraw from the counters already read,
    // and once the resizing has settled the counters are read anew, as Refresh does.
    writeStats("[Registration]\nCount=71\n[TotUsage]\nfoIND=10\nccUPP=5\nsoALP=7\n");
    w.resize(1150, 750);
    w.resize(1200, 800);
    // The list follows the window with fixed margins: 174 pixels narrower and 343 pixels shorter.
    QCOMPARE(list->width(), 1200 - 174);
    QCOMPARE(list->height(), 800 - 343);
    QCOMPARE(list->topLevelItemCount(), 2);
    // Straight after the resizes the old counters are still shown; QTRY_COMPARE then waits, within
    // its default timeout, for the deferred reread.
    QCOMPARE(w.findChild<QLabel *>("labTotUsage")->text(), QStringLiteral("70"));
    QTRY_COMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(w.findChild<QLabel *>("labTotUsage")->text(), QStringLiteral("71"));
    QCOMPARE(w.findChild<QPushButton *>("cmdClose")->y(), 800 - 80);

    writeStats("[TotUsage]\nfoIND=10\n");
    // Refresh rereads at once, so the count is right without waiting.
    w.cmdRefresh_Click();
    QCOMPARE(list->topLevelItemCount(), 1);
}

// Tab and Shift+Tab go through the period list, the tool list, Refresh and Close. The window
// has no access keys: Alt with a letter that begins a period ("All tools...", "Tools
// used...") chooses none.
void TestStatsViewer::keysFollowTheLayout()
{
    writeStats("[TotUsage]\nfoIND=10\n");
    Naverlin::frmMain w;
    w.setClock([] { return kNow; });
    QVERIFY(w.Form_Load());
    w.show();
    // The expected focus order; no other widget takes Tab focus.
    const QStringList chain {"cmbToolUse", "lvwToolStats", "cmdRefresh", "cmdClose"};
    QCOMPARE(TabWalk::walk(w), chain);
    QCOMPARE(TabWalk::walkBack(w), chain);
    auto *combo = w.findChild<QComboBox *>("cmbToolUse");
    // After show, focus starts on the period list.
    QCOMPARE(QApplication::focusWidget(), combo);
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_T})
        QTest::keyClick(combo, key, Qt::AltModifier);
    // Neither Alt+A nor Alt+T moves the selection away from the first entry.
    QCOMPARE(combo->currentIndex(), 0);
}

void TestStatsViewer::barWidthIsTheBarColumnLess200()
{
    // The bar column is laid out in whole pixels; its own width, less 200 twips, is the room
    // of the longest bar (not the list's width less 2665.21 twips before rounding).
    writeStats("[TotUsage]\nfoIND=10\n");
    Naverlin::frmMain w;
    w.setClock([] { return kNow; });
    QVERIFY(w.Form_Load());
    w.show();
    auto *list = w.findChild<QTreeWidget *>("lvwToolStats");
    // The list's own font, so bullets are measured the way the window measures them.
    const QFontMetricsF metrics(list->font());
    auto bullets = [&metrics](double length) {
        int n = 0;
        // Counts bullets while a run one bullet longer stays strictly narrower than length, the
        // same rule bulletRuler checks.
        while (Twips::fromPixels(metrics.horizontalAdvance(QString(n + 1, kBullet))) < length)
            ++n;
        return n;
    };
    // Stepping every pixel width covers each point where rounding to whole pixels or twips changes
    // the result.
    for (int width = 735; width < 1100; ++width) {
        w.resize(width, 600);
        // The bar column is the list width less 2665.21 twips, rounded to whole pixels.
        QCOMPARE(list->columnWidth(2), Twips::toPixelsRounded(Twips::fromPixels(list->width()) - 2665.21));
        // The bar room is that whole-pixel column less 200 twips, rounded to whole twips.
        const int expected = bullets(qRound(Twips::fromPixels(list->columnWidth(2)) - 200));
        QVERIFY2(list->topLevelItem(0)->text(2).size() == expected, qPrintable(QString::number(width)));
    }
}

void TestStatsViewer::windowFaults_data()
{
    QTest::addColumn<QByteArray>("catalogue"); // empty: no file
    QTest::addColumn<QByteArray>("stats");
    QTest::addColumn<QString>("report");
    QTest::newRow("missing catalogue") << QByteArray() << QByteArray()
                                       << "File not found: \"%1/Tools.dat\" (error 53)\r\n in frmMain::Form_Load";
    QTest::newRow("duplicate token") << QByteArray("foIND;A;0;x\nfoIND;B;0;y\n") << QByteArray()
                                     << "(error 457)\r\n in frmMain::Form_Load";
    // A bad date fails during Form_Load, yet the report names cmdRefresh_Click, since the figures
    // are read there.
    QTest::newRow("bad date") << kCatalogue << QByteArray("[Registration]\nFirstUseDate=soon\n")
                              << "\"Registration/FirstUseDate\" is not a date (\"soon\") (error 13)\r\n"
                                 " in frmMain::cmdRefresh_Click";
}

void TestStatsViewer::windowFaults()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QByteArray, stats);
    QFETCH(QString, report);
    QFile::remove(m_program.filePath("Tools.dat"));
    if (!catalogue.isEmpty())
        writeFile(m_program.filePath("Tools.dat"), catalogue);
    writeStats(stats);
    // Captures the messages the window would show so their count and text can be checked.
    ScopedScriptedMessages messages;
    Naverlin::frmMain w;
    QVERIFY(!w.Form_Load());
    QVERIFY(w.failed());
    // Each fault is reported exactly once, and the window stays marked failed.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().title, QStringLiteral("Error from Naverlin vs 1.0.173"));
    QVERIFY(messages.lastText().startsWith("Sorry, Naverlin has encountered an error."));
    QVERIFY2(messages.lastText().endsWith(QString(report).replace("%1", m_program.path())), qPrintable(messages.lastText()));
}

void TestStatsViewer::windowCounterNotANumberReportedOnce()
{
    // The counters are read twice, by Form_Load and by the click, yet "many" must be reported only
    // once.
    writeStats("[Registration]\nCount=many\n[TotUsage]\nfoIND=x7\n");
    ScopedScriptedMessages messages;
    Naverlin::frmMain w;
    w.setClock([] { return kNow; });
    QVERIFY(w.Form_Load());
    w.cmdRefresh_Click();
    QCOMPARE(messages.shown().size(), 1);
    // The single message is about Registration/Count; foIND's "x7" raises none.
    QVERIFY(messages.lastText().contains("Registration/Count"));
    QCOMPARE(w.findChild<QLabel *>("labTotUsage")->text(), QStringLiteral("0"));
    // A tool count is read by its leading number: none here.
    QCOMPARE(w.findChild<QTreeWidget *>("lvwToolStats")->topLevelItem(0)->text(1), QStringLiteral("0"));
}

// QTEST_MAIN builds a full QApplication, which the window tests need.
QTEST_MAIN(TestStatsViewer)
#include "test_statsviewer.moc"
