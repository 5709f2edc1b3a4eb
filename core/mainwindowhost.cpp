/*
 * Keeps the installed host in a file-local pointer; current() falls back to one function-static
 * recorder until one is installed.
 */
#include "core/mainwindowhost.h"

namespace {
MainWindowHost *g_host = nullptr;
}

MainWindowHost &MainWindowHost::current()
{
    if (g_host)
        return *g_host;
    static RecordingMainWindowHost recorder;
    return recorder;
}

void MainWindowHost::install(MainWindowHost *host)
{
    g_host = host;
}

void setStatusLine(const QString &text)
{
    MainWindowHost::current().setStatus(text);
}
