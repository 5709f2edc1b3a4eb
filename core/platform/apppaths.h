#pragma once

#include <QString>

// Where the program's files are. The program folder holds the executables and the data
// files shipped with them; the data folder holds files the program writes for the user.
namespace AppPaths {

// $MURVANE_PROGRAM_DIR if set, else the folder of the running executable.
QString programDir();
// $MURVANE_DATA_DIR if set, else $XDG_DATA_HOME/Murvane (created on demand).
QString dataDir();
// $MURVANE_CONFIG_DIR if set, else $XDG_CONFIG_HOME/Murvane.
QString configDir();
// The user's documents folder, without a trailing separator.
QString documentsPath();
// A file in the program folder.
QString programFile(const QString &name);

} // namespace AppPaths
