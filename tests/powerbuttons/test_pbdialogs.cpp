// The PowerButton chooser, the icon editor and the character picker, each shown modally
// and worked by scripted steps.
#include "pbfixture.h"

#include "core/dialogs/controls/updown.h"
#include "core/platform/services/fontpicker.h"
#include "core/powerbuttons/face/powerbuttonface.h"
#include "powerbuttons/dialogs/dlgcharpicker.h"
#include "powerbuttons/dialogs/dlgchoosepb.h"
#include "powerbuttons/dialogs/dlgediticon.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Finds a named descendant of type W and only warns when there is none, so the caller receives
// null after the warning has named the control.
template <class W>
W *child(QDialog &d, const char *name)
{
    W *w = d.findChild<W *>(QLatin1String(name));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

void click(QDialog &d, const char *name)
{
    // With no position given, QTest::mouseClick presses the centre of the button.
    QTest::mouseClick(child<QAbstractButton>(d, name), Qt::LeftButton);
}

// How a step ends a showing.
void finish(QDialog &d, const QString &how)
{
    // Any word other than ok, cancel or esc, close included, calls close() as the window's close
    // box would.
    if (how == QLatin1String("ok"))
        click(d, "OKButton");
    else if (how == QLatin1String("cancel"))
        click(d, "CancelButton");
    else if (how == QLatin1String("esc"))
        QTest::keyClick(&d, Qt::Key_Escape);
    else
        d.close();
}

// Builds an icon that differs from the defaults (Arial, bold, 16), being not bold and italic, so
// any field the dialog rewrites on OK shows in the checks.
CPowerButton iconButton(const QString &font, double size, const QString &text, double x, double y)
{
    CPowerButton b;
    b.setIconFontName(font);
    b.setIconFontSize(size);
    b.setIconFontBold(false);
    b.setIconFontItalic(true);
    b.setIconText(text);
    b.setIconX(x);
    b.setIconY(y);
    return b;
}

// The space around the white symbol on a painted face, in pixels: left, right, top, bottom.
QVector<int> inkMargins(const QImage &face)
{
    // Left and top start past the far edges, and right and bottom before the near ones, so the
    // first bright pixel sets all four.
    int left = face.width(), right = -1, top = face.height(), bottom = -1;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const QColor c = face.pixelColor(x, y);
            // A pixel counts as ink when its red and green both exceed 140; blue is not tested.
            if (c.red() > 140 && c.green() > 140) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    // Right and bottom become margins measured from the far edges. Example: on a 32-pixel-wide
    // face inked from column 10 to 21, left is 10 and right is 32-1-21 = 10.
    return {left, face.width() - 1 - right, top, face.height() - 1 - bottom};
}

// Empty when the button's symbol stands in the middle of its face, else where it stands.
QString offCentre(const CPowerButton &button)
{
    const QVector<int> m = inkMargins(PowerButtonFace::paint(button).toImage());
    // Centred means the horizontal margins differ by at most 1 pixel and the vertical ones by at
    // most 2. For example, margins 10, 11, 6, 8 pass, while 10, 13, 6, 8 return a description.
    if (m.at(0) >= 0 && qAbs(m.at(0) - m.at(1)) <= 1 && qAbs(m.at(2) - m.at(3)) <= 2)
        return QString();
    // Naming all four margins makes a failed comparison with the empty string show where the
    // symbol sits.
    return QStringLiteral("left %1, right %2, top %3, bottom %4").arg(m.at(0)).arg(m.at(1)).arg(m.at(2)).arg(m.at(3));
}

} // namespace

class TestPBDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void chooserOpensAtTheNumberOfTheString_data();
    void chooserOpensAtTheNumberOfTheString();
    void chooserRefusesOwnAndUndefinedButtons();
    void chooserCancelGivesTheStringBack_data();
    void chooserCancelGivesTheStringBack();
    void chooserStepsToAnotherButton();
    void chooserNumberWithUpAndDown();

    void iconDefaultIsCentredArialA();
    void iconSymbolCentredOnTheFace_data();
    void iconSymbolCentredOnTheFace();
    void iconStoredValuesComeBackUnchanged();
    void iconLoneSurrogateIsLeftOut();
    void iconCancelLeavesTheButton_data();
    void iconCancelLeavesTheButton();
    void iconTypedSymbolRecentresAndKeepsPairs();
    void iconNudgesBeepAtTheirLimits();
    void iconSizeBar_data();
    void iconSizeBar();
    void iconFontDialog();
    void iconSymbolFromThePicker();
    void iconPickerCancelledChangesNothing();

private:
    // Replaced by init and dropped after cleanup's check, so settings and scripted services never
    // carry from one test to the next.
    std::unique_ptr<PBFixture> m_fixture;
};

void TestPBDialogs::init()
{
    // Resetting first destroys the old fixture before the new one is built. Assigning alone would
    // construct the new fixture first and run the old destructor afterwards, removing its folder
    // and resetting the editors after the new fixture had set up.
    m_fixture.reset();
    m_fixture = std::make_unique<PBFixture>();
    // Buttons 2 and 3 become the only defined ones. readButtons reloads gPowerButtons so the
    // dialogs see them.
    PBFixture::store(2, QStringLiteral("Second"), {QStringLiteral("ccUPP")});
    PBFixture::store(3, QStringLiteral("Third"), {QStringLiteral("ccLOW")});
    PBFixture::readButtons();
}

void TestPBDialogs::cleanup()
{
    // Read before the fixture, and with it the ModalScript scope, is destroyed; the comparison
    // then fails the test when anything is listed.
    const QStringList leftOpen = ModalScript::leftOpen();
    m_fixture.reset();
    QCOMPARE(leftOpen, QStringList());
}

void TestPBDialogs::chooserOpensAtTheNumberOfTheString_data()
{
    // Each row gives the details passed in and the number expected in the box. Missing, zero,
    // out-of-range, non-numeric and overflowing values open at 1. A leading number as in "3abc" is
    // used, 2.5 rounds half to even to 2, and the key is found among other keys.
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("number");
    QTest::newRow("empty") << "" << "1";
    QTest::newRow("3") << "PowerButton=3" << "3";
    QTest::newRow("12") << "PowerButton=12" << "1";
    QTest::newRow("0") << "PowerButton=0" << "1";
    QTest::newRow("leading number") << "PowerButton=3abc" << "3";
    QTest::newRow("half to even") << "PowerButton=2.5" << "2";
    QTest::newRow("not a number") << "PowerButton=x" << "1";
    QTest::newRow("huge") << "PowerButton=1e300" << "1";
    QTest::newRow("other keys") << "Width=3, PowerButton=2" << "2";
}

void TestPBDialogs::chooserOpensAtTheNumberOfTheString()
{
    QFETCH(QString, details);
    QFETCH(QString, number);
    QString seen;
    // The script is registered for the next modal showing of dlgChoosePB. It reads the box while
    // the dialog is open and cancels, so showDialog returns.
    ModalScript::next(QStringLiteral("dlgChoosePB"), [&seen](QDialog &d) {
        seen = child<QLineEdit>(d, "txtButtonNumber")->text();
        finish(d, QStringLiteral("cancel"));
    });
    QString s = details;
    // The second argument is the button being edited, here 5, which no row opens at.
    DialogBase::single<dlgChoosePB>().showDialog(s, 5);
    QCOMPARE(seen, number);
}

