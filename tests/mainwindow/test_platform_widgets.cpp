/*
 * Checks that PlainTextEditView, which presents a QPlainTextEdit as a TextView, keeps the same
 * text and selection rules as MemoryTextView. Under those rules, line breaks read as CR LF,
 * offsets count CR LF as two positions, and selections are clamped and never split a CR LF pair.
 * The widget-only cases cover behaviour a script of view calls cannot reach: undo after writes
 * from code, redo keys, typed line breaks, the changed signal, scrolling and tab stops. The last
 * cases check that KeyTranslation turns a Qt key event into a key code, a shift state and a
 * control character.
 */
#include "core/platform/windows/keytranslation.h"
#include "core/platform/text/plaintexteditview.h"
#include "core/platform/text/textview.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

// The text view over a QPlainTextEdit keeps the same rules as the view in memory; every
// case runs on both.
class TestPlatformWidgets : public QObject {
    Q_OBJECT
private slots:
    void viewRules_data();
    void viewRules();
    void nbspSurvives();
    void offsetsCountCrLfAsTwo();
    void codeWritesClearWidgetUndo();
    void setTextStartsAtTheTop_data();
    void setTextStartsAtTheTop();
    void redoKeysNeverReachWidget();
    void shiftReturnMakesLineBreak();
    void changedOnTextOnly();
    void typedTextReadsWithCrLf();
    void tabStopsAreEightCharacters_data();
    void tabStopsAreEightCharacters();
    void keyCodes_data();
    void keyCodes();
    void controlChars_data();
    void controlChars();
};

namespace {

// edit is declared first, so it is constructed before widgetView, which is given its address, and
// destroyed after it.
struct Views {
    QPlainTextEdit edit;
    PlainTextEditView widgetView{&edit};
    MemoryTextView memoryView;
};

// Runs a script of operations: "T:text" sets the text, "S:n" selStart, "L:n" selLength,
// "R:text" replaces the selection. \n in the script texts stands for itself.
void run(TextView &v, const QStringList &script)
{
    // Each op is a letter, a colon and an argument; mid(2) drops the first two. A bad number reads
    // as 0 through toInt. QFAIL returns from run only, so the calling test keeps comparing after
    // it.
    for (const QString &op : script) {
        const QString arg = op.mid(2);
        switch (op.at(0).toLatin1()) {
        case 'T': v.setText(arg); break;
        case 'S': v.setSelStart(arg.toInt()); break;
        case 'L': v.setSelLength(arg.toInt()); break;
        case 'R': v.setSelText(arg); break;
        default: QFAIL("bad script");
        }
    }
}

} // namespace

