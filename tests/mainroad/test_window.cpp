/*
 * Drives the main window's commands through MainRoadFixture: close, cancel, close request, refresh
 * with undo, the paste limit and the close confirmation dialog. Each test loads text into the
 * fixture's view, sets the fake clipboard and the global gTextChanged and gSounds flags, calls one
 * command, then checks the clipboard, whether the window hid, the status line and the scripted
 * prompts and messages. Data-driven tests list answers and sizes in their _data functions. The
 * last test runs the real confirmation dialog, with its keys and clicks queued on a zero-delay
 * timer.
 */
#include "fixture.h"

#include "mainwindow/window/dlgconfirmclose.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void copyAndClosePutsTheWholeText();
    void cancelWithoutChangeClosesAtOnce();
    void cancelAsksWhenChanged_data();
    void cancelAsksWhenChanged();
    void closeRequest_data();
    void closeRequest();
    void refresh_data();
    void refresh();
    void pasteGuard_data();
    void pasteGuard();
    void confirmationDialog_data();
    void confirmationDialog();
};

void TestWindow::copyAndClosePutsTheWholeText()
{
    MainRoadFixture f;
    f.load(QStringLiteral("one\r\ntwo"), 1, 2);
    f.clipboard.setSystemText(QStringLiteral("before"));
    gSounds = true;
    gTextChanged = true;
    f.commands.window().cmdClose_Click();
    // The system clipboard gets the text with CR LF turned into LF, while the fixture's own
    // clipboard text keeps the CR LF the view holds.
    QCOMPARE(f.clipboard.systemText(), QStringLiteral("one\ntwo"));
    QCOMPARE(f.clipboard.text(), QStringLiteral("one\r\ntwo"));
    QVERIFY(f.clipboard.ownsClipboard());
    // Close copies, hides, clears gTextChanged and beeps once with sounds on, and it never asks
    // for confirmation even though the text had changed.
    QVERIFY(f.hidden);
    QVERIFY(!gTextChanged);
    QCOMPARE(f.sound.beeps(), 1);
    QVERIFY(f.confirmation.prompts().isEmpty());
}

void TestWindow::cancelWithoutChangeClosesAtOnce()
{
    MainRoadFixture f;
    f.load(QStringLiteral("text"));
    f.clipboard.setSystemText(QStringLiteral("before"));
    f.host.setStatus(QStringLiteral("old"));
    // With no edit made, Cancel hides at once, asks nothing, leaves the clipboard as it was and
    // clears the status line.
    f.commands.window().cmdCancel_Click();
    QVERIFY(f.hidden);
    QCOMPARE(f.clipboard.systemText(), QStringLiteral("before"));
    QVERIFY(f.confirmation.prompts().isEmpty());
    QCOMPARE(f.host.status(), QString());
}

void TestWindow::cancelAsksWhenChanged_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("cancel") << int(CloseConfirmation::Cancel) << false << "before";
    QTest::newRow("discard") << int(CloseConfirmation::DiscardChanges) << true << "before";
    QTest::newRow("copy and close") << int(CloseConfirmation::CopyAndClose) << true << "TEXT";
    // An answer of 0 matches no button, as when the dialog is closed another way; like Cancel, it
    // keeps the window open.
    QTest::newRow("closed without a button") << 0 << false << "before";
}

void TestWindow::cancelAsksWhenChanged()
{
    QFETCH(int, answer);
    QFETCH(bool, hidden);
    QFETCH(QString, clipboard);
    MainRoadFixture f;
    f.load(QStringLiteral("text"));
    f.clipboard.setSystemText(QStringLiteral("before"));
    // Dispatching ccUPP upper-cases the text and sets gTextChanged, the real change that makes
    // Cancel ask.
    f.commands.despatcher().dispatch(QStringLiteral("ccUPP"));
    QVERIFY(gTextChanged);
    // The script supplies the one answer the confirmation returns for this row.
    f.confirmation.script({answer});
    f.commands.window().cmdCancel_Click();
    QCOMPARE(f.confirmation.prompts(), QStringList {"Changes have been made to the text"});
    QCOMPARE(f.hidden, hidden);
    QCOMPARE(f.clipboard.systemText(), clipboard);
    // The view keeps the upper-case text whatever the answer; only CopyAndClose puts it on the
    // clipboard.
    QCOMPARE(f.view.text(), QStringLiteral("TEXT"));
    // gTextChanged is cleared only when the window actually hides.
    QCOMPARE(gTextChanged, !hidden);
}

