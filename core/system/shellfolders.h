#pragma once

#include <QString>

// The user's special folders.
namespace modSpecialFolders {

enum Csidl : qint32 { CSIDL_PERSONAL = 5 };

// The path of the special folder with that identifier, or the empty text (only the
// documents folder is known).
QString getSpecialFolder(qint32 csidl);
// The user's documents folder, without a trailing separator.
QString myDocumentsPath();

} // namespace modSpecialFolders
