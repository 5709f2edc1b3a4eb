// The list dialogs: Number List Style, Bullet List Style and Line Numbering. Their samples
// against the engine, their handlers, remembered values and settings strings.
#include "core/dialogs/base/modalscript.h"
#include "core/dialogs/controls/updown.h"
#include "core/mainwindowhost.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/rememberedvalues.h"
#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "texttools/dialogs/previewbox.h"
#include "texttools/engine/ctextmethods.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The four lines that the Number List Style sample numbers; numberStyleSample runs the engine on
// them to compare with the sample.
const QString kItems = QStringLiteral("First list item\r\nSecond list item\r\nThird list item\r\nFourth list item");

// Reads the raw stored string under the application's name, so slots see exactly what an unload
// wrote.
QString stored(const QString &section, const QString &key)
{
    return SettingsStore::instance().get(Settings::appName(), section, key);
}

// Gives the single instance of D in its first-load state. The order matters: unloading writes the
// dialog's current values to the store, so the store is cleared only after that, and
// RememberedValues is reset before loading again. Without this, values left by an earlier slot
// would be loaded.
template <class D>
D &fresh()
{
    D &d = DialogBase::single<D>();
    d.unloadWindow();
    SettingsStore::instance().remove(Settings::appName(), QString());
    RememberedValues::resetReported();
    d.ensureLoaded();
    return d;
}

