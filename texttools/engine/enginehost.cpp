#include "texttools/engine/enginehost.h"

#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/platform/apppaths.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

namespace EngineHost {

namespace {
std::function<bool(const QString &)> g_extensionTest;
std::function<QString()> g_tlds;

// Until the shared file-type service is in place: the shipped list of known file types.
bool shippedExtension(const QString &extension)
{
    static const QSet<QString> known = [] {
        QSet<QString> set;
        QFile f(AppPaths::programDir() + QStringLiteral("/FileTypes.txt"));
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&f);
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed().toLower();
                if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                    set.insert(line);
            }
        }
        return set;
    }();
    return !extension.isEmpty() && known.contains(extension.toLower());
}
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
    return shippedExtension(extension);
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
