// The reference for the start-up benchmark: a bare Qt program that does what a user sees
// Murvane do first, and nothing else: it reads the clipboard's text and shows it in a
// QPlainTextEdit, in a window with Murvane's title and size.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QPlainTextEdit edit;
    edit.setWindowTitle(QStringLiteral("Veldrake 1.0.173"));
    edit.setPlainText(QGuiApplication::clipboard()->text());
    edit.resize(527, 331);
    edit.show();
    return app.exec();
}