// Which of two option buttons is selected: "0", "1" or "none".
QString selected(const std::array<QRadioButton *, 2> &options)
{
    if (options[0]->isChecked())
        return QStringLiteral("0");
    // Neither option checked gives "none", which the rows with Tab=maybe rely on.
    return options[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("none");
}

void click(QPushButton *button)
{
    // A real mouse click through QTest, so the button's handler runs as it would for a user.
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestListDialogs : public QObject {
    Q_OBJECT
private slots:
    // The environment variable points the settings store at the temporary directory, and reload
    // makes the store read from there, so settings written by slots land in that directory.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("MURVANE_CONFIG_DIR", m_dir.path().toUtf8());
        SettingsStore::instance().reload();
        // A 14-point italic serif font; the dialogs copy its name and style at 10 points, which
        // later slots check.
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(14);
        font.setItalic(true);
        m_host.setTextFont(font);
        // Installed for all slots. cleanupTestCase installs nullptr so the host does not keep a
        // pointer to m_host once the test object is gone.
        MainWindowHost::install(&m_host);
    }
    void cleanupTestCase() { MainWindowHost::install(nullptr); }

    // Number List Style
    void numberStyleFirstLoad();
    void numberStyleSample_data();
    void numberStyleSample();
    void numberStyleHandlers_data();
    void numberStyleHandlers();
    void numberStyleRemembered();
    void numberStyleBadRememberedValues_data();
    void numberStyleBadRememberedValues();
    void numberStyleGetSettings_data();
    void numberStyleGetSettings();
    void numberStyleFormatterIsTheEngines();

    // Bullet List Style
    void bulletFirstLoadAndSample_data();
    void bulletFirstLoadAndSample();
    void bulletKeys();
    void bulletRememberedCharacterThatIsNoItem();
    void bulletGetSettings_data();
    void bulletGetSettings();
    void bulletCloseBoxIsCancel();

    // Line Numbering
    void numLinesFirstLoadAndStoredRangeRight();
    void numLinesRangeRightBothWays_data();
    void numLinesRangeRightBothWays();
    void numLinesSample_data();
    void numLinesSample();
    void numLinesPadAndValidation();
    void numLinesGetSettings_data();
    void numLinesGetSettings();
    void numLinesShowMeTakesTheViewsFontName();

    void fontChangedCopiesAtTenPoints();

private:
    // The directory and its files are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // Shared by every slot; setTextFont on it changes the font the dialogs take, so a slot that
    // changes it sets it back.
    RecordingMainWindowHost m_host;
};

// ---- Number List Style ------------------------------------------------------------------

void TestListDialogs::numberStyleFirstLoad()
{
    dlgNumberStyle &d = fresh<dlgNumberStyle>();
    QCOMPARE(d.windowTitle(), QStringLiteral("Number List Style"));
    // Items 3 and 5 are the lower-Roman and outline styles that later rows select by index.
    QCOMPARE(d.cmbStyle->itemText(3), QStringLiteral("i  ii  iii  iv"));
    QCOMPARE(d.cmbStyle->itemText(5), QStringLiteral("1.2  1.3  1.4"));
    QCOMPARE(d.cmbStyle->currentIndex(), 0);
    QCOMPARE(d.txtStart->text(), QStringLiteral("1"));
    QVERIFY(!d.chkRenumber->isChecked());
    QCOMPARE(d.cmbFollowChar->currentIndex(), 0); // the remembered default, "None"
    // Tab, index 0, is selected on first load.
    QCOMPARE(selected(d.optTab), QStringLiteral("0"));
    QCOMPARE(d.txtSpaces->text(), QStringLiteral("4"));
    // The default sample is decimal from 1, with no punctuation and a tab after each number.
    QCOMPARE(PreviewBox::text(d.txtSample),
             QStringLiteral("1\tFirst list item\r\n2\tSecond list item\r\n3\tThird list item\r\n4\tFourth list item"));
}

void TestListDialogs::numberStyleSample_data()
{
    // style, punctuation and the tab choice are control indexes or states; start and pad are the
    // texts typed into their boxes.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("punctuation");
    QTest::addColumn<bool>("tab");
    QTest::addColumn<QString>("pad");
    QTest::addColumn<QString>("expected");

    // Punctuation index 1 is a dot.
    QTest::newRow("decimal, dot, tab") << 0 << "1" << 1 << true << "4"
                                       << "1.\tFirst list item\r\n2.\tSecond list item\r\n3.\tThird list item\r\n"
                                          "4.\tFourth list item";
    // Punctuation 2 is ")". Each number with its bracket is padded with spaces to 6 columns: "v)"
    // gets four spaces and "viii)" one.
    QTest::newRow("lower Roman from 5, bracket, pad 6")
        << 3 << "5" << 2 << false << "6"
        << "v)    First list item\r\nvi)   Second list item\r\nvii)  Third list item\r\nviii) Fourth list item";
    // A number longer than the pad width is cut to it: XIV becomes XI and XVI becomes XV.
    QTest::newRow("upper Roman cut to 2") << 4 << "14" << 0 << false << "2"
                                          << "XIFirst list item\r\nXVSecond list item\r\nXVThird list item\r\n"
                                             "XVFourth list item";
    // Letters run z, aa, ab, ac; punctuation 3 puts the number in parentheses.
    QTest::newRow("letters in brackets from 26") << 1 << "26" << 3 << true << "4"
                                                 << "(z)\tFirst list item\r\n(aa)\tSecond list item\r\n"
                                                    "(ab)\tThird list item\r\n(ac)\tFourth list item";
    // "A." takes 2 of the 12 columns, so ten spaces follow it.
    QTest::newRow("upper letters, pad 12") << 2 << "1" << 1 << false << "12"
                                           << "A.          First list item\r\nB.          Second list item\r\n"
                                              "C.          Third list item\r\nD.          Fourth list item";
    // The outline is what the tool writes: every level's number followed by a dot.
    QTest::newRow("outline from 3, tab") << 5 << "3" << 1 << true << "4"
                                         << "3.\tFirst list item\r\n\t3.1.\tFirst sublist item\r\n"
                                            "\t3.2.\tSecond sublist item\r\n4.\tSecond list item";
    // "1." plus two spaces makes 4 columns; sublist lines get four spaces of indent, and "1.1."
    // already fills 4 columns, so no space follows it.
    QTest::newRow("outline, pad 4") << 5 << "1" << 0 << false << "4"
                                    << "1.  First list item\r\n    1.1.First sublist item\r\n"
                                       "    1.2.Second sublist item\r\n2.  Second list item";
    // An emptied pad width counts as the tool's smallest width, 1.
    QTest::newRow("pad emptied") << 0 << "7" << 1 << false << ""
                                 << "7First list item\r\n8Second list item\r\n9Third list item\r\n1Fourth list item";
    // Start 0 numbers from 1, as if 1 had been typed.
    QTest::newRow("start 0 counts as 1") << 0 << "0" << 2 << true << "4"
                                         << "1)\tFirst list item\r\n2)\tSecond list item\r\n3)\tThird list item\r\n"
                                            "4)\tFourth list item";
}

// The sample shows what the numbered-list tool writes for the same options.
void TestListDialogs::numberStyleSample()
{
    QFETCH(int, style);
    QFETCH(QString, start);
    QFETCH(int, punctuation);
    QFETCH(bool, tab);
    QFETCH(QString, pad);
    QFETCH(QString, expected);
    dlgNumberStyle &d = fresh<dlgNumberStyle>();
    d.cmbStyle->setCurrentIndex(style);
    d.txtStart->setText(start);
    d.cmbFollowChar->setCurrentIndex(punctuation);
    // optTab[0] is Tab and optTab[1] is Pad to.
    d.optTab[tab ? 0 : 1]->setChecked(true);
    d.txtSpaces->setText(pad);
    QCOMPARE(PreviewBox::text(d.txtSample), expected);

    // options() reads the controls into the values that are then passed to the engine's number(),
    // so sample and tool can be compared directly.
    const dlgNumberStyle::Options o = d.options();
    // The outline sample has sublist lines that kItems lacks, so number() on kItems would not
    // match it.
    if (style != 5)
        QCOMPARE(gTextMethods.number(kItems, o.start, o.style, o.followChar, o.tab, o.pad), expected);
}

void TestListDialogs::numberStyleHandlers_data()
{
    QTest::addColumn<QString>("box"); // txtStart or txtSpaces
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Letters are dropped and the digits that remain are kept in order.
    QTest::newRow("start keeps digits") << "txtStart" << "a1b2" << "12";
    QTest::newRow("start at most 999") << "txtStart" << "1234" << "999";
    // Twenty nines, more than a 64-bit integer holds, still clamp to 999.
    QTest::newRow("start: a long run of digits") << "txtStart" << "99999999999999999999" << "999";
    // Four hundred digits clamp to 999 rather than failing to convert.
    QTest::newRow("start: digits too many for a number") << "txtStart" << QString(400, QLatin1Char('9')) << "999";
    // The same clamp applies to the pad box, whose upper limit is 12.
    QTest::newRow("pad: digits too many for a number") << "txtSpaces" << "1" + QString(400, QLatin1Char('0')) << "12";
    // An emptied start becomes 1 at once, while an emptied pad stays empty.
    QTest::newRow("start emptied becomes 1") << "txtStart" << "" << "1";
    QTest::newRow("pad keeps digits") << "txtSpaces" << "x-5" << "5";
    QTest::newRow("pad at most 12") << "txtSpaces" << "99" << "12";
    QTest::newRow("pad may be emptied") << "txtSpaces" << "" << "";
}

void TestListDialogs::numberStyleHandlers()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    dlgNumberStyle &d = fresh<dlgNumberStyle>();
    // Looked up by object name, so the boxes' object names must match the column values.
    auto *edit = d.findChild<QLineEdit *>(box);
    edit->setText(text);
    // The box's own handler rewrites the text during setText, so the result is there immediately.
    QCOMPARE(edit->text(), expected);
}

