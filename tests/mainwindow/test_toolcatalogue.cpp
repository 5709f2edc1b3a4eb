/*
 * Checks how gToolbox.init reads the tool catalogue file Tools.dat into gTools, the toolbox
 * display list and the toolbox panel. Each case goes through load, which writes the file into a
 * new temporary folder named by MURVANE_PROGRAM_DIR and runs init. A VbError thrown by init is
 * turned into its number, so data rows compare a plain int. The reader rows cover parsing, flags,
 * duplicates and empty input. shippedCatalogue loads the real file from the source tree and checks
 * it against the 48 dispatcher tokens and the panel's row limit.
 */
#include "core/globals.h"
#include "core/platform/vb/vberror.h"
#include "mainwindow/toolbox/ctoolbox.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestToolCatalogue : public QObject {
    Q_OBJECT
private slots:
    void reader_data();
    void reader();
    void missingFile();
    void panelStartsClosed();
    void shippedCatalogue();

private:
    // Writes Tools.dat into a new program folder and runs init; the error number or 0.
    int load(const QByteArray &content, bool write = true);

    // Replaced on each load. Reassigning the pointer deletes the previous folder, and the current
    // one lives on while the test reads what init loaded.
    std::unique_ptr<QTemporaryDir> m_dir;
};

int TestToolCatalogue::load(const QByteArray &content, bool write)
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Set before init, so that this call reads the file written just below.
    qputenv("MURVANE_PROGRAM_DIR", m_dir->path().toLocal8Bit());
    if (write) {
        QFile f(m_dir->filePath(QStringLiteral("Tools.dat")));
        // -1 differs from 0 and from every error number the rows expect, so a failed write fails
        // the compare.
        if (!f.open(QIODevice::WriteOnly))
            return -1;
        f.write(content);
    }
    try {
        gToolbox.init();
    } catch (const VbError &e) {
        // Only VbError is caught; any other exception leaves the test.
        return e.number;
    }
    return 0;
}

namespace {
// The display-list tokens in order. Headers show as ">", while their gTools keys add the group
// name, as in ">Format".
QStringList displayTokens()
{
    QStringList t;
    for (const ToolboxEntry &e : gToolbox.displayList())
        t << e.token;
    return t;
}
} // namespace

