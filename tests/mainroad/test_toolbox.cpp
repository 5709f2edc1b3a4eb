/*
 * Exercises the toolbox panel's group model and its widget. setEntries loads a catalogue of header
 * and tool entries. layout(group) starts a roll that moves rows one per frame, step() plays each
 * further frame until it returns false, and finish() ends the roll at once. Headers show tags
 * LAY1, LAY2 and so on, open groups show their tools' tokens, and click() sorts a row click into a
 * kind that is Ignored while a roll runs. The last test drives the real widget with its timer, the
 * sound service and the tool dispatcher.
 */
#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vberror.h"
#include "core/cundo.h"
#include "mainwindow/toolbox/ctoolbox.h"
#include "mainwindow/toolbox/toolboxpanel.h"
#include "mainwindow/toolbox/toolboxwidget.h"
#include "mainwindow/commands/tooldespatcher.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The middle field ">" is what turns the entry into a header row; its tip is the name plus " tip",
// as startsWithHeadersOnly checks on row 2.
ToolboxEntry header(const QString &name) { return {name, QStringLiteral(">"), name + QStringLiteral(" tip")}; }
// A tool's token is also its row tag once its group is open, which is why shownTags lists tokens
// such as bb1.
ToolboxEntry tool(const QString &token) { return {token + QStringLiteral(" name"), token, token + QStringLiteral(" tip")}; }

// Three groups: A with two tools, B with three, C with one.
QVector<ToolboxEntry> catalogue()
{
    // Header order numbers the groups 1, 2, 3 for layout() and openGroup(); B's three tools give
    // the three-frame roll timed in openingRollsDownOneRowPerFrame.
    return {header("A"), tool("aa1"), tool("aa2"), header("B"), tool("bb1"), tool("bb2"), tool("bb3"),
            header("C"), tool("cc1")};
}

// What the rows show, as "tag" for every visible row.
QStringList shownTags(const ToolboxPanel &panel)
{
    QStringList out;
    // rows() also returns hidden rows; keeping only visible ones gives the sequence a user sees,
    // without gaps.
    for (const ToolboxRow &row : panel.rows()) {
        if (row.visible)
            out.append(row.tag);
    }
    return out;
}

int playToEnd(ToolboxPanel &panel)
{
    int steps = 0;
    // Counts only frames after the one layout() already played: opening B from closed gives true,
    // true, false, so 2.
    while (panel.step())
        ++steps;
    return steps;
}

} // namespace

