// Every window of the running program on the screen: with texts of thousands of characters
// in the settings (action settings, recent indents, search histories, languages, extensions)
// no window grows past the screen, and a window hidden and shown again comes back where the
// user left it.
#include "tests/common/dialogroads.h"
#include "startupfixture.h"

#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/settings/settingsstore.h"
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "mainwindow/window/frmmain.h"
#include "search/dialogs/frmsearchresults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtMath>

namespace {

const QString kLongFind = QString(5000, QLatin1Char('a'));
const QString kLongIndent = QString(300, QLatin1Char('>'));

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The size a tool tip of the text takes, as its label lays it out.
QSize toolTipSize(const QString &tip)
{
    QTextDocument document;
    document.setDefaultFont(QToolTip::font());
    if (Qt::mightBeRichText(tip))
        document.setHtml(tip);
    else
        document.setPlainText(tip);
    return QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
}

// Every road to a dialog (tests/common/dialogroads.h) in the states that show most.
QStringList allRoads()
{
    return {"dlgIndent", "dlgWordWrap", "dlgRemLines", "dlgBullet", "dlgNumberStyle", "dlgNumLines", "frmStats",
            "frmSearch", "frmSearch replace more wildcard", "frmSearch replace more regexp settings",
            "dlgPreferences 0", "dlgPreferences 1", "dlgPreferences 2", "dlgPreferences 3", "dlgPreferences 4",
            "frmAbout", "frmPowerButton", "dlgChoosePB", "dlgEditIcon", "dlgCharPicker", "dlgSpellLanguage",
            "dlgHunspellLanguage", "dlgDicQuickList", "dlgReadDicsProgress", "dlgSpelling", "frmSearchResults",
            "dlgConfirmClose"};
}

} // namespace

class TestWindowsFit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { QCOMPARE(m_session.end(), QStringList()); }

    void longStoredTextsKeepEveryWindowOnTheScreen_data();
    void longStoredTextsKeepEveryWindowOnTheScreen();
    void editorShowsLongSettingsCut();
    void findAllHeadingOfALongSearch();
    void toolTipsOfLongStoredTextsFitTheScreen();
    void dialogsReopenWhereTheyWere_data();
    void dialogsReopenWhereTheyWere();

private:
    StartUpFixture m_fixture;
    DialogRoads::Session m_session;
};

void TestWindowsFit::init()
{
    m_fixture.begin();
    // PowerButton 1: an indent with a text of 300 characters, then a search for 5,000.
    CPowerButton button;
    button.setName(QStringLiteral("Long"));
    button.Add(modFactory::NewAction(modFactory::NewTool(QStringLiteral("Indent"), QStringLiteral("foIND"), QString(), true),
                                     CAction::dlgCustom,
                                     QStringLiteral("Spaces=4, Text=") + kLongIndent + QStringLiteral(", RadioButton=2")));
    button.Add(modFactory::NewAction(modFactory::NewTool(QStringLiteral("Search"), QStringLiteral("edSRC"), QString(), true),
                                     CAction::dlgCustom,
                                     QStringLiteral("Mode=1, Find=") + kLongFind + QStringLiteral(", MatchCase=0")));
    gPBMethods.SavePBSettings(button, 1);
    // PowerButton 2, which the chooser names, with a long name.
    CPowerButton named;
    named.setName(kLongFind);
    named.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("soREV"), QString(), false), 0, QString()));
    gPBMethods.SavePBSettings(named, 2);

    auto save = [](const char *section, const char *name, const QString &value) {
        Settings::save(QLatin1String(section), QLatin1String(name), value);
    };
    save("Indent", "Text", kLongIndent);
    save("Indent", "Option", QStringLiteral("Text"));
    save("Indent\\TextMRU", "a", kLongIndent + kLongIndent);
    save("Indent\\TextMRU", "b", kLongFind);
    save("Search\\SearchMRU", "a", kLongFind);
    save("Search\\ReplaceMRU", "a", kLongFind);
    save("Preferences\\UserFileExtensions", "a", QString(500, QLatin1Char('x')));
    save("Spelling", "HunLangList", QStringLiteral("en-gb|") + kLongFind + QStringLiteral("|") + kLongFind);
    save("Spelling", "HunQuickList", QStringLiteral("en-gb"));
    m_fixture.clipboard.setSystemText(QStringLiteral("alpha\r\n\r\nbeta"));
    QVERIFY(m_session.start());
    frmMain::instance().show();
}

void TestWindowsFit::longStoredTextsKeepEveryWindowOnTheScreen_data()
{
    QTest::addColumn<QString>("road");
    for (const QString &road : allRoads())
        QTest::newRow(qPrintable(road)) << road;
}

void TestWindowsFit::longStoredTextsKeepEveryWindowOnTheScreen()
{
    QFETCH(QString, road);
    const QRect available = availableArea();
    QRect shown;
    DialogRoads::show(road, [&](QDialog &d) { shown = d.frameGeometry(); });
    QVERIFY2(available.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(shown.x())
                                                        .arg(shown.y())
                                                        .arg(shown.width())
                                                        .arg(shown.height())));
}

