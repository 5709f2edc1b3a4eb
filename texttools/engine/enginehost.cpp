/*
 * Passes status text and message boxes on to the main-window host. It answers the extension and
 * top-level-domain lookups from a function set through the setters, or else from modFileExt and
 * gTLDs.
 */
#include "texttools/engine/enginehost.h"

#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/system/modfileext.h"

namespace EngineHost {

namespace {
// Both start empty, and an empty function makes its lookup fall back to the default.
std::function<bool(const QString &)> g_extensionTest;
std::function<QString()> g_tlds;

} // namespace

void setStatus(const QString &text)
{
    setStatusLine(text);
}

void message(const QString &text, Msg::Icon icon, const QString &title)
{
    msgBox(text, Msg::Buttons::OK, icon, title);
}

bool isKnownExtension(const QString &extension)
{
    if (g_extensionTest)
        return g_extensionTest(extension);
    return modFileExt::isKnownExtension(extension) != modFileExt::Unknown;
}

QString topLevelDomains()
{
    return g_tlds ? g_tlds() : gTLDs;
}

void setKnownExtensionTest(std::function<bool(const QString &)> test)
{
    g_extensionTest = std::move(test);
}

void setTopLevelDomains(std::function<QString()> source)
{
    g_tlds = std::move(source);
}

} // namespace EngineHost
