#pragma once

#include <QString>

namespace Naverlin {

// The login name of the user running the program: from the system's user database,
// else from the environment (USER, then LOGNAME); empty when none is known.
QString fnUserName();

} // namespace Naverlin
