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

// The user's extension list is the Options dialog's list, asked through the lookup that
// start-up installs (asking loads the dialog when it is not loaded). Without a lookup, the
// stored list answers.
using UserExtensionLookup = std::function<bool(const QString &ext)>;
void setUserExtensionLookup(UserExtensionLookup lookup);
// Whether ext is one of the user's extensions, without regard to case.
bool isUserExtension(const QString &ext);

// The stored list of "Preferences\UserFileExtensions" (values named by one character from
// "a" on, in any order): without empty values, repeats (without regard to case) and the
// ones the system knows, in the order read.
QStringList storedUserExtensions();

} // namespace modFileExt