void TestToolCatalogue::reader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("keys");     // gTools keys, toolNULL last
    QTest::addColumn<QStringList>("display");  // tokens of the display list
    QTest::addColumn<QString>("probe");        // a key to look at
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("dialog");

    // Lines whose first non-blank character is # are comments, and blank or all-blank lines are
    // skipped, so only the header and foIND load.
    QTest::newRow("comments, blank lines, trailing blanks")
        << QByteArray("  # Format tools\r\n#\r\n\r\n>;Format;0;Formatting\r\nfoIND;Indent;1;Indent lines\r\n   \r\n\r\n")
        << 0 << QStringList{">Format", "foIND", "toolNULL"} << QStringList{">", "foIND"}
        << "foIND" << "Indent" << "Indent lines" << true;
    // Only the first three semicolons split fields, so the tip keeps its own semicolon.
    QTest::newRow("tip with a semicolon, flags 3")
        << QByteArray(">;G;0;g\nfoXYZ;Example;3;Tip; with semicolon\n")
        << 0 << QStringList{">G", "foXYZ", "toolNULL"} << QStringList{">"}
        << "foXYZ" << "Example" << "Tip; with semicolon" << true;
    // The flags field acts as bits, as these rows show: 1 means the tool has a dialog, 2 keeps it
    // out of the display list. The value 1.6 rounds to 2, so foA is hidden and has no dialog.
    QTest::newRow("flags 1.6 rounds to 2")
        << QByteArray(">;G;0;g\nfoA;A;1.6;t\n") << 0 << QStringList{">G", "foA", "toolNULL"} << QStringList{">"}
        << "foA" << "A" << "t" << false;
    // Text with no leading number reads as 0, so the tool is listed and has no dialog.
    QTest::newRow("flags abc reads 0")
        << QByteArray(">;G;0;g\nfoA;A;abc;t\n") << 0 << QStringList{">G", "foA", "toolNULL"} << QStringList{">", "foA"}
        << "foA" << "A" << "t" << false;
    QTest::newRow("flags 2.5 rounds to even 2")
        << QByteArray(">;G;0;g\nfoA;A;2.5;t\n") << 0 << QStringList{">G", "foA", "toolNULL"} << QStringList{">"}
        << "foA" << "A" << "t" << false;
    // Only the leading number counts: "1x" reads as 1, so the tool is listed and has a dialog.
    QTest::newRow("flags 1x reads its leading number")
        << QByteArray(">;G;0;g\nfoA;A;1x;t\n") << 0 << QStringList{">G", "foA", "toolNULL"} << QStringList{">", "foA"}
        << "foA" << "A" << "t" << true;
    // Header B has flags 2 and is hidden, so its tool ccLOW is listed under A's header; B still
    // has its key ">B" in gTools.
    QTest::newRow("hidden header: its tools join the group before")
        << QByteArray(">;A;0;a\nccUPP;U;0;u\n>;B;2;b\nccLOW;L;0;l\n")
        << 0 << QStringList{">A", "ccUPP", ">B", "ccLOW", "toolNULL"} << QStringList{">", "ccUPP", "ccLOW"}
        << ">B" << "B" << "b" << false;
    QTest::newRow("missing fields are empty")
        << QByteArray(">;G\nfoA;Name\n") << 0 << QStringList{">G", "foA", "toolNULL"} << QStringList{">", "foA"}
        << "foA" << "Name" << "" << false;
    // The token, name and flags lose their blanks. The tip keeps its leading blanks but loses the
    // trailing ones.
    QTest::newRow("blanks after the third separator stay")
        << QByteArray(">;G;0;g\n  foA ; N ; 0 ;  tip  \n") << 0 << QStringList{">G", "foA", "toolNULL"} << QStringList{">", "foA"}
        << "foA" << "N" << "  tip" << false;
    QTest::newRow("ampersands fold in the name")
        << QByteArray(">;G;0;g\nfoA;Tabs && spaces;0;t\n") << 0 << QStringList{">G", "foA", "toolNULL"} << QStringList{">", "foA"}
        << "foA" << "Tabs & spaces" << "t" << false;
    // With no tools in the file, gTools holds only the header and toolNULL, which is added last
    // with fixed texts.
    QTest::newRow("placeholder added")
        << QByteArray(">;G;0;g\n") << 0 << QStringList{">G", "toolNULL"} << QStringList{">"}
        << "toolNULL" << "NULL" << "Deleted tool" << false;
    // The byte 0xE9 is read through the Windows code page as é.
    QTest::newRow("Windows code page")
        << QByteArray(">;G;0;g\nfoA;Caf\xe9;0;t\n") << 0 << QStringList{">G", "foA", "toolNULL"} << QStringList{">", "foA"}
        << "foA" << QStringLiteral("Café") << "t" << false;
    // Error 457 also covers the rows below: tokens equal regardless of case, a second header with
    // the same key ">G", and toolNULL written in the file.
    QTest::newRow("duplicate token") << QByteArray(">;G;0;g\nfoA;A;0;t\nfoA;B;0;t\n") << 457
                                     << QStringList() << QStringList() << "" << "" << "" << false;
    QTest::newRow("duplicate token in other case") << QByteArray(">;G;0;g\nfoA;A;0;t\nFOA;B;0;t\n") << 457
                                                   << QStringList() << QStringList() << "" << "" << "" << false;
    QTest::newRow("duplicate header") << QByteArray(">;G;0;g\n>;G;0;h\n") << 457
                                      << QStringList() << QStringList() << "" << "" << "" << false;
    QTest::newRow("toolNULL in the file") << QByteArray(">;G;0;g\ntoolNULL;N;0;t\n") << 457
                                          << QStringList() << QStringList() << "" << "" << "" << false;
    // Error 9 when nothing would be listed: here the only tool is hidden and there is no header;
    // the next row has only blank lines.
    QTest::newRow("nothing listed") << QByteArray("# only hidden\nfoA;A;2;t\n") << 9
                                    << QStringList() << QStringList() << "" << "" << "" << false;
    QTest::newRow("empty file") << QByteArray("\r\n\r\n") << 9
                                << QStringList() << QStringList() << "" << "" << "" << false;
}

void TestToolCatalogue::reader()
{
    QFETCH(QByteArray, file);
    QFETCH(int, error);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, display);
    QFETCH(QString, probe);
    QFETCH(QString, name);
    QFETCH(QString, tooltip);
    QFETCH(bool, dialog);

    QCOMPARE(load(file), error);
    // An error row checks only the number, since the other columns are empty.
    if (error)
        return;
    // The keys are compared in order, toolNULL included.
    QCOMPARE(QStringList(gTools.keys().begin(), gTools.keys().end()), keys);
    QCOMPARE(displayTokens(), display);
    const CToolPtr tool = gTools.Item(probe);
    QVERIFY(tool);
    QCOMPARE(tool->Name(), name);
    QCOMPARE(tool->Tooltip(), tooltip);
    QCOMPARE(tool->gotDialog(), dialog);
}