void TestListDialogs::numberStyleRemembered()
{
    dlgNumberStyle &d = fresh<dlgNumberStyle>();
    // The outline disables the punctuation and raises a narrow pad width to 4.
    d.txtSpaces->setText(QStringLiteral("2"));
    d.cmbStyle->setCurrentIndex(5);
    QVERIFY(!d.cmbFollowChar->isEnabled());
    QVERIFY(!d.Label2->isEnabled());
    QCOMPARE(d.txtSpaces->text(), QStringLiteral("4"));
    d.cmbStyle->setCurrentIndex(3);
    QVERIFY(d.cmbFollowChar->isEnabled());
    QVERIFY(d.Label2->isEnabled());
    // The pad spinner selects "Pad to"; a double click on the start makes it 1.
    d.VScroll1->step(1);
    QCOMPARE(selected(d.optTab), QStringLiteral("1"));
    QCOMPARE(d.txtSpaces->text(), QStringLiteral("5"));
    d.txtStart->setText(QStringLiteral("42"));
    // Double-clicking the start box resets it to 1.
    QTest::mouseDClick(d.txtStart, Qt::LeftButton);
    QCOMPARE(d.txtStart->text(), QStringLiteral("1"));
    d.txtStart->setText(QStringLiteral("42"));
    d.chkRenumber->setChecked(true);
    d.cmbFollowChar->setCurrentIndex(3);

    // Unloading writes every control under NumList. The tab choice is stored as "True" or "False"
    // and the check box as "0" or "1".
    d.unloadWindow();
    const QString section = QStringLiteral("NumList");
    QCOMPARE(stored(section, "Style"), QStringLiteral("3"));
    QCOMPARE(stored(section, "StartNumber"), QStringLiteral("42"));
    QCOMPARE(stored(section, "Renumber"), QStringLiteral("1"));
    QCOMPARE(stored(section, "FollowChar"), QStringLiteral("3"));
    QCOMPARE(stored(section, "Tab"), QStringLiteral("False"));
    QCOMPARE(stored(section, "PadChars"), QStringLiteral("5"));

    // Loading again restores each control from those stored strings.
    d.ensureLoaded();
    QCOMPARE(d.cmbStyle->currentIndex(), 3);
    QCOMPARE(d.txtStart->text(), QStringLiteral("42"));
    QVERIFY(d.chkRenumber->isChecked());
    QCOMPARE(d.cmbFollowChar->currentIndex(), 3);
    QCOMPARE(selected(d.optTab), QStringLiteral("1"));
    QCOMPARE(d.txtSpaces->text(), QStringLiteral("5"));
    // Lower Roman 42 is xlii; with parentheses that is "(xlii)", cut to the pad width of 5.
    QVERIFY(PreviewBox::text(d.txtSample).startsWith(QStringLiteral("(xliiFirst list item")));
}

void TestListDialogs::numberStyleBadRememberedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("renumber");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("reported");
    // A leading number is read and the rest ignored, with no report.
    QTest::newRow("style: leading number") << "Style" << "2abc" << 2 << false << "1" << false;
    // A style with no combo item falls back to 0 and is reported once.
    QTest::newRow("style: no item") << "Style" << "9" << 0 << false << "1" << true;
    QTest::newRow("style: negative") << "Style" << "-1" << 0 << false << "1" << true;
    QTest::newRow("renumber: not a number") << "Renumber" << "yes" << 0 << false << "1" << true;
    // Letters are filtered as in the box's handler, leaving 7 with no report.
    QTest::newRow("start: letters filtered") << "StartNumber" << "x7" << 0 << false << "7" << false;
    // A huge start clamps to 999 with no report.
    QTest::newRow("start: huge") << "StartNumber" << "99999999999" << 0 << false << "999" << false;
}

void TestListDialogs::numberStyleBadRememberedValues()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, style);
    QFETCH(bool, renumber);
    QFETCH(QString, start);
    QFETCH(bool, reported);
    ScopedScriptedMessages messages;
    dlgNumberStyle &d = fresh<dlgNumberStyle>();
    // fresh left the dialog loaded, so unloading writes its defaults back; the store is cleared
    // again so that only the one key below is present when the dialog loads.
    d.unloadWindow();
    SettingsStore::instance().remove(Settings::appName(), QString());
    Settings::save(QStringLiteral("NumList"), key, value);
    d.ensureLoaded();
    QCOMPARE(d.cmbStyle->currentIndex(), style);
    QCOMPARE(d.chkRenumber->isChecked(), renumber);
    QCOMPARE(d.txtStart->text(), start);
    QCOMPARE(messages.shown().size(), reported ? 1 : 0);
    // The report names the load routine where the bad value was read.
    if (reported)
        QVERIFY(messages.lastText().contains(QStringLiteral("dlgNumberStyle::Form_Load")));
}