void TestPBDialogs::chooserRefusesOwnAndUndefinedButtons()
{
    struct Seen {
        QString name;
        bool ok;
        bool warning;
    };
    QVector<Seen> seen;
    // Records the name shown, whether OK is enabled, and whether the label about adding a button
    // to itself is visible.
    auto look = [&seen](QDialog &d) {
        seen.append({child<QLineEdit>(d, "txtName")->text(), child<QPushButton>(d, "OKButton")->isEnabled(),
                     child<QLabel>(d, "labAddToItself")->isVisible()});
        finish(d, QStringLiteral("cancel"));
    };
    dlgChoosePB &chooser = DialogBase::single<dlgChoosePB>();
    // While button 3 is edited, button 2 is defined and allowed, 3 is the button itself and is
    // refused with the warning, and 4 is undefined and is refused without it.
    for (const char *details : {"PowerButton=2", "PowerButton=3", "PowerButton=4"}) {
        ModalScript::next(QStringLiteral("dlgChoosePB"), look);
        QString s = QLatin1String(details);
        chooser.showDialog(s, 3);
    }
    // The same number again, for another button: the warning follows the button edited.
    ModalScript::next(QStringLiteral("dlgChoosePB"), look);
    QString s = QStringLiteral("PowerButton=4");
    // Button 4, undefined, is now the one edited, so it is refused and the warning shows too.
    chooser.showDialog(s, 4);
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen[0].name, QStringLiteral("Second"));
    QVERIFY(seen[0].ok && !seen[0].warning);
    QCOMPARE(seen[1].name, QStringLiteral("Third"));
    QVERIFY(!seen[1].ok && seen[1].warning);
    QCOMPARE(seen[2].name, CPowerButton::newButtonName());
    QVERIFY(!seen[2].ok && !seen[2].warning);
    QVERIFY(!seen[3].ok && seen[3].warning);
}

void TestPBDialogs::chooserCancelGivesTheStringBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("details");
    QTest::newRow("Cancel, empty") << "cancel" << "";
    QTest::newRow("Cancel") << "cancel" << "PowerButton=3";
    QTest::newRow("Esc") << "esc" << "PowerButton=3";
    QTest::newRow("close box") << "close" << "PowerButton=3";
}

void TestPBDialogs::chooserCancelGivesTheStringBack()
{
    QFETCH(QString, how);
    QFETCH(QString, details);
    ModalScript::next(QStringLiteral("dlgChoosePB"), [how](QDialog &d) {
        // The number is stepped before leaving, so a result that kept the new number would differ
        // from details.
        d.findChild<UpDown *>(QStringLiteral("VScroll1"))->step(-1);
        finish(d, how);
    });
    QString s = details;
    // Both the return value and the string passed by reference must come back exactly as given,
    // even when empty.
    QCOMPARE(DialogBase::single<dlgChoosePB>().showDialog(s, 1), details);
    QCOMPARE(s, details);
}

void TestPBDialogs::chooserStepsToAnotherButton()
{
    ModalScript::next(QStringLiteral("dlgChoosePB"), [](QDialog &d) {
        auto *spin = d.findChild<UpDown *>(QStringLiteral("VScroll1"));
        spin->step(1); // 2: defined, OK enabled and focused
        QVERIFY(child<QPushButton>(d, "OKButton")->isEnabled());
        spin->step(1); // 3
        finish(d, QStringLiteral("ok"));
    });
    // Details without a PowerButton key open at 1. On OK the result is the chosen key alone, and
    // Junk=1 is dropped.
    QString s = QStringLiteral("Junk=1");
    QCOMPARE(DialogBase::single<dlgChoosePB>().showDialog(s, 1), QStringLiteral("PowerButton=3"));
    QCOMPARE(s, QStringLiteral("PowerButton=3"));
}