void TestPlatformWidgets::viewRules_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");

    // Setting the text resets the caret: the earlier S:2 does not survive into "xyz".
    QTest::newRow("text puts the caret at 0") << QStringList{"T:abc", "S:2", "T:xyz"} << "xyz" << 0 << 0;
    QTest::newRow("lone LF and CR become CR LF") << QStringList{"T:ab\ncd\re"} << "ab\r\ncd\r\ne" << 0 << 0;
    // In "ab\r\ncd" the CR is at 2 and the LF at 3, so start 3 falls inside the pair and moves to
    // 4, the start of "cd".
    QTest::newRow("start between CR and LF moves past LF") << QStringList{"T:ab\r\ncd", "S:3"} << "ab\r\ncd" << 4 << 0;
    // Start 0 with length 3 ends at 3, inside the pair; the end moves to 4, so the length becomes
    // 4.
    QTest::newRow("end between CR and LF moves past LF") << QStringList{"T:ab\r\ncd", "S:0", "L:3"} << "ab\r\ncd" << 0 << 4;
    QTest::newRow("start clamped") << QStringList{"T:abc", "S:99"} << "abc" << 3 << 0;
    QTest::newRow("negative start clamped") << QStringList{"T:abc", "S:-5"} << "abc" << 0 << 0;
    // From start 4 only "cd" is left, so length 99 is cut to 2.
    QTest::newRow("length clamped") << QStringList{"T:ab\r\ncd", "S:4", "L:99"} << "ab\r\ncd" << 4 << 2;
    QTest::newRow("start drops the selection") << QStringList{"T:abcdef", "S:1", "L:3", "S:2"} << "abcdef" << 2 << 0;
    // Start 4 with length 2 selects "cd"; "X\nY" goes in as "X\r\nY", four characters, so the
    // caret lands at 4 + 4 = 8.
    QTest::newRow("replace leaves caret after insert") << QStringList{"T:ab\r\ncd\r\nef", "S:4", "L:2", "R:X\nY"}
                                                       << "ab\r\nX\r\nY\r\nef" << 8 << 0;
    // Start 1 with length 8 covers "b\r\ncd\r\ne", both breaks included; after "-" goes in, the
    // caret is at 2, just after it.
    QTest::newRow("replace over line breaks") << QStringList{"T:ab\r\ncd\r\nef", "S:1", "L:8", "R:-"} << "a-f" << 2 << 0;
    QTest::newRow("insert at end") << QStringList{"T:ab", "S:2", "R:\r\n"} << "ab\r\n" << 4 << 0;
    // With no text, any start or length is clamped to 0.
    QTest::newRow("empty text") << QStringList{"T:", "S:3", "L:3"} << "" << 0 << 0;
    // These two rows switch between one-line and many-line text, which setText handles in
    // different ways, and check that neither keeps the old selection.
    QTest::newRow("one line after lines") << QStringList{"T:ab\r\ncd\r\nef", "S:7", "L:1", "T:xyz"} << "xyz" << 0 << 0;
    QTest::newRow("lines after one line") << QStringList{"T:abcdef", "S:4", "L:2", "T:a\r\nb"} << "a\r\nb" << 0 << 0;
    // U+2028 is one ordinary character here, not a break: position 3 is the end of the
    // three-character text and nothing becomes CR LF.
    QTest::newRow("line separator stays in the line") << QStringList{"T:a\u2028b", "S:3"} << "a\u2028b" << 3 << 0;
}

void TestPlatformWidgets::viewRules()
{
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    Views v;
    // Both views run the same script on their own state. The memory view comes first, so its
    // expected values are checked before the widget's.
    for (TextView *view : {static_cast<TextView *>(&v.memoryView), static_cast<TextView *>(&v.widgetView)}) {
        run(*view, script);
        QCOMPARE(view->text(), text);
        QCOMPARE(view->selStart(), start);
        QCOMPARE(view->selLength(), length);
        // The selected text must be the slice of text() at the reported offsets, so offsets and
        // text use the same units.
        QCOMPARE(view->selText(), text.mid(start, length));
    }
}

void TestPlatformWidgets::nbspSurvives()
{
    Views v;
    // U+00A0 must come back as itself, both on its own line and inside one, and not as a blank.
    const QString text = QStringLiteral("a\u00A0b\r\n\u00A0");
    v.widgetView.setText(text);
    QCOMPARE(v.widgetView.text(), text);
    v.widgetView.select(1, 1);
    QCOMPARE(v.widgetView.selText(), QStringLiteral("\u00A0"));
}

void TestPlatformWidgets::offsetsCountCrLfAsTwo()
{
    Views v;
    // The view offsets are one 0-2, CR LF 3-4, two 5-7, CR LF 8-9, CR LF 10-11, four 12-15, so 16
    // in all. The widget counts one position per break, three fewer before "four", so 12 maps to
    // 9.
    v.widgetView.setText(QStringLiteral("one\r\ntwo\r\n\r\nfour"));
    v.widgetView.select(12, 4);
    QCOMPARE(v.widgetView.selText(), QStringLiteral("four"));
    // The widget itself counts one position per line break.
    QCOMPARE(v.edit.textCursor().selectionStart(), 9);
    QCOMPARE(v.edit.textCursor().selectedText(), QStringLiteral("four"));
    // And back: a caret placed by the widget reads with CR LF counted twice.
    QTextCursor c = v.edit.textCursor();
    c.setPosition(4); // start of "two"
    v.edit.setTextCursor(c);
    // One break lies before "two", so widget position 4 reads as view offset 5.
    QCOMPARE(v.widgetView.selStart(), 5);
    QCOMPARE(v.widgetView.length(), 16);
}