void TestListDialogs::numberStyleGetSettings_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("ok");
    // The first line of the sample and the selected tab option, recorded while the dialog is
    // shown.
    QTest::addColumn<QString>("shownFirstLine"); // of the sample while shown
    QTest::addColumn<QString>("shownTab");       // the selected follow option while shown
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("refusal"); // what OK said of a box an action cannot keep
    // An empty string leaves the dialog's own values, and OK returns them in the settings-string
    // form.
    QTest::newRow("empty string shows own values") << "" << true << "1\tFirst list item" << "0"
                                                   << "Style=0, Start=1, Renumber=0, FollowChar=0, Tab=True, Spaces=4" << "";
    QTest::newRow("full string") << "Style=3, Start=5, Renumber=1, FollowChar=2, Tab=False, Spaces=6" << true
                                 << "v)    First list item" << "1"
                                 << "Style=3, Start=5, Renumber=1, FollowChar=2, Tab=False, Spaces=6" << "";
    // Tab=maybe selects neither option, and the returned string then says False.
    QTest::newRow("Tab neither True nor False") << "Style=1, Start=2, Renumber=0, FollowChar=1, Tab=maybe, Spaces=3"
                                                << true << "b. First list item" << "none"
                                                << "Style=1, Start=2, Renumber=0, FollowChar=1, Tab=False, Spaces=3" << "";
    // The pad width is emptied, which an action cannot keep.
    QTest::newRow("missing keys") << "Style=2" << true << "AFirst list item" << "none" << "Style=2"
                                  << "Pad width must lie between 2 and 12 inclusive";
    // Values with no item or no valid meaning (Style=x, Renumber=2, FollowChar=7) leave their
    // controls as they were; the rest are applied.
    QTest::newRow("values that do not convert keep the controls")
        << "Style=x, Start=3, Renumber=2, FollowChar=7, Tab=True, Spaces=5" << true << "3\tFirst list item" << "0"
        << "Style=0, Start=3, Renumber=0, FollowChar=0, Tab=True, Spaces=5" << "";
    // Cancel returns the input unchanged although the dialog showed its values.
    QTest::newRow("cancel gives the input back") << "Style=4, Start=2, Renumber=1, FollowChar=1, Tab=True, Spaces=4"
                                                 << false << "II.\tFirst list item" << "0"
                                                 << "Style=4, Start=2, Renumber=1, FollowChar=1, Tab=True, Spaces=4" << "";
}

void TestListDialogs::numberStyleGetSettings()
{
    QFETCH(QString, details);
    QFETCH(bool, ok);
    QFETCH(QString, shownFirstLine);
    QFETCH(QString, shownTab);
    QFETCH(QString, expected);
    QFETCH(QString, refusal);
    dlgNumberStyle &d = fresh<dlgNumberStyle>();
    ModalScript::Scope script;
    ScopedScriptedMessages messages;
    QString firstLine;
    QString tab;
    // The callback runs once the dialog opens modally, before getSettings returns. When OK is
    // refused and the dialog is still visible, Cancel is clicked so the modal loop ends.
    ModalScript::next(QStringLiteral("dlgNumberStyle"), [&](QDialog &dialog) {
        firstLine = PreviewBox::text(d.txtSample).section(QStringLiteral("\r\n"), 0, 0);
        tab = selected(d.optTab);
        click(ok ? d.cmdOK : d.cmdCancel);
        if (dialog.isVisible())
            click(d.cmdCancel);
    });
    // getSettings shows the dialog modally with the string's values and returns the string for
    // whatever OK or Cancel leaves.
    QCOMPARE(d.getSettings(details), expected);
    QCOMPARE(messages.texts(), refusal.isEmpty() ? QStringList() : QStringList {refusal});
    QCOMPARE(firstLine, shownFirstLine);
    QCOMPARE(tab, shownTab);
    // The dialog's own values are back, and so is its sample.
    QCOMPARE(d.cmbStyle->currentIndex(), 0);
    QCOMPARE(d.txtStart->text(), QStringLiteral("1"));
    QCOMPARE(d.cmbFollowChar->currentIndex(), 0);
    QCOMPARE(selected(d.optTab), QStringLiteral("0"));
    QCOMPARE(d.txtSpaces->text(), QStringLiteral("4"));
    QVERIFY(!d.chkRenumber->isChecked());
    QVERIFY(PreviewBox::text(d.txtSample).startsWith(QStringLiteral("1\tFirst list item")));
    // The stored pad and tab are the dialog's own values, not the string's, so getSettings does
    // not change what is remembered.
    d.unloadWindow();
    QCOMPARE(stored(QStringLiteral("NumList"), QStringLiteral("PadChars")), QStringLiteral("4"));
    QCOMPARE(stored(QStringLiteral("NumList"), QStringLiteral("Tab")), QStringLiteral("True"));
}

void TestListDialogs::numberStyleFormatterIsTheEngines()
{
    dlgNumberStyle &d = fresh<dlgNumberStyle>();
    // 3 in decimal with a dot and a tab.
    QCOMPARE(d.numlistFormatNumber(3, 0, 1, true, 4), QStringLiteral("3.\t"));
    // In letters 26 is z, 27 is aa and 28 is ab; with ")" that makes 3 columns, and two spaces pad
    // it to 5.
    QCOMPARE(d.numlistFormatNumber(28, 1, 2, false, 5), QStringLiteral("ab)  "));
    // Upper Roman 14 is XIV, cut to the pad width of 2.
    QCOMPARE(d.numlistFormatNumber(14, 4, 0, false, 2), QStringLiteral("XI"));
}

// ---- Bullet List Style ------------------------------------------------------------------

void TestListDialogs::bulletFirstLoadAndSample_data()
{
    QTest::addColumn<int>("bullet");
    QTest::addColumn<bool>("tab");
    QTest::addColumn<QString>("spaces");
    QTest::addColumn<QString>("expected");
    // Bullet index 2 is "*".
    QTest::newRow("star, tab") << 2 << true << "4" << "*\tFirst list item\r\n*\tSecond list item\r\n*\tThird list item";
    QTest::newRow("dash, 3 spaces") << 3 << false << "3"
                                    << "-   First list item\r\n-   Second list item\r\n-   Third list item";
    // With 0 spaces the bullet sits directly against the text.
    QTest::newRow("0 spaces") << 1 << false << "0"
                              << "\u00b7First list item\r\n\u00b7Second list item\r\n\u00b7Third list item";
    // Emptied spaces act like 0.
    QTest::newRow("spaces emptied") << 1 << false << ""
                                    << "\u00b7First list item\r\n\u00b7Second list item\r\n\u00b7Third list item";
    // 40 spaces clamp to 12.
    QTest::newRow("spaces at most 12") << 0 << false << "40"
                                       << "\u2022            First list item\r\n\u2022            Second list item\r\n"
                                          "\u2022            Third list item";
}