// The number is chosen from the keyboard: Up and Down in its box step it within 1 to 8 with
// the arrows' checks, the focus staying in the box, and Enter confirms the button chosen.
void TestPBDialogs::chooserNumberWithUpAndDown()
{
    QStringList seen;
    ModalScript::next(QStringLiteral("dlgChoosePB"), [&seen](QDialog &d) {
        // The dialog is made the active window so that focus requests and key clicks reach it.
        QApplication::setActiveWindow(&d);
        auto *box = child<QLineEdit>(d, "txtButtonNumber");
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        auto *ok = child<QPushButton>(d, "OKButton");
        auto *warning = child<QLabel>(d, "labAddToItself");
        // Sends the key the given number of times, then records the box, the name, and OK and
        // warning flags, and checks focus stayed in the box.
        const auto press = [&](Qt::Key key, int times) {
            for (int i = 0; i < times; ++i)
                QTest::keyClick(QApplication::focusWidget(), key);
            seen << QStringLiteral("%1 %2%3%4").arg(box->text(), child<QLineEdit>(d, "txtName")->text(),
                                                    ok->isEnabled() ? QStringLiteral(", OK") : QString(),
                                                    warning->isVisible() ? QStringLiteral(", own") : QString());
            QCOMPARE(QApplication::focusWidget(), box);
        };
        // Trace, editing button 2 from 1: Down stays at 1; Up gives 2 (itself, own), 3 (Third, OK)
        // and 4 (undefined); nine more Ups stop at 8; five Downs come back to 3.
        press(Qt::Key_Down, 1);
        press(Qt::Key_Up, 1);
        press(Qt::Key_Up, 1);
        press(Qt::Key_Up, 1);
        press(Qt::Key_Up, 9);
        press(Qt::Key_Down, 5);
        // Return confirms through OK, which is enabled at 3, so the result is PowerButton=3.
        QTest::keyClick(box, Qt::Key_Return);
    });
    QString s;
    QCOMPARE(DialogBase::single<dlgChoosePB>().showDialog(s, 2), QStringLiteral("PowerButton=3"));
    const QString unnamed = CPowerButton::newButtonName();
    QCOMPARE(seen, (QStringList {"1 " + unnamed, "2 Second, own", "3 Third, OK", "4 " + unnamed, "8 " + unnamed,
                                 "3 Third, OK"}));
}

void TestPBDialogs::iconDefaultIsCentredArialA()
{
    QString description;
    ModalScript::next(QStringLiteral("dlgEditIcon"), [&description](QDialog &d) {
        // The modal dialog is read from inside the script. The description joins family, weight
        // and size, as in "Arial Bold (16pt)".
        description = child<QLineEdit>(d, "txtFont")->text();
        QCOMPARE(child<QLineEdit>(d, "txtSymbol")->text(), QStringLiteral("A"));
        QCOMPARE(child<QScrollBar>(d, "FlatScrollBar1")->value(), 16);
        finish(d, QStringLiteral("ok"));
    });
    // A default-constructed button gets Arial, bold, 16 and "A" from the dialog, as the checks
    // below show.
    CPowerButton button;
    dlgEditIcon &dialog = DialogBase::single<dlgEditIcon>();
    QVERIFY(dialog.showDialog(button));
    QCOMPARE(description, QStringLiteral("Arial Bold (16pt)"));
    QCOMPARE(button.IconFontName(), QStringLiteral("Arial"));
    QCOMPARE(button.IconFontSize(), 16.0);
    QVERIFY(button.IconFontBold());
    QVERIFY(!button.IconFontItalic());
    QCOMPARE(button.IconText(), QStringLiteral("A"));
    QCOMPARE(offCentre(button), QString());
}

// A new symbol, and a new font, are centred on the face as the face is painted, in the
// preview and on the PowerButton bar alike.
void TestPBDialogs::iconSymbolCentredOnTheFace_data()
{
    QTest::addColumn<QString>("symbol"); // "" keeps the default "A"
    QTest::addColumn<QString>("font");   // "" keeps Arial 16 bold
    QTest::newRow("default") << "" << "";
    QTest::newRow("IM") << "IM" << "";
    QTest::newRow("Ab") << "Ab" << "";
    QTest::newRow("TM") << "TM" << "";
    QTest::newRow("a new font") << "Ab" << "DejaVu Serif";
    QTest::newRow("three characters, small") << "abc" << "DejaVu Sans";
}

