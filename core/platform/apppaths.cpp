/*
 * Resolves the program, data and config folders, each from its own environment variable first and
 * otherwise from a default. dataDir is the only one that creates its folder.
 */
#include "core/platform/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString fromEnv(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

QString xdgDir(const char *var, const QString &fallbackBelowHome)
{
    QString base = fromEnv(var);
    // An unset or empty XDG variable falls back to a folder below home, such as "~/.local/share",
    // with the fixed subfolder appended.
    if (base.isEmpty())
        base = QDir::homePath() + QLatin1Char('/') + fallbackBelowHome;
    return base + QStringLiteral("/Murvane");
}

} // namespace

namespace AppPaths {

QString programDir()
{
    const QString dir = fromEnv("MURVANE_PROGRAM_DIR");
    if (!dir.isEmpty())
        return QDir::cleanPath(dir);
    return QCoreApplication::applicationDirPath();
}

QString dataDir()
{
    QString dir = fromEnv("MURVANE_DATA_DIR");
    if (dir.isEmpty())
        dir = xdgDir("XDG_DATA_HOME", QStringLiteral(".local/share"));
    // The folder is made before its path is returned; configDir makes none.
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

QString configDir()
{
    const QString dir = fromEnv("MURVANE_CONFIG_DIR");
    if (!dir.isEmpty())
        return QDir::cleanPath(dir);
    return QDir::cleanPath(xdgDir("XDG_CONFIG_HOME", QStringLiteral(".config")));
}

QString documentsPath()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Chops trailing slashes but keeps a lone "/" for the root, so "/home/u/Documents/" becomes
    // "/home/u/Documents".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString programFile(const QString &name)
{
    return programDir() + QLatin1Char('/') + name;
}

} // namespace AppPaths