class TestToolbox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Both directories point at the one fresh folder before reload(), so settings come from
        // this run's folder only.
        qputenv("MURVANE_CONFIG_DIR", m_dir.path().toUtf8());
        qputenv("MURVANE_DATA_DIR", m_dir.path().toUtf8());
        SettingsStore::instance().reload();
    }

    void startsWithHeadersOnly()
    {
        ToolboxPanel panel;
        panel.setEntries(catalogue());
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2", "LAY3"}));
        for (int r = 1; r <= 3; ++r) {
            // Picture 1 is what every closed header shows; the open header switches to 2 and back
            // to 1 on closing.
            QCOMPARE(panel.row(r).picture, 1);
            QVERIFY(panel.row(r).iconVisible);
            QCOMPARE(panel.row(r).colour, ToolboxRow::Colour::WindowText);
        }
        QCOMPARE(panel.row(2).text, QStringLiteral("B"));
        QCOMPARE(panel.row(2).tooltip, QStringLiteral("B tip"));
        // Row 4 is the first row below the three headers; its row and icon are both hidden while
        // all groups are closed.
        QVERIFY(!panel.row(4).visible);
        QVERIFY(!panel.row(4).iconVisible);
        QVERIFY(!panel.rolling());
        QCOMPARE(panel.openGroup(), 0);
    }

    void openingRollsDownOneRowPerFrame()
    {
        ToolboxPanel panel;
        panel.setEntries(catalogue());
        int sounds = 0;
        panel.onRollSound = [&sounds] { ++sounds; };
        // layout() plays the first frame itself and sounds at once, so framesLeft() afterwards
        // counts only the two frames still to come.
        panel.layout(2);
        QVERIFY(panel.rolling());
        QCOMPARE(panel.openGroup(), 2);
        // First frame: the first tool is in, the later header pushed one row down with its
        // temporary tag.
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2", "bb1", "LAY"}));
        QCOMPARE(panel.row(4).colour, ToolboxRow::Colour::Black);
        QCOMPARE(panel.row(3).colour, ToolboxRow::Colour::Tool);
        QVERIFY(!panel.row(3).iconVisible);
        QCOMPARE(sounds, 1);
        QCOMPARE(panel.framesLeft(), 2);
        QVERIFY(panel.step());
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2", "bb1", "bb2", "LAY"}));
        QVERIFY(panel.step());
        // The third step places bb3, restores LAY3 with its WindowText colour and ends the roll,
        // so it returns false.
        QVERIFY(!panel.step());
        QVERIFY(!panel.rolling());
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2", "bb1", "bb2", "bb3", "LAY3"}));
        QCOMPARE(panel.row(2).picture, 2);
        QCOMPARE(panel.row(1).picture, 1);
        QCOMPARE(panel.row(6).picture, 1);
        QCOMPARE(panel.row(6).colour, ToolboxRow::Colour::WindowText);
        // Still one sound: the roll sounds once when it starts, not on every frame.
        QCOMPARE(sounds, 1);
    }

    void switchingGroupsRollsUpThenDown()
    {
        ToolboxPanel panel;
        panel.setEntries(catalogue());
        // Group A is opened first so that switching to B has a group to close.
        panel.layout(1);
        playToEnd(panel);
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "aa1", "aa2", "LAY2", "LAY3"}));

        int sounds = 0;
        panel.onRollSound = [&sounds] { ++sounds; };
        panel.layout(2);
        // Closing group 1: the rows below its header move up one at a time.
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "aa2", "LAY2", "LAY3"}));
        // openGroup() already reports the target group while the close roll is still playing.
        QCOMPARE(panel.openGroup(), 2);
        QVERIFY(panel.step());
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2", "LAY3"}));
        // Then group 2 opens.
        QVERIFY(panel.step());
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2", "bb1", "LAY"}));
        playToEnd(panel);
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2", "bb1", "bb2", "bb3", "LAY3"}));
        // Two sounds: one for the roll that closes A, one for the roll that opens B.
        QCOMPARE(sounds, 2);

        // The open group's header closes it again.
        panel.layout(2);
        // layout() on the group that is open closes it; nothing then opens, so openGroup() returns
        // 0.
        playToEnd(panel);
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2", "LAY3"}));
        QCOMPARE(panel.openGroup(), 0);
        QCOMPARE(panel.row(2).picture, 1);
    }

    void lastToolOfTheListRollsTwice()
    {
        ToolboxPanel panel;
        QVector<ToolboxEntry> entries = catalogue();
        entries.append(tool("cc2"));
        panel.setEntries(entries);
        int sounds = 0;
        panel.onRollSound = [&sounds] { ++sounds; };
        // C is the last group; with cc2 added it has two tools, and opening it rolls and sounds
        // twice, unlike B's three tools, which sound once.
        panel.layout(3);
        QCOMPARE(panel.framesLeft(), 1); // two frames, one per roll
        playToEnd(panel);
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2", "LAY3", "cc1", "cc2"}));
        QCOMPARE(sounds, 2);
    }

    void clicksAreIgnoredWhileRolling()
    {
        ToolboxPanel panel;
        panel.setEntries(catalogue());
        // A header row answers Layout together with its group number; row 5 is hidden, so it is
        // Ignored.
        QCOMPARE(panel.click(2).kind, ToolboxPanel::Click::Kind::Layout);
        QCOMPARE(panel.click(2).group, 2);
        QCOMPARE(panel.click(5).kind, ToolboxPanel::Click::Kind::Ignored); // hidden row
        panel.layout(2);
        // Every row from 1 to RowCount is ignored during the roll, headers included.
        for (int r = 1; r <= ToolboxPanel::RowCount; ++r)
            QCOMPARE(panel.click(r).kind, ToolboxPanel::Click::Kind::Ignored);
        // finish() completes the roll at once, so the rows are final: row 3 holds bb1 and row 6
        // holds the header of group 3.
        panel.finish();
        QCOMPARE(panel.click(3).kind, ToolboxPanel::Click::Kind::Tool);
        QCOMPARE(panel.click(3).token, QStringLiteral("bb1"));
        QCOMPARE(panel.click(6).group, 3);
    }

    void toolsBeforeTheFirstHeaderShowOnlyWhenAllAreClosed()
    {
        ToolboxPanel panel;
        panel.setEntries({tool("xx1"), header("A"), tool("aa1")});
        // A tool before the first header belongs to no group; it shows only while every group is
        // closed and vanishes once A opens.
        QCOMPARE(shownTags(panel), (QStringList {"xx1", "LAY1"}));
        panel.layout(1);
        playToEnd(panel);
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "aa1"}));
    }

    void lastGroupReachingTheLastRowStillCloses()
    {
        QVector<ToolboxEntry> entries {header("A"), tool("aa1"), header("B")};
        // With B open the rows are LAY1, LAY2 and b1 to b16, so b16 lands on row 18, the case
        // where the group reaches the last row.
        for (int i = 1; i <= 16; ++i)
            entries.append(tool(QStringLiteral("b%1").arg(i)));
        ToolboxPanel panel;
        panel.setEntries(entries);
        panel.layout(2);
        playToEnd(panel);
        QCOMPARE(panel.row(18).tag, QStringLiteral("b16"));
        panel.layout(2);
        const int steps = playToEnd(panel);
        // Closing must still finish within RowCount frames and end with only the headers shown.
        QVERIFY(steps <= ToolboxPanel::RowCount);
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2"}));
        QCOMPARE(panel.openGroup(), 0);
    }

    void aGroupTooLargeForTheRowsFailsAndKeepsTheRows()
    {
        QVector<ToolboxEntry> entries {header("A"), header("B")};
        // Two headers plus 17 tools need 19 rows, one more than the previous test fills, and
        // layout(2) throws instead of rolling.
        for (int i = 1; i <= 17; ++i)
            entries.append(tool(QStringLiteral("b%1").arg(i)));
        ToolboxPanel panel;
        panel.setEntries(entries);
        bool raised = false;
        try {
            panel.layout(2);
        } catch (const VbError &e) {
            // Only error number 9 counts; any other number leaves raised false and fails the test.
            raised = e.number == 9;
        }
        QVERIFY(raised);
        QVERIFY(!panel.rolling());
        QCOMPARE(shownTags(panel), (QStringList {"LAY1", "LAY2"}));
    }

    // The widget: a click on a header plays the roll with its timer, and the window stays
    // responsive; a click on a tool row goes to the dispatcher.
    void widgetOpensGroupAndRunsTool()
    {
        MemoryTextView view;
        view.setText(QStringLiteral("hello"));
        cUndo undo;
        ToolDespatcher despatcher(view, undo);
        QStringList ran;
        // The lambda records each run, so the test can see that a tool row reached the dispatcher.
        despatcher.setProcedure(QStringLiteral("ccUPP"), QStringLiteral("doUpperCase"), [&ran] { ran << "ccUPP"; });
        cToolbox toolbox;
        // The UPPER entry carries the token ccUPP registered above, so clicking its row runs that
        // procedure.
        toolbox.panel().setEntries({header("Case"), {QStringLiteral("UPPER"), QStringLiteral("ccUPP"), QString()},
                                    tool("ccLOW"), header("Other")});
        // The scoped sound service records what is played; gSounds must be true for the roll sound
        // to reach it.
        ScopedSilentSound sound;
        gSounds = true;
        ToolboxWidget widget(toolbox, despatcher);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        QTest::mouseClick(widget.rowLabel(1), Qt::LeftButton);
        QVERIFY(toolbox.rolling());
        QVERIFY(widget.animating());
        QCOMPARE(sound.played().size(), 1);
        QVERIFY(sound.played().first().path.endsWith(QLatin1String("scrbar.wav")));
        // A click during the roll is ignored.
        QTest::mouseClick(widget.rowLabel(2), Qt::LeftButton);
        // The click on row 2 fell during the roll, so the empty list shows nothing was dispatched.
        QVERIFY(ran.isEmpty());
        // QTRY_VERIFY spins the event loop, letting the widget's timer play the remaining frames.
        QTRY_VERIFY(!toolbox.rolling());
        QVERIFY(!widget.animating());
        QVERIFY(widget.rowLabel(2)->isVisible());
        QCOMPARE(widget.rowLabel(2)->text(), QStringLiteral("UPPER"));

        QTest::mouseClick(widget.rowLabel(2), Qt::RightButton);
        QCOMPARE(ran, QStringList {"ccUPP"});
        QVERIFY(!despatcher.AltAction);

        // Sounds off: the roll plays silently.
        gSounds = false;
        // Group 1 is open, so this header click starts a close roll; with gSounds false the played
        // list stays at one entry.
        QTest::mouseClick(widget.rowLabel(1), Qt::LeftButton);
        QVERIFY(toolbox.rolling());
        widget.hide(); // the window going away ends the roll at once
        QVERIFY(!toolbox.rolling());
        QCOMPARE(sound.played().size(), 1);
        // After hide() the close has completed: row 2 shows the Other header and row 3 is hidden.
        QCOMPARE(widget.rowLabel(2)->text(), QStringLiteral("Other"));
        QVERIFY(!widget.rowLabel(3)->isVisibleTo(&widget));
    }

private:
    // Lives as long as the test object, so the paths set in initTestCase stay valid for every
    // test.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestToolbox)
#include "test_toolbox.moc"
