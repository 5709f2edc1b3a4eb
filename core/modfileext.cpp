/*
 * Decides whether a file extension is known by checking the user's list first and the program
 * folder's FileTypes.txt second. The system list is cached per program-folder path. The user list
 * comes from an installed provider when one is set, and otherwise from the settings store,
 * filtered against the system list.
 */
#include "core/modfileext.h"

#include "core/platform/apppaths.h"
#include "core/platform/letters.h"
#include "core/platform/settingsstore.h"

#include <QFile>
#include <QSet>

namespace {

// Empty until setUserExtensionsProvider installs one; while it is empty, userExtensions reads the
// stored list.
modFileExt::UserExtensionsProvider &provider()
{
    static modFileExt::UserExtensionsProvider p;
    return p;
}

struct FileTypes {
    QString path;
    QSet<QString> types;
};

const QSet<QString> &systemFileTypes()
{
    static FileTypes cache;
    const QString path = AppPaths::programFile(QStringLiteral("FileTypes.txt"));
    // The file is read again only when the program folder path changes, for example through
    // MURVANE_PROGRAM_DIR; a file that cannot be opened leaves the set empty.
    if (cache.path != path) {
        cache.path = path;
        cache.types.clear();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QStringList lines = Letters::decodeTextFile(file.readAll()).split(QLatin1Char('\n'));
            for (QString line : lines) {
                line = line.trimmed();
                // For example, ".TXT" is stored as "txt"; blank lines and lines starting with "#"
                // are skipped.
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
    const QStringList user = userExtensions();
    for (const QString &entry : user)
        if (entry.compare(ext, Qt::CaseInsensitive) == 0)
            return UserExtension;
    if (isSystemFileType(ext))
        return SystemFileType;
    return Unknown;
}

void setUserExtensionsProvider(UserExtensionsProvider p)
{
    provider() = std::move(p);
}

QStringList userExtensions()
{
    return provider() ? provider()() : storedUserExtensions();
}

QStringList storedUserExtensions()
{
    QStringList out;
    const auto values = SettingsStore::instance().values(Settings::appName(),
                                                         QStringLiteral("Preferences\\UserFileExtensions"));
    for (const auto &v : values) {
        // Skips empty values, ones the system already knows and repeats in any case, keeping the
        // first spelling seen.
        if (v.second.isEmpty() || isSystemFileType(v.second) || out.contains(v.second, Qt::CaseInsensitive))
            continue;
        out.append(v.second);
    }
    return out;
}

} // namespace modFileExt