void TestPlatformWidgets::codeWritesClearWidgetUndo()
{
    Views v;
    v.edit.show();
    v.widgetView.setText(QStringLiteral("abc"));
    v.widgetView.setSelStart(3);
    // Typed text goes onto the widget's undo stack, which the next check confirms.
    QTest::keyClicks(&v.edit, QStringLiteral("de"));
    QVERIFY(v.edit.document()->isUndoAvailable());
    v.widgetView.select(0, 1);
    // A replace made from code empties that stack. The Ctrl+Z that follows then cannot undo either
    // the typing or the replace.
    v.widgetView.setSelText(QStringLiteral("X"));
    QVERIFY(!v.edit.document()->isUndoAvailable());
    QTest::keyClick(&v.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(v.widgetView.text(), QStringLiteral("Xbcde"));
}

// A text written from code shows from its start, whatever was shown before, and the widget's
// own undo never brings the old text back. A text of one line and a text of many lines go in
// by different ways.
void TestPlatformWidgets::setTextStartsAtTheTop_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("text");

    // The long line is far wider than the 300-pixel widget, and the hundred 200-character lines
    // are far taller. Both force scrolling, with or without wrap.
    const QString longLine = QString(3000, QLatin1Char('w')) + QStringLiteral(" end");
    QString lines;
    for (int i = 0; i < 100; ++i)
        lines += QString(200, QLatin1Char('a' + i % 26)) + QStringLiteral("\r\n");
    QTest::newRow("one line") << false << longLine;
    QTest::newRow("one line, word wrap") << true << longLine;
    QTest::newRow("lines") << false << lines;
    QTest::newRow("lines, word wrap") << true << lines;
}