void TestWindow::closeRequest_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("clipboard");
    // Unchanged text lets queryUnload return true without a prompt, so the scripted 0 is never
    // read.
    QTest::newRow("unchanged") << false << 0 << true << "before";
    QTest::newRow("cancel") << true << int(CloseConfirmation::Cancel) << false << "before";
    QTest::newRow("discard") << true << int(CloseConfirmation::DiscardChanges) << true << "before";
    QTest::newRow("copy and close") << true << int(CloseConfirmation::CopyAndClose) << true << "text";
}

void TestWindow::closeRequest()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QString, clipboard);
    MainRoadFixture f;
    f.load(QStringLiteral("text"));
    f.clipboard.setSystemText(QStringLiteral("before"));
    gTextChanged = changed;
    f.confirmation.script({answer});
    QCOMPARE(f.commands.window().queryUnload(), closes);
    QCOMPARE(f.confirmation.prompts().size(), changed ? 1 : 0);
    QCOMPARE(f.clipboard.systemText(), clipboard);
}

void TestWindow::refresh_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("message");
    const QString warning = QStringLiteral(
        "The text on the Clipboard exceeds the number of characters that Murvane\r\n"
        "can process (65,535). There are %1 characters.\r\n"
        "Murvane has truncated the text. Some characters have been lost.");
    QTest::newRow("empty") << 0 << 0 << "";
    QTest::newRow("just under") << 65534 << 65534 << "";
    // 65,534 characters load silently, while 65,535 loads whole but already warns; 70,000 is cut
    // to 65,535, and the message shows the original count with its thousands separator.
    QTest::newRow("at the limit") << 65535 << 65535 << warning.arg("65,535");
    QTest::newRow("over") << 70000 << 65535 << warning.arg("70,000");
}

void TestWindow::refresh()
{
    QFETCH(int, length);
    QFETCH(int, loaded);
    QFETCH(QString, message);
    MainRoadFixture f;
    f.load(QStringLiteral("previous"));
    gTextChanged = true;
    // The clipboard holds length copies of 'x', and Refresh replaces the view's text with it.
    f.clipboard.setSystemText(QString(length, QLatin1Char('x')));
    f.commands.window().cmdRefresh_Click();
    QCOMPARE(f.view.length(), loaded);
    QCOMPARE(f.host.status(), QStringLiteral("Text retrieved from clipboard"));
    QVERIFY(!gTextChanged);
    if (message.isEmpty()) {
        QVERIFY(f.messages.shown().isEmpty());
    } else {
        QCOMPARE(f.messages.texts(), QStringList {message});
        QCOMPARE(f.messages.shown().first().icon, Msg::Icon::Exclamation);
    }
    // Undo brings back "previous", so the whole refresh is one undoable step.
    f.commands.window().cmdUndo_Click();
    QCOMPARE(f.view.text(), QStringLiteral("previous"));
}

