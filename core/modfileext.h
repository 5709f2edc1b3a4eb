#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Whether a file extension is known: one the user added to the extension list, or a file
// type of the system (the program folder's FileTypes.txt, one extension a line).
namespace modFileExt {

enum Known : qint16 { Unknown = 0, UserExtension = 1, SystemFileType = 2 };

// 1 when ext is in the user's extension list (without regard to case), else 2 when it is a
// file type of the system, else 0.
qint16 isKnownExtension(const QString &ext);
// Whether ext (without the dot) is a file type of the system.
bool isSystemFileType(const QString &ext);

// The user's extension list. By default the stored list of the settings section
// "Preferences\UserFileExtensions" (values "a", "b", ...), without repeats and without the
// ones the system knows; the Options dialog installs its own list while it is loaded.
using UserExtensionsProvider = std::function<QStringList()>;
void setUserExtensionsProvider(UserExtensionsProvider provider);
QStringList userExtensions();
QStringList storedUserExtensions();

} // namespace modFileExt