void TestPBDialogs::iconSymbolCentredOnTheFace()
{
    QFETCH(QString, symbol);
    QFETCH(QString, font);
    // Each time the font picker opens, it returns the next scripted font. With an empty font the
    // picker is never opened, and the scripted entry goes unused.
    ScopedScriptedFontPicker picker;
    picker.script({QFont(font, 10)});
    QPixmap preview;
    ModalScript::next(QStringLiteral("dlgEditIcon"), [&](QDialog &d) {
        if (!symbol.isEmpty())
            child<QLineEdit>(d, "txtSymbol")->setText(symbol);
        if (!font.isEmpty())
            click(d, "imgSetFont");
        // The preview is captured before OK and compared with a fresh paint of the stored button,
        // so preview and bar must agree pixel for pixel.
        preview = child<QLabel>(d, "picIcon")->pixmap();
        finish(d, QStringLiteral("ok"));
    });
    CPowerButton button;
    QVERIFY(DialogBase::single<dlgEditIcon>().showDialog(button));
    QCOMPARE(preview.toImage(), PowerButtonFace::paint(button).toImage());
    QCOMPARE(offCentre(button), QString());
}

void TestPBDialogs::iconStoredValuesComeBackUnchanged()
{
    // A symbol other than the one the box showed last must not recentre the stored icon.
    for (const char *text : {"S!", "Q"}) {
        ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) { finish(d, QStringLiteral("ok")); });
        // The position 100, -30 is not where centring would put the symbol, so any recentring on
        // OK would show in IconX and IconY.
        CPowerButton button = iconButton(QStringLiteral("Serif"), 20.5, QLatin1String(text), 100, -30);
        QVERIFY(DialogBase::single<dlgEditIcon>().showDialog(button));
        QCOMPARE(button.IconFontName(), QStringLiteral("Serif"));
        QCOMPARE(button.IconFontSize(), 20.5);
        QVERIFY(!button.IconFontBold());
        QVERIFY(button.IconFontItalic());
        QCOMPARE(button.IconText(), QLatin1String(text));
        QCOMPARE(button.IconX(), 100.0);
        QCOMPARE(button.IconY(), -30.0);
    }
}

void TestPBDialogs::iconLoneSurrogateIsLeftOut()
{
    // 0xD83D is a high surrogate with no low surrogate after it, so the stored text is not valid
    // UTF-16.
    const QString stored = QStringLiteral("A") + QChar(0xD83D) + QStringLiteral("B");
    QString shown;
    ModalScript::next(QStringLiteral("dlgEditIcon"), [&shown](QDialog &d) {
        shown = child<QLineEdit>(d, "txtSymbol")->text();
        finish(d, QStringLiteral("cancel"));
    });
    CPowerButton button = iconButton(QStringLiteral("Serif"), 12, stored, 10, 20);
    QVERIFY(!DialogBase::single<dlgEditIcon>().showDialog(button));
    // The box shows the text with the lone unit dropped.
    QCOMPARE(shown, QStringLiteral("AB"));
    QCOMPARE(button.IconText(), stored); // cancelled: the button is as it was

    ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) { finish(d, QStringLiteral("ok")); });
    QVERIFY(DialogBase::single<dlgEditIcon>().showDialog(button));
    // OK writes the cleaned text but keeps the stored position, so dropping the unit does not
    // recentre the symbol.
    QCOMPARE(button.IconText(), QStringLiteral("AB"));
    QCOMPARE(button.IconX(), 10.0);
}