void TestListDialogs::bulletFirstLoadAndSample()
{
    QFETCH(int, bullet);
    QFETCH(bool, tab);
    QFETCH(QString, spaces);
    QFETCH(QString, expected);
    dlgBullet &d = fresh<dlgBullet>();
    QCOMPARE(d.windowTitle(), QStringLiteral("Bullet List Style"));
    // The first item is the default bullet.
    QCOMPARE(d.cmbBulletChar->currentText(), QStringLiteral("\u2022"));
    QCOMPARE(selected(d.optTab), QStringLiteral("0"));
    QCOMPARE(d.txtSpaces->text(), QStringLiteral("2"));
    // The cancel flag is set on load and only a successful OK clears it.
    QVERIFY(d.mflgCancel);

    d.cmbBulletChar->setCurrentIndex(bullet);
    d.optTab[tab ? 0 : 1]->setChecked(true);
    d.txtSpaces->setText(spaces);
    QCOMPARE(PreviewBox::text(d.txtSample), expected);
    const dlgBullet::Options o = d.options();
    // The sample equals the engine's Indent with the prefix that dlgBullet::prefix builds from the
    // same options.
    QCOMPARE(gTextMethods.Indent(QStringLiteral("First list item\r\nSecond list item\r\nThird list item"),
                                 dlgBullet::prefix(o.bullet, o.tab, o.spaces)),
             expected);
}

void TestListDialogs::bulletKeys()
{
    dlgBullet &d = fresh<dlgBullet>();
    ModalScript::Scope script;
    // Runs inside showModal; the OK click at the end closes the dialog so that showModal returns.
    ModalScript::next(QStringLiteral("dlgBullet"), [&](QDialog &) {
        d.txtSpaces->setFocus();
        d.txtSpaces->setText(QStringLiteral("3"));
        d.txtSpaces->setCursorPosition(0);
        // Delete, typing and the arrows keep working in the spaces box.
        QTest::keyClick(d.txtSpaces, Qt::Key_Delete);
        QCOMPARE(d.txtSpaces->text(), QString());
        QTest::keyClicks(d.txtSpaces, QStringLiteral("5x"));
        QCOMPARE(d.txtSpaces->text(), QStringLiteral("5"));
        QTest::keyClick(d.txtSpaces, Qt::Key_Left);
        QTest::keyClicks(d.txtSpaces, QStringLiteral("1"));
        QCOMPARE(d.txtSpaces->text(), QStringLiteral("12")); // 15 is above 12
        // Alt+S selects "Spaces" and goes no further.
        QTest::keyClick(d.txtSpaces, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(selected(d.optTab), QStringLiteral("1"));
        QCOMPARE(d.txtSpaces->text(), QStringLiteral("12"));
        // The arrows still move the bullet list's selection.
        d.cmbBulletChar->setFocus();
        QTest::keyClick(d.cmbBulletChar, Qt::Key_Down);
        QCOMPARE(d.cmbBulletChar->currentIndex(), 1);
        // OK clears mflgCancel and closes the dialog.
        click(d.cmdOK);
    });
    d.showModal();
    QVERIFY(!d.mflgCancel);
    // Every scripted dialog was closed by its script.
    QVERIFY(ModalScript::leftOpen().isEmpty());
}

void TestListDialogs::bulletRememberedCharacterThatIsNoItem()
{
    ScopedScriptedMessages messages;
    dlgBullet &d = fresh<dlgBullet>();
    // Index 2 is stored by its character, "*", not by its index.
    d.cmbBulletChar->setCurrentIndex(2);
    d.unloadWindow();
    QCOMPARE(stored(QStringLiteral("BulletList"), QStringLiteral("Character")), QStringLiteral("*"));
    // "+" is no item, so the combo falls back to index 0 and a single report names the key and its
    // value.
    Settings::save(QStringLiteral("BulletList"), QStringLiteral("Character"), QStringLiteral("+"));
    Settings::save(QStringLiteral("BulletList"), QStringLiteral("Tab"), QStringLiteral("maybe"));
    d.ensureLoaded();
    QCOMPARE(d.cmbBulletChar->currentIndex(), 0);
    // Unlike getSettings, where Tab=maybe leaves neither option selected, a remembered value other
    // than True selects Spaces.
    QCOMPARE(selected(d.optTab), QStringLiteral("1")); // only "True" selects "Tab"
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.lastText().contains(QStringLiteral("BulletList\\Character holds \"+\"")));
}

void TestListDialogs::bulletGetSettings_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shownTab");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("refusal"); // what OK said of a box an action cannot keep
    QTest::newRow("empty string shows own values") << "" << true << "0" << "Bullet=\u2022, Tab=True, Spaces=2" << "";
    QTest::newRow("full string") << "Bullet=*, Tab=False, Spaces=3" << true << "1" << "Bullet=*, Tab=False, Spaces=3"
                                 << "";
    // An unknown bullet keeps the current selection, the first item.
    QTest::newRow("no such bullet keeps the selection") << "Bullet=>>, Tab=True, Spaces=1" << true << "0"
                                                        << "Bullet=\u2022, Tab=True, Spaces=1" << "";
    QTest::newRow("Tab=maybe selects neither") << "Bullet=-, Tab=maybe, Spaces=2" << true << "none"
                                               << "Bullet=-, Tab=False, Spaces=2" << "";
    // The spaces are emptied, which an action cannot keep.
    QTest::newRow("missing keys") << "Bullet=\u00b7" << true << "none" << "Bullet=\u00b7"
                                  << "Spaces must lie between 0 and 12 inclusive";
    // Cancel returns the input even though the values were shown.
    QTest::newRow("cancel gives the input back") << "Bullet=*, Tab=False, Spaces=9" << false << "1"
                                                 << "Bullet=*, Tab=False, Spaces=9" << "";
}

