#pragma once

#include "core/powerbuttons/buttons/caction.h"
#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/ctool.h"

#include <QString>

// The constructors the rest of the program uses instead of creating and initialising
// objects by hand.
namespace modFactory {

CToolPtr NewTool(const QString &name, const QString &token, const QString &tooltip, bool gotDialog);
// A parser over the text with the separators ", " and "=".
CParamsPtr NewParams(const QString &details);
CActionPtr NewAction(const CToolPtr &tool, qint32 dlgOption, const QString &details);

} // namespace modFactory
