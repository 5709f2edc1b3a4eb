// Naverlin: shows how often each tool of Murvane was used.
#include "core/platform/appinfo.h"
#include "statsviewer/window/statswindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppInfo::setTitle(QStringLiteral("Naverlin"));
    QApplication::setApplicationName(QStringLiteral("Naverlin"));

    Naverlin::frmMain window;
    if (!window.Form_Load())
        return 1;
    window.exec();
    return window.failed() ? 1 : 0;
}