void TestListDialogs::bulletGetSettings()
{
    QFETCH(QString, details);
    QFETCH(bool, ok);
    QFETCH(QString, shownTab);
    QFETCH(QString, expected);
    QFETCH(QString, refusal);
    dlgBullet &d = fresh<dlgBullet>();
    ModalScript::Scope script;
    ScopedScriptedMessages messages;
    QString tab;
    ModalScript::next(QStringLiteral("dlgBullet"), [&](QDialog &dialog) {
        tab = selected(d.optTab);
        click(ok ? d.cmdOK : d.cmdCancel);
        if (dialog.isVisible())
            click(d.cmdCancel);
    });
    QCOMPARE(d.getSettings(details), expected);
    QCOMPARE(messages.texts(), refusal.isEmpty() ? QStringList() : QStringList {refusal});
    QCOMPARE(tab, shownTab);
    // After getSettings the dialog's own values and its sample are back.
    QCOMPARE(d.cmbBulletChar->currentIndex(), 0);
    QCOMPARE(selected(d.optTab), QStringLiteral("0"));
    QCOMPARE(d.txtSpaces->text(), QStringLiteral("2"));
    QCOMPARE(PreviewBox::text(d.txtSample).section(QStringLiteral("\r\n"), 0, 0),
             QStringLiteral("\u2022\tFirst list item"));
}

void TestListDialogs::bulletCloseBoxIsCancel()
{
    dlgBullet &d = fresh<dlgBullet>();
    ModalScript::Scope script;
    ModalScript::next(QStringLiteral("dlgBullet"), [&](QDialog &dialog) {
        d.txtSpaces->setText(QStringLiteral("7"));
        // Closing the window rather than pressing a button.
        dialog.close();
    });
    // Cleared first so the check after showModal shows that closing sets it.
    d.mflgCancel = false;
    // Closing acts as Cancel: showModal returns false and the window is unloaded.
    QVERIFY(!d.showModal());
    QVERIFY(d.mflgCancel);
    QVERIFY(!d.isLoadedWindow());
    // The 7 typed before closing is still stored, because unloading writes the controls whichever
    // way the dialog closed.
    QCOMPARE(stored(QStringLiteral("BulletList"), QStringLiteral("PadChars")), QStringLiteral("7"));
}

// ---- Line Numbering ---------------------------------------------------------------------

void TestListDialogs::numLinesFirstLoadAndStoredRangeRight()
{
    dlgNumLines &d = fresh<dlgNumLines>();
    QCOMPARE(d.windowTitle(), QStringLiteral("Line Numbering"));
    QCOMPARE(d.txtStart->text(), QStringLiteral("1"));
    QCOMPARE(d.txtStep->text(), QStringLiteral("1"));
    QCOMPARE(d.txtEvery->text(), QStringLiteral("1"));
    QVERIFY(d.chkIgnoreBlanks->isChecked());
    QVERIFY(d.chkPad->isChecked());
    QVERIFY(d.chkRenumber->isChecked());
    // Range right, option 1, is selected on first load.
    QCOMPARE(selected(d.optRange), QStringLiteral("1"));
    d.unloadWindow();
    // With Range right selected the RangeRight key stores False.
    QCOMPARE(stored(QStringLiteral("NumLines"), QStringLiteral("RangeRight")), QStringLiteral("False"));
    QCOMPARE(stored(QStringLiteral("NumLines"), QStringLiteral("Pad")), QStringLiteral("True"));
}

void TestListDialogs::numLinesRangeRightBothWays_data()
{
    QTest::addColumn<int>("option"); // selected before the unload
    QTest::addColumn<QString>("storedValue");
    QTest::newRow("Range left stores True") << 0 << "True";
    QTest::newRow("Range right stores False") << 1 << "False";
}

// The stored "RangeRight" is the state of "Range left"; stored files rely on it.
void TestListDialogs::numLinesRangeRightBothWays()
{
    QFETCH(int, option);
    QFETCH(QString, storedValue);
    dlgNumLines &d = fresh<dlgNumLines>();
    d.optRange[option]->setChecked(true);
    d.unloadWindow();
    QCOMPARE(stored(QStringLiteral("NumLines"), QStringLiteral("RangeRight")), storedValue);
    // The other option is selected before reloading, so only the stored value can bring the first
    // one back.
    d.optRange[1 - option]->setChecked(true);
    d.ensureLoaded();
    QCOMPARE(selected(d.optRange), QString::number(option));
    // A hand-written value reads the same way.
    d.unloadWindow();
    Settings::save(QStringLiteral("NumLines"), QStringLiteral("RangeRight"), storedValue);
    d.ensureLoaded();
    QCOMPARE(selected(d.optRange), QString::number(option));
    // options().rangeRight reports the selected side, not the inverted stored string.
    QCOMPARE(d.options().rangeRight, option == 1);
}

