#pragma once

#include "core/toolcollection.h"

#include <QString>

// The viewer's reader of the tool catalogue "Tools.dat": every tool keyed by its token
// (keys compare without regard to case); group headers and hidden entries are read, headers
// are not kept, hidden tools are. No placeholder tool is added.
namespace ToolCatalogue {

// Raises 53 when the file cannot be opened, 457 for a token that is already present.
ToolCollection loadTools(const QString &path);
// The tools of "Tools.dat" in the program folder.
ToolCollection loadTools();

} // namespace ToolCatalogue
