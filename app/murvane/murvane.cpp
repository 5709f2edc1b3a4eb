#include "core/platform/text/clipboard.h"
#include "mainwindow/window/modmain.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>

namespace {

// After Copy and Close the text lives on the clipboard only as long as this process holds
// it (where no clipboard manager takes it over). So the process stays, without a window,
// until another program takes the clipboard. Only on a real display.
void waitWhileOwningClipboard()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    if (!Clipboard::current().ownsClipboard())
        return;
    QEventLoop loop;
    QClipboard *cb = QGuiApplication::clipboard();
    QObject::connect(cb, &QClipboard::changed, &loop, [&loop](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !Clipboard::current().ownsClipboard())
            loop.quit();
    });
    if (Clipboard::current().ownsClipboard())
        loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int code = modMain::Main();
    if (code == 0)
        waitWhileOwningClipboard();
    return code;
}