void TestListDialogs::numLinesSample_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("every");
    QTest::addColumn<bool>("ignoreBlanks");
    QTest::addColumn<bool>("pad");
    // 0 selects Range left and 1 selects Range right.
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("firstLines");
    // Padded numbers are aligned right to the width of the widest number, so 1 becomes " 1".
    QTest::newRow("defaults") << "1" << "1" << "1" << true << true << 1 << " 1 Lorem ipsum dolor\r\n 2 adipiscing elit,";
    // Aligned left, 9 gets its padding after it.
    QTest::newRow("from 9, left") << "9" << "1" << "1" << true << true << 0 << "9  Lorem ipsum dolor\r\n10 adipiscing elit,";
    QTest::newRow("step 10, no pad") << "5" << "10" << "1" << false << false << 1
                                     << "5 Lorem ipsum dolor\r\n15 adipiscing elit,";
    // Only every second line is numbered; unnumbered lines get blanks of the number's width.
    QTest::newRow("every 2") << "1" << "1" << "2" << true << true << 1 << "   Lorem ipsum dolor\r\n 2 adipiscing elit,";
    // Every 0 and an empty every box both number each line.
    QTest::newRow("every 0 counts as 1") << "1" << "1" << "0" << true << true << 1
                                         << " 1 Lorem ipsum dolor\r\n 2 adipiscing elit,";
    QTest::newRow("every empty") << "1" << "1" << "" << true << true << 1 << " 1 Lorem ipsum dolor\r\n 2 adipiscing elit,";
    // The leading number of each box is read: 3.5 becomes 4 and "2x" gives 2.
    QTest::newRow("leading numbers") << "3.5abc" << "2x" << "1" << true << true << 1
                                     << " 4 Lorem ipsum dolor\r\n 6 adipiscing elit,";
    // A start too large for a 32-bit integer clamps to 2147483647, and the next line counts on to
    // 2147483648 rather than wrapping around.
    QTest::newRow("huge start") << "99999999999" << "1" << "1" << true << false << 1
                                << "2147483647 Lorem ipsum dolor\r\n2147483648 adipiscing elit,";
    // Four hundred digits clamp the same way instead of failing to convert.
    QTest::newRow("start with digits too many for a number") << "1" + QString(400, QLatin1Char('0')) << "1" << "1"
                                                             << true << false << 1
                                                             << "2147483647 Lorem ipsum dolor\r\n2147483648 adipiscing elit,";
}

// The sample is the engine's numbering of the engine's wrap, as the tool would number it.
void TestListDialogs::numLinesSample()
{
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(QString, every);
    QFETCH(bool, ignoreBlanks);
    QFETCH(bool, pad);
    QFETCH(int, range);
    QFETCH(QString, firstLines);
    dlgNumLines &d = fresh<dlgNumLines>();
    d.txtStart->setText(start);
    d.txtStep->setText(step);
    d.txtEvery->setText(every);
    d.chkIgnoreBlanks->setChecked(ignoreBlanks);
    d.chkPad->setChecked(pad);
    d.optRange[range]->setChecked(true);
    const QString sample = PreviewBox::text(d.txtSample);
    QCOMPARE(sample.section(QStringLiteral("\r\n"), 0, 1), firstLines);

    // The sample's text wrapped at 19 columns without justification, as the sample wraps it.
    const QString wrapped = gTextMethods.WordWrap(
        QStringLiteral("Lorem ipsum dolor adipiscing elit, sed diam nonummy nibh euismod.\r\n\r\n"
                       "Tincidunt ut laoreet dolore magna aliquam erat volutpat. Ut wisi enim ad minim veniam, "
                       "quis nostrud exerci tation."),
        19, false, false, false);
    const dlgNumLines::Options o = d.options();
    // LineNumber on the same wrap with the dialog's options must give the sample exactly.
    QCOMPARE(sample, gTextMethods.LineNumber(wrapped, o.start, o.step, o.every, o.numberBlankLines, o.pad, o.rangeRight));
    // The blank line between the paragraphs is numbered only when blanks count.
    const int blankAt = int(wrapped.split(QStringLiteral("\r\n")).indexOf(QString()));
    QVERIFY(blankAt > 0);
    QCOMPARE(sample.split(QStringLiteral("\r\n")).at(blankAt).isEmpty(), ignoreBlanks);
}

void TestListDialogs::numLinesPadAndValidation()
{
    dlgNumLines &d = fresh<dlgNumLines>();
    // Without padding both range options are disabled and numbers are not aligned.
    d.chkPad->setChecked(false);
    QVERIFY(!d.optRange[0]->isEnabled());
    QVERIFY(!d.optRange[1]->isEnabled());
    QVERIFY(PreviewBox::text(d.txtSample).startsWith(QStringLiteral("1 Lorem")));
    d.chkPad->setChecked(true);
    QVERIFY(d.optRange[0]->isEnabled());

    ModalScript::Scope script;
    ModalScript::next(QStringLiteral("dlgNumLines"), [&](QDialog &) {
        // Leaving the start or the increment turns a value below 1 into 1; the every box keeps 0.
        // (The focus moves as a Tab press moves it; the offscreen platform does not always
        // give the dialog the activation that real focus changes need.)
        for (QLineEdit *box : {d.txtStart, d.txtStep, d.txtEvery}) {
            box->setText(QStringLiteral("0"));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &out);
        }
        // Not when the window itself loses the activation.
        d.txtStart->setText(QStringLiteral("-3"));
        // Losing focus because the window lost activation leaves "-3" untouched.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(d.txtStart, &away);
        QCOMPARE(d.txtStart->text(), QStringLiteral("-3"));
        // A focus change by mouse does apply the rule.
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(d.txtStart, &out);
        QCOMPARE(d.txtStart->text(), QStringLiteral("1"));
        QCOMPARE(d.txtStep->text(), QStringLiteral("1"));
        QCOMPARE(d.txtEvery->text(), QStringLiteral("0"));
        // Digits too many for a number are a very large number, not below 1.
        const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
        d.txtStart->setText(huge);
        QApplication::sendEvent(d.txtStart, &out);
        QCOMPARE(d.txtStart->text(), huge);
        d.txtStep->setText(QStringLiteral("7"));
        // Double-clicking the increment box resets it to 1.
        QTest::mouseDClick(d.txtStep, Qt::LeftButton);
        QCOMPARE(d.txtStep->text(), QStringLiteral("1"));
        click(d.cmdOK);
    });
    // ShowMe shows the dialog modally; the script runs inside and closes it with OK.
    d.ShowMe();
    QVERIFY(!d.mflgCancel);
    QVERIFY(ModalScript::leftOpen().isEmpty());
}