void TestPBDialogs::iconCancelLeavesTheButton_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void TestPBDialogs::iconCancelLeavesTheButton()
{
    QFETCH(QString, how);
    ScopedScriptedFontPicker picker;
    picker.script({QFont(QStringLiteral("Mono"), 30)});
    ModalScript::next(QStringLiteral("dlgEditIcon"), [how](QDialog &d) {
        // The symbol, the font, a nudge and the size bar are all changed before leaving, so any
        // one of them reaching the button fails a comparison below.
        auto *symbol = child<QLineEdit>(d, "txtSymbol");
        // With focus in the symbol box, Esc goes through the line edit as it would for a user.
        symbol->setFocus();
        symbol->setText(QStringLiteral("Z"));
        click(d, "imgSetFont");
        click(d, "AdjustDown");
        child<QScrollBar>(d, "FlatScrollBar1")->setValue(40);
        finish(d, how);
    });
    const CPowerButton before = iconButton(QStringLiteral("Serif"), 12, QStringLiteral("S"), 10, 20);
    CPowerButton button = before;
    QVERIFY(!DialogBase::single<dlgEditIcon>().showDialog(button));
    QCOMPARE(button.IconFontName(), before.IconFontName());
    QCOMPARE(button.IconFontSize(), before.IconFontSize());
    QCOMPARE(button.IconText(), before.IconText());
    QCOMPARE(button.IconX(), before.IconX());
    QCOMPARE(button.IconY(), before.IconY());
}

void TestPBDialogs::iconTypedSymbolRecentresAndKeepsPairs()
{
    // One code point beyond U+FFFF, held as two UTF-16 units.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    QString shown;
    ModalScript::next(QStringLiteral("dlgEditIcon"), [&shown, smile](QDialog &d) {
        auto *symbol = child<QLineEdit>(d, "txtSymbol");
        symbol->setFocus();
        // Typing over the selection replaces the stored "S" with "ab".
        symbol->selectAll();
        QTest::keyClicks(symbol, QStringLiteral("ab"));
        symbol->insert(smile); // four units: the pair does not fit and is left out whole
        shown = symbol->text();
        symbol->clear(); // an empty box keeps the last symbol
        finish(d, QStringLiteral("ok"));
    });
    CPowerButton button = iconButton(QStringLiteral("Serif"), 12, QStringLiteral("S"), 10, 20);
    dlgEditIcon &dialog = DialogBase::single<dlgEditIcon>();
    QVERIFY(dialog.showDialog(button));
    QCOMPARE(shown, QStringLiteral("ab"));
    QCOMPARE(button.IconText(), QStringLiteral("ab"));
    QCOMPARE(offCentre(button), QString()); // recentred

    ModalScript::next(QStringLiteral("dlgEditIcon"), [smile](QDialog &d) {
        // Set as a whole, the pair plus x is three units and fits where four did not, so the pair
        // stays together.
        child<QLineEdit>(d, "txtSymbol")->setText(smile + QStringLiteral("x"));
        finish(d, QStringLiteral("ok"));
    });
    QVERIFY(dialog.showDialog(button));
    QCOMPARE(button.IconText(), smile + QStringLiteral("x"));
}

void TestPBDialogs::iconNudgesBeepAtTheirLimits()
{
    QPixmap before;
    QPixmap after;
    ModalScript::next(QStringLiteral("dlgEditIcon"), [&](QDialog &d) {
        before = child<QLabel>(d, "picIcon")->pixmap();
        click(d, "AdjustUp");   // -240: beeps
        click(d, "AdjustRight"); // 359: moves past 360
        click(d, "AdjustRight"); // beeps
        after = child<QLabel>(d, "picIcon")->pixmap();
        finish(d, QStringLiteral("ok"));
    });
    CPowerButton button = iconButton(QStringLiteral("Serif"), 40, QStringLiteral("S"), 359, -240);
    QVERIFY(DialogBase::single<dlgEditIcon>().showDialog(button));
    // Two beeps: one for Up at -240 and one for the second Right.
    QCOMPARE(m_fixture->sound.beeps(), 2);
    QCOMPARE(button.IconY(), -240.0);
    // One step right adds 450/32 = 14.0625. From 359 the first click lands at 373.0625, past 360,
    // and the second is refused.
    QCOMPARE(button.IconX(), 359 + 450.0 / 32);
    // The first move right changed the picture.
    QVERIFY(before.toImage() != after.toImage());
}