void TestPlatformWidgets::setTextStartsAtTheTop()
{
    QFETCH(bool, wrap);
    QFETCH(QString, text);
    Views v;
    v.edit.resize(300, 200);
    v.edit.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    v.edit.show();
    QString before;
    // The earlier text is long in both directions. The caret is put at its end and text is typed
    // there, so the widget scrolls away from the top and has undo history.
    for (int i = 0; i < 60; ++i)
        before += QString(150 + i, QLatin1Char('b')) + QStringLiteral("\r\n");
    before += QString(4000, QLatin1Char('c'));
    v.widgetView.setText(before);
    v.widgetView.setSelStart(before.size());
    QTest::keyClicks(&v.edit, QStringLiteral("typed"));
    // Without this scroll the zero-scroll checks after setText would prove nothing.
    QVERIFY(v.edit.verticalScrollBar()->value() > 0);

    v.widgetView.setText(text);
    QCOMPARE(v.widgetView.text(), text);
    QCOMPARE(v.widgetView.selStart(), 0);
    QCOMPARE(v.widgetView.selLength(), 0);
    QCOMPARE(v.edit.verticalScrollBar()->value(), 0);
    QCOMPARE(v.edit.horizontalScrollBar()->value(), 0);
    // Neither the earlier text nor the typing may be undoable, and Ctrl+Z leaves the new text as
    // it is.
    QVERIFY(!v.edit.document()->isUndoAvailable());
    QTest::keyClick(&v.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(v.widgetView.text(), text);
}

void TestPlatformWidgets::redoKeysNeverReachWidget()
{
    Views v;
    v.edit.show();
    QTest::keyClicks(&v.edit, QStringLiteral("abc"));
    // Ctrl+Z is let through to the widget and undoes at least part of the typing. The redo keys
    // that follow must leave that state as it is.
    QTest::keyClick(&v.edit, Qt::Key_Z, Qt::ControlModifier);
    const QString undone = v.widgetView.text();
    QVERIFY(undone != QStringLiteral("abc"));
    QTest::keyClick(&v.edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(v.widgetView.text(), undone);
    QTest::keyClick(&v.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(v.widgetView.text(), undone);
}

void TestPlatformWidgets::shiftReturnMakesLineBreak()
{
    Views v;
    v.edit.show();
    QTest::keyClicks(&v.edit, QStringLiteral("a"));
    // Shift+Return must read back as a full CR LF break, not as the in-line separator that the
    // view keeps as one character.
    QTest::keyClick(&v.edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&v.edit, QStringLiteral("b"));
    QCOMPARE(v.widgetView.text(), QStringLiteral("a\r\nb"));
}

void TestPlatformWidgets::changedOnTextOnly()
{
    Views v;
    v.widgetView.setText(QStringLiteral("abc"));
    QSignalSpy spy(&v.widgetView, &TextView::changed);
    // A font change and a selection change alter no text, so the spy must stay at 0. Each text
    // change, whether from code or typed, adds exactly one.
    QFont f = v.edit.font();
    f.setPointSizeF(f.pointSizeF() + 3);
    v.edit.setFont(f);
    v.widgetView.select(1, 1);
    QCOMPARE(spy.count(), 0);
    v.widgetView.setSelText(QStringLiteral("B"));
    QCOMPARE(spy.count(), 1);
    v.edit.show();
    QTest::keyClicks(&v.edit, QStringLiteral("x"));
    QCOMPARE(spy.count(), 2);
}

void TestPlatformWidgets::typedTextReadsWithCrLf()
{
    Views v;
    v.edit.show();
    QTest::keyClicks(&v.edit, QStringLiteral("ab"));
    QTest::keyClick(&v.edit, Qt::Key_Return);
    QTest::keyClicks(&v.edit, QStringLiteral("c"));
    QCOMPARE(v.widgetView.text(), QStringLiteral("ab\r\nc"));
    // The Return typed between "ab" and "c" reads as CR LF, so the caret after "c" is at 5.
    QCOMPARE(v.widgetView.selStart(), 5);
}

// Tab stops stand every 8 characters of the view's font (its blank), in any font and after
// the font changes, so that a column aligned with tabs stays where it is when Tabs to spaces
// turns them into blanks: at the line start in every font, anywhere in a monospaced one.
void TestPlatformWidgets::tabStopsAreEightCharacters_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("monospaced");
    QTest::newRow("monospaced") << "Liberation Mono" << 10.0 << true;
    QTest::newRow("proportional") << "Liberation Sans" << 9.75 << false;
    QTest::newRow("large proportional") << "DejaVu Serif" << 24.0 << false;
}

void TestPlatformWidgets::tabStopsAreEightCharacters()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, monospaced);
    Views v;
    v.edit.resize(900, 400);
    v.edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    v.edit.show();
    const QString blanks(8, QLatin1Char(' '));
    // The six lines are: a tab then x; 8 blanks then x; two tabs then x; 16 blanks then x; "ab", a
    // tab, c; and "ab", 6 blanks, c. Each tab line is measured against the blank line below it.
    v.widgetView.setText(QStringLiteral("\tx\r\n") + blanks + QStringLiteral("x\r\n\t\tx\r\n") + blanks + blanks
                         + QStringLiteral("x\r\nab\tc\r\nab") + blanks.mid(2) + QLatin1Char('c'));
    // Where the character at column of a line begins.
    const auto x = [&v](int line, int column) {
        // column counts characters from the block's start. cursorRect gives the caret's left edge
        // in pixels there.
        QTextCursor cursor(v.edit.document()->findBlockByNumber(line));
        cursor.setPosition(cursor.position() + column);
        return v.edit.cursorRect(cursor).x();
    };
    // The columns, after tabs and after blanks, that are not where they should be.
    const auto misplaced = [&x, monospaced] {
        QStringList out;
        const auto compare = [&](int line, int column, int blanksLine, int blanksColumn) {
            // A difference of up to one pixel is allowed for rounding.
            if (qAbs(x(line, column) - x(blanksLine, blanksColumn)) > 1)
                out << QStringLiteral("line %1: %2 against %3")
                           .arg(line)
                           .arg(x(line, column))
                           .arg(x(blanksLine, blanksColumn));
        };
        compare(0, 1, 1, 8);
        compare(2, 2, 3, 16);
        // Behind "ab", a tab reaches column 8 only in a monospaced font. In a proportional font
        // "ab" and two blanks differ in width, so that line is compared only there.
        if (monospaced)
            compare(4, 3, 5, 8);
        return out.join(QStringLiteral("; "));
    };
    QFont font(family);
    font.setPointSizeF(points);
    v.edit.setFont(font);
    // If the family did not resolve to the expected pitch, the row fails here instead of measuring
    // another font.
    QCOMPARE(QFontInfo(v.edit.font()).fixedPitch(), monospaced);
    QVERIFY2(misplaced().isEmpty(), qPrintable(misplaced()));
    // Doubling the size checks that the tab stops follow a font change.
    font.setPointSizeF(points * 2);
    v.edit.setFont(font);
    QVERIFY2(misplaced().isEmpty(), qPrintable(misplaced()));
}

