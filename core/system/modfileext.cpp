/*
 * Decides whether a file extension is known by checking the user's list first and then the
 * system's file types. The system types are read from FileTypes.txt in the program folder and
 * cached against that file's path. The user's list comes from the lookup installed through
 * setUserExtensionLookup when one is set. Otherwise it comes from the stored settings, filtered
 * and de-duplicated by storedUserExtensions.
 */
#include "core/system/modfileext.h"

#include "core/platform/apppaths.h"
#include "core/platform/text/letters.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"

#include <QFile>
#include <QSet>

namespace {

const SettingNames::Section &kExtensions = PreferenceNames::userFileExtensions;

modFileExt::UserExtensionLookup &lookup()
{
    static modFileExt::UserExtensionLookup l;
    return l;
}

struct FileTypes {
    QString path;
    QSet<QString> types;
};

const QSet<QString> &systemFileTypes()
{
    // The file is read again only when the program file's path changes, so a missing or unreadable
    // file leaves an empty set until then.
    static FileTypes cache;
    const QString path = AppPaths::programFile(QStringLiteral("FileTypes.txt"));
    if (cache.path != path) {
        cache.path = path;
        cache.types.clear();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QStringList lines = Letters::decodeTextFile(file.readAll()).split(QLatin1Char('\n'));
            for (QString line : lines) {
                line = line.trimmed();
                // A leading dot is dropped and entries are lower-cased, so ".TXT" and "txt" both
                // store "txt".
                if (line.startsWith(QLatin1Char('.')))
                    line.remove(0, 1);
                if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                    cache.types.insert(line.toLower());
            }
        }
    }
    return cache.types;
}

} // namespace

namespace modFileExt {

bool isSystemFileType(const QString &ext)
{
    return !ext.isEmpty() && systemFileTypes().contains(ext.toLower());
}

qint16 isKnownExtension(const QString &ext)
{
    // The user list is tried first, so an extension in both lists gives UserExtension.
    if (isUserExtension(ext))
        return UserExtension;
    if (isSystemFileType(ext))
        return SystemFileType;
    return Unknown;
}

void setUserExtensionLookup(UserExtensionLookup l)
{
    lookup() = std::move(l);
}

bool isUserExtension(const QString &ext)
{
    if (lookup())
        return lookup()(ext);
    const QStringList stored = storedUserExtensions();
    for (const QString &entry : stored)
        if (entry.compare(ext, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList storedUserExtensions()
{
    QStringList out;
    QSet<QString> seen;
    const auto values = SettingsStore::instance().values(Settings::appName(), kExtensions);
    for (const auto &v : values) {
        // The values are named "a", "b", ... and on past "z" through the character table.
        if (v.first.size() != 1 || v.first.at(0) < QLatin1Char('a'))
            continue;
        if (v.second.isEmpty() || isSystemFileType(v.second))
            continue;
        // Repeats are found by case-folded text, but the first spelling read is kept: "Log" then
        // "LOG" gives only "Log".
        const QString key = v.second.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out.append(v.second);
    }
    return out;
}

} // namespace modFileExt
