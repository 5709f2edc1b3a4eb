/*
 * Resolves special-folder identifiers; only CSIDL_PERSONAL maps to a path (AppPaths' documents
 * path), and any other identifier gives empty text.
 */
#include "core/system/shellfolders.h"

#include "core/platform/apppaths.h"

namespace modSpecialFolders {

QString getSpecialFolder(qint32 csidl)
{
    if (csidl == CSIDL_PERSONAL)
        return AppPaths::documentsPath();
    return QString();
}

QString myDocumentsPath()
{
    return getSpecialFolder(CSIDL_PERSONAL);
}

} // namespace modSpecialFolders
