/*
 * Finds the login name of the effective user: first from the user database with the reentrant
 * lookup, then from the environment.
 */
#include "statsviewer/engine/username.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace Naverlin {

QString fnUserName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf can report no limit; 16384 bytes is used then.
    if (size <= 0)
        size = 16384;
    std::vector<char> buffer(size_t(size), '\0');
    passwd entry {};
    passwd *found = nullptr;
    // A lookup that fails, finds no entry or gives an empty name falls through to the environment.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_name && found->pw_name[0])
        return QString::fromLocal8Bit(found->pw_name);
    for (const char *var : {"USER", "LOGNAME"}) {
        const QString name = QString::fromLocal8Bit(qgetenv(var));
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

} // namespace Naverlin