void TestToolCatalogue::missingFile()
{
    // With no Tools.dat in the folder, init throws error 53.
    QCOMPARE(load(QByteArray(), false), 53);
}

void TestToolCatalogue::panelStartsClosed()
{
    // Two headers with one tool each, both groups visible.
    QCOMPARE(load(">;A;0;a\nccUPP;U;0;u\n>;B;0;b\nccLOW;L;0;l\n"), 0);
    const ToolboxPanel &panel = gToolbox.panel();
    QVERIFY(!gToolbox.rolling());
    // After loading, the panel is not rolling and no group is open. Rows 1 and 2 hold the two
    // headers, row 3 is hidden, and the last row, 18, shows no icon.
    QCOMPARE(panel.row(1).tag, QStringLiteral("LAY1"));
    QCOMPARE(panel.row(1).picture, 1);
    QCOMPARE(panel.row(2).tag, QStringLiteral("LAY2"));
    QVERIFY(panel.row(2).visible);
    QVERIFY(!panel.row(3).visible);
    QVERIFY(!panel.row(18).iconVisible);
}

// The catalogue we ship: every token the dispatcher knows, the dialog flags where the tool
// has options, and a panel that fits its rows.
void TestToolCatalogue::shippedCatalogue()
{
    // The file comes from the source tree named by MURVANE_TEST_SOURCE_DIR, not from a test
    // folder.
    QFile f(QString::fromLocal8Bit(qgetenv("MURVANE_TEST_SOURCE_DIR")) + QStringLiteral("/data/Tools.dat"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(load(f.readAll()), 0);

    const QStringList tokens = QStringLiteral(
        "ccUPP ccLOW ccREV ccTIT ccINC ccSEN ccCAP edSTR edPLA edCRL edUDC edHDC edEOL edSRC edREP "
        "foTRA foTRM foSSP foIND foUNI foT2S foS2T foWRP foREM foPAR soALP soNUM soREV soNUP soNUD soKEY "
        "liBUL liNUM liREN liRMB liREM liRLN chPNC chSPE chGRA chSTAT pbCLR pbALL pbTAG pbCPY pbCUT pbDEL pbPST")
        .split(QLatin1Char(' '));
    // Guards the literal above, so a token lost or added while editing it is caught.
    QCOMPARE(tokens.size(), 48);
    const QSet<QString> withDialog{"edSRC", "edREP", "foIND", "foUNI", "foWRP", "foREM",
                                   "liBUL", "liNUM", "liREN", "chSPE", "chGRA"};
    QStringList listed = displayTokens();
    // Headers removed, the rest must be the 48 tokens as a set and 48 entries long, so each token
    // is listed exactly once and nothing else is.
    listed.removeAll(QStringLiteral(">"));
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(tokens.begin(), tokens.end()));
    QCOMPARE(listed.size(), 48);
    for (const QString &t : tokens) {
        const CToolPtr tool = gTools.Item(t);
        QVERIFY2(tool, qPrintable(t));
        QCOMPARE(tool->Token(), t); // same case as the dispatcher's table
        QVERIFY2(tool->gotDialog() == withDialog.contains(t), qPrintable(t));
        QVERIFY2(!tool->Name().isEmpty() && !tool->Tooltip().isEmpty(), qPrintable(t));
    }
    // pbPBT is not among the listed tokens, so it is a hidden entry that must still exist and have
    // a dialog.
    const CToolPtr pbt = gTools.Item(QStringLiteral("pbPBT"));
    QVERIFY(pbt && pbt->gotDialog());

    // Groups: at most nine, headers first, headers plus the largest group within 18 rows.
    const QVector<ToolboxEntry> &list = gToolbox.displayList();
    QVERIFY(list.first().isHeader());
    int headers = 0;
    int largest = 0;
    int current = 0;
    // current counts the tools since the last header and restarts at each header; largest keeps
    // the biggest count.
    for (const ToolboxEntry &e : list) {
        if (e.isHeader()) {
            ++headers;
            current = 0;
        } else {
            largest = qMax(largest, ++current);
        }
    }
    QVERIFY(headers <= 9);
    // Example: 9 headers with a largest group of 9 tools use exactly 18 rows, the limit named
    // above.
    QVERIFY(headers + largest <= ToolboxPanel::RowCount);
    // Every group opens within the rows.
    for (int g = 1; g <= headers; ++g) {
        // Lays out group g and finishes the panel; the panel must then report g as the open group,
        // so even the largest group fits.
        gToolbox.Layout(g);
        gToolbox.panel().finish();
        QCOMPARE(gToolbox.panel().openGroup(), g);
    }
}

QTEST_MAIN(TestToolCatalogue)
#include "test_toolcatalogue.moc"
