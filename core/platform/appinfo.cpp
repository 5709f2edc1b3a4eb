/*
 * Holds the program's fixed name and version numbers, plus a title that starts from a built-in
 * default and can be replaced at run time.
 */
#include "core/platform/appinfo.h"

namespace {
QString &titleRef()
{
    static QString t = QStringLiteral("Veldrake");
    return t;
}
} // namespace

namespace AppInfo {

QString title() { return titleRef(); }
void setTitle(const QString &title) { titleRef() = title; }
QString exeName() { return QStringLiteral("Murvane"); }
int versionMajor() { return 1; }
int versionMinor() { return 0; }
int versionRevision() { return 173; }

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(versionMajor()).arg(versionMinor()).arg(versionRevision());
}

} // namespace AppInfo