void TestPBDialogs::iconSizeBar_data()
{
    // bar is where the size bar sits on opening, and size is the font size stored after OK.
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("moveTo"); // 0: the bar is left alone
    QTest::addColumn<double>("size");
    QTest::newRow("kept") << 12.0 << 12 << 0 << 12.0;
    // 12.5 shows the bar at 12 by rounding half to even, yet the stored size stays 12.5 while the
    // bar is untouched.
    QTest::newRow("half to even") << 12.5 << 12 << 0 << 12.5;
    QTest::newRow("moved") << 12.0 << 12 << 30 << 30.0;
    // A size beyond the bar's range stays as stored until the bar is moved.
    QTest::newRow("96 from the font dialog") << 96.0 << dlgEditIcon::MaxSize << 0 << 96.0;
    QTest::newRow("5000") << 5000.0 << dlgEditIcon::MaxSize << 0 << 5000.0;
    // A size below the bar's start shows the bar at MinSize but keeps 1.
    QTest::newRow("below the start") << 1.0 << dlgEditIcon::MinSize << 0 << 1.0;
    QTest::newRow("96, the bar moved") << 96.0 << dlgEditIcon::MaxSize << 40 << 40.0;
}

void TestPBDialogs::iconSizeBar()
{
    QFETCH(double, stored);
    QFETCH(int, bar);
    QFETCH(int, moveTo);
    QFETCH(double, size);
    int seen = -1;
    QString description;
    ModalScript::next(QStringLiteral("dlgEditIcon"), [&, moveTo](QDialog &d) {
        auto *scroll = child<QScrollBar>(d, "FlatScrollBar1");
        seen = scroll->value();
        description = child<QLineEdit>(d, "txtFont")->text();
        if (moveTo)
            scroll->setValue(moveTo);
        finish(d, QStringLiteral("ok"));
    });
    CPowerButton button = iconButton(QStringLiteral("Serif"), stored, QStringLiteral("S"), 0, 0);
    QVERIFY(DialogBase::single<dlgEditIcon>().showDialog(button));
    QCOMPARE(seen, bar);
    QCOMPARE(button.IconFontSize(), size);
    // The description is read on opening, so it always shows the stored size. When the bar was
    // left alone, stored and size are equal anyway.
    QCOMPARE(description, IconLayout::fontDescription(QStringLiteral("Serif"), moveTo ? stored : size, false, true));
}

