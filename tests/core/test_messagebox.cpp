// The message box of a running program, shown on the offscreen screen: it fits the screen's
// available area with its buttons in reach however long its text, keeps the whole of a text
// it has to shorten, and leaves room for its title beside a window manager's buttons.
#include "core/platform/messages/qtmessageservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// What a box looked like on the screen.
struct Seen {
    bool shown = false;
    QRect box;
    QRect available;
    QList<QRect> buttons; // in screen coordinates
    QString text;
    QString detailedText;
    int width = 0;
};

// Shows the message through the service and notes what the box looked like once it is on
// the screen; then leaves it with Esc.
Seen showAndLook(const QString &title, const QString &text, Msg::Buttons buttons, Msg::Icon icon,
                 Msg::Answer *answer = nullptr)
{
    Seen seen;
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.shown = true;
        seen.box = box->frameGeometry();
        seen.available = box->screen()->availableGeometry();
        for (QAbstractButton *b : box->buttons()) {
            if (b->isVisible())
                seen.buttons << QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
        }
        seen.text = box->text();
        seen.detailedText = box->detailedText();
        seen.width = box->width();
        // Esc answers with the box's escape button: OK, or No.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QtMessageService service;
    const Msg::Answer a = service.show(title, text, buttons, icon);
    if (answer)
        *answer = a;
    return seen;
}

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void fitsTheScreen_data();
    void fitsTheScreen();
    void titleHasRoom_data();
    void titleHasRoom();
};

void TestMessageBox::fitsTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("shortened");

    const QString pattern = QStringLiteral("(a+)+").repeated(2000);
    QTest::newRow("2,000 units of a pattern in an error report")
        << QStringLiteral("Sorry, Veldrake has encountered an error.\r\n\r\nDetails:\r\nText '") + pattern
               + QStringLiteral("' cannot be found (error 5007)\r\n in CSpelling::findThePlace")
        << int(Msg::Buttons::OK) << true;
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("Line %1 of the list").arg(i);
    QTest::newRow("300 short lines, with a question") << lines.join(QStringLiteral("\r\n")) << int(Msg::Buttons::YesNo)
                                                      << true;
    QTest::newRow("a short text") << QStringLiteral("Spelling check complete") << int(Msg::Buttons::OK) << false;
}

void TestMessageBox::fitsTheScreen()
{
    QFETCH(QString, text);
    QFETCH(int, buttons);
    QFETCH(bool, shortened);
    Msg::Answer answer = Msg::Answer::Cancel;
    const Seen seen =
        showAndLook(QStringLiteral("Veldrake"), text, Msg::Buttons(buttons), Msg::Icon::Exclamation, &answer);
    QVERIFY(seen.shown);
    QVERIFY2(seen.available.contains(seen.box),
             qPrintable(QStringLiteral("box %1x%2 on %3x%4")
                            .arg(seen.box.width())
                            .arg(seen.box.height())
                            .arg(seen.available.width())
                            .arg(seen.available.height())));
    QVERIFY(!seen.buttons.isEmpty());
    for (const QRect &b : seen.buttons)
        QVERIFY(seen.available.contains(b));
    QCOMPARE(answer, Msg::Buttons(buttons) == Msg::Buttons::OK ? Msg::Answer::OK : Msg::Answer::No);

    if (shortened) {
        // Its beginning and its end are shown; the whole text is behind the details.
        QVERIFY(seen.text.size() < text.size());
        QVERIFY(seen.text.startsWith(text.left(20)));
        QVERIFY(seen.text.endsWith(text.right(20)));
        QVERIFY(seen.text.contains(QChar(0x2026)));
        QCOMPARE(seen.detailedText, QString(text).remove(QLatin1Char('\r')));
    } else {
        QCOMPARE(seen.text, text);
        QVERIFY(seen.detailedText.isEmpty());
    }
}

void TestMessageBox::titleHasRoom_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("the program's title over a word") << "Veldrake" << "x";
    QTest::newRow("an error report's caption over a short text") << "Error from Veldrake vs 1.0.173" << "Done";
}

// A window manager draws the title in a bold font beside its own icon and buttons (with
// openbox these take some 80 pixels); the box leaves room for all of them.
void TestMessageBox::titleHasRoom()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    const Seen seen = showAndLook(title, text, Msg::Buttons::OK, Msg::Icon::None);
    QVERIFY(seen.shown);
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(title) + 100;
    QVERIFY2(seen.width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(seen.width).arg(needed)));
}

QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