void TestListDialogs::numLinesGetSettings_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("refusal"); // what OK said of a box an action cannot keep
    QTest::newRow("empty string shows own values")
        << "" << true << "Start=1, Step=1, Every=007, IgnoreBlanks=1, Renumber=1, Pad=1, RangeRight=True" << "";
    QTest::newRow("full string") << "Start=10, Step=10, Every=1, IgnoreBlanks=0, Renumber=1, Pad=0, RangeRight=False"
                                 << true
                                 << "Start=10, Step=10, Every=1, IgnoreBlanks=0, Renumber=1, Pad=0, RangeRight=False"
                                 << "";
    // The start and the increment show their texts as they stand, which an action cannot keep.
    QTest::newRow("values that do not convert keep the boxes")
        << "Start=abc, Step=, Every=5, IgnoreBlanks=x, Renumber=2, Pad=, RangeRight=maybe" << true
        << "Start=abc, Step=, Every=5, IgnoreBlanks=x, Renumber=2, Pad=, RangeRight=maybe"
        << "Start must lie between 1 and 10000 inclusive";
    // Cancel returns the input string, partial as it is.
    QTest::newRow("cancel gives the input back") << "Start=3, Step=2" << false << "Start=3, Step=2" << "";
}

void TestListDialogs::numLinesGetSettings()
{
    QFETCH(QString, details);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    QFETCH(QString, refusal);
    dlgNumLines &d = fresh<dlgNumLines>();
    d.txtEvery->setText(QStringLiteral("007")); // kept as it stands
    ModalScript::Scope script;
    ScopedScriptedMessages messages;
    bool leftDisabled = false;
    ModalScript::next(QStringLiteral("dlgNumLines"), [&](QDialog &dialog) {
        // Recorded while shown: Pad=0 in the string unchecks padding, which disables Range left.
        leftDisabled = !d.optRange[0]->isEnabled();
        click(ok ? d.cmdOK : d.cmdCancel);
        if (dialog.isVisible())
            click(d.cmdCancel);
    });
    QCOMPARE(d.getSettings(details), expected);
    QCOMPARE(messages.texts(), refusal.isEmpty() ? QStringList() : QStringList {refusal});
    if (details.contains(QLatin1String("Pad=0"))) {
        QVERIFY(leftDisabled);
    }
    // After getSettings the dialog's own values are back and Range left is enabled again.
    QCOMPARE(d.txtStart->text(), QStringLiteral("1"));
    QCOMPARE(d.txtEvery->text(), QStringLiteral("007"));
    QVERIFY(d.chkIgnoreBlanks->isChecked() && d.chkPad->isChecked() && d.chkRenumber->isChecked());
    QCOMPARE(selected(d.optRange), QStringLiteral("1"));
    QVERIFY(d.optRange[0]->isEnabled());
}

void TestListDialogs::numLinesShowMeTakesTheViewsFontName()
{
    dlgNumLines &d = fresh<dlgNumLines>();
    // Loaded with the host's font name.
    QCOMPARE(d.txtSample->font().family(), QStringLiteral("Liberation Serif"));
    QFont other(QStringLiteral("Liberation Mono"));
    other.setPointSize(20);
    // The host's font is changed after loading; ShowMe must take the current one.
    m_host.setTextFont(other);
    ModalScript::Scope script;
    QFont shown;
    ModalScript::next(QStringLiteral("dlgNumLines"), [&](QDialog &) {
        shown = d.txtSample->font();
        click(d.cmdCancel);
    });
    d.ShowMe();
    QVERIFY(d.mflgCancel);
    QCOMPARE(shown.family(), QStringLiteral("Liberation Mono"));
    // The size is fixed at 10 points whatever size the view uses.
    QCOMPARE(shown.pointSize(), 10);
    // The shared host gets its original font back so later slots see the font that initTestCase
    // set.
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPointSize(14);
    serif.setItalic(true);
    m_host.setTextFont(serif);
}

void TestListDialogs::fontChangedCopiesAtTenPoints()
{
    dlgNumberStyle &n = fresh<dlgNumberStyle>();
    // Both dialogs are loaded from the host's font set in initTestCase.
    dlgBullet &b = fresh<dlgBullet>();
    // Loaded with the text view's font: its name and style, at 10 points.
    for (QWidget *w : {static_cast<QWidget *>(n.txtSample), static_cast<QWidget *>(b.txtSample),
                       static_cast<QWidget *>(b.cmbBulletChar)}) {
        QCOMPARE(w->font().family(), QStringLiteral("Liberation Serif"));
        QVERIFY(w->font().italic());
        QCOMPARE(w->font().pointSize(), 10);
    }
    // A font that the machine does not have is taken by its name; nothing fails.
    QFont missing(QStringLiteral("No Such Font Family"));
    missing.setBold(true);
    missing.setPointSize(30);
    // fontChanged copies the family name and style but keeps 10 points; an unknown family is
    // accepted by name.
    b.fontChanged(missing);
    QCOMPARE(b.txtSample->font().family(), QStringLiteral("No Such Font Family"));
    QVERIFY(b.cmbBulletChar->font().bold());
    QCOMPARE(b.txtSample->font().pointSize(), 10);
    // The sample is still built after the font change.
    QVERIFY(PreviewBox::text(b.txtSample).startsWith(QStringLiteral("\u2022\tFirst")));
}

QTEST_MAIN(TestListDialogs)
#include "test_listdialogs.moc"