void TestWindow::pasteGuard_data()
{
    // The current text as the view holds it (CR LF), the clipboard's text as another program
    // put it there; both count as copied, a line break as one character.
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("refusal"); // the two numbers the refusal shows; empty: allowed
    const QString a(60000, QLatin1Char('a'));
    const QString lines = QStringLiteral("a\r\n").repeated(30000); // 60,000 copied
    // 60,000 plus 5,535 makes 65,535, the first total refused; 5,534 makes 65,534 and passes.
    QTest::newRow("reaches the limit") << a << QString(5535, QLatin1Char('b')) << "60,000 5,535";
    QTest::newRow("just under") << a << QString(5534, QLatin1Char('b')) << "";
    // An empty clipboard adds nothing, so even 65,534 current characters pass.
    QTest::newRow("empty clipboard") << QString(65534, QLatin1Char('a')) << QString() << "";
    QTest::newRow("LF lines loaded whole, then a word") << lines << QStringLiteral("hello") << "";
    // "b\n" repeated 2,767 times is 5,534 characters, a total of 65,534; the extra "b" in the next
    // row reaches 65,535.
    QTest::newRow("LF lines on both sides, just under") << lines << QStringLiteral("b\n").repeated(2767) << "";
    QTest::newRow("LF lines on both sides, at the limit") << lines << QStringLiteral("b\n").repeated(2767) + "b"
                                                          << "60,000 5,535";
    // Each "b\r\n" counts three, so 1,845 of them make 5,535 and the total hits the limit.
    QTest::newRow("CR LF on the clipboard counts two") << a << QStringLiteral("b\r\n").repeated(1845)
                                                       << "60,000 5,535";
}

void TestWindow::pasteGuard()
{
    QFETCH(QString, current);
    QFETCH(QString, pasted);
    QFETCH(QString, refusal);
    MainRoadFixture f;
    // The whole text counts, also the selection a paste would replace.
    f.load(current, 0, int(current.size()));
    f.clipboard.setSystemText(pasted);
    // pasteAllowed returns false, and shows one exclamation message, exactly when a refusal is
    // expected.
    QCOMPARE(f.commands.window().pasteAllowed(), refusal.isEmpty());
    if (refusal.isEmpty()) {
        QVERIFY(f.messages.shown().isEmpty());
    } else {
        QCOMPARE(f.messages.texts(),
                 QStringList {QStringLiteral("You cannot paste this text.\r\n\r\n"
                                             "The current text (%1 characters) plus what is on the clipboard\r\n"
                                             "exceeds the number of characters that Murvane can process (65,535).\r\n"
                                             "There are %2 characters on the clipboard.")
                                  .arg(refusal.section(QLatin1Char(' '), 0, 0), refusal.section(QLatin1Char(' '), 1))});
        QCOMPARE(f.messages.shown().first().icon, Msg::Icon::Exclamation);
    }
    // The view is unchanged either way; pasteAllowed only checks and never pastes.
    QCOMPARE(f.view.text(), current);
}

void TestWindow::confirmationDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("Discard changes") << "OKButton" << 6;
    QTest::newRow("Copy && Close") << "cmdCopyClose" << 7;
    QTest::newRow("Cancel") << "CancelButton" << 2;
    // Enter expects the same value as OKButton, while Esc and the close box expect the same value
    // as CancelButton.
    QTest::newRow("Enter") << "enter" << 6;
    QTest::newRow("Esc") << "escape" << 2;
    QTest::newRow("close box") << "close" << 2;
}

void TestWindow::confirmationDialog()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    dlgConfirmClose dialog;
    // Twice: the dialog is kept and asked again; the answer of an earlier use never leaks.
    for (int round = 0; round < 2; ++round) {
        // MsgBox blocks in its own loop, so the key or click is queued beforehand and fires once
        // the dialog is showing.
        QTimer::singleShot(0, &dialog, [&dialog, how] {
            if (how == QLatin1String("enter"))
                QTest::keyClick(&dialog, Qt::Key_Return);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                dialog.close();
            else
                dialog.findChild<QPushButton *>(how)->click();
        });
        QCOMPARE(dialog.MsgBox(QStringLiteral("Changes have been made to the text"), 36), answer);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Confirm close"));
        // The doubled ampersand shows a literal "&" on the button instead of making an access key.
        QCOMPARE(dialog.findChild<QPushButton *>("cmdCopyClose")->text(), QStringLiteral("Copy && Close"));
        // The close check is skipped when the first round already returned 2, Cancel's value in
        // the data, since it would prove nothing new.
        if (round == 0 && answer != 2) {
            // After a real answer, a close without a button still means Cancel.
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
            QCOMPARE(dialog.MsgBox(QStringLiteral("again"), 36), 2);
        }
    }
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