void TestPBDialogs::iconFontDialog()
{
    ScopedScriptedFontPicker picker;
    // The first time the user cancels (nothing changes), the second time chooses a font.
    picker.script({std::nullopt, QFont(QStringLiteral("DejaVu Serif"), 22, QFont::Bold, true)});
    QString description;
    ModalScript::next(QStringLiteral("dlgEditIcon"), [&](QDialog &d) {
        click(d, "imgSetFont");
        // The cancelled pick leaves the description at the stored font, italic and not bold.
        QCOMPARE(child<QLineEdit>(d, "txtFont")->text(), QStringLiteral("Serif Italic (12pt)"));
        click(d, "imgSetFont");
        auto *font = child<QLineEdit>(d, "txtFont");
        description = font->text();
        // Readable whole: from its start, wide enough, and whole in the tooltip.
        QCOMPARE(font->cursorPosition(), 0);
        QVERIFY(font->fontMetrics().horizontalAdvance(description) + 8 <= font->width());
        QCOMPARE(font->toolTip(), description);
        QCOMPARE(child<QScrollBar>(d, "FlatScrollBar1")->value(), 12); // not moved
        finish(d, QStringLiteral("ok"));
    });
    CPowerButton button = iconButton(QStringLiteral("Serif"), 12, QStringLiteral("S"), 5, 5);
    dlgEditIcon &dialog = DialogBase::single<dlgEditIcon>();
    QVERIFY(dialog.showDialog(button));
    QCOMPARE(picker.requests().size(), 2);
    // The second request opened with the button's own family and italic.
    const QFont offered = picker.requests().last().initial;
    QVERIFY(!picker.requests().last().monospacedOnly);
    QCOMPARE(offered.family(), QStringLiteral("Serif"));
    QVERIFY(offered.italic());
    QCOMPARE(description, QStringLiteral("DejaVu Serif Bold Italic (22pt)"));
    QCOMPARE(button.IconFontName(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(button.IconFontSize(), 22.0);
    QVERIFY(button.IconFontBold());
    QCOMPARE(offCentre(button), QString()); // recentred
}

void TestPBDialogs::iconSymbolFromThePicker()
{
    const QString smile = QString::fromUcs4(U"\U0001F600");
    QString pickerFont;
    ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) {
        click(d, "imgGetSymbol");
        finish(d, QStringLiteral("ok"));
    });
    ModalScript::next(QStringLiteral("dlgCharPicker"), [&](QDialog &d) {
        // Read on opening, before the font box is changed below.
        pickerFont = static_cast<dlgCharPicker &>(d).fontFamily();
        // Two characters from the grid, then more typed than a symbol holds.
        auto *grid = child<QTableWidget>(d, "grdChars");
        // Select adds the character of the current cell, and the double-click on the next cell
        // adds another.
        grid->setCurrentCell(0, 0);
        click(d, "cmdSelect");
        emit grid->itemDoubleClicked(grid->item(0, 1));
        auto *chars = child<QLineEdit>(d, "txtChars");
        QCOMPARE(chars->text(), QStringLiteral("!\""));
        // The icon ends up with the pair and "a", so the leading spaces are dropped and the rest
        // is cut after three units.
        chars->setText(QStringLiteral("  ") + smile + QStringLiteral("abcdef"));
        auto *fonts = d.findChild<QComboBox *>(QStringLiteral("cboFont"));
        // Another font than the one shown and than "Serif" itself (a list may hold either).
        for (int i = 0; i < fonts->count(); ++i) {
            // Skips both the current entry and Serif, so the chosen font must differ from the
            // icon's own.
            if (i != fonts->currentIndex() && fonts->itemText(i) != QStringLiteral("Serif")) {
                fonts->setCurrentIndex(i);
                break;
            }
        }
        finish(d, QStringLiteral("ok"));
    });
    CPowerButton button = iconButton(QStringLiteral("Serif"), 12, QStringLiteral("S"), 5, 5);
    QVERIFY(DialogBase::single<dlgEditIcon>().showDialog(button));
    QCOMPARE(pickerFont, QStringLiteral("Serif")); // opened in the icon's font
    // The picker keeps its chosen font in settings, and the icon takes that same font on OK.
    const QString chosenFont = Settings::get(dlgCharPicker::fontSection(), dlgCharPicker::fontKey());
    QVERIFY(chosenFont != QStringLiteral("Serif"));
    QCOMPARE(button.IconFontName(), chosenFont);
    QCOMPARE(button.IconText(), smile + QStringLiteral("a"));
}

void TestPBDialogs::iconPickerCancelledChangesNothing()
{
    ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) {
        click(d, "imgGetSymbol");
        finish(d, QStringLiteral("ok"));
    });
    ModalScript::next(QStringLiteral("dlgCharPicker"), [](QDialog &d) {
        child<QLineEdit>(d, "txtChars")->setText(QStringLiteral("xyz"));
        // Closing the picker discards the typed text. The icon dialog's OK still succeeds, but
        // with the button as it was.
        finish(d, QStringLiteral("close"));
    });
    CPowerButton button = iconButton(QStringLiteral("Serif"), 12, QStringLiteral("S"), 5, 5);
    QVERIFY(DialogBase::single<dlgEditIcon>().showDialog(button));
    QCOMPARE(button.IconText(), QStringLiteral("S"));
    QCOMPARE(button.IconFontName(), QStringLiteral("Serif"));
    QCOMPARE(button.IconX(), 5.0);
}

QTEST_MAIN(TestPBDialogs)
#include "test_pbdialogs.moc"
