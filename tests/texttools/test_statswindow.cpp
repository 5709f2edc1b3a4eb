// The statistics window: the engine's showStatistics fills it through the presenter and shows
// it modally; Help, Close, Esc and the close box.
#include "enginetestsupport.h"

#include "core/dialogs/base/modalscript.h"
#include "core/gen_procs.h"
#include "core/platform/messages/messageservice.h"
#include "texttools/dialogs/frmstats.h"
#include "texttools/engine/ctextmethods.h"

#include <QPushButton>
#include <QTest>
#include <memory>
#include <QTreeWidget>

namespace {

// The rows of the list: caption, full text, selection, each cell as it stands.
QList<QStringList> rowsOf(const QTreeWidget *list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows.append({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}

// Shows the statistics of the texts as the tool does; the step looks at the window and
// leaves it by the way given.
struct Shown {
    QList<QStringList> rows;
    QList<bool> bold;
    QList<bool> selectionInvisible;
    bool fullInvisible = false;
    bool visible = false;
    bool leftOpen = false;
};

Shown show(const QString &full, const QString &selected, const std::function<void(frmStats &)> &leave)
{
    Shown shown;
    ModalScript::Scope script;
    ModalScript::next(QStringLiteral("frmStats"), [&](QDialog &dialog) {
        auto &w = static_cast<frmStats &>(dialog);
        shown.visible = w.isVisible();
        shown.rows = rowsOf(w.lvwStats);
        const QColor background = w.lvwStats->palette().color(QPalette::Base);
        for (int i = 0; i < w.lvwStats->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w.lvwStats->topLevelItem(i);
            shown.bold.append(item->font(0).bold());
            shown.selectionInvisible.append(item->foreground(2).color() == background);
            shown.fullInvisible = shown.fullInvisible || item->foreground(1).color() == background;
        }
        leave(w);
    });
    gTextMethods.showStatistics(full, selected);
    shown.leftOpen = !ModalScript::leftOpen().isEmpty();
    return shown;
}

void closeButton(frmStats &w)
{
    QTest::mouseClick(w.cmdClose, Qt::LeftButton);
}

} // namespace

class TestStatsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_environment = std::make_unique<EngineTestEnvironment>();
        frmStats::registerPresenter();
    }
    void cleanupTestCase() { m_environment.reset(); }

    void rowsOfTheFullTextAlone()
    {
        const Shown s = show(QStringLiteral("Hello world."), QString(), closeButton);
        QVERIFY(s.visible);
        QVERIFY(!s.leftOpen);
        QVERIFY(!s.fullInvisible);
        const QList<QStringList> expected {
            {"", "Full text", "Selection"},
            {"", "", ""},
            {"Bytes", "24", "0"},
            {"Characters", "12", "0"},
            {"Printable Characters", "11", "0"},
            {"Words", "2", "0"},
            {"Total lines", "1", "0"},
            {"Paragraphs", "1", "0"},
            {"Sentences", "1", "0"},
            {"Avg Sentence Length", "2 words", "0 words"},
        };
        QCOMPARE(s.rows, expected);
        QCOMPARE(s.bold, (QList<bool> {true, false, false, true, false, true, false, true, false, false}));
        // Without a selection its values cannot be seen; the column's caption can.
        QCOMPARE(s.selectionInvisible, (QList<bool> {false, true, true, true, true, true, true, true, true, true}));
    }

    void rowsWithASelection()
    {
        const QString full = QStringLiteral("a\r\n\r\nb. Wait... what?!");
        const Shown s = show(full, QStringLiteral("a\r\nb"), closeButton);
        QCOMPARE(s.rows.at(3), (QStringList {"Characters", "18", "2"}));
        QCOMPARE(s.rows.at(6), (QStringList {"Total lines", "3", "2"}));
        QCOMPARE(s.rows.at(7), (QStringList {"Paragraphs", "2", "2"}));
        QCOMPARE(s.rows.at(8), (QStringList {"Sentences", "3", "0"}));
        QVERIFY(!s.selectionInvisible.contains(true));
    }

    void closeAndShowAgainShowsOnlyTheNewRows()
    {
        show(QStringLiteral("one two three"), QStringLiteral("two"), closeButton);
        const Shown s = show(QStringLiteral("x"), QString(), closeButton);
        QCOMPARE(s.rows.size(), 10);
        QCOMPARE(s.rows.at(5), (QStringList {"Words", "1", "0"}));
    }

    void helpLeavesTheWindowAsItIs()
    {
        ScopedScriptedMessages messages;
        QList<QStringList> before;
        QList<QStringList> after;
        bool stillOpen = false;
        show(QStringLiteral("See example.com for more"), QString(), [&](frmStats &w) {
            before = rowsOf(w.lvwStats);
            QTest::mouseClick(w.cmdHelp, Qt::LeftButton);
            stillOpen = w.isVisible();
            after = rowsOf(w.lvwStats);
            closeButton(w);
        });
        QVERIFY(stillOpen);
        QCOMPARE(after, before);
        QCOMPARE(before.at(8), (QStringList {"Sentences", "0", "0"}));
        QCOMPARE(messages.texts(), QStringList {Gen_Procs::HelpNotImplementedText});
        QCOMPARE(messages.shown().first().icon, Msg::Icon::Information);
    }

    void escAndCloseBoxEndTheShowing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Esc") << false;
        QTest::newRow("close box") << true;
    }
    void escAndCloseBoxEndTheShowing()
    {
        QFETCH(bool, closeBox);
        bool ended = false;
        show(QStringLiteral("Go to example.com."), QString(), [&](frmStats &w) {
            if (closeBox)
                w.close();
            else
                QTest::keyClick(w.cmdClose, Qt::Key_Escape);
            ended = !w.isVisible();
        });
        QVERIFY(ended);
        // The window is there for the next run.
        const Shown s = show(QStringLiteral("Go to example.com."), QString(), closeButton);
        QCOMPARE(s.rows.at(8), (QStringList {"Sentences", "1", "0"}));
    }

private:
    std::unique_ptr<EngineTestEnvironment> m_environment;
};

QTEST_MAIN(TestStatsWindow)
#include "test_statswindow.moc"