void TestPlatformWidgets::keyCodes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shift");

    // The shift column adds 1 for Shift, 2 for Control and 4 for Alt: Alt+Shift gives 5 and
    // Ctrl+Shift gives 3.
    QTest::newRow("A") << int(Qt::Key_A) << 0 << 65 << 0;
    QTest::newRow("Alt+W") << int(Qt::Key_W) << int(Qt::AltModifier) << 87 << 4;
    QTest::newRow("Alt+Shift+F4") << int(Qt::Key_F4) << int(Qt::AltModifier | Qt::ShiftModifier) << 115 << 5;
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112 << 0;
    QTest::newRow("Ctrl+Shift+F7") << int(Qt::Key_F7) << int(Qt::ControlModifier | Qt::ShiftModifier) << 118 << 3;
    QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier) << 38 << 4;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 40 << 0;
    QTest::newRow("Ctrl+/") << int(Qt::Key_Slash) << int(Qt::ControlModifier) << 191 << 2;
    // The code names the key, not the character: Ctrl+? gives the same code as Ctrl+/, differing
    // only in the added Shift.
    QTest::newRow("Ctrl+? is the slash key") << int(Qt::Key_Question) << int(Qt::ControlModifier | Qt::ShiftModifier) << 191 << 3;
    QTest::newRow("Shift+1") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 49 << 1;
    // Keypad 5 gets a code of its own, not the one a plain digit would get.
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 101 << 0;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 46 << 0;
}

void TestPlatformWidgets::keyCodes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QFETCH(int, shift);
    const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(KeyTranslation::keyCode(e), code);
    QCOMPARE(KeyTranslation::shiftState(e), shift);
}

void TestPlatformWidgets::controlChars_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("character");

    // A Control letter gives the letter's place in the alphabet, A = 1 and V = 22. Shift does not
    // change it: Ctrl+Shift+C gives 3.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << 1;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << 22;
    QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier) << 3;
    QTest::newRow("Ctrl+H") << int(Qt::Key_H) << int(Qt::ControlModifier) << 8;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 8;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 27;
    // Ctrl+[ gives the same character as Esc, and Ctrl+H the same as Backspace.
    QTest::newRow("Ctrl+[") << int(Qt::Key_BracketLeft) << int(Qt::ControlModifier) << 27;
    QTest::newRow("Ctrl+]") << int(Qt::Key_BracketRight) << int(Qt::ControlModifier) << 29;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 13;
    QTest::newRow("plain V types no control") << int(Qt::Key_V) << 0 << 0;
    QTest::newRow("Alt+V types no control") << int(Qt::Key_V) << int(Qt::AltModifier) << 0;
    // Control together with Alt counts as AltGr and gives no control character, like Alt alone.
    QTest::newRow("Ctrl+Alt+V (AltGr) types no control") << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::AltModifier) << 0;
    QTest::newRow("F3") << int(Qt::Key_F3) << 0 << 0;
}

void TestPlatformWidgets::controlChars()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, character);
    const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(KeyTranslation::controlChar(e), character);
}

QTEST_MAIN(TestPlatformWidgets)
#include "test_platform_widgets.moc"
