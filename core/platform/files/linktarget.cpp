/*
 * Follows symbolic links for up to 40 hops; a path that is still a link after that comes back
 * unchanged.
 */
#include "core/platform/files/linktarget.h"

#include <QFileInfo>

namespace LinkTarget {

QString finalPath(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace LinkTarget