// The PowerButton editor with an action of a 300-character indent text and one of a
// 5,000-character search: each is shown cut, whole in the tool tip, the window stays on the
// screen and every button of it can be reached; it keeps the settings whole.
void TestWindowsFit::editorShowsLongSettingsCut()
{
    const QRect available = availableArea();
    ModalScript::next(QStringLiteral("frmPowerButton"), [&](QDialog &d) {
        auto *details = d.findChild<QLabel *>(QStringLiteral("labDetails"));
        for (int action = 1; action <= 2; ++action) {
            QVERIFY(available.contains(d.frameGeometry()));
            for (const char *name : {"cmdOK", "cmdApply", "cmdCancel", "cmdLeft", "cmdRight", "cmdSettings"}) {
                auto *button = d.findChild<QAbstractButton *>(QLatin1String(name));
                const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
                QVERIFY2(available.contains(onScreen), name);
            }
            const QRect icon(d.findChild<QLabel *>(QStringLiteral("picIcon"))->mapToGlobal(QPoint(0, 0)),
                             d.findChild<QLabel *>(QStringLiteral("picIcon"))->size());
            QVERIFY(available.contains(icon));
            const QString whole = action == 1 ? kLongIndent : kLongFind;
            QVERIFY(details->text().contains(whole));
            // The tool tip holds the text in lines (up to what the screen holds of it).
            const QString tip = QTextDocumentFragment::fromHtml(details->toolTip()).toPlainText().remove(QLatin1Char('\n'));
            QVERIFY(tip.contains(whole.left(1000)));
            if (action == 1)
                QTest::mouseClick(d.findChild<QAbstractButton *>(QStringLiteral("cmdRight")), Qt::LeftButton);
        }
        QTest::mouseClick(d.findChild<QAbstractButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    frmPowerButton::edit(0);
    QVERIFY(m_fixture.messages.shown().isEmpty());
    QCOMPARE(gPowerButtons.Item(1)->Item(2)->Details(),
             QStringLiteral("Mode=1, Find=") + kLongFind + QStringLiteral(", MatchCase=0"));
}

// The Find All heading holds the search text: a long one is shown cut.
void TestWindowsFit::findAllHeadingOfALongSearch()
{
    const QRect available = availableArea();
    QRect shown;
    QString heading;
    ModalScript::next(QStringLiteral("frmSearchResults"), [&](QDialog &d) {
        shown = d.frameGeometry();
        heading = d.findChild<QLabel *>(QStringLiteral("labResults"))->text();
        d.reject();
    });
    const FindAllResults results {FindAllEntry {QStringLiteral("Line 1: ") + kLongFind, 5000}};
    frmSearchResults::showResults(frmMain::instance().txtText(), QStringLiteral("1 result found for ") + kLongFind,
                                  results, QFont());
    QVERIFY(available.contains(shown));
    QCOMPARE(heading, QStringLiteral("1 result found for ") + kLongFind);
}

// The tool tips that hold a stored text whole: a PowerButton's name on its face and an action's
// settings in the editor keep to the screen, however long the text.
void TestWindowsFit::toolTipsOfLongStoredTextsFitTheScreen()
{
    const QRect available = availableArea();
    const QString faceTip = frmMain::instance().findChild<QLabel *>(QStringLiteral("imgPower(1)"))->toolTip();
    QVERIFY(QTextDocumentFragment::fromHtml(faceTip).toPlainText().remove(QLatin1Char('\n')).startsWith(kLongFind.left(1000)));
    QSize size = toolTipSize(faceTip);
    QVERIFY2(size.width() <= available.width() && size.height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));

    ModalScript::next(QStringLiteral("frmPowerButton"), [&](QDialog &d) {
        QTest::mouseClick(d.findChild<QAbstractButton *>(QStringLiteral("cmdRight")), Qt::LeftButton);
        size = toolTipSize(d.findChild<QLabel *>(QStringLiteral("labDetails"))->toolTip());
        d.reject();
    });
    frmPowerButton::edit(0);
    QVERIFY2(size.width() <= available.width() && size.height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

void TestWindowsFit::dialogsReopenWhereTheyWere_data()
{
    QTest::addColumn<QString>("road");
    for (const QString &road : allRoads()) {
        // The results window and the close confirmation shown here are made anew each time.
        if (road != QLatin1String("frmSearchResults") && road != QLatin1String("dlgConfirmClose"))
            QTest::newRow(qPrintable(road)) << road;
    }
}

// Shown, moved by the user, closed, shown again: the dialog is where it was left; shown once
// more without a move, it has not crept.
void TestWindowsFit::dialogsReopenWhereTheyWere()
{
    QFETCH(QString, road);
    QPoint left;
    DialogRoads::show(road, [&](QDialog &d) {
        d.move(d.pos() + QPoint(-17, 11));
        left = d.pos();
    });
    for (int again = 0; again < 2; ++again) {
        QPoint shown;
        DialogRoads::show(road, [&](QDialog &d) { shown = d.pos(); });
        QCOMPARE(shown, left);
    }
}

QTEST_MAIN(TestWindowsFit)
#include "test_windowsfit.moc"
